// The left panel, the right-hand pages and the route page of the running
// program, driven as a user drives them.
#include "tests/support/PanelLeisteBedienung.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/support/NeueTrasse.h"

#include "base/Sprachauswahl.h"
#include "common/ui/MessageVarnikUi.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/UAdresse.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/KvPanelLeiste.h"
#include "frame/ui/UObjektinspektor.h"
#include "frame/ui/UProjekt.h"
#include "frame/ui/UProjektSeite.h"
#include "frame/ui/USelectLand.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "catalogue/ui/UKatalog.h"
#include "results/ui/UStueckliste.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <set>

namespace {

using kvtest::KlickeCaption;
using kvtest::KlickeItem;

using kvtest::WarteBis;

// Looks the bar up through the global form on each call instead of keeping the pointer, so the
// helpers below work on the program the running test has started.
TKvPanelLeiste* ProjektBar() { return FormObjektinspektor->InspectorBarProjekt; }
TKvPanelLeiste* KatalogLeiste() { return FormObjektinspektor->InspectorBarKatalog; }

// The result is used without a null check by the tests, so call it only while LaufendesProgramm is
// alive and a project is open.
TProjekt* Projekt() { return FormZeichnung->GetProjekt(); }

// A new route through the main window's Neu > Trasse action.
void NeueTrasse()
{
    // The count is taken before the action, so the helper also works when the project already has
    // routes. The ASSERTs leave only this helper, not the test that called it; tests that depend
    // on the number of routes therefore check it again themselves.
    const int vorher = FormZeichnung->ProjektTrassenAnzahl();
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(MainForm));
    ASSERT_TRUE(WarteBis([&] { return FormZeichnung->ProjektTrassenAnzahl() == vorher + 1; }));
}

QStringList RoutenListe()
{
    // Panel 1 of the project bar is the route list. Its rows stand in the order of the project's
    // routes, so row i is compared with GetTrasse(i) in the tests.
    QStringList l;
    for (int i = 0; i < ProjektBar()->ItemCount(1); ++i)
        l << ProjektBar()->ItemCaption(1, i);
    return l;
}

std::vector<bool> RoutenMarken()
{
    // One flag for each row. Comparing the whole vector checks the number of rows and the single
    // mark at once: {false, true, false} means three routes with only the second marked.
    std::vector<bool> m;
    for (int i = 0; i < ProjektBar()->ItemCount(1); ++i)
        m.push_back(ProjektBar()->ItemSelected(1, i));
    return m;
}

// isVisible() alone would also accept a page shown in a window of its own. The comparison with
// MainForm demands that the page is embedded in the main window; a null widget counts as not
// visible.
bool IstSichtbar(QWidget* w) { return w && w->isVisible() && w->window() == MainForm; }

} // namespace

TEST(LinkesPanel, ShowsBothTabsWithTheirBarsAndTheCataloguePageAtStart)
{
    // Must stay the first statement: the forms are reached through globals, and the test uses them
    // from the next line on. The object lives until the end of the test.
    kvtest::LaufendesProgramm programm;
    auto* tabs = FormObjektinspektor->PageControlObjektinspektor;
    ASSERT_TRUE(IstSichtbar(tabs));
    EXPECT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Produktkatalog"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Projekt"));
    EXPECT_EQ(tabs->currentWidget(), FormObjektinspektor->TabSheetKolvanti);
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Produktkatalog"));
    // the left panel sits in the main window's left strip, the pages beside it
    EXPECT_TRUE(MainForm->PanelObjektinspektor->isAncestorOf(tabs));
    EXPECT_TRUE(MainForm->PanelMain->isAncestorOf(FormGeometrie->NotebookMain));
    EXPECT_GE(MainForm->PanelObjektinspektor->width(), 100);

    // catalogue bar: five groups with their families, the first item marked
    ASSERT_EQ(KatalogLeiste()->PanelCount(), 5);
    // Expected number of items by panel index. Panel 2 has five, so item 4 read below is the last
    // of that panel.
    const int anzahl[] = {12, 3, 5, 7, 2};
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(KatalogLeiste()->ItemCount(p), anzahl[p]) << "panel " << p;
    EXPECT_EQ(KatalogLeiste()->PanelCaption(0), QStringLiteral("Rohrschellen"));
    EXPECT_EQ(KatalogLeiste()->ItemCaption(2, 4), QStringLiteral("Deckenanschlüsse"));
    // the language chosen at the first start rebuilt the bar, and the
    // catalogue browser, reset to its first family, marked that family;
    // opening another panel keeps the mark
    EXPECT_TRUE(KatalogLeiste()->ItemSelected(0, 0));
    KlickeCaption(KatalogLeiste(), 1);
    EXPECT_TRUE(KatalogLeiste()->ItemSelected(0, 0));

    // project bar: commands open, then routes, two export panels and help
    const QStringList panels = {QStringLiteral("Verwaltung"), QStringLiteral("Trassen"), QStringLiteral("CAD-Export"),
                                QStringLiteral("BOLTARA-Export"), QStringLiteral("Hilfe")};
    ASSERT_EQ(ProjektBar()->PanelCount(), 5);
    for (int p = 0; p < 5; ++p)
        EXPECT_EQ(ProjektBar()->PanelCaption(p), panels[p]);
    EXPECT_EQ(ProjektBar()->TopPanel(), 0);
    QStringList befehle;
    for (int i = 0; i < ProjektBar()->ItemCount(0); ++i)
        befehle << ProjektBar()->ItemCaption(0, i);
    // The order matters beyond this test: others click these commands by index, 0 for a new route,
    // 4 for deleting and 5 for duplicating. The extra parentheses keep the commas inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(befehle, (QStringList{QStringLiteral("Trasse neu anlegen"), QStringLiteral("Laden"),
                                    QStringLiteral("Speichern"), QStringLiteral("Drucken"),
                                    QStringLiteral("Trasse löschen"), QStringLiteral("Trasse duplizieren"),
                                    QStringLiteral("Zulässige Werte")}));
    EXPECT_EQ(ProjektBar()->PanelLook(0).ItemHeight, 21);
    EXPECT_EQ(ProjektBar()->PanelLook(2).ItemHeight, 48);
    EXPECT_EQ(ProjektBar()->PanelLook(2).Stil, TKvPanelLeiste::TStil::LargeIcons);
    // Tags of the first four entries of the help panel, compared by position.
    const int tags[] = {100, 144, 106, 133};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ProjektBar()->ItemTag(4, i), tags[i]);
}

