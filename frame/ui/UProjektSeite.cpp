/*
 * Shows a project's or a route's data in entry fields and keeps its own copy, ProjektData, in step
 * with them. ShowData writes the copy into the fields; a text change in a field runs ReadForm,
 * which reads the whole form back and passes the copy on through Uebergeben. Two flags keep these
 * directions apart: ShowingData stops ReadForm while fields are being filled, ReadingForm stops
 * ShowData while they are being read. The address and country buttons change the copy directly, so
 * their handlers call ShowData and Uebergeben themselves. Gruppe builds the address groups, and
 * Translate fills in their texts afterwards.
 */
#include "frame/ui/UProjektSeite.h"

#include "platform/ui/KvMemo.h"
#include "platform/KvDateTime.h"
#include "common/MessageVarnik.h"
#include "base/Sprachauswahl.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A memo gets a text only when it differs: the same text again would lay
// the whole document out anew and move the cursor to its start.
void SetzeText(QPlainTextEdit* Memo, const QString& Text)
{
    // toPlainText separates lines with a newline character, as do the joined texts passed in, so
    // equal contents compare equal.
    if (Memo->toPlainText() != Text)
        Memo->setPlainText(Text);
}

} // namespace

namespace {

// Clears a flag when the scope ends, also on an exception.
struct Flagge {
    // The end sets the flag to false, not back to its former value, so two of these on the same
    // flag must not nest.
    explicit Flagge(bool& f) : f_(f) { f_ = true; }
    ~Flagge() { f_ = false; }
    bool& f_;
};

// Widths of the label and the address-button columns of every group.
constexpr int LabelSpalte = 130;
constexpr int KnopfSpalte = 28;

} // namespace

