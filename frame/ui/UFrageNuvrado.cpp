/*
 * Asks the user whether to start the update now and lets them set the interval in days. The
 * constructor fills the texts, records the opening and loads the stored interval; both buttons
 * then end in done, which writes the interval back. The update itself is started through an action
 * of the main form.
 */
#include "frame/ui/UFrageNuvrado.h"

#include "platform/ui/KvMemo.h"
#include "common/NuvradoTools.h"
#include "common/ui/NuvradoToolsUi.h"
#include "base/SmallDialogs.h"
#include "base/Sprachauswahl.h"
#include "frame/ui/UMain.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The picture panel: the product name on the red banner of the program.
class TProduktBild : public QWidget {
public:
    explicit TProduktBild(QWidget* parent) : QWidget(parent) { setFixedWidth(96); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0x8c, 0x0e, 0x12));
        g.setColorAt(1, QColor(0x12, 0x02, 0x03));
        p.fillRect(rect(), g);
        p.setPen(Qt::white);
        QFont f = font();
        f.setBold(true);
        f.setPixelSize(20);
        p.setFont(f);
        // Moves the origin near the bottom edge, then turns the axes so that text runs upwards.
        // With the fixed width of 96 the baseline lies at x = 48 + 8 = 56.
        p.translate(width() / 2 + 8, height() - 12);
        p.rotate(-90);
        p.drawText(0, 0, QStringLiteral("Kolvanti"));
        f.setPixelSize(13);
        f.setBold(false);
        p.setFont(f);
        // After the turn a negative y points to the left, so this second line stands 24 pixels
        // left of the first, at x = 32.
        p.drawText(0, -24, QStringLiteral("Update"));
    }
};

} // namespace

TFormFrage::TFormFrage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFrage"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(404, 295);

    auto* outer = new QHBoxLayout(this);
    outer->addWidget(new TProduktBild(this));
    auto* col = new QVBoxLayout;
    outer->addLayout(col, 1);

    LabelVersion = new QLabel(this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    col->addWidget(LabelVersion);
    LabelHinweis = new QLabel(this);
    LabelHinweis->setObjectName(QStringLiteral("LabelHinweis"));
    LabelHinweis->setWordWrap(true);
    col->addWidget(LabelHinweis);
    Memo1 = new KvMemo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    col->addWidget(Memo1, 1);

    auto* days = new QHBoxLayout;
    LabelLU1 = new QLabel(this);
    LabelLU1->setObjectName(QStringLiteral("LabelLU1"));
    days->addWidget(LabelLU1, 1);
    SpinEditNuvradoTage = new QSpinBox(this);
    SpinEditNuvradoTage->setObjectName(QStringLiteral("SpinEditNuvradoTage"));
    SpinEditNuvradoTage->setRange(FrageNuvrado::MinTage, FrageNuvrado::MaxTage);
    // Holds until the end of the constructor, where the stored interval replaces it.
    SpinEditNuvradoTage->setValue(FrageNuvrado::DefaultTage);
    LabelLU1->setBuddy(SpinEditNuvradoTage);
    days->addWidget(SpinEditNuvradoTage);
    col->addLayout(days);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtnNuvrado = new QPushButton(this);
    BitBtnNuvrado->setObjectName(QStringLiteral("BitBtnNuvrado"));
    BitBtnNuvrado->setDefault(true);
    buttons->addWidget(BitBtnNuvrado);
    BitBtnOK = new QPushButton(this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    buttons->addWidget(BitBtnOK);
    col->addLayout(buttons);
    BitBtnOK->setProperty("helpContext", 147);
    BitBtnNuvrado->setProperty("helpContext", 147);
    connect(BitBtnOK, &QPushButton::clicked, this, &TFormFrage::BitBtnOKClick);
    connect(BitBtnNuvrado, &QPushButton::clicked, this, &TFormFrage::BitBtnNuvradoClick);

    // FormCreate
    FixFormFontForDpi(this);
    const TTextLookup text = [](int nr) { return GetText(nr); };
    LabelVersion->setText(FrageNuvrado::VersionLine(text));
    LabelHinweis->setText(HinweisText);
    setWindowTitle(GetText(785));
    BitBtnOK->setText(GetText(786));
    BitBtnNuvrado->setText(GetText(787));
    LabelLU1->setText(GetText(788));
    // Runs during construction, so creating the dialog already counts as opened, even if it is
    // never shown.
    FrageNuvrado::MarkOpened();
    const int tage = FrageNuvrado::StoredTage();
    for (const QString& line : FrageNuvrado::MemoLines(text, tage))
        Memo1->appendPlainText(line);
    // The spin box limits the number to MinTage and MaxTage; a stored value outside them shows as
    // the nearest limit.
    SpinEditNuvradoTage->setValue(tage);
}

TFormFrage::~TFormFrage() = default;

// Declines the update, yet still saves the interval, because reject passes through done.
void TFormFrage::BitBtnOKClick()
{
    reject();
}

void TFormFrage::BitBtnNuvradoClick()
{
    // The action is triggered while the dialog is still open; the interval is stored afterwards,
    // when accept reaches done. Without a main form or its action the dialog just closes.
    if (MainForm && MainForm->ActionNuvrado)
        MainForm->ActionNuvrado->trigger();
    accept();
}

void TFormFrage::done(int result)
{
    // Takes over a number that was typed but not yet committed, so that value() returns what the
    // field shows. This must come before storing.
    SpinEditNuvradoTage->interpretText();
    FrageNuvrado::StoreTage(SpinEditNuvradoTage->value());
    QDialog::done(result);
}