TEST(LinkesPanel, TabsAndPanelsChooseTheRightHandPage)
{
    kvtest::LaufendesProgramm programm;
    auto* tabs = FormObjektinspektor->PageControlObjektinspektor;

    // the project tab first shows the project page
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // Only the first change of page is waited for. The later checks in this test follow their
    // clicks directly, so those switches have to be finished when the click returns.
    ASSERT_TRUE(WarteBis([&] { return FormGeometrie->ActivePage() == QStringLiteral("Projekt"); }));
    EXPECT_TRUE(IstSichtbar(FormProjekt->ScrollBoxBeschreibungProjekt));

    // the route panel shows the route page; an export panel keeps it
    KlickeCaption(ProjektBar(), 1);
    EXPECT_EQ(ProjektBar()->TopPanel(), 1);
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Trasse"));
    EXPECT_TRUE(IstSichtbar(FormTrasse->PageControlTrasse));
    // Panel 2 brings no page of its own: the top panel changes while the page on the right stays.
    KlickeCaption(ProjektBar(), 2);
    EXPECT_EQ(ProjektBar()->TopPanel(), 2);
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Trasse"));
    EXPECT_EQ(FormObjektinspektor->GetProjektSeite(), QStringLiteral("Trasse"));

    // the catalogue tab shows the catalogue, the project tab its last page again
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Produktkatalog"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    // The route page has to return although the export panel is on top, so the page cannot simply
    // be derived from the open panel being the route list.
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Trasse"));

    // the command panel shows the project page again
    KlickeCaption(ProjektBar(), 0);
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Projekt"));
}

TEST(LinkesPanel, TheCatalogueItemClickedLastStaysMarked)
{
    kvtest::LaufendesProgramm programm;
    KlickeCaption(KatalogLeiste(), 2);
    // Group 2, item 3, both counted from zero; the two getters below must report the same pair.
    KlickeItem(KatalogLeiste(), 2, 3);
    EXPECT_EQ(FormObjektinspektor->GetKatalogGruppe(), 2);
    EXPECT_EQ(FormObjektinspektor->GetKatalogEintrag(), 3);
    EXPECT_TRUE(KatalogLeiste()->ItemSelected(2, 3));
    // Item 0 of panel 0 carries the mark after the start, so this shows that the mark moved and
    // that no second one was added.
    EXPECT_FALSE(KatalogLeiste()->ItemSelected(0, 0));

    // opening another panel keeps exactly that one mark
    KlickeCaption(KatalogLeiste(), 4);
    // Counts the marks over all panels, the closed ones included. With 12 + 3 + 5 + 7 + 2 = 29
    // items, exactly one may be marked.
    int marken = 0;
    for (int p = 0; p < KatalogLeiste()->PanelCount(); ++p)
        for (int i = 0; i < KatalogLeiste()->ItemCount(p); ++i)
            marken += KatalogLeiste()->ItemSelected(p, i) ? 1 : 0;
    EXPECT_EQ(marken, 1);
    EXPECT_TRUE(KatalogLeiste()->ItemSelected(2, 3));
}

TEST(Trassenseite, ANewRouteShowsTheRoutePageWithItsDrawing)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    ASSERT_TRUE(WarteBis([] { return FormGeometrie->ActivePage() == QStringLiteral("Trasse"); }));
    // The program starts on the catalogue tab, so creating a route has to switch the left tab as
    // well as the page on the right.
    EXPECT_EQ(FormObjektinspektor->PageControlObjektinspektor->currentWidget(), FormObjektinspektor->TabSheetProjekt);
    EXPECT_EQ(ProjektBar()->TopPanel(), 1);
    EXPECT_EQ(FormTrasse->PageControlTrasse->currentWidget(), FormTrasse->TabSheetZeichnung);
    EXPECT_TRUE(IstSichtbar(FormZeichnung->PanelZeichnung));
    EXPECT_EQ(RoutenListe(), QStringList{Projekt()->GetTrasse(0)->GetCaption()});
    // The only route is also the active one, without a click in the list.
    EXPECT_EQ(RoutenMarken(), std::vector<bool>{true});

    // the five tabs in their order
    QStringList tabs;
    for (int i = 0; i < FormTrasse->PageControlTrasse->count(); ++i)
        tabs << FormTrasse->PageControlTrasse->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Beschreibung"), QStringLiteral("Trasse"), QStringLiteral("Dübel"),
                                 QStringLiteral("Ergebnis"), QStringLiteral("Stückliste")}));
}

