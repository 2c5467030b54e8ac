// The route-type dialog in the running program: "Neu > Trasse" opens it,
// each offered type makes its route, drawn and calculated, Cancel makes
// nothing, wrong inputs keep it open, and it follows the language.

#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "catalogue/ui/UToolRohr.h"
#include "common/TypeDefKoord.h"
#include "common/ui/HelpWindow.h"
#include "common/ui/MessageVarnikUi.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/SprachauswahlForm.h"
#include "frame/ui/KvPanelLeiste.h"
#include "frame/ui/UAuswahlMontageart.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UZeichnung.h"
#include "platform/ui/KvHtmlCombo.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <cmath>

namespace {

using kvtest::ModalAntwort;
using kvtest::WarteBis;

// Null while there is no drawing window; callers also allow for a null project, because none need
// exist before the first route is made.
TProjekt* Projekt()
{
    return FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
}

// Gives null for a null route and also when the root object is of another class, since the pointer
// cast then yields null. The caller asserts on the result before it counts beams. A route that is
// not null must have its fastening, because that is followed without a check.
TBasicBefestigung* Wurzel(TTrasse* t)
{
    return t ? dynamic_cast<TBasicBefestigung*>(&t->GetBefestigung()->Objekt()) : nullptr;
}

// Replaces the field's text with real key events, so the field goes through the same steps as when
// a user types. Selecting everything first lets one Backspace clear any old text; an empty `text`
// would leave the field empty.
void Tippen(QLineEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

// Texts of the visible labels of a message window.
QString MeldungsText(QWidget* w)
{
    // Labels at any depth are taken and their texts joined without a separator, so callers look
    // for a sentence with contains and do not compare the whole.
    QString t;
    for (QLabel* l : w->findChildren<QLabel*>())
        t += l->text();
    return t;
}

// Opens the dialog through the menu action and runs `handle` in it; true
// once the dialog is closed again.
bool ImDialog(TMainForm* haupt, const std::function<void(TFormAuswahlMontageart*)>& handle)
{
    // The answer has to be in place before the action is triggered: a modal dialog can hold the
    // call until it closes, and then only `antwort` can work in it.
    ModalAntwort antwort("TFormAuswahlMontageart",
                         [&](QWidget* w) { handle(static_cast<TFormAuswahlMontageart*>(w)); });
    haupt->ActionNewTrasse->trigger();
    // That the handler ran is not enough. A handler that leaves the dialog or a message window
    // open makes the wait fail, so the caller sees false.
    return WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); });
}

// The pixels of the drawing inside an object's outline that are not the
// background.
int GezeichnetePunkte(const QImage& bild, TZeichnungsobjekt* o)
{
    // The bottom right pixel stands for the background, so the count means something only while
    // nothing is drawn in that corner.
    const QRgb hintergrund = bild.pixel(bild.width() - 1, bild.height() - 1);
    const TRect r = KoordRectToRect(o->GetHitRect1());
    int n = 0;
    // Both edges count, and the rectangle is cut to the picture because pixels outside it cannot
    // be read. A rectangle from -3 to 10 is read from 0 to 10, which is 11 columns; one wholly
    // outside gives 0.
    for (int y = std::max(r.Top, 0); y <= std::min(r.Bottom, bild.height() - 1); ++y)
        for (int x = std::max(r.Left, 0); x <= std::min(r.Right, bild.width() - 1); ++x)
            n += bild.pixel(x, y) != hintergrund;
    return n;
}

// Index of the first entry that contains `teil`, upper and lower case told apart. Without a match
// it is -1, which leaves a combo box with no entry selected when passed to setCurrentIndex.
int ItemMit(QComboBox* c, const QString& teil)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemText(i).contains(teil))
            return i;
    return -1;
}