// Creates only the fields of the chosen form. The pointers to the other form's fields stay null,
// and ShowData, ReadForm and Translate test for that. Translating and filling come last because
// both reach into every group.
TProjektSeite::TProjektSeite(QWidget* Parent, TArt Form) : QWidget(Parent), Art(Form)
{
    setObjectName(Art == TArt::Projekt ? QStringLiteral("ProjektSeite") : QStringLiteral("TrassenSeite"));
    auto* haupt = new QVBoxLayout(this);
    StaticTextHeadline = new QLabel(this);
    StaticTextHeadline->setAlignment(Qt::AlignCenter);
    QFont f = StaticTextHeadline->font();
    f.setBold(true);
    StaticTextHeadline->setFont(f);
    haupt->addWidget(StaticTextHeadline);

    // number and designation lead the project group, made before the
    // builder's fields so that Tab runs from top to bottom; the country ends it
    const auto kopf = [this](QGroupBox* box, QGridLayout* g) {
        // The label stays empty here: labels_ keeps it with its text number, and Translate sets
        // the text. box and g are gone once the group is built, so the connected lambda captures
        // only this.
        const auto zeile = [&](QLineEdit*& e, const char* name, int laenge, int text, int row) {
            auto* l = new QLabel(box);
            e = new QLineEdit(box);
            e->setObjectName(QString::fromLatin1(name));
            e->setMaxLength(laenge);
            labels_.emplace_back(l, text);
            g->addWidget(l, row, 0);
            g->addWidget(e, row, 1);
            Eingabefeld(e);
            connect(e, &QLineEdit::textChanged, this, [this] { ReadForm(); });
        };
        zeile(EditProjektdat_Nr, "EditProjektdat_Nr", 30, 492, 0);
        zeile(EditProjektdat_Bezeichnung, "EditProjektdat_Bezeichnung", 80, 493, 1);
    };
    GroupBoxProjektdaten = Gruppe(Bauherr, QStringLiteral("Projektdat"), false, SpeedButtonProjektadresse, kopf);
    // Relies on Gruppe giving its box a QGridLayout.
    auto* g = static_cast<QGridLayout*>(GroupBoxProjektdaten->layout());
    if (Art == TArt::Projekt) {
        auto* landLabel = new QLabel(GroupBoxProjektdaten);
        labels_.emplace_back(landLabel, 958);
        EditLand = new QLineEdit(GroupBoxProjektdaten);
        EditLand->setObjectName(QStringLiteral("EditLand"));
        EditLand->setReadOnly(true);
        EditLandButton = new QToolButton(GroupBoxProjektdaten);
        EditLandButton->setObjectName(QStringLiteral("EditLandButton"));
        EditLandButton->setText(QStringLiteral("..."));
        auto* landZeile = new QHBoxLayout;
        landZeile->addWidget(EditLand);
        landZeile->addWidget(EditLandButton);
        // Row 200 lies below everything Gruppe has placed: the name is in row 2, the eight fields
        // from Strasse to Mobil are in rows 3 to 10 and the memo is in row 11. The empty rows in
        // between take no space.
        g->addWidget(landLabel, 200, 0);
        g->addLayout(landZeile, 200, 1);
        connect(EditLandButton, &QToolButton::clicked, this, &TProjektSeite::EditLandButtonClick);
    }
    haupt->addWidget(GroupBoxProjektdaten);
    if (Art == TArt::Trasse) {
        GroupBoxTrassendaten = new QGroupBox(this);
        GroupBoxTrassendaten->setObjectName(QStringLiteral("GroupBoxTrassendaten"));
        auto* t = new QGridLayout(GroupBoxTrassendaten);
        t->setColumnMinimumWidth(0, LabelSpalte);
        t->setColumnMinimumWidth(2, KnopfSpalte);
        const auto feld = [&](QLineEdit*& e, const char* name, int text, int row) {
            auto* l = new QLabel(GroupBoxTrassendaten);
            e = new QLineEdit(GroupBoxTrassendaten);
            e->setObjectName(QString::fromLatin1(name));
            e->setMaxLength(80);
            labels_.emplace_back(l, text);
            t->addWidget(l, row, 0);
            t->addWidget(e, row, 1);
            Eingabefeld(e);
            connect(e, &QLineEdit::textChanged, this, [this] { ReadForm(); });
        };
        feld(EditTrassendaten_Bauabschnitt, "EditTrassendaten_Bauabschnitt", 510, 0);
        feld(EditTrassendaten_Bezeichnung, "EditTrassendaten_Bezeichnung", 116, 1);
        auto* l = new QLabel(GroupBoxTrassendaten);
        labels_.emplace_back(l, 501);
        EditTrassendaten_Zusatz = new KvMemo(GroupBoxTrassendaten);
        EditTrassendaten_Zusatz->setObjectName(QStringLiteral("EditTrassendaten_Zusatz"));
        EditTrassendaten_Zusatz->setFixedHeight(60);
        EditTrassendaten_Zusatz->setTabChangesFocus(true);
        t->addWidget(l, 2, 0);
        t->addWidget(EditTrassendaten_Zusatz, 2, 1);
        Eingabefeld(EditTrassendaten_Zusatz);
        connect(EditTrassendaten_Zusatz, &QPlainTextEdit::textChanged, this, [this] { ReadForm(); });
        haupt->addWidget(GroupBoxTrassendaten);
    }

    GroupBoxBearbeiter = Gruppe(Bearbeiter, QStringLiteral("Bearbeiter"), true, SpeedButtonBearbeiteradresse);
    DateTimePickerBearbeiter = new QDateEdit(GroupBoxBearbeiter);
    DateTimePickerBearbeiter->setObjectName(QStringLiteral("DateTimePickerBearbeiter"));
    DateTimePickerBearbeiter->setCalendarPopup(true);
    // Row 200 is below the memo here too: three names fill rows 0 to 2, so the memo again ends up
    // in row 11.
    static_cast<QGridLayout*>(GroupBoxBearbeiter->layout())->addWidget(DateTimePickerBearbeiter, 200, 1);
    haupt->addWidget(GroupBoxBearbeiter);
    GroupBoxKunde = Gruppe(Kunde, QStringLiteral("Kunde"), true, SpeedButtonKundenadresse);
    haupt->addWidget(GroupBoxKunde);
    haupt->addStretch();

    // Each button passes a reference into ProjektData, so the address book works on the page's own
    // copy.
    connect(SpeedButtonProjektadresse, &QToolButton::clicked, this,
            [this] { SpeedButtonAdresseClick(ProjektData.Bauherr); });
    connect(SpeedButtonBearbeiteradresse, &QToolButton::clicked, this,
            [this] { SpeedButtonAdresseClick(ProjektData.Bearbeiter); });
    connect(SpeedButtonKundenadresse, &QToolButton::clicked, this,
            [this] { SpeedButtonAdresseClick(ProjektData.Kunde); });

    Translate();
    // The callbacks are still empty at this point, so the country first appears as a number.
    // Whoever sets LandName has to call ShowData again.
    ShowData();
}