TEST(Trassenseite, TheRouteListMarksTheActiveRouteAndAClickActivatesOne)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    NeueTrasse();
    NeueTrasse();
    // Stops here if one of the three routes is missing, because the indexes used below would then
    // point past the end of the list.
    ASSERT_EQ(RoutenListe().size(), 3);
    // Each new route becomes the active one, so after three of them the mark is on the last row.
    EXPECT_EQ(RoutenMarken(), (std::vector<bool>{false, false, true}));

    KlickeItem(ProjektBar(), 1, 1);
    // The project knows the new active route as soon as the click returns, while the mark in the
    // list is waited for, as the bar may be updated later.
    EXPECT_EQ(Projekt()->GetTrasseAktiv(), Projekt()->GetTrasse(1));
    ASSERT_TRUE(WarteBis([] { return RoutenMarken() == std::vector<bool>{false, true, false}; }));
    // the description shows the newly active route
    EXPECT_EQ(FormTrasse->Beschreibung->EditTrassendaten_Bezeichnung->text(), Projekt()->GetTrasse(1)->GetCaption());

    KlickeItem(ProjektBar(), 1, 0);
    EXPECT_EQ(Projekt()->GetTrasseAktiv(), Projekt()->GetTrasse(0));
    // the posted clean-up keeps the route mark
    QCoreApplication::processEvents();
    EXPECT_TRUE(WarteBis([] { return RoutenMarken() == std::vector<bool>{true, false, false}; }));
}