// A water-filled DN 50 steel pipe hung under the first beam through its "+"
// button and the pipe dialog.
TRohrBefestigung* RohrUnterErstemTraeger(TTraeger* traeger)
{
    // The count before the dialog is the only way to tell later whether a pipe was really added.
    const int vorher = traeger->SchellenCount();
    QToolButton* plus = FormZeichnung->RohrButtons[1];
    // A hidden button must not be clicked, so wait until it is shown. EXPECT is used here since
    // ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(WarteBis([&] { return !plus->isHidden(); }));
    ModalAntwort antwort("TFormRohr", [](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        f->HTMLComboBoxRohrhersteller->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrhersteller, QStringLiteral("Stahlrohr")));
        // Entries hold markup, and the search text includes it: the closing tag right after 50
        // keeps a size such as 500 from matching. The search runs after the manufacturer is set,
        // so it sees the list as it stands then.
        f->HTMLComboBoxRohrgroesse->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrgroesse, QStringLiteral("DN <B>50</B>")));
        f->Wassergefuellt->trigger();
        Tippen(f->EditStuetzweite, QStringLiteral("3"));
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_TRUE(WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    // The new pipe is taken to be the last one. If the count has not grown the result is null, and
    // the caller asserts on that.
    return traeger->SchellenCount() > vorher ? traeger->GetSchelle(traeger->SchellenCount() - 1) : nullptr;
}

// GoogleTest builds a new fixture object for each test, so each one has its own `programm`. The
// tests rely on starting without a route, for instance where the first proposed name is "Trasse
// 1".
class RoutenartDialog : public ::testing::Test {
protected:
    kvtest::LaufendesProgramm programm;
    TMainForm* Haupt() const { return programm.Hauptfenster(); }
};

TEST_F(RoutenartDialog, OffersTheEightTypesInTheirOrderWithTheFrameOfThreeLevelsDown)
{
    // Nearly all checks sit in the handler, so this flag confirms that they were reached.
    bool gesehen = false;
    ASSERT_TRUE(ImDialog(Haupt(), [&](TFormAuswahlMontageart* d) {
        gesehen = true;
        EXPECT_EQ(d->parentWidget(), Haupt());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Neue Trasse anlegen"));
        EXPECT_EQ(d->EditBezeichnung->text(), QStringLiteral("Trasse 1"));
        EXPECT_TRUE(d->EditBauteil->text().isEmpty());
        QStringList angeboten;
        // The names are collected in the order the dialog returns them, so the comparison below
        // checks the order as well as the set. In Qt isVisible also needs every parent to be
        // visible, so a button in a hidden group would fail here.
        for (QToolButton* b : d->AngeboteneKnoepfe()) {
            angeboten << b->objectName();
            EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
            EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
        }
        EXPECT_EQ(angeboten, (QStringList{"SpeedButtonRahmen_3_fach", "SpeedButtonRahmen_2_fach",
                                          "SpeedButtonRahmen_1_fach", "SpeedButtonAbgeh_Schiene_2_fach",
                                          "SpeedButtonAbgeh_Schiene_1_fach", "SpeedButtonA1_1_Schiene_direkt",
                                          "SpeedButtonC3", "SpeedButtonC2"}));
        // the captions a user reads on the buttons
        EXPECT_EQ(d->Knopf("SpeedButtonRahmen_3_fach")->toolTip(), QStringLiteral("Rahmen mit drei Ebenen"));
        EXPECT_EQ(d->Knopf("SpeedButtonC2")->toolTip(), QStringLiteral("Wandausleger"));
        // the others exist with their pictures but stay hidden and disabled
        for (const char* n : {"SpeedButtonAusleger_vertikal", "SpeedButtonVertikal_variabel", "SpeedButtonB1",
                              "SpeedButtonB4", "SpeedButtonB5", "SpeedButtonC1", "SpeedButtonC4", "SpeedButtonC5",
                              "SpeedButtonC6"}) {
            QToolButton* b = d->Knopf(QLatin1String(n));
            ASSERT_TRUE(b) << n;
            EXPECT_FALSE(b->isVisible() || b->isEnabled()) << n;
            EXPECT_FALSE(b->icon().isNull()) << n;
        }
        // only the groups with an offered button show
        EXPECT_TRUE(d->GroupBoxDeckenmontageMontageschiene->isVisible());
        EXPECT_TRUE(d->GroupBoxWandmontage->isVisible());
        EXPECT_FALSE(d->GroupBoxDeckenmontageeinfach->isVisible());
        EXPECT_FALSE(d->GroupBoxBoden_Wandmontage->isVisible());
        EXPECT_EQ(d->GedrueckterKnopf(), d->Knopf("SpeedButtonRahmen_3_fach"));

        // a click leaves exactly the clicked button down, also a second click
        QToolButton* einfach = d->Knopf("SpeedButtonRahmen_1_fach");
        // A checkable button on its own would come up again at the second click. Counting the
        // pressed buttons after each round shows that the first click released the frame with
        // three levels and that the second changed nothing.
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(einfach, Qt::LeftButton);
            int unten = 0;
            for (QToolButton* b : d->AngeboteneKnoepfe())
                unten += b->isChecked();
            EXPECT_EQ(unten, 1);
            EXPECT_TRUE(einfach->isChecked());
        }
        // centred over the main window
        EXPECT_LE((d->frameGeometry().center() - Haupt()->frameGeometry().center()).manhattanLength(), 40);
        QTest::mouseClick(d->SpeedButtonAbbrechen, Qt::LeftButton);
    }));
    EXPECT_TRUE(gesehen);
    // Cancel makes no route
    EXPECT_TRUE(!Projekt() || Projekt()->TrassenCount() == 0);
}