TProjektSeite::~TProjektSeite() = default;

// Builds one address group and returns its box, leaving the field pointers in F and the address
// button in Knopf. ShowAdresse and ReadAdresse later work on F alone and need not know which group
// it is.
QGroupBox* TProjektSeite::Gruppe(TAdressFelder& F, const QString& Name, bool MitNamen23, QToolButton*& Knopf,
                                 const std::function<void(QGroupBox* Box, QGridLayout* Layout)>& Kopf)
{
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("GroupBox") + Name);
    auto* g = new QGridLayout(box);
    // the groups' fields line up under each other
    g->setColumnMinimumWidth(0, LabelSpalte);
    g->setColumnMinimumWidth(2, KnopfSpalte);
    // the project group keeps its first two rows for number and designation
    const int ersteZeile = MitNamen23 ? 0 : 2;
    if (Kopf)
        Kopf(box, g);
    int row = ersteZeile;
    // row moves on with each call, so the order of the calls below is the order on screen and the
    // Tab order. Object names join Name and suffix: Kunde and Strasse give EditKunde_Strasse.
    const auto feld = [&](QLineEdit*& e, const QString& suffix, int laenge, int text) {
        auto* l = new QLabel(box);
        e = new QLineEdit(box);
        e->setObjectName(QStringLiteral("Edit") + Name + QLatin1Char('_') + suffix);
        e->setMaxLength(laenge);
        labels_.emplace_back(l, text);
        g->addWidget(l, row, 0);
        g->addWidget(e, row, 1);
        ++row;
        Eingabefeld(e);
        connect(e, &QLineEdit::textChanged, this, [this] { ReadForm(); });
    };
    if (MitNamen23) {
        feld(F.Name1, QStringLiteral("Name1"), 80, 503);
        feld(F.Name2, QStringLiteral("Name2"), 80, 504);
        feld(F.Name3, QStringLiteral("Name3"), 80, 505);
    } else {
        // Name2 and Name3 stay null in this group; ShowAdresse and ReadAdresse test Name2 on
        // behalf of both.
        feld(F.Name1, QStringLiteral("Bauherr"), 80, 494);
    }
    feld(F.Strasse, QStringLiteral("Strasse"), 80, 495);
    feld(F.PLZ, QStringLiteral("PLZ"), 15, 496);
    feld(F.Ort, QStringLiteral("Ort"), 80, 497);
    feld(F.Ansprech, QStringLiteral("Ansprech"), 80, 498);
    feld(F.Tel, QStringLiteral("Tel"), 30, 240);
    feld(F.Fax, QStringLiteral("Fax"), 30, 241);
    feld(F.Email, QStringLiteral("Email"), 50, 499);
    feld(F.Mobil, QStringLiteral("Mobil"), 30, 500);
    auto* l = new QLabel(box);
    labels_.emplace_back(l, 501);
    F.Zusatztext = new KvMemo(box);
    F.Zusatztext->setObjectName(QStringLiteral("FlatMemo") + Name + QStringLiteral("_Zusatztext"));
    F.Zusatztext->setFixedHeight(60);
    // Tab leaves the memo for the next field instead of being typed into it
    F.Zusatztext->setTabChangesFocus(true);
    g->addWidget(l, row, 0);
    g->addWidget(F.Zusatztext, row, 1);
    Eingabefeld(F.Zusatztext);
    connect(F.Zusatztext, &QPlainTextEdit::textChanged, this, [this] { ReadForm(); });
    Knopf = new QToolButton(box);
    // Projektdat is shortened to give SpeedButtonProjektadresse; the other groups use Name as it
    // is, as in SpeedButtonBearbeiteradresse.
    Knopf->setObjectName(QStringLiteral("SpeedButton") + (Name == QLatin1String("Projektdat") ? QStringLiteral("Projekt")
                                                                                              : Name) + QStringLiteral("adresse"));
    Knopf->setText(QStringLiteral("@"));
    // Puts the button beside the first name: row 0 in a group with three names, row 2 in the
    // project group.
    g->addWidget(Knopf, ersteZeile, 2);
    return box;
}

