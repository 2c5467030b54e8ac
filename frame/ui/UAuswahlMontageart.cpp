/*
 * Lets the user name a new route and pick its mounting type by a picture button. The constructor
 * makes a hidden button for each entry of Trassenarten() and then shows and enables the ones in
 * AngeboteneTrassenarten(). m_knoepfe ties each button to its entry, and m_angeboten holds those
 * that can be chosen. OK looks up the pressed button, has FormZeichnung create the route from its
 * entry and ends the dialog with ErgebnisOK; the other ways out end with ErgebnisAbbrechen.
 */
#include "frame/ui/UAuswahlMontageart.h"

#include "base/Sprachauswahl.h"
#include "common/KvHelp.h"
#include "common/MessageVarnik.h"
#include "common/TYPEDEFQV.h"
#include "frame/UTrassenarten.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UZeichnung.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Breaks a caption into lines of about the picture's width, so that the
// buttons of a group keep one width and no caption is cut.
QString Umgebrochen(const QString& Text)
{
    constexpr int Zeichen = 18;
    QStringList Zeilen;
    QString Zeile;
    for (const QString& Wort : Text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The 1 is the space between the words. A line of 10 characters still takes a word of 7
        // (10 + 1 + 7 = 18), but a word of 8 starts a new line. A word longer than 18 is not split
        // and gets a line to itself.
        if (!Zeile.isEmpty() && Zeile.size() + 1 + Wort.size() > Zeichen) {
            Zeilen << Zeile;
            Zeile.clear();
        }
        Zeile += (Zeile.isEmpty() ? QString() : QStringLiteral(" ")) + Wort;
    }
    // The last line is still waiting here; an empty text has none and gives an empty result.
    if (!Zeile.isEmpty())
        Zeilen << Zeile;
    return Zeilen.join(QLatin1Char('\n'));
}

}  // namespace