TEST(Trassenseite, TheDescriptionShowsAndWritesBackTheRoutesData)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    NeueTrasse();
    auto* tabs = FormTrasse->PageControlTrasse;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
    ASSERT_EQ(tabs->currentWidget(), FormTrasse->TabSheet2);
    // One page object serves whichever route is active; switching the route changes its contents,
    // not this pointer.
    TProjektSeite* s = FormTrasse->Beschreibung;
    ASSERT_TRUE(WarteBis([&] { return s->isVisible(); }));
    EXPECT_EQ(s->StaticTextHeadline->text(), QStringLiteral("Beschreibung der Trasse"));
    EXPECT_EQ(s->GroupBoxTrassendaten->title(), QStringLiteral("Trassendaten"));
    // The project page uses the same class and does have a country field. On the route page the
    // pointer stays null, so code shared by both has to test it before use.
    EXPECT_FALSE(s->EditLand);

    TTrasse* zweite = Projekt()->GetTrasse(1);
    // The field already holds the route's name, and typed characters would be added to it. The
    // section and customer fields below are typed into without clearing, so they are expected to
    // be empty.
    s->EditTrassendaten_Bezeichnung->clear();
    QTest::keyClicks(s->EditTrassendaten_Bezeichnung, QStringLiteral("Steigzone Nord"));
    QTest::keyClicks(s->EditTrassendaten_Bauabschnitt, QStringLiteral("BA 2"));
    QTest::keyClicks(s->Kunde.Name1, QStringLiteral("Ingenieurplanung GmbH"));
    s->EditTrassendaten_Zusatz->setFocus();
    QTest::keyClicks(s->EditTrassendaten_Zusatz, QStringLiteral("Zeile 1"));
    QTest::keyClick(s->EditTrassendaten_Zusatz, Qt::Key_Return);
    QTest::keyClicks(s->EditTrassendaten_Zusatz, QStringLiteral("Zeile 2"));
    // No save step lies between typing and these checks: the page writes each edit into the active
    // route's data itself.
    EXPECT_EQ(zweite->ProjektData.TrasseBezeichnung, QStringLiteral("Steigzone Nord"));
    EXPECT_EQ(zweite->ProjektData.Abschnitt, QStringLiteral("BA 2"));
    EXPECT_EQ(zweite->ProjektData.Kunde.Name1, QStringLiteral("Ingenieurplanung GmbH"));
    // The Return key separates two entries of the list; the line break itself is not stored in
    // either of them.
    EXPECT_EQ(zweite->ProjektData.Zusatz, (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
    // The caption follows the edited name, and the route list shows the same caption.
    EXPECT_EQ(zweite->GetCaption(), QStringLiteral("Steigzone Nord"));
    // the other route keeps its data
    EXPECT_NE(Projekt()->GetTrasse(0)->ProjektData.TrasseBezeichnung, QStringLiteral("Steigzone Nord"));

    // a field is cut at its limit
    s->EditTrassendaten_Bezeichnung->clear();
    // Of the 90 characters typed, the first 80 are kept and the other ten are dropped.
    QTest::keyClicks(s->EditTrassendaten_Bezeichnung, QString(90, QLatin1Char('x')));
    EXPECT_EQ(zweite->ProjektData.TrasseBezeichnung.size(), 80);

    // another route's data replace the page; coming back shows the changes
    Projekt()->SetTrasseAktiv(Projekt()->GetTrasse(0));
    // The switch to the first route refills the page at once. Its customer name must be empty,
    // since the customer was entered for the second route only; text left over here would belong
    // to the wrong route.
    EXPECT_EQ(s->EditTrassendaten_Bezeichnung->text(), Projekt()->GetTrasse(0)->GetCaption());
    EXPECT_TRUE(s->Kunde.Name1->text().isEmpty());
    Projekt()->SetTrasseAktiv(zweite);
    EXPECT_EQ(s->EditTrassendaten_Bauabschnitt->text(), QStringLiteral("BA 2"));
    EXPECT_EQ(s->Kunde.Name1->text(), QStringLiteral("Ingenieurplanung GmbH"));
    // The way back of the stored list: the two entries are joined with a line break again.
    EXPECT_EQ(s->EditTrassendaten_Zusatz->toPlainText(), QStringLiteral("Zeile 1\nZeile 2"));
}

TEST(Trassenseite, DeleteAndCopyFromTheManagementPanelChangeTheRouteList)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    NeueTrasse();
    ASSERT_EQ(RoutenListe().size(), 2);
    auto* tabs = FormObjektinspektor->PageControlObjektinspektor;
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    KlickeCaption(ProjektBar(), 0);
    ASSERT_EQ(ProjektBar()->TopPanel(), 0);

    // "Trasse duplizieren": the copy of the active route joins the list
    kvtest::ModalAntwort name("QInputDialog", [](QWidget* w) {
        // The answer is set up before the click that opens the dialog, since a modal dialog holds
        // up the code that opened it until it is closed.
        auto* dlg = static_cast<QInputDialog*>(w);
        dlg->setTextValue(QStringLiteral("Kopie Nord"));
        dlg->accept();
    });
    // Command 5 is "Trasse duplizieren". The wait below asks for both the answered dialog and the
    // third row, because the answer alone does not prove that the copy was made.
    KlickeItem(ProjektBar(), 0, 5);
    ASSERT_TRUE(WarteBis([&] { return name.Beantwortet() && RoutenListe().size() == 3; }));
    EXPECT_EQ(RoutenListe().at(2), QStringLiteral("Kopie Nord"));

    // "Trasse löschen": the active route leaves the list after the question
    KlickeCaption(ProjektBar(), 0);
    // The caption is kept as a copy, not the route itself, which must not be touched once it is
    // deleted. The check by name below relies on the remaining routes having other captions.
    const QString weg = Projekt()->GetTrasseAktiv()->GetCaption();
    kvtest::ModalAntwort ja("TMessageForm", [](QWidget* w) {
        auto* form = static_cast<TMessageForm*>(w);
        // The button is looked up by its name; if the form has none of that name, the default
        // button answers the question instead.
        QAbstractButton* b = form->Button(QStringLiteral("Yes"));
        (b ? b : form->DefaultButton())->click();
    });
    KlickeItem(ProjektBar(), 0, 4);
    // Three routes less the deleted one leave two. The number is checked in the list and, below,
    // in the project itself.
    ASSERT_TRUE(WarteBis([&] { return ja.Beantwortet() && RoutenListe().size() == 2; }));
    EXPECT_FALSE(RoutenListe().contains(weg));
    EXPECT_EQ(FormZeichnung->ProjektTrassenAnzahl(), 2);

    // the commands do not stay marked; the route list marks the active route
    KlickeCaption(ProjektBar(), 0);
    // Polled rather than checked once, since a click marks the command at first and the mark may
    // be taken away only after the click has returned.
    EXPECT_TRUE(WarteBis([] {
        for (int i = 0; i < ProjektBar()->ItemCount(0); ++i)
            if (ProjektBar()->ItemSelected(0, i))
                return false;
        return true;
    }));

    // a disabled command is ignored; the click still leaves no mark
    QSignalSpy loeschen(MainForm->ActionTrasseDel, &QAction::triggered);
    MainForm->ActionTrasseDel->setEnabled(false);
    KlickeItem(ProjektBar(), 0, 4);
    // The spy counts how often the action fires. Together with the unchanged list below it shows
    // that the click on the disabled command did not reach the deletion.
    EXPECT_EQ(loeschen.count(), 0);
    EXPECT_TRUE(WarteBis([] { return !ProjektBar()->ItemSelected(0, 4); }));
    EXPECT_EQ(RoutenListe().size(), 2);
    // Enabled again so that the disabled state does not outlast this check.
    MainForm->ActionTrasseDel->setEnabled(true);

    // "Trasse neu anlegen" from the panel asks for the route type, adds the
    // route and shows it
    kvtest::ModalAntwort art("TFormAuswahlMontageart", [](QWidget* w) {
        QTest::mouseClick(static_cast<TFormAuswahlMontageart*>(w)->SpeedButtonOK, Qt::LeftButton);
    });
    KlickeItem(ProjektBar(), 0, 0);
    // Two routes were left after the refused deletion, so the new one makes three. The panel then
    // changes from the commands to the route list by itself.
    EXPECT_TRUE(WarteBis([&] { return art.Beantwortet() && RoutenListe().size() == 3; }));
    EXPECT_EQ(ProjektBar()->TopPanel(), 1);
    EXPECT_EQ(FormGeometrie->ActivePage(), QStringLiteral("Trasse"));
}