// One route is made first, so a cancelled dialog can be checked against a project that already has
// something to lose. The dialog is then left once by its button and once by Escape. Both rounds
// expect "Trasse 2" as the proposed name, which also shows that the first cancelled round did not
// use up a number.
TEST_F(RoutenartDialog, CancelAndEscapeMakeNoRouteAndTheModalResultIsTwo)
{
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(Haupt()));
    ASSERT_EQ(Projekt()->TrassenCount(), 1);
    TTrasse* erste = Projekt()->GetTrasseAktiv();
    for (bool escape : {false, true}) {
        int ergebnis = -1;
        ModalAntwort antwort("TFormAuswahlMontageart", [&](QWidget* w) {
            auto* d = static_cast<TFormAuswahlMontageart*>(w);
            EXPECT_EQ(d->EditBezeichnung->text(), QStringLiteral("Trasse 2"));
            // A type other than the preset one is chosen first, to show that a choice has no
            // effect without OK.
            QTest::mouseClick(d->Knopf("SpeedButtonC2"), Qt::LeftButton);
            if (escape)
                QTest::keyClick(d, Qt::Key_Escape);
            else
                QTest::mouseClick(d->SpeedButtonAbbrechen, Qt::LeftButton);
        });
        // Called directly and not through the menu action, because trigger returns nothing and the
        // modal result is what is checked here.
        ergebnis = NeueTrasseAuswaehlen(Haupt());
        EXPECT_TRUE(antwort.Beantwortet());
        EXPECT_EQ(ergebnis, TFormAuswahlMontageart::ErgebnisAbbrechen);
        EXPECT_EQ(Projekt()->TrassenCount(), 1);
        EXPECT_EQ(Projekt()->GetTrasseAktiv(), erste);
    }
}