// Sets labels, titles, tool tips and the date format but no entry text, so it can run again at a
// language change without setting off ReadForm.
void TProjektSeite::Translate()
{
    StaticTextHeadline->setText(GetText(Art == TArt::Projekt ? 706 : 707));
    GroupBoxProjektdaten->setTitle(GetText(491));
    GroupBoxBearbeiter->setTitle(GetText(502));
    GroupBoxKunde->setTitle(GetText(506));
    if (GroupBoxTrassendaten)
        GroupBoxTrassendaten->setTitle(GetText(508));
    for (const auto& [l, nr] : labels_)
        l->setText(GetText(nr));
    for (QToolButton* b : {SpeedButtonProjektadresse, SpeedButtonBearbeiteradresse, SpeedButtonKundenadresse})
        b->setToolTip(GetText(507));
    DateTimePickerBearbeiter->setToolTip(GetText(509));
    DateTimePickerBearbeiter->setDisplayFormat(UsableDateFormat(GetText(1777)));
    // every limited text field of the project page tells its limit
    if (Art != TArt::Projekt)
        return;
    // 32767 is QLineEdit's default length, so a field still at it, such as the one inside the date
    // field, has no limit to tell. EditLand is skipped as read-only. For the PLZ field the tip
    // ends in a bold 15.
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (!e->isReadOnly() && e->maxLength() > 0 && e->maxLength() < 32767)
            e->setToolTip(GetText(809) + QStringLiteral(": <b>") + QString::number(e->maxLength())
                          + QStringLiteral("</b>"));
    }
}

// Replaces the copy and shows it without handing it on, since the data comes from outside;
// ShowingData keeps the filling from passing for an edit.
void TProjektSeite::SetProjektData(const TProjektData* Data)
{
    ProjektData.Assign(Data);
    ShowData();
}

void TProjektSeite::ShowAdresse(const TAdressFelder& F, const TAdressData& A)
{
    F.Name1->setText(A.Name1);
    if (F.Name2) {
        F.Name2->setText(A.Name2);
        F.Name3->setText(A.Name3);
    }
    F.Strasse->setText(A.Strasse);
    F.PLZ->setText(A.Plz);
    F.Ort->setText(A.Ort);
    F.Ansprech->setText(A.Ansprechpartner);
    F.Tel->setText(A.Telefon);
    F.Email->setText(A.Email);
    F.Fax->setText(A.Fax);
    F.Mobil->setText(A.Mobil);
    SetzeText(F.Zusatztext, A.Zusatz.join(QLatin1Char('\n')));
}

// The reverse of ShowAdresse, and the two field lists must stay alike. A field missing here would
// lose its edits at the next ShowData; one missing there would put its old text back into the
// record at the next ReadForm.
void TProjektSeite::ReadAdresse(const TAdressFelder& F, TAdressData& A)
{
    A.SetName1(F.Name1->text());
    // Without these two fields the record's Name2 and Name3 keep their values.
    if (F.Name2) {
        A.SetName2(F.Name2->text());
        A.SetName3(F.Name3->text());
    }
    A.SetStrasse(F.Strasse->text());
    A.SetPlz(F.PLZ->text());
    A.SetOrt(F.Ort->text());
    A.SetAnsprechpartner(F.Ansprech->text());
    A.SetTelefon(F.Tel->text());
    A.SetEmail(F.Email->text());
    A.SetFax(F.Fax->text());
    A.SetMobil(F.Mobil->text());
    A.Zusatz = ZusatzLines(F.Zusatztext->toPlainText());
}

void TProjektSeite::ShowData()
{
    // While ReadForm runs, the fields are the source; filling them now would overwrite entries not
    // yet read.
    if (ReadingForm)
        return;
    // A setText that changes a field emits textChanged at once. Without the flag, a new Nr would
    // start ReadForm, which would read the other, still old fields back over ProjektData.
    Flagge f(ShowingData);
    EditProjektdat_Nr->setText(ProjektData.Nr);
    EditProjektdat_Bezeichnung->setText(ProjektData.Bezeichnung);
    ShowAdresse(Bauherr, ProjektData.Bauherr);
    ShowAdresse(Bearbeiter, ProjektData.Bearbeiter);
    ShowAdresse(Kunde, ProjektData.Kunde);
    DateTimePickerBearbeiter->setDate(NumberToDateTime(ProjektData.LastEdit).date());
    // This one pointer stands for the whole route group, whose three fields are created together.
    if (EditTrassendaten_Bauabschnitt) {
        EditTrassendaten_Bauabschnitt->setText(ProjektData.Abschnitt);
        EditTrassendaten_Bezeichnung->setText(ProjektData.TrasseBezeichnung);
        SetzeText(EditTrassendaten_Zusatz, ProjektData.Zusatz.join(QLatin1Char('\n')));
    }
    if (EditLand)
        EditLand->setText(LandName ? LandName(ProjektData.Land) : QString::number(ProjektData.Land));
}