TEST(Trassenseite, ACopyOfARouteNeedsAName)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    ASSERT_EQ(RoutenListe().size(), 1);
    // A name of blanks only is refused with the message a new route gives;
    // the name is asked again, and the named copy is made.
    QStringList meldungen;
    kvtest::ModalAntwort meldung("TMessageForm", [&](QWidget* w) {
        // The texts are collected in a list, so the number of messages can be checked as well as
        // the wording.
        meldungen << w->findChild<QLabel*>(QStringLiteral("Message"))->text();
        static_cast<TMessageForm*>(w)->DefaultButton()->click();
    });
    // the name input is shown twice: every time it opens it is answered,
    // first with an empty name
    int gefragt = 0;
    // Loop depth of the test itself. A modal dialog runs a loop of its own one level deeper, so if
    // the test runs at level 0, the timer answers at level 1 or more. Accepting a dialog that is
    // visible but whose loop has not started could leave that loop running with nobody to end it.
    const int basis = QThread::currentThread()->loopLevel();
    QTimer eingabe;
    eingabe.setInterval(10);
    QObject::connect(&eingabe, &QTimer::timeout, [&] {
        // Gives null when no modal window is open or when it is another kind of window, such as
        // the refusal message, which the handler above answers.
        auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible() || QThread::currentThread()->loopLevel() <= basis)
            return;
        ++gefragt;
        // The first answer is two blanks and each later one a valid name. A third question would
        // still be answered and the test would not hang, but the count of 2 below would fail.
        dlg->setTextValue(gefragt == 1 ? QStringLiteral("  ") : QStringLiteral("Kopie Süd"));
        dlg->accept();
    });
    // Started before the action is triggered, because trigger() may not return until the dialogs
    // it opens are closed.
    eingabe.start();
    MainForm->ActionTrasseCopy->trigger();
    ASSERT_TRUE(WarteBis([&] { return RoutenListe().size() == 2 && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(gefragt, 2);
    // Has to be an ASSERT: at(0) on the next line must not be called on an empty list.
    ASSERT_EQ(meldungen.size(), 1);
    // Compared with the program's own text table, so a new wording of the text does not break the
    // test.
    EXPECT_EQ(meldungen.at(0), GetText(488));
    EXPECT_EQ(RoutenListe().at(1), QStringLiteral("Kopie Süd"));
}

TEST(Trassenseite, ThePartsListViewLivesOnlyWhileItsTabIsShownForARoute)
{
    kvtest::LaufendesProgramm programm;
    auto* tabs = FormTrasse->PageControlTrasse;
    FormObjektinspektor->ProjektTabTrassenZeigen();

    // without a route: no view, the notice
    tabs->setCurrentWidget(FormTrasse->TabSheetStueliTrasse);
    EXPECT_FALSE(FormStueckliste);
    EXPECT_TRUE(FormTrasse->HTMLabelNoStueckliste->isVisible());
    EXPECT_EQ(FormTrasse->HTMLabelNoStueckliste->text(),
              QStringLiteral("Um die Stücklisten zu nutzen, muss eine Trasse angelegt sein."));
    EXPECT_EQ(FormTrasse->TabControlStueckliste->tabText(0), QStringLiteral("Montagestückliste"));
    EXPECT_EQ(FormTrasse->TabControlStueckliste->tabText(1), QStringLiteral("Bestellstückliste"));

    NeueTrasse();
    // A QPointer becomes null by itself when its object is deleted. An empty pointer therefore
    // proves that the view is gone, not merely that the global was reset. It is also null on the
    // first visit, when there is no earlier view.
    QPointer<TFormStueckliste> vorige;
    for (int besuch = 0; besuch < 3; ++besuch) {
        tabs->setCurrentWidget(FormTrasse->TabSheetStueliTrasse);
        ASSERT_TRUE(FormStueckliste);
        EXPECT_NE(FormStueckliste.data(), vorige.data());
        EXPECT_FALSE(vorige) << "the previous view is freed";
        EXPECT_TRUE(FormTrasse->StuecklisteFlaeche->isAncestorOf(FormStueckliste->PanelStueckliste));
        // Exactly one panel may be in the area; a second would be left over from an earlier visit.
        EXPECT_EQ(FormTrasse->StuecklisteFlaeche->findChildren<QWidget*>(QStringLiteral("PanelStueckliste")).size(), 1);
        EXPECT_FALSE(FormTrasse->HTMLabelNoStueckliste->isVisible());
        vorige = FormStueckliste.data();
        // Leaving the tab must clear the global at once. Whether the object itself is gone is
        // checked on the next visit, and for the third visit after the loop.
        tabs->setCurrentWidget(FormTrasse->TabSheetZeichnung);
        EXPECT_FALSE(FormStueckliste);
    }
    EXPECT_FALSE(vorige);
    EXPECT_TRUE(FormTrasse->StuecklisteFlaeche->findChildren<QWidget*>(QStringLiteral("PanelStueckliste")).isEmpty());

    // the view goes when the active route is dropped while its tab is shown
    tabs->setCurrentWidget(FormTrasse->TabSheetStueliTrasse);
    // Makes sure that a view exists, as otherwise its absence after dropping the route would prove
    // nothing.
    ASSERT_TRUE(FormStueckliste);
    // Only the choice of an active route is taken away; the route is not deleted. The notice
    // therefore depends on the active route and not on the number of routes in the project.
    Projekt()->SetTrasseAktiv(nullptr);
    EXPECT_FALSE(FormStueckliste);
    EXPECT_TRUE(FormTrasse->HTMLabelNoStueckliste->isVisible());

    // the results tab shows its notice while there are no results
    tabs->setCurrentWidget(FormTrasse->TabSheetErgebnis);
    EXPECT_TRUE(FormTrasse->HTMLabelNoErgebnis->isVisible());
    EXPECT_EQ(FormTrasse->HTMLabelNoErgebnis->text(), QStringLiteral("Es liegen noch keine Ergebnisse vor."));
}

TEST(Projektseite, ShowsTheCountrysNameAndLocksItWhileTheProjectHasRoutes)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    TProjektSeite* s = FormProjekt->Seite;
    FormObjektinspektor->PageControlObjektinspektor->setCurrentWidget(FormObjektinspektor->TabSheetProjekt);
    KlickeCaption(ProjektBar(), 0);
    ASSERT_TRUE(WarteBis([&] { return s->isVisible(); }));
    EXPECT_EQ(s->EditLand->text(), LandName(Projekt()->ProjektData.Land));
    EXPECT_FALSE(s->EditLand->text().isEmpty());
    bool ok = false;
    // toInt() sets ok to true only if the whole text is a number: "12" would, a country's name
    // does not.
    s->EditLand->text().toInt(&ok);
    EXPECT_FALSE(ok) << "the country shows its name, not its code";

    // Remembered before the click, to show afterwards that the refused change left the country as
    // it was.
    const std::uint8_t land = Projekt()->ProjektData.Land;
    QString meldung;
    QPoint mitte;
    kvtest::ModalAntwort antwort("TMessageForm", [&](QWidget* w) {
        // Joins the texts of all labels, so the check does not depend on which label of the form
        // carries the sentence.
        for (QLabel* l : w->findChildren<QLabel*>())
            meldung += l->text();
        mitte = w->geometry().center();
        static_cast<TMessageForm*>(w)->DefaultButton()->click();
    });
    QTest::mouseClick(s->EditLandButton, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return antwort.Beantwortet(); }));
    EXPECT_TRUE(meldung.contains(QStringLiteral("solange das Projekt Trassen enthält"))) << meldung.toStdString();
    EXPECT_EQ(Projekt()->ProjektData.Land, land);

    // the project page reaches the open project: an edited number is the project's
    s->EditProjektdat_Nr->clear();
    // As on the route page, the typed number arrives in the project's data without a save step.
    QTest::keyClicks(s->EditProjektdat_Nr, QStringLiteral("P-4711"));
    EXPECT_EQ(Projekt()->ProjektData.Nr, QStringLiteral("P-4711"));
}