// One dialog goes through three attempts at OK: without a name, without a type, and complete. The
// texts and states are stored in variables outside the handler and compared after the dialog has
// closed.
TEST_F(RoutenartDialog, AnEmptyNameOrNoTypeIsRefusedWithItsMessageAndTheDialogStaysOpen)
{
    QString meldungName, meldungArt;
    bool nochOffen1 = false, nochOffen2 = false;
    ASSERT_TRUE(ImDialog(Haupt(), [&](TFormAuswahlMontageart* d) {
        Tippen(d->EditBauteil, QStringLiteral("Keller"));
        d->EditBezeichnung->clear();
        {
            // The inner block limits this answer to a single message window, so it is gone before
            // the next one is set up. The message must be answered while the click on OK is still
            // running, since Beantwortet is read right after it without a wait.
            ModalAntwort fehler("TMessageForm", [&](QWidget* w) {
                meldungName = MeldungsText(w);
                QTest::mouseClick(static_cast<TMessageForm*>(w)->Button(QStringLiteral("OK")), Qt::LeftButton);
            });
            QTest::mouseClick(d->SpeedButtonOK, Qt::LeftButton);
            EXPECT_TRUE(fehler.Beantwortet());
        }
        // The building section typed before must still be there: a refused OK may not reset the
        // other inputs.
        nochOffen1 = d->isVisible() && d->EditBauteil->text() == QStringLiteral("Keller");
        // no button down: only a program can release the last one
        Tippen(d->EditBezeichnung, QStringLiteral("Steigzone"));
        d->GedrueckterKnopf()->setChecked(false);
        {
            ModalAntwort fehler("TMessageForm", [&](QWidget* w) {
                meldungArt = MeldungsText(w);
                QTest::mouseClick(static_cast<TMessageForm*>(w)->Button(QStringLiteral("OK")), Qt::LeftButton);
            });
            QTest::mouseClick(d->SpeedButtonOK, Qt::LeftButton);
            EXPECT_TRUE(fehler.Beantwortet());
        }
        nochOffen2 = d->isVisible();
        // with a type chosen, OK makes the route with name and section
        QTest::mouseClick(d->Knopf("SpeedButtonAbgeh_Schiene_1_fach"), Qt::LeftButton);
        QTest::mouseClick(d->SpeedButtonOK, Qt::LeftButton);
    }));
    EXPECT_TRUE(meldungName.contains(QStringLiteral("Bitte geben Sie eine Bezeichnung für die Trasse ein.")));
    EXPECT_TRUE(meldungArt.contains(QStringLiteral("Bitte wählen Sie eine Trassenart aus.")));
    EXPECT_TRUE(nochOffen1);
    EXPECT_TRUE(nochOffen2);
    ASSERT_TRUE(Projekt());
    ASSERT_EQ(Projekt()->TrassenCount(), 1);
    TTrasse* t = Projekt()->GetTrasse(0);
    // The button clicked last, SpeedButtonAbgeh_Schiene_1_fach, stands for code 4, the same pair
    // as in the table of the next test.
    EXPECT_EQ(t->GetMontageArt(), 4);
    EXPECT_EQ(t->ProjektData.TrasseBezeichnung, QStringLiteral("Steigzone"));
    EXPECT_EQ(t->ProjektData.Abschnitt, QStringLiteral("Keller"));
}