TFormAuswahlMontageart::TFormAuswahlMontageart(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAuswahlMontageart"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setProperty("helpContext", HelpContext);
    // Override cursors are stacked, so this one needs exactly one restoreOverrideCursor, which
    // follows once the captions are set.
    QApplication::setOverrideCursor(Qt::WaitCursor);

    auto* Haupt = new QVBoxLayout(this);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* Namen = new QGridLayout(GroupBox1);
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    EditBezeichnung = new QLineEdit(GroupBox1);
    EditBezeichnung->setObjectName(QStringLiteral("EditBezeichnung"));
    Label1->setBuddy(EditBezeichnung);
    LabelBauteilCap = new QLabel(GroupBox1);
    LabelBauteilCap->setObjectName(QStringLiteral("LabelBauteilCap"));
    EditBauteil = new QLineEdit(GroupBox1);
    EditBauteil->setObjectName(QStringLiteral("EditBauteil"));
    LabelBauteilCap->setBuddy(EditBauteil);
    Namen->addWidget(Label1, 0, 0);
    Namen->addWidget(EditBezeichnung, 0, 1);
    Namen->addWidget(LabelBauteilCap, 1, 0);
    Namen->addWidget(EditBauteil, 1, 1);
    Namen->setColumnStretch(1, 1);
    Haupt->addWidget(GroupBox1);

    GroupBoxTrassenarten = new QGroupBox(this);
    GroupBoxTrassenarten->setObjectName(QStringLiteral("GroupBoxTrassenarten"));
    auto* Gruppen = new QVBoxLayout(GroupBoxTrassenarten);
    GroupBoxDeckenmontageMontageschiene = new QGroupBox(GroupBoxTrassenarten);
    GroupBoxDeckenmontageMontageschiene->setObjectName(QStringLiteral("GroupBoxDeckenmontageMontageschiene"));
    GroupBoxDeckenmontageeinfach = new QGroupBox(GroupBoxTrassenarten);
    GroupBoxDeckenmontageeinfach->setObjectName(QStringLiteral("GroupBoxDeckenmontageeinfach"));
    GroupBoxBoden_Wandmontage = new QGroupBox(GroupBoxTrassenarten);
    GroupBoxBoden_Wandmontage->setObjectName(QStringLiteral("GroupBoxBoden_Wandmontage"));
    GroupBoxWandmontage = new QGroupBox(GroupBoxTrassenarten);
    GroupBoxWandmontage->setObjectName(QStringLiteral("GroupBoxWandmontage"));
    // The order is fixed: an entry's Gruppe is used as the index into this array and into Reihen.
    const std::array<QGroupBox*, TrassenartGruppenAnzahl> Boxen = {
        GroupBoxDeckenmontageMontageschiene, GroupBoxDeckenmontageeinfach, GroupBoxBoden_Wandmontage,
        GroupBoxWandmontage};
    std::array<QHBoxLayout*, TrassenartGruppenAnzahl> Reihen{};
    for (std::size_t i = 0; i < Boxen.size(); ++i) {
        Reihen[i] = new QHBoxLayout(Boxen[i]);
        Gruppen->addWidget(Boxen[i]);
    }
    for (auto* r : Reihen)
        r->setAlignment(Qt::AlignLeft);
    Haupt->addWidget(GroupBoxTrassenarten);

    // FormCreate: the buttons with their pictures, hidden and disabled
    const QString Bilder = QDir(ProgrammPfad).filePath(QStringLiteral("image1/"));
    for (const TTrassenart& Art : Trassenarten()) {
        auto* Box = Boxen[std::size_t(Art.Gruppe)];
        auto* B = new QToolButton(Box);
        B->setObjectName(QLatin1String(Art.Knopf));
        B->setCheckable(true);
        // Qt's own exclusion works among buttons of one parent, but the choice here spans four
        // group boxes. SpeedButtonClick releases the others instead.
        B->setAutoExclusive(false);
        B->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        B->setIconSize(QSize(TrassenartBildBreite, TrassenartBildHoehe));
        // A picture that cannot be loaded gives an empty icon; the button still works and keeps
        // its caption.
        B->setIcon(QIcon(QPixmap(Bilder + QLatin1String(Art.Bilddatei))));
        B->setMinimumWidth(TrassenartBildBreite + 24);
        B->setVisible(false);
        B->setEnabled(false);
        Reihen[std::size_t(Art.Gruppe)]->addWidget(B, 0, Qt::AlignTop);
        connect(B, &QToolButton::clicked, this, [this, B] { SpeedButtonClick(B); });
        // Keeps the address of the entry, so the list behind Trassenarten() has to live longer
        // than the dialog.
        m_knoepfe.push_back({B, &Art});
    }
    // down when the dialog opens: the suspended frame with three levels
    if (QToolButton* Erster = Knopf(QStringLiteral("SpeedButtonRahmen_3_fach")))
        Erster->setChecked(true);

    auto* Knoepfe = new QHBoxLayout;
    SpeedButtonHilfe = new QPushButton(this);
    SpeedButtonHilfe->setObjectName(QStringLiteral("SpeedButtonHilfe"));
    SpeedButtonHilfe->setAutoDefault(false);
    Knoepfe->addWidget(SpeedButtonHilfe);
    Knoepfe->addStretch(1);
    SpeedButtonOK = new QPushButton(QStringLiteral("OK"), this);
    SpeedButtonOK->setObjectName(QStringLiteral("SpeedButtonOK"));
    SpeedButtonOK->setDefault(true);
    Knoepfe->addWidget(SpeedButtonOK);
    SpeedButtonAbbrechen = new QPushButton(this);
    SpeedButtonAbbrechen->setObjectName(QStringLiteral("SpeedButtonAbbrechen"));
    SpeedButtonAbbrechen->setAutoDefault(false);
    Knoepfe->addWidget(SpeedButtonAbbrechen);
    Haupt->addLayout(Knoepfe);
    connect(SpeedButtonOK, &QPushButton::clicked, this, &TFormAuswahlMontageart::SpeedButtonOKClick);
    connect(SpeedButtonAbbrechen, &QPushButton::clicked, this, &TFormAuswahlMontageart::reject);
    connect(SpeedButtonHilfe, &QPushButton::clicked, this, &TFormAuswahlMontageart::SpeedButtonHilfeClick);

    // Has to follow the loop above, since it also captions the buttons held in m_knoepfe.
    Translate();
    const int Anzahl = FormZeichnung ? FormZeichnung->ProjektTrassenAnzahl() : 0;
    // Proposes a numbered name: with three routes in the project it is text 117 followed by 4, and
    // without a drawing window the number is 1.
    EditBezeichnung->setText(GetText(117) + QLatin1Char(' ') + QString::number(Anzahl + 1));
    QApplication::restoreOverrideCursor();

    // the offered buttons, in the order they are offered
    for (const TTrassenart* Art : AngeboteneTrassenarten()) {
        // Found by object name, so an offered entry must also be in Trassenarten(), where its
        // button was made.
        QToolButton* B = Knopf(QLatin1String(Art->Knopf));
        B->setVisible(true);
        B->setEnabled(true);
        m_angeboten.push_back(B);
    }
    // a group shows only when it holds an offered button
    for (QGroupBox* Box : Boxen) {
        bool Angeboten = false;
        // Asks for isEnabled because isVisible is still false for all buttons before the dialog is
        // shown. The enabled state was set just above for the offered ones only.
        for (const TKnopf& K : m_knoepfe)
            Angeboten = Angeboten || (K.Button->parentWidget() == Box && K.Button->isEnabled());
        Box->setVisible(Angeboten);
    }
    // Done after the empty groups are hidden, so that they take no space in the dialog.
    adjustSize();
}