TEST(Projektseite, TheAddressBookOpensOverTheMainWindowAndShowsWholeNames)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    auto* tabs = FormTrasse->PageControlTrasse;
    tabs->setCurrentWidget(FormTrasse->TabSheet2);
    TProjektSeite* s = FormTrasse->Beschreibung;
    QRect buch;
    QStringList zuKurz;
    kvtest::ModalAntwort antwort("TFormAdresse", [&](QWidget* w) {
        // Measured inside the handler, because the dialog is open only while it is being answered.
        buch = w->frameGeometry();
        // A text counts as too long when it is wider than the field's contents less 6 pixels: in a
        // field 200 pixels wide, 194 still pass and 195 do not. The object name is noted with it,
        // so a failure says which field is too narrow.
        for (QLineEdit* e : w->findChildren<QLineEdit*>())
            if (e->fontMetrics().horizontalAdvance(e->text()) > e->contentsRect().width() - 6)
                zuKurz << e->objectName() + QStringLiteral(": ") + e->text();
        // Closes the book without taking an address, so the second opening below starts from an
        // unchanged page.
        static_cast<QDialog*>(w)->reject();
    });
    QTest::mouseClick(s->SpeedButtonKundenadresse, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return antwort.Beantwortet(); }));
    // The frame is used for both windows, so that the title bar counts on both sides. Centres are
    // whole pixels, and rounding odd and even sizes needs the small tolerance.
    const QPoint mitte = MainForm->frameGeometry().center();
    EXPECT_LE(std::abs(buch.center().x() - mitte.x()), 2) << "centred over the main window";
    EXPECT_LE(std::abs(buch.center().y() - mitte.y()), 2);
    EXPECT_TRUE(zuKurz.isEmpty()) << zuKurz.join(QStringLiteral("; ")).toStdString();

    // taking the shown address fills the page and the active route at once
    QString name;
    kvtest::ModalAntwort nehmen("TFormAdresse", [&](QWidget* w) {
        auto* book = static_cast<TFormAdresse*>(w);
        // Read before OK is clicked, since the click closes the book.
        name = book->Edit_Name1->text();
        QTest::mouseClick(book->ButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(s->SpeedButtonKundenadresse, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return nehmen.Beantwortet() && !QApplication::activeModalWidget(); }));
    // An empty name would equal an empty field, and the two comparisons below would then pass
    // without an address having been taken.
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(s->Kunde.Name1->text(), name);
    EXPECT_EQ(Projekt()->GetTrasseAktiv()->ProjektData.Kunde.Name1, name);
}

