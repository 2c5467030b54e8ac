/*
 * Asks the user for one whole number in a modal dialog, used directly or through the IZahlEingabe
 * object that InstallZahlEingabe() registers. The constructor builds the widgets, loads the
 * translated texts and sets the default range; the caller then sets range, value and texts and
 * runs exec(). EditZahl itself holds the limits and the value, so the getters and setters pass
 * through to it. OK accepts the dialog only after the typed text has been checked.
 */
#include "frame/ui/UInputZahl.h"

#include "common/ui/NuvradoToolsUi.h"
#include "base/SmallDialogs.h"
#include "base/Sprachauswahl.h"
#include "base/UZahlEingabe.h"
#include "base/ui/GanzzahlFeld.h"
#include "common/MessageVarnik.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormInputZahl::TFormInputZahl(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormInputZahl"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", 146);
    auto* layout = new QVBoxLayout(this);

    PanelBeschreibung = new QWidget(this);
    PanelBeschreibung->setObjectName(QStringLiteral("PanelBeschreibung"));
    auto* top = new QVBoxLayout(PanelBeschreibung);
    top->setContentsMargins(0, 0, 0, 0);
    LabelBeschreibung = new QLabel(PanelBeschreibung);
    LabelBeschreibung->setObjectName(QStringLiteral("LabelBeschreibung"));
    LabelBeschreibung->setWordWrap(true);
    top->addWidget(LabelBeschreibung);
    layout->addWidget(PanelBeschreibung);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(0, 0, 0, 0);
    LabelEditCaption = new QLabel(Panel1);
    LabelEditCaption->setObjectName(QStringLiteral("LabelEditCaption"));
    row->addWidget(LabelEditCaption);
    EditZahl = new TGanzzahlFeld(Panel1);
    EditZahl->setObjectName(QStringLiteral("EditZahl"));
    EditZahl->setMinimumWidth(110);
    LabelEditCaption->setBuddy(EditZahl);
    row->addWidget(EditZahl, 1);
    ButtonOK = new QPushButton(QStringLiteral("OK"), Panel1);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    row->addWidget(ButtonOK);
    BitBtn2 = new QPushButton(Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    row->addWidget(BitBtn2);
    layout->addWidget(Panel1);
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        // A typed number counts even before the field is left; a text that
        // is no whole number within the range is refused with a message,
        // instead of silently taking the value shown before.
        const std::optional<int> v = EditZahl->GetippterWert();
        if (!v) {
            TranslatedMessageDlg(GanzzahlBereichText(GetMinValue(), GetMaxValue()), TMsgDlgType::mtWarning,
                                 {TMsgDlgBtn::mbOK}, 0);
            EditZahl->GetipptZeigen();
            return;
        }
        // The checked number goes into the field before accept(), because GetValue() reads the
        // field's value and not the typed text.
        EditZahl->setValue(*v);
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // FormCreate
    FixFormFontForDpi(this);
    // Sets the title and the field caption, so a caller's own texts have to come after
    // construction, as in Eingeben().
    Translate();
    EditZahl->setRange(InputZahl::DefaultMin, InputZahl::DefaultMax);
    SetBeschreibung(QString());
    UpdateHint();
    EditZahl->setFocus();
}

namespace {

class TZahlEingabeDialog final : public IZahlEingabe {
public:
    std::optional<std::int32_t> Eingeben(const TZahlEingabeAnfrage& Anfrage) override
    {
        TFormInputZahl form;
        // The limits go in before the value, so that the value meets this request's range and not
        // the default one.
        form.SetMinValue(Anfrage.Minimum);
        form.SetMaxValue(Anfrage.Maximum);
        form.SetValue(Anfrage.Wert);
        form.SetBeschreibung(Anfrage.Beschreibung);
        // An empty title or field name keeps the translated default.
        if (!Anfrage.Titel.isEmpty())
            form.setWindowTitle(Anfrage.Titel);
        if (!Anfrage.Feldname.isEmpty())
            form.SetEditCaption(Anfrage.Feldname);
        // An empty optional marks a cancelled dialog and cannot be mistaken for an entered number
        // such as 0.
        if (form.exec() != QDialog::Accepted)
            return std::nullopt;
        return form.GetValue();
    }
};

} // namespace

// SetZahlEingabe() gets only an address, so the object is static and outlives this call; a second
// call hands over the same object.
void InstallZahlEingabe()
{
    static TZahlEingabeDialog dialog;
    SetZahlEingabe(&dialog);
}

TFormInputZahl::~TFormInputZahl() = default;

void TFormInputZahl::Translate()
{
    setWindowTitle(GetText(449));
    BitBtn2->setText(GetText(23));
    LabelEditCaption->setText(GetText(450));
}

void TFormInputZahl::SetEditCaption(const QString& caption)
{
    LabelEditCaption->setText(caption);
}

// Text of blanks alone counts as empty: "  " trims to "" and hides the panel too, so the layout
// leaves no gap above the field.
void TFormInputZahl::SetBeschreibung(const QString& text)
{
    const QString t = text.trimmed();
    LabelBeschreibung->setText(t);
    LabelBeschreibung->setVisible(!t.isEmpty());
    PanelBeschreibung->setVisible(!t.isEmpty());
}

QString TFormInputZahl::GetBeschreibung() const
{
    return LabelBeschreibung->text();
}

void TFormInputZahl::SetMinValue(int value)
{
    EditZahl->setMinimum(value);
    UpdateHint();
}

void TFormInputZahl::SetMaxValue(int value)
{
    EditZahl->setMaximum(value);
    UpdateHint();
}

int TFormInputZahl::GetMinValue() const
{
    return EditZahl->minimum();
}

int TFormInputZahl::GetMaxValue() const
{
    return EditZahl->maximum();
}

void TFormInputZahl::SetValue(int value)
{
    EditZahl->SetWert(value);
}

int TFormInputZahl::GetValue() const
{
    return EditZahl->value();
}

// The tooltip is built from the limits. Code that changes the range on EditZahl directly has to
// call this afterwards, as the constructor does.
void TFormInputZahl::UpdateHint()
{
    EditZahl->setToolTip(InputZahl::Hint([](int nr) { return GetText(nr); }, GetMinValue(), GetMaxValue()));
}