TFormAuswahlMontageart::~TFormAuswahlMontageart() = default;

void TFormAuswahlMontageart::Translate()
{
    setWindowTitle(GetText(458));
    GroupBoxTrassenarten->setTitle(GetText(458));
    GroupBox1->setTitle(GetText(457));
    Label1->setText(GetText(456));
    LabelBauteilCap->setText(GetText(512));
    GroupBoxDeckenmontageMontageschiene->setTitle(GetText(53));
    GroupBoxDeckenmontageeinfach->setTitle(GetText(54));
    GroupBoxBoden_Wandmontage->setTitle(GetText(55));
    GroupBoxWandmontage->setTitle(GetText(56));
    for (const TKnopf& K : m_knoepfe) {
        // The caption is broken into short lines, while the tooltip keeps the text in one piece.
        const QString Text = GetText(K.Art->TextNr);
        K.Button->setText(Umgebrochen(Text));
        K.Button->setToolTip(Text);
    }
    SpeedButtonHilfe->setText(GetText(78));
    SpeedButtonAbbrechen->setText(GetText(23));
}

QToolButton* TFormAuswahlMontageart::Knopf(const QString& Name) const
{
    for (const TKnopf& K : m_knoepfe)
        if (K.Button->objectName() == Name)
            return K.Button;
    return nullptr;
}

// Searches the offered buttons only. The button preset in the constructor may be hidden; then this
// returns null until the user picks another, and OK answers with text 489.
QToolButton* TFormAuswahlMontageart::GedrueckterKnopf() const
{
    for (QToolButton* B : m_angeboten)
        if (B->isChecked())
            return B;
    return nullptr;
}

// Releases all buttons, then presses the clicked one. Because of this a click on the button that
// is already down leaves it down, where a checkable button would otherwise pop up. A null Button
// leaves nothing pressed.
void TFormAuswahlMontageart::SpeedButtonClick(QToolButton* Button)
{
    for (const TKnopf& K : m_knoepfe)
        K.Button->setChecked(false);
    if (Button)
        Button->setChecked(true);
}

void TFormAuswahlMontageart::SpeedButtonOKClick()
{
    // Each failed check returns before done(), so the dialog stays open with the user's entries.
    // The component name in EditBauteil may be empty.
    if (EditBezeichnung->text().isEmpty()) {
        TranslatedMessageDlg(GetText(488), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    QToolButton* Gedrueckt = GedrueckterKnopf();
    if (!Gedrueckt) {
        TranslatedMessageDlg(GetText(489), TMsgDlgType::mtError, {TMsgDlgBtn::mbOK}, 0);
        return;
    }
    const TTrassenart* Art = nullptr;
    for (const TKnopf& K : m_knoepfe)
        if (K.Button == Gedrueckt)
            Art = K.Art;
    if (!Art || !Art->Code || !FormZeichnung)
        return;
    // The route is created before the project tab is shown below, so the tab can already list it.
    FormZeichnung->NewTrasse(*Art->Code, EditBezeichnung->text(), EditBauteil->text());
    // Only asks exec() to end; the dialog still exists, and the lines below run before exec()
    // returns to the caller.
    done(ErgebnisOK);
    // the project tab with its routes
    if (const auto& Zeigen = LinkesPanel().ProjektZeigen)
        Zeigen();
    // Lets the changed tab be drawn before the caller goes on.
    QCoreApplication::processEvents();
}

void TFormAuswahlMontageart::SpeedButtonHilfeClick()
{
    ShowHelpContext(HelpContext);
}

// Centres the dialog on the parent's top-level window, using the outer frames of both. Without a
// parent it stays where it was placed.
void TFormAuswahlMontageart::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (QWidget* Haupt = parentWidget() ? parentWidget()->window() : nullptr) {
        QRect r = frameGeometry();
        r.moveCenter(Haupt->frameGeometry().center());
        move(r.topLeft());
    }
}

// Escape and the close box come here too, so they give the same result code as the Cancel button.
void TFormAuswahlMontageart::reject()
{
    done(ErgebnisAbbrechen);
}

// Returns the code passed to done(), ErgebnisOK or ErgebnisAbbrechen. The dialog is a local
// object, so its texts and buttons are gone when this returns; the route is with the drawing
// window by then.
int NeueTrasseAuswaehlen(QWidget* parent)
{
    TFormAuswahlMontageart Dialog(parent);
    return Dialog.exec();
}