TEST(Projektseite, AnAddressMissingFromTheBookIsReportedCentredOverTheMainWindow)
{
    kvtest::LaufendesProgramm programm;
    NeueTrasse();
    // the main window on the screen, away from its middle
    const QRect schirm = MainForm->screen()->availableGeometry();
    // Puts the window's centre clearly away from the screen's. With 1600 x 1200 available from 0,0
    // the window is 1200 x 900 at 20,10 and its centre is near 620,460 instead of 800,600, so a
    // message centred on the screen would miss the tolerance of 4 by far.
    const QRect lage(schirm.left() + 20, schirm.top() + 10, schirm.width() * 3 / 4, schirm.height() * 3 / 4);
    MainForm->setGeometry(lage);
    // The window system may carry out the move later, and positions measured before that would be
    // wrong.
    ASSERT_TRUE(WarteBis([&] { return MainForm->geometry().topLeft() == lage.topLeft(); }));
    // The frame has to lie wholly on the screen, so that the screen's edges cannot influence where
    // the message is placed.
    ASSERT_TRUE(schirm.contains(MainForm->frameGeometry()));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheet2);
    TProjektSeite* s = FormTrasse->Beschreibung;
    s->Kunde.Name1->setFocus();
    QTest::keyClicks(s->Kunde.Name1, QStringLiteral("Nirgendwo Bau GmbH"));
    QRect meldung;
    QString text;
    // Two windows follow from one click, the message and the address book. Each has its own
    // handler, chosen by class name, and both are in place before the click.
    kvtest::ModalAntwort hinweis("TMessageForm", [&](QWidget* w) {
        meldung = w->frameGeometry();
        text = w->findChild<QLabel*>(QStringLiteral("Message"))->text();
        static_cast<TMessageForm*>(w)->DefaultButton()->click();
    });
    // the new address is discarded before the book can be closed
    kvtest::ModalAntwort buch("TFormAdresse", [](QWidget* w) {
        auto* f = static_cast<TFormAdresse*>(w);
        QTest::mouseClick(f->ToolButtonCancel, Qt::LeftButton);
        f->reject();
    });
    QTest::mouseClick(s->SpeedButtonKundenadresse, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return hinweis.Beantwortet() && buch.Beantwortet() && !QApplication::activeModalWidget(); }));
    // Only the beginning is compared, as more text may follow the fixed sentence.
    EXPECT_TRUE(text.startsWith(GetText(839))) << text.toStdString();
    const QRect haupt = MainForm->frameGeometry();
    // Writes a rectangle as position and size, such as "20,10 1200x900", for the failure text.
    const auto zeigen = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    // within the width of a window frame
    EXPECT_LE(std::abs(meldung.center().x() - haupt.center().x()), 4) << zeigen(meldung) << " over " << zeigen(haupt);
    EXPECT_LE(std::abs(meldung.center().y() - haupt.center().y()), 4) << zeigen(meldung) << " over " << zeigen(haupt);
}

namespace {

// The texts of a language file by number.
QMap<int, QString> Texte(const QString& datei)
{
    QMap<int, QString> m;
    QFile f(datei);
    // An ASSERT is not possible in a function that returns a value. If the file cannot be opened,
    // the test is marked as failed and goes on with an empty map.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    // The umlauts must be decoded correctly, or the German texts would never equal those on the
    // screen and leftovers would go unnoticed.
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString zeile = in.readLine();
        if (zeile.isEmpty() || zeile.startsWith(QLatin1Char('#')))
            continue;
        // A line is a number, a tab and the text: "12", tab, "Routes" gives the entry 12 with
        // "Routes". Lines without a tab (-1) or starting with one (0) are skipped. If a number
        // occurs twice, the later line replaces the earlier one.
        const int tab = zeile.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            m.insert(zeile.left(tab).toInt(), zeile.mid(tab + 1));
    }
    return m;
}