// One route of every offered type, made one after the other in the same
// project as a user would: the type's root and beams, drawn, the scale at
// 40 %, and after a pipe on the first beam its checks read real values.
TEST_F(RoutenartDialog, EveryOfferedTypeMakesItsRouteDrawnAndCalculated)
{
    // One row for each offered button, with what its route must look like afterwards.
    struct Fall {
        const char* Knopf;
        TMontageArt Code;
        int Ebenen;  // beams, by the type's levels
        bool Stiele; // suspended from the ceiling by two posts or rods
    };
    // The codes are not row numbers: 6 does not occur, so SpeedButtonC3 at index 6 has code 7 and
    // SpeedButtonC2 at index 7 has code 8.
    const Fall faelle[] = {
        {"SpeedButtonRahmen_3_fach", 0, 3, true},        {"SpeedButtonRahmen_2_fach", 1, 2, true},
        {"SpeedButtonRahmen_1_fach", 2, 1, true},        {"SpeedButtonAbgeh_Schiene_2_fach", 3, 2, true},
        {"SpeedButtonAbgeh_Schiene_1_fach", 4, 1, true}, {"SpeedButtonA1_1_Schiene_direkt", 5, 1, false},
        {"SpeedButtonC3", 7, 1, false},                  {"SpeedButtonC2", 8, 1, false},
    };
    // Raised before the dialog opens, so it is the number of routes expected after OK. In the
    // third round two routes exist, the proposed name is "Trasse 3", the count becomes 3 and the
    // new route has index 2.
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Knopf);
        ++nr;
        QString vorschlag;
        ASSERT_TRUE(ImDialog(Haupt(), [&](TFormAuswahlMontageart* d) {
            vorschlag = d->EditBezeichnung->text();
            QTest::mouseClick(d->Knopf(QLatin1String(f.Knopf)), Qt::LeftButton);
            QTest::mouseClick(d->SpeedButtonOK, Qt::LeftButton);
        }));
        // the name proposed counts the routes there are
        EXPECT_EQ(vorschlag, QStringLiteral("Trasse %1").arg(nr));
        // An ASSERT, because the new route is fetched by its index right below and needs the count
        // to be right.
        ASSERT_EQ(Projekt()->TrassenCount(), nr);
        TTrasse* t = Projekt()->GetTrasseAktiv();
        ASSERT_EQ(t, Projekt()->GetTrasse(nr - 1));
        EXPECT_EQ(t->GetMontageArt(), f.Code);
        EXPECT_EQ(t->ProjektData.TrasseBezeichnung, vorschlag);
        TBasicBefestigung* root = Wurzel(t);
        ASSERT_TRUE(root);
        ASSERT_EQ(root->TraegerCount(), f.Ebenen);

        // the scale box shows 40 % and the drawing holds every beam and the root
        EXPECT_EQ(FormZeichnung->ComboBoxMassstab->currentIndex(), 2);
        EXPECT_FALSE(FormZeichnung->ComboBoxMassstab->currentText().isEmpty());
        EXPECT_DOUBLE_EQ(Massstab, 0.4);
        // The calculation may finish after the dialog has closed, so the picture and the result
        // are read only when it is done.
        ASSERT_TRUE(WarteBis([&] { return t->IstBerechnet(); }));
        const QImage& bild = FormZeichnung->Bild();
        EXPECT_GT(GezeichnetePunkte(bild, root), 0);
        for (int i = 0; i < root->TraegerCount(); ++i)
            EXPECT_GT(GezeichnetePunkte(bild, root->GetTraeger(i)), 0) << "beam " << i;
        EXPECT_TRUE(t->GetErgebnis() != nullptr);
        // the left panel shows the project tab with the routes, the new one last and marked
        TKvPanelLeiste* bar = FormObjektinspektor->InspectorBarProjekt;
        EXPECT_EQ(FormObjektinspektor->PageControlObjektinspektor->currentIndex(), 1);
        EXPECT_EQ(bar->TopPanel(), 1);
        ASSERT_EQ(bar->ItemCount(1), nr);
        EXPECT_EQ(bar->ItemCaption(1, nr - 1), vorschlag);
        // Goes through the whole list, so a mark left behind on an earlier route fails too.
        for (int i = 0; i < nr; ++i)
            EXPECT_EQ(bar->ItemSelected(1, i), i == nr - 1) << i;

        // a pipe on the first beam: its checks have values and limits
        TTraeger* traeger = root->GetTraeger(0);
        // Readings before the pipe is added. The limits must already be above zero here, and the
        // bending stress serves as the base that the loaded beam has to exceed.
        TNachweisWerte leer;
        traeger->GetTraegerNachweis(leer);
        EXPECT_GT(leer.ZulDurchbiegung, 0.0);
        EXPECT_GT(leer.ZulSpannung, 0.0);
        TRohrBefestigung* s = RohrUnterErstemTraeger(traeger);
        ASSERT_TRUE(s);
        TNachweisWerte w;
        // Each try reads the values again, because the new calculation may come later than the
        // dialog's end. When the wait succeeds, `w` holds the reading that met the condition, and
        // the checks below use it.
        ASSERT_TRUE(WarteBis([&] {
            traeger->GetTraegerNachweis(w);
            return w.Biegespannung > leer.Biegespannung;
        }));
        EXPECT_GT(w.Durchbiegung, 0.0);
        EXPECT_LT(w.Durchbiegung, w.ZulDurchbiegung);
        EXPECT_GT(w.Biegespannung, 0.0);
        EXPECT_LT(w.Biegespannung, w.ZulSpannung);
        EXPECT_TRUE(std::isfinite(w.Durchbiegung) && std::isfinite(w.Biegespannung));
        // the load reaches the supports of the beam
        EXPECT_GT(std::fabs(w.Last1Quer) + std::fabs(w.Last2Quer) + std::fabs(w.Last1Laengs)
                      + std::fabs(w.Last2Laengs),
                  double(s->GetDaten().Last) * 0.5);
        // The sum above could be reached by one end alone. For suspended types each end must
        // therefore carry a load of its own.
        if (f.Stiele) {
            // the posts or rods carry the beam's load
            EXPECT_GT(std::fabs(w.Last1Quer) + std::fabs(w.Last1Laengs), 0.0);
            EXPECT_GT(std::fabs(w.Last2Quer) + std::fabs(w.Last2Laengs), 0.0);
        }
    }
}