// Takes over the whole form at each text change, not just the field that changed.
void TProjektSeite::ReadForm()
{
    if (ShowingData)
        return;
    {
        Flagge f(ReadingForm);
        ProjektData.SetNr(EditProjektdat_Nr->text());
        ProjektData.SetBezeichnung(EditProjektdat_Bezeichnung->text());
        ReadAdresse(Bauherr, ProjektData.Bauherr);
        ReadAdresse(Bearbeiter, ProjektData.Bearbeiter);
        ReadAdresse(Kunde, ProjektData.Kunde);
        // startOfDay is the first moment of the day, which a clock change can put after midnight;
        // trunc drops the fraction, so a whole number is stored.
        ProjektData.SetLastEdit(std::trunc(DateTimeToNumber(DateTimePickerBearbeiter->date().startOfDay())));
        if (EditTrassendaten_Bauabschnitt) {
            ProjektData.SetAbschnitt(EditTrassendaten_Bauabschnitt->text());
            ProjektData.SetTrasseBezeichnung(EditTrassendaten_Bezeichnung->text());
            ProjektData.Zusatz = ZusatzLines(EditTrassendaten_Zusatz->toPlainText());
        }
    }
    // Runs after ReadingForm is cleared, so if the receiver answers with SetProjektData, the page
    // shows that data.
    Uebergeben();
}

// Without a receiver the change stays in the page's copy.
void TProjektSeite::Uebergeben()
{
    if (ProjektUebernehmen)
        ProjektUebernehmen(ProjektData);
}

void TProjektSeite::SpeedButtonAdresseClick(TAdressData& Adresse)
{
    // On Cancel nothing is shown or handed on. After OK both calls are needed: ShowData blocks
    // ReadForm while it fills the fields, so the new address would not reach the project by
    // itself.
    if (AdressBuch && AdressBuch(Adresse)) {
        ShowData();
        Uebergeben();
    }
}

void TProjektSeite::EditLandButtonClick()
{
    // Refuses before the selection opens. An empty callback counts as a project without routes.
    if (ProjektHatTrassen && ProjektHatTrassen()) {
        TranslatedMessageDlg(GetText(964), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    if (!LandWaehlen)
        return;
    // No value means the selection was cancelled, and the country stays. The code is narrowed to a
    // byte, which the selection's codes 1 to 13 fit.
    if (const std::optional<int> code = LandWaehlen(ProjektData.Land)) {
        ProjektData.SetLand(static_cast<std::uint8_t>(*code));
        Uebergeben();
        ShowData();
    }
}

namespace {

// The background of an entry field: the window colour while it is edited,
// the button face otherwise. Set through the palette (a style sheet per
// field would give each of the page's fields a style of its own).
void FeldFarbe(QWidget* Feld, bool Bearbeitet)
{
    QPalette pal = Feld->palette();
    // The colours come from the parent because the field's own Base is overwritten below: after
    // one call with Bearbeitet false it holds the button face, and the window colour could not be
    // found there again.
    const QPalette basis = Feld->parentWidget() ? Feld->parentWidget()->palette() : QPalette();
    pal.setColor(QPalette::Base, Bearbeitet ? basis.color(QPalette::Base) : basis.color(QPalette::Button));
    Feld->setPalette(pal);
}

} // namespace

// Every field passed here reports its focus changes to eventFilter. The date field and EditLand
// are not passed and keep their usual colours.
void TProjektSeite::Eingabefeld(QWidget* Feld)
{
    // a field shows the button face until it is entered
    Feld->installEventFilter(this);
    FeldFarbe(Feld, false);
}

bool TProjektSeite::eventFilter(QObject* Watched, QEvent* Event)
{
    // EditProjektdataEnter / EditProjektdataExit: the field being edited has
    // the window colour
    if (auto* w = qobject_cast<QWidget*>(Watched)) {
        if (Event->type() == QEvent::FocusIn)
            FeldFarbe(w, true);
        else if (Event->type() == QEvent::FocusOut)
            FeldFarbe(w, false);
    }
    // The base class returns false, so the field still handles the focus event itself.
    return QWidget::eventFilter(Watched, Event);
}