// Switches to English through the language button of the right-hand pages.
bool AufEnglisch()
{
    kvtest::ModalAntwort sprache("TFormLGWindow", [](QWidget* w) {
        auto* fenster = static_cast<TFormLGWindow*>(w);
        QTest::mouseClick(fenster->LanguageButton(1), Qt::LeftButton);
        QTest::mouseClick(fenster->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(FormGeometrie->SpeedButton2, Qt::LeftButton);
    // The handler having run is not enough; the window must be closed too, so that the texts are
    // read after the switch. False after the waiting time lets the caller stop with an ASSERT.
    return WarteBis([&] { return sprache.Beantwortet() && !QApplication::activeModalWidget(); });
}

// Every text the main window shows now.
void SichtbareTexte(QStringList& texte)
{
    // Blank texts are left out. The list is only added to, so a caller can gather several pages in
    // it and gets repeated texts more than once.
    const auto add = [&](const QString& t) {
        if (!t.trimmed().isEmpty())
            texte << t;
    };
    for (QWidget* w : MainForm->findChildren<QWidget*>()) {
        // Pages hidden behind another tab are skipped, which is why the caller has to bring each
        // page to the front and call again.
        if (!w->isVisible())
            continue;
        if (auto* l = qobject_cast<QLabel*>(w))
            add(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            add(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(g->title());
        else if (auto* t = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(t->tabText(i));
        else if (auto* bar = qobject_cast<TKvPanelLeiste*>(w))
            for (int p = 0; p < bar->PanelCount(); ++p) {
                // Here the closed panels are read too, as the bar draws its captions itself and
                // they are not widgets to be found one by one.
                add(bar->PanelCaption(p));
                for (int i = 0; i < bar->ItemCount(p); ++i)
                    add(bar->ItemCaption(p, i));
            }
    }
    for (QAction* a : MainForm->menuBar()->actions()) {
        add(a->text());
        // Goes one level deep: the titles in the menu bar and the entries of their menus, whether
        // or not a menu is open.
        if (QMenu* m = a->menu())
            for (QAction* b : m->actions())
                add(b->text());
    }
}

} // namespace

TEST(Sprache, AfterSwitchingToEnglishNoGermanTextIsLeft)
{
    kvtest::LaufendesProgramm programm;
    const QMap<int, QString> de = Texte(QStringLiteral(KV_SOURCE_DIR "/data/texts/LG01_D.txt"));
    const QMap<int, QString> en = Texte(QStringLiteral(KV_SOURCE_DIR "/data/texts/LG01_GB.txt"));
    std::set<QString> deutsch;
    // Only texts that differ between the languages count as German; a word spelled the same in
    // both is no leftover. A number absent from the English file yields an empty text there, so
    // its German text counts as well.
    for (auto it = de.begin(); it != de.end(); ++it)
        if (en.value(it.key()) != it.value())
            deutsch.insert(it.value());
    // what the pages themselves say before any text is applied
    for (const char* t : {"Beschreibung", "Dübel", "Ergebnis", "Stückliste", "Verwaltung", "Trassen", "Hilfe",
                          "Montagestückliste", "Bestellstückliste", "Grafiken", "Statik", "Befestigung"})
        deutsch.insert(QString::fromUtf8(t));

    ASSERT_TRUE(AufEnglisch());
    // Shows that the switch has reached the form before the long walk through the pages begins.
    ASSERT_EQ(FormObjektinspektor->PageControlObjektinspektor->tabText(0), QStringLiteral("Product catalogue"));

    // every page of the left panel and of the right-hand side in turn
    QStringList texte;
    auto* links = FormObjektinspektor->PageControlObjektinspektor;
    // Goes through all combinations: with two tabs on the left and five on the route page, each
    // page on the right is read ten times.
    for (int l = 0; l < links->count(); ++l) {
        links->setCurrentIndex(l);
        for (int p = 0; p < FormGeometrie->NotebookMain->count(); ++p) {
            FormGeometrie->NotebookMain->setCurrentIndex(p);
            for (int t = 0; t < FormTrasse->PageControlTrasse->count(); ++t) {
                FormTrasse->PageControlTrasse->setCurrentIndex(t);
                // Lets posted updates and layout changes happen first, so that the texts read are
                // those of the page just chosen.
                QCoreApplication::processEvents();
                SichtbareTexte(texte);
            }
        }
    }
    QStringList uebrig;
    // Whole texts are compared, not single words, so a label counts only if it equals a German
    // text exactly.
    for (const QString& t : texte)
        if (deutsch.count(t))
            uebrig << t;
    uebrig.removeDuplicates();
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.join(QStringLiteral(" | ")).toStdString();
    // The search for leftovers would also pass if nothing had been collected. These three texts
    // prove that the route page, the left bar and the notice shown without a route were really
    // read.
    EXPECT_TRUE(texte.contains(QStringLiteral("Description of the route")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Routes")));
    EXPECT_TRUE(texte.contains(QStringLiteral("To use the parts lists, a route must be created.")));
}

TEST(Sprache, TheRouteListAndTheCatalogueFollowTheSwitchToEnglish)
{
    kvtest::LaufendesProgramm programm;
    // a route without a name, listed as such; the catalogue on its rails page
    FormZeichnung->NewTrasse(0, QString(), QString());
    // The placeholder stands in for the empty name, so it is a text of the program and has to
    // change with the language, unlike a name the user typed.
    ASSERT_TRUE(WarteBis([] { return RoutenListe().contains(QStringLiteral("[ ohne Bezeichnung ]")); }));
    FormKatalog->ShowGruppe(1, 0);
    EXPECT_EQ(FormKatalog->EditSuche->placeholderText(), QStringLiteral("Art.-Nr. / Montageschienen"));

    ASSERT_TRUE(AufEnglisch());

    // The whole list is compared: the old row must be replaced, not joined by a second one.
    EXPECT_EQ(RoutenListe(), QStringList{QStringLiteral("[ unnamed ]")});

    // The search hint names what the page lists, and a page heading does
    // not repeat its first word.
    FormKatalog->ShowGruppe(1, 0);
    EXPECT_EQ(FormKatalog->EditSuche->placeholderText(), QStringLiteral("Art. no. / Mounting rails"));
    // Plain text without the markup, trimmed so that the heading is at the very beginning.
    const QString schiene = FormKatalog->HTMLViewerKatalogseite->toPlainText().trimmed();
    // The blank at the end matters: it requires the singular followed by a further word, so a
    // heading starting with "Mounting rails" would fail.
    EXPECT_TRUE(schiene.startsWith(QStringLiteral("Mounting rail "))) << schiene.left(60).toStdString();
    FormKatalog->ShowGruppe(0, 0);
    EXPECT_EQ(FormKatalog->EditSuche->placeholderText(), QStringLiteral("Art. no. / Pipe clamp"));
    const QString klammer = FormKatalog->HTMLViewerKatalogseite->toPlainText().trimmed();
    EXPECT_TRUE(klammer.startsWith(QStringLiteral("Pipe clamp "))) << klammer.left(60).toStdString();
    EXPECT_TRUE(klammer.contains(QStringLiteral("DIN 4102"))) << klammer.toStdString();
    // The standard's prefix may appear only once before its number, as in "DIN 4102".
    EXPECT_FALSE(klammer.contains(QStringLiteral("DIN DIN"))) << klammer.toStdString();
}