// All is read while the dialog is open, and the order matters: `offen` is taken while the help
// window is still up, then help is closed, and only then is the dialog cancelled.
TEST_F(RoutenartDialog, HelpShowsTheNewRoutePageAndKeepsTheDialogOpen)
{
    QString seite;
    int f1 = 0;
    bool offen = false;
    ASSERT_TRUE(ImDialog(Haupt(), [&](TFormAuswahlMontageart* d) {
        // Reads the help number assigned to the name field without pressing a key; it must be the
        // same page that the button opens.
        f1 = HelpContextOf(d->EditBezeichnung);
        QTest::mouseClick(d->SpeedButtonHilfe, Qt::LeftButton);
        // If the help window does not appear, `seite` stays empty and the page check after the
        // dialog fails.
        if (WarteBis([] { return HelpWindow()->isVisible(); }))
            seite = HelpWindow()->CurrentPage();
        offen = d->isVisible();
        HelpWindow()->close();
        QTest::mouseClick(d->SpeedButtonAbbrechen, Qt::LeftButton);
    }));
    EXPECT_EQ(f1, 143);
    EXPECT_TRUE(seite.endsWith(QStringLiteral("/KOLVANTI_HELP_D/143.html"))) << seite.toStdString();
    EXPECT_TRUE(offen);
    EXPECT_TRUE(!Projekt() || Projekt()->TrassenCount() == 0);
}

// The language is changed first and the dialog opened afterwards, so this covers a dialog opened
// under the new language, not one that is already open.
TEST_F(RoutenartDialog, FollowsTheLanguageChosenInTheLanguageWindow)
{
    ModalAntwort sprache("TFormLGWindow", [](QWidget* w) {
        auto* fenster = static_cast<TFormLGWindow*>(w);
        QTest::mouseClick(fenster->LanguageButton(1), Qt::LeftButton);
        QTest::mouseClick(fenster->OkButton(), Qt::LeftButton);
    });
    Haupt()->ActionSprachauswahl->trigger();
    ASSERT_TRUE(WarteBis([&] { return sprache.Beantwortet() && !QApplication::activeModalWidget(); }));
    QStringList texte;
    ASSERT_TRUE(ImDialog(Haupt(), [&](TFormAuswahlMontageart* d) {
        // The order must match the expected list below, as both are compared as a whole. The
        // proposed name belongs to it: it is "Route 1" here and not "Trasse 1".
        texte << d->windowTitle() << d->GroupBox1->title() << d->Label1->text() << d->LabelBauteilCap->text()
              << d->GroupBoxDeckenmontageMontageschiene->title() << d->GroupBoxWandmontage->title()
              << d->Knopf("SpeedButtonRahmen_2_fach")->toolTip() << d->Knopf("SpeedButtonC3")->toolTip()
              << d->SpeedButtonAbbrechen->text() << d->SpeedButtonHilfe->text() << d->EditBezeichnung->text();
        QTest::mouseClick(d->SpeedButtonAbbrechen, Qt::LeftButton);
    }));
    EXPECT_EQ(texte, (QStringList{"Create a new route", "Route", "Name of the route:", "Building section / part:",
                                  "Ceiling mounting with mounting rail", "Wall mounting", "Frame with two levels",
                                  "Wall mounting, horizontal and vertical", "Cancel", "Help", "Route 1"}));
}

}  // namespace
