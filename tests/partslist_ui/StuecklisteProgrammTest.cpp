// The parts lists in the running program: a route with pipes, its assembly
// and order lists on the route page's parts-list tab, generating for several
// identical routes, correcting the order list across saving and reopening
// the project, pictures, and the export to a workbook read back by an
// independent reader.

#include "tests/support/LaufendesProgramm.h"
#include "tests/support/Zentriert.h"
#include "tests/support/RohrDialogBedienung.h"
#include "tests/support/XlsxLesen.h"
#include "tests/support/HilfeBedienung.h"
#include "catalogue/ui/UAddArticle.h"

#include "platform/KvError.h"
#include "common/ui/KvApplication.h"
#include "common/ui/MessageVarnikUi.h"
#include "catalogue/UKatalogDaten.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "base/Sprachauswahl.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/UZeichnungSteuerung.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UInputZahl.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "platform/KvDataset.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UStueckliste.h"
#include "results/ui/UStueliExport.h"
#include "catalogue/ui/UToolRohr.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "platform/ui/KvHtmlCombo.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <map>

using kvtest::ModalAntwort;
using kvtest::ItemMit;
using kvtest::Tippen;
using kvtest::WarteBis;

namespace {

// Runs a step that makes a route active. Until the route page takes the
// active route's data, the project reports "Trasse nicht mehr da" after the
// route has become active; that report alone is let pass.
void TrasseAktivSetzen(const std::function<void()>& Schritt)
{
    try {
        Schritt();
    } catch (const EKolvanti& e) {
        if (std::string(e.what()) != "Trasse nicht mehr da")
            throw;
    }
}

struct Rohrbestueckung {
    QString Schelle;
    QString Schraube;
    int SchellenProPaket = 0;
    QString Rohr;  // the heading of a pipe: maker and size
};

// A new route of the first mounting type with a pipe below each of its first
// two beams, each added with the beam's "+" button and chosen in the pipe
// dialog: a water-filled steel pipe DN 50 without insulation with the clamp
// and screw the dialog offers. The anchor is the route's automatic choice,
// which the route's refresh makes on the anchor page.
Rohrbestueckung TrasseMitRohren()
{
    EXPECT_TRUE(FormZeichnung);
    TrasseAktivSetzen([] { FormZeichnung->NewTrasse(0, QStringLiteral("Trasse 1"), QString()); });
    TTrasse* T = FormZeichnung->GetProjekt() ? FormZeichnung->GetProjekt()->GetTrasseAktiv() : nullptr;
    EXPECT_NE(T, nullptr);
    TBasicBefestigung* Wurzel = T ? TrassenWurzel(*T) : nullptr;
    EXPECT_NE(Wurzel, nullptr);
    Rohrbestueckung b;
    if (!Wurzel)
        return b;
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
    for (int j = 0; j < 2; ++j) {
        QToolButton* plus = FormZeichnung->RohrButtons[std::size_t(2 * j + 1)];
        EXPECT_TRUE(WarteBis([&] { return !plus->isHidden(); }));
        ModalAntwort antwort("TFormRohr", [](QWidget* d) {
            auto* f = static_cast<TFormRohr*>(d);
            f->HTMLComboBoxRohrhersteller->setCurrentIndex(
                ItemMit(f->HTMLComboBoxRohrhersteller, QStringLiteral("Stahlrohr")));
            f->HTMLComboBoxRohrgroesse->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrgroesse, QStringLiteral("DN <B>50</B>")));
            f->Wassergefuellt->trigger();
            f->HTMLComboBoxDaemmung->setCurrentIndex(0);
            // the same screw for both, whatever the dialog offers first
            f->HTMLComboBoxSchraube->setCurrentIndex(
                ItemMit(f->HTMLComboBoxSchraube, QStringLiteral("Hammerkopfschraube M8")));
            Tippen(f->EditStuetzweite, QStringLiteral("3"));
            Tippen(f->Editzusatzgewicht, QStringLiteral("5"));
            QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
        });
        QTest::mouseClick(plus, Qt::LeftButton);
        EXPECT_TRUE(WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    }
    TTraeger* T0 = Wurzel->GetTraeger(0);
    TTraeger* T1 = Wurzel->GetTraeger(1);
    EXPECT_EQ(T0->SchellenCount(), 1);
    EXPECT_EQ(T1->SchellenCount(), 1);
    if (T0->SchellenCount() == 1 && T1->SchellenCount() == 1) {
        const TRohrbefestigungDaten& D = T0->GetSchelle(0)->GetDaten();
        b.Schelle = D.Rohrschelle.ArtNr.Text();
        b.Schraube = D.Schraube.ArtNr.Text();
        b.SchellenProPaket = int(D.Rohrschelle.Verpackung_Stueck);
        b.Rohr = D.Rohr.HerstellerLg.Text() + QStringLiteral(" / DN 50");
        EXPECT_EQ(T1->GetSchelle(0)->GetDaten().Rohrschelle.ArtNr.Text(), b.Schelle);
        EXPECT_EQ(T1->GetSchelle(0)->GetDaten().Schraube.ArtNr.Text(), b.Schraube);
    }
    EXPECT_FALSE(b.Schelle.isEmpty());
    EXPECT_FALSE(b.Schraube.isEmpty());
    // no anchor is stored: the route uses the anchor pool's choice
    EXPECT_TRUE(Wurzel->GetArtNrAnker().isEmpty());
    return b;
}

// The route page's parts-list tab with the view showing list Typ: entering
// the tab makes the view, its list tab chooses the list.
TFormStueckliste* StuecklisteZeigen(int Typ)
{
    EXPECT_TRUE(FormGeometrie && FormTrasse);
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetStueliTrasse);
    EXPECT_TRUE(WarteBis([] { return !FormStueckliste.isNull(); }));
    if (!FormStueckliste)
        return nullptr;
    if (FormTrasse->TabControlStueckliste->currentIndex() != Typ)
        FormTrasse->TabControlStueckliste->setCurrentIndex(Typ);
    else
        FormStueckliste->ShowStueckliste(Typ);
    EXPECT_TRUE(WarteBis([] { return FormStueckliste && FormStueckliste->PanelStueckliste->isVisible(); }));
    return FormStueckliste;
}

// With KV_TEST_SCREENSHOTS set to a folder, the main window is saved there
// as <Name>.png, to look at the view by eye.
void Bildschirmfoto(const char* Name)
{
    const QString Ordner = qEnvironmentVariable("KV_TEST_SCREENSHOTS");
    if (Ordner.isEmpty() || !MainForm)
        return;
    QTest::qWait(200);
    MainForm->grab().save(QDir(Ordner).filePath(QString::fromLatin1(Name) + QStringLiteral(".png")));
}

// Leaving the parts-list tab frees the view.
void StuecklisteSchliessen()
{
    if (FormTrasse)
        FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetZeichnung);
}

// Saves the project, opens it again and shows the order list of its one
// route (nullptr when the reopened project has not exactly one route).
TFormStueckliste* GespeichertUndGeoeffnet()
{
    QTemporaryDir dir;
    const QString Datei = dir.filePath(QStringLiteral("Projekt.kvt"));
    FormZeichnung->GetProjekt()->SaveToFile(Datei);
    FormZeichnung->SetProjekt(TProjekt::Laden(FormZeichnung->ImageCanvas(), Datei));
    TProjekt* P = FormZeichnung->GetProjekt();
    EXPECT_EQ(P->TrassenCount(), 1);
    if (P->TrassenCount() != 1)
        return nullptr;
    if (!P->GetTrasseAktiv())
        TrasseAktivSetzen([P] { P->SetTrasseAktiv(P->GetTrasse(0)); });
    return StuecklisteZeigen(1);
}

// Answers the number input with a typed value.
void ZahlEingeben(QWidget* w, const QString& Text)
{
    auto* f = static_cast<TFormInputZahl*>(w);
    f->EditZahl->findChild<QLineEdit*>()->setText(Text);
    QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
}

// Clicks Generate and answers the number of routes; returns the value the
// input offered.
int Generieren(TFormStueckliste& V, int Anzahl)
{
    int Angeboten = -1;
    ModalAntwort Antwort("TFormInputZahl", [&](QWidget* w) {
        auto* f = static_cast<TFormInputZahl*>(w);
        Angeboten = f->GetValue();
        EXPECT_EQ(f->windowTitle(), GetText(749));
        EXPECT_EQ(f->LabelEditCaption->text(), GetText(748));
        EXPECT_EQ(f->GetMinValue(), 1);
        EXPECT_EQ(f->GetMaxValue(), 999);
        ZahlEingeben(w, QString::number(Anzahl));
    });
    QTest::mouseClick(V.ToolButtonGenerate, Qt::LeftButton);
    EXPECT_TRUE(Antwort.Beantwortet());
    return Angeboten;
}

// The item of the first row with that article number (depth first).
QModelIndex Zeile(const TFormStueckliste& V, const QString& ArtNr)
{
    for (const QModelIndex& i : V.ModellStueckliste->AlleEintraege())
        if (i.data().toString() == ArtNr)
            return i;
    return {};
}

QString Zelle(const QModelIndex& i, const QString& Feld)
{
    const auto& s = static_cast<const TStuecklisteModell*>(i.model())->Spalten();
    for (std::size_t c = 0; c < s.size(); ++c)
        if (s[c].Feld == Feld)
            return i.siblingAtColumn(int(c) + 1).data().toString();
    return QStringLiteral("(no column %1)").arg(Feld);
}

void Anklicken(TFormStueckliste& V, const QModelIndex& i, bool Doppelt = false)
{
    V.TreeStueckliste->scrollTo(i);
    const QPoint p = V.TreeStueckliste->visualRect(i).center();
    if (Doppelt)
        QTest::mouseDClick(V.TreeStueckliste->viewport(), Qt::LeftButton, {}, p);
    else
        QTest::mouseClick(V.TreeStueckliste->viewport(), Qt::LeftButton, {}, p);
}

QPushButton* Knopf(QWidget* Meldung, const char* Name)
{
    return Meldung->findChild<QPushButton*>(QString::fromLatin1(Name));
}

QString MeldungsText(QWidget* Meldung)
{
    auto* l = Meldung->findChild<QLabel*>(QStringLiteral("Message"));
    return l ? l->text() : QString();
}

// Article number -> total of every article row of the shown list.
std::map<QString, int> Gesamt(const TFormStueckliste& V)
{
    std::map<QString, int> r;
    for (const QModelIndex& i : V.ModellStueckliste->AlleEintraege())
        if (!i.data(TStuecklisteModell::StueckzahlTextRolle).toString().isEmpty())
            r[i.data().toString()] += i.data(TStuecklisteModell::StueckzahlGesamtRolle).toInt();
    return r;
}

} // namespace

TEST(StuecklisteProgramm, RouteWithPipesShowsItsAssemblyAndOrderLists)
{
    kvtest::LaufendesProgramm programm;
    const Rohrbestueckung b = TrasseMitRohren();

    TFormStueckliste& V = *StuecklisteZeigen(0);
    // Not generated yet: the notice instead of the tree, no count, only
    // Generate and the picture button to press.
    EXPECT_TRUE(V.HTMLLabelNoStueli->isVisible());
    EXPECT_FALSE(V.TreeStueckliste->isVisible());
    EXPECT_EQ(V.LabelAnzahlTrassen->text(), QStringLiteral("n.a."));
    EXPECT_TRUE(V.HTMLLabelNoStueli->text().contains(GetText(781)));
    Bildschirmfoto("leer");
    EXPECT_TRUE(V.ToolButtonGenerate->isEnabled());
    for (QToolButton* k : {V.ToolButtonExpand, V.ToolButtonCollapse, V.ToolButtonExport, V.ToolButtonClearStueli})
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    EXPECT_FALSE(V.ToolButtonAdd->isVisible());
    EXPECT_FALSE(V.ToolButtonEditCount->isVisible());

    // The input offers 1 while the list has no number of routes.
    EXPECT_EQ(Generieren(V, 1), 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
    EXPECT_FALSE(V.HTMLLabelNoStueli->isVisible());
    EXPECT_EQ(V.LabelAnzahlTrassen->text(), QStringLiteral("1"));
    QStringList Kopf;
    for (int c = 1; c < V.ModellStueckliste->columnCount(); ++c)
        Kopf << V.ModellStueckliste->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(Kopf, (QStringList{GetText(741), GetText(742), GetText(743), GetText(867), GetText(869)}));
    // Each pipe has its heading with its clamp and screw below it.
    int Rohre = 0;
    for (const QModelIndex& i : V.ModellStueckliste->AlleEintraege()) {
        if (!i.data().toString().startsWith(b.Rohr))
            continue;
        ++Rohre;
        // maker and size, the size's columns without the size list's rules
        const QString name = i.data().toString();
        EXPECT_FALSE(name.contains(QLatin1Char('|'))) << name.toStdString();
        EXPECT_TRUE(name.startsWith(b.Rohr + QStringLiteral(", Da "))) << name.toStdString();
        ASSERT_GE(V.ModellStueckliste->rowCount(i), 2);
        const QModelIndex Schelle = V.ModellStueckliste->index(0, 0, i);
        EXPECT_EQ(Schelle.data().toString(), b.Schelle);
        EXPECT_EQ(Zelle(Schelle, QStringLiteral("StueckzahlGesamt")), QStringLiteral("1"));
    }
    EXPECT_EQ(Rohre, 2);
    // the fixing's anchors: the anchor page's automatic choice, two under
    // each of the frame's two posts
    const QString Anker = DatMod->AnkerPool()->GetSelectedAnker();
    ASSERT_FALSE(Anker.isEmpty());
    EXPECT_EQ(Zelle(Zeile(V, Anker), QStringLiteral("StueckzahlGesamt")), QStringLiteral("4"));
    Bildschirmfoto("montage");
    for (QToolButton* k : {V.ToolButtonExpand, V.ToolButtonCollapse, V.ToolButtonExport, V.ToolButtonClearStueli})
        EXPECT_TRUE(k->isEnabled()) << k->objectName().toStdString();

    // The order list has not been generated by the assembly list.
    StuecklisteZeigen(1);
    EXPECT_TRUE(V.HTMLLabelNoStueli->isVisible());
    EXPECT_TRUE(V.ToolButtonAdd->isVisible());
    EXPECT_FALSE(V.ToolButtonAdd->isEnabled());
    EXPECT_FALSE(V.ToolButtonDel->isEnabled());
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
    // Both clamps merge into one order row.
    const QModelIndex Schelle = Zeile(V, b.Schelle);
    ASSERT_TRUE(Schelle.isValid());
    EXPECT_EQ(Zelle(Schelle, QStringLiteral("StueckzahlGesamt")), QStringLiteral("2"));
    ASSERT_GT(b.SchellenProPaket, 0);
    EXPECT_EQ(Zelle(Schelle, QStringLiteral("VPE")), QString::number((2 + b.SchellenProPaket - 1) / b.SchellenProPaket));
    EXPECT_EQ(Gesamt(V).at(b.Schraube), 2);
    Bildschirmfoto("bestell");

    // Collapse and expand the whole tree.
    QTest::mouseClick(V.ToolButtonCollapse, Qt::LeftButton);
    EXPECT_FALSE(V.TreeStueckliste->isExpanded(Schelle.parent()));
    QTest::mouseClick(V.ToolButtonExpand, Qt::LeftButton);
    EXPECT_TRUE(V.TreeStueckliste->isExpanded(Schelle.parent()));

    // A heading row can be neither removed nor changed.
    // The ink of a button's picture: how much darker than the button's
    // ground (its corner) its pixels are, summed.
    const auto tinte = [](QToolButton* k) {
        const QImage bild = k->grab().toImage();
        const int grund = bild.pixelColor(1, 1).lightness();
        long summe = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                summe += std::max(0, grund - bild.pixelColor(x, y).lightness());
        return summe;
    };
    Anklicken(V, Schelle.parent());
    EXPECT_FALSE(V.ToolButtonDel->isEnabled());
    EXPECT_FALSE(V.ToolButtonEditCount->isEnabled());
    const long blass = tinte(V.ToolButtonEditCount);
    Anklicken(V, Zeile(V, b.Schelle));
    EXPECT_TRUE(V.ToolButtonDel->isEnabled());
    EXPECT_TRUE(V.ToolButtonEditCount->isEnabled());
    // a disabled button plainly looks so: at most half the ink
    const long kraeftig = tinte(V.ToolButtonEditCount);
    EXPECT_GT(kraeftig, 0);
    EXPECT_LE(2 * blass, kraeftig) << blass << " of " << kraeftig;

    // Clear asks first; No keeps the list.
    {
        ModalAntwort nein("TMessageForm", [](QWidget* w) {
            EXPECT_EQ(MeldungsText(w), GetText(795));
            QTest::mouseClick(Knopf(w, "No"), Qt::LeftButton);
        });
        QTest::mouseClick(V.ToolButtonClearStueli, Qt::LeftButton);
        EXPECT_TRUE(nein.Beantwortet());
        EXPECT_TRUE(V.TreeStueckliste->isVisible());
    }
    {
        ModalAntwort ja("TMessageForm", [](QWidget* w) { QTest::mouseClick(Knopf(w, "Yes"), Qt::LeftButton); });
        QTest::mouseClick(V.ToolButtonClearStueli, Qt::LeftButton);
        EXPECT_TRUE(ja.Beantwortet());
        EXPECT_TRUE(V.HTMLLabelNoStueli->isVisible());
        EXPECT_EQ(V.LabelAnzahlTrassen->text(), QStringLiteral("n.a."));
    }
    StuecklisteSchliessen();
}

TEST(StuecklisteProgramm, GeneratingForThreeRoutesMultipliesTheCounts)
{
    kvtest::LaufendesProgramm programm;
    const Rohrbestueckung b = TrasseMitRohren();
    for (int Typ : {0, 1}) {
        TFormStueckliste& V = *StuecklisteZeigen(Typ);
        EXPECT_EQ(Generieren(V, 1), 1);
        ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
        const std::map<QString, int> Einfach = Gesamt(V);
        ASSERT_FALSE(Einfach.empty());

        // The input offers the list's number of routes.
        EXPECT_EQ(Generieren(V, 3), 1);
        EXPECT_EQ(V.LabelAnzahlTrassen->text(), QStringLiteral("3"));
        std::map<QString, int> Dreifach;
        for (const auto& [ArtNr, n] : Einfach)
            Dreifach[ArtNr] = 3 * n;
        EXPECT_EQ(Gesamt(V), Dreifach) << Typ;
        // Generated rows show the number of routes and the count per route.
        const QModelIndex Schelle = Zeile(V, b.Schelle);
        ASSERT_TRUE(Schelle.isValid());
        EXPECT_EQ(Zelle(Schelle, QStringLiteral("Stueckzahl")),
                  Typ == 0 ? QStringLiteral("3 x 1") : QStringLiteral("3 x 2"));
        EXPECT_EQ(Generieren(V, 3), 3);
        // Cancelling the input changes nothing.
        ModalAntwort abbrechen("TFormInputZahl", [](QWidget* w) {
            QTest::mouseClick(static_cast<TFormInputZahl*>(w)->BitBtn2, Qt::LeftButton);
        });
        QTest::mouseClick(V.ToolButtonGenerate, Qt::LeftButton);
        EXPECT_TRUE(abbrechen.Beantwortet());
        EXPECT_EQ(Gesamt(V), Dreifach);
    }
    StuecklisteSchliessen();

    // The stored order list comes back with its counts after the project is
    // reopened; a list written again as a whole shows each row's total.
    TFormStueckliste* Geoeffnet = GespeichertUndGeoeffnet();
    ASSERT_NE(Geoeffnet, nullptr);
    TFormStueckliste& W = *Geoeffnet;
    ASSERT_TRUE(W.TreeStueckliste->isVisible());
    EXPECT_EQ(W.LabelAnzahlTrassen->text(), QStringLiteral("3"));
    EXPECT_EQ(Zelle(Zeile(W, b.Schelle), QStringLiteral("Stueckzahl")), QStringLiteral("6"));
    EXPECT_EQ(Zelle(Zeile(W, b.Schelle), QStringLiteral("StueckzahlGesamt")), QStringLiteral("6"));
    StuecklisteSchliessen();
}

// A generation whose list cannot be written into the table (the file
// refuses a row half-way, as a full disk would) is reported in the error box
// and changes nothing: the view shows the list as it was, with its number
// of routes; the next generation goes through.
TEST(StuecklisteProgramm, AGenerationThatCannotBeWrittenIsReportedAndChangesNothing)
{
    kvtest::LaufendesProgramm programm;
    TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(1);
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
    const std::map<QString, int> Vorher = Gesamt(V);
    ASSERT_FALSE(Vorher.empty());
    const int Zeilen = V.TableStueli->RecordCount();
    ASSERT_GT(Zeilen, 3);

    TKvQuery::ExecSQL(QStringLiteral("KolvantiData"),
                      QStringLiteral("CREATE TEMP TRIGGER Schreibfehler BEFORE INSERT ON main.StueliBestell "
                                     "WHEN NEW.Nr = 3 BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"));
    // the error that reaches the event loop's handler, which shows it
    QString Meldung;
    TKvApplication* App = TKvApplication::Instance();
    ASSERT_NE(App, nullptr);
    App->SetExceptionDisplay([&](const QString& Text) { Meldung = Text; });
    Generieren(V, 3);
    App->SetExceptionDisplay([](const QString& Text) { ADD_FAILURE() << "exception shown: " << Text.toStdString(); });
    EXPECT_TRUE(Meldung.contains(QStringLiteral("Datenträger voll"))) << Meldung.toStdString();
    EXPECT_EQ(V.TableStueli->RecordCount(), Zeilen);
    EXPECT_EQ(Gesamt(V), Vorher);
    EXPECT_EQ(V.LabelAnzahlTrassen->text(), QStringLiteral("1"));
    StuecklisteSchliessen();
    TFormStueckliste& W = *StuecklisteZeigen(1);
    EXPECT_EQ(Gesamt(W), Vorher) << "the table holds the list as it was";

    TKvQuery::ExecSQL(QStringLiteral("KolvantiData"), QStringLiteral("DROP TRIGGER Schreibfehler"));
    EXPECT_EQ(Generieren(W, 3), 1) << "the input offers the number of routes the list has";
    std::map<QString, int> Dreifach;
    for (const auto& [ArtNr, n] : Vorher)
        Dreifach[ArtNr] = 3 * n;
    EXPECT_EQ(Gesamt(W), Dreifach);
    StuecklisteSchliessen();
}

TEST(StuecklisteProgramm, RemovingAndChangingCountsSurviveSavingAndReopening)
{
    kvtest::LaufendesProgramm programm;
    const Rohrbestueckung b = TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(1);
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));

    // Change the clamps' count from 2 to 7 by a double click: the input
    // offers D 0 within -2 .. 9997; a typed count outside it is refused
    // with a message and changes nothing.
    QModelIndex Schelle = Zeile(V, b.Schelle);
    ASSERT_TRUE(Schelle.isValid());
    Anklicken(V, Schelle);
    QString Warnung;
    ModalAntwort aendern("TFormInputZahl", [&](QWidget* w) {
        auto* f = static_cast<TFormInputZahl*>(w);
        EXPECT_EQ(f->windowTitle(), GetText(745));
        EXPECT_EQ(f->LabelEditCaption->text(), GetText(746));
        EXPECT_EQ(f->GetMinValue(), -2);
        EXPECT_EQ(f->GetMaxValue(), 9997);
        EXPECT_EQ(f->GetValue(), 0);
        auto* Feld = f->EditZahl->findChild<QLineEdit*>();
        // An empty field, a count below and one above the range, typed key
        // by key: each is refused with the message and stays in the field
        // to be corrected ("-20" does not turn into "-2").
        for (const QString& Falsch : {QString(), QStringLiteral("-20"), QStringLiteral("10000")}) {
            ModalAntwort meldung("TMessageForm", [&](QWidget* m) {
                Warnung = MeldungsText(m);
                QTest::mouseClick(Knopf(m, "OK"), Qt::LeftButton);
            });
            QTest::keyClick(Feld, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(Feld, Qt::Key_Delete);
            QTest::keyClicks(Feld, Falsch);
            QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
            EXPECT_TRUE(meldung.Beantwortet()) << Falsch.toStdString();
            EXPECT_EQ(Feld->text(), Falsch);
            EXPECT_TRUE(f->isVisible());
        }
        QTest::keyClick(Feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Feld, Qt::Key_Delete);
        QTest::keyClicks(Feld, QStringLiteral("5"));
        QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
    });
    Anklicken(V, Schelle, true);
    ASSERT_TRUE(aendern.Beantwortet());
    EXPECT_TRUE(Warnung.contains(QStringLiteral("-2")) && Warnung.contains(QStringLiteral("9997")))
        << Warnung.toStdString();
    Schelle = Zeile(V, b.Schelle);
    EXPECT_EQ(Zelle(Schelle, QStringLiteral("StueckDifferenz")), QStringLiteral("5"));
    EXPECT_EQ(Zelle(Schelle, QStringLiteral("StueckzahlGesamt")), QStringLiteral("7"));
    // The selection stays on the changed row.
    EXPECT_EQ(V.TreeStueckliste->currentIndex().siblingAtColumn(0), Schelle);

    // Remove the screws: their total becomes 0 after the question.
    Anklicken(V, Zeile(V, b.Schraube));
    {
        ModalAntwort ja("TMessageForm", [](QWidget* w) {
            EXPECT_EQ(MeldungsText(w), GetText(747));
            QTest::mouseClick(Knopf(w, "Yes"), Qt::LeftButton);
        });
        QTest::mouseClick(V.ToolButtonDel, Qt::LeftButton);
        ASSERT_TRUE(ja.Beantwortet());
    }
    EXPECT_EQ(Zelle(Zeile(V, b.Schraube), QStringLiteral("StueckzahlGesamt")), QStringLiteral("0"));
    EXPECT_EQ(Zelle(Zeile(V, b.Schraube), QStringLiteral("StueckDifferenz")), QStringLiteral("-2"));
    StuecklisteSchliessen();

    // Save, open again, and look at the order list of the reopened route.
    TFormStueckliste* Geoeffnet = GespeichertUndGeoeffnet();
    ASSERT_NE(Geoeffnet, nullptr);
    TFormStueckliste& W = *Geoeffnet;
    ASSERT_TRUE(W.TreeStueckliste->isVisible());
    EXPECT_EQ(Zelle(Zeile(W, b.Schelle), QStringLiteral("StueckzahlGesamt")), QStringLiteral("7"));
    EXPECT_EQ(Zelle(Zeile(W, b.Schraube), QStringLiteral("StueckzahlGesamt")), QStringLiteral("0"));
    // The corrections also follow the articles into a new generation.
    Generieren(W, 1);
    EXPECT_EQ(Zelle(Zeile(W, b.Schelle), QStringLiteral("StueckzahlGesamt")), QStringLiteral("7"));
    EXPECT_EQ(Zelle(Zeile(W, b.Schraube), QStringLiteral("StueckzahlGesamt")), QStringLiteral("0"));
    StuecklisteSchliessen();
}

TEST(StuecklisteProgramm, TheExportAndAddArticleDialogsShowTheirHelpInFront)
{
    kvtest::LaufendesProgramm programm;
    const Rohrbestueckung b = TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(1);
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));

    ModalAntwort exportieren("TFormStueliExport", [&](QWidget* w) {
        auto* f = static_cast<TFormStueliExport*>(w);
        kvtest::F1(f);
        // the page of the export's help has a paragraph on it, naming its option
        ASSERT_TRUE(WarteBis([] { return HelpWindow()->isVisible(); }));
        const QString hilfe = HelpWindow()->findChild<QTextBrowser*>()->toPlainText();
        EXPECT_TRUE(hilfe.contains(QStringLiteral("Stückliste exportieren"))) << hilfe.toStdString();
        EXPECT_TRUE(hilfe.contains(GetText(962))) << hilfe.toStdString();
        kvtest::HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/111.html"));
        kvtest::HilfeKnoepfe(f, {{"ButtonHilfe", 111}});
        QTest::mouseClick(f->ButtonAbbrechen, Qt::LeftButton);
    });
    QTest::mouseClick(V.ToolButtonExport, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return exportieren.Beantwortet() && !QApplication::activeModalWidget(); }));

    Anklicken(V, Zeile(V, b.Schelle));
    ASSERT_TRUE(V.ToolButtonAdd->isEnabled());
    ModalAntwort hinzufuegen("TFormAddArticle", [&](QWidget* w) {
        auto* f = static_cast<TFormAddArticle*>(w);
        // centred over the main window, whose parts list opened it
        EXPECT_LE(kvtest::AbstandVonDerMitte(f, programm.Hauptfenster()), 2);
        kvtest::F1(f);
        kvtest::HilfeVorDemDialogBedienbar(f, QStringLiteral("KOLVANTI_HELP_D/142.html"));
        kvtest::HilfeKnoepfe(f, {{"ButtonHelp", 142}});
        QTest::mouseClick(f->ButtonCancel, Qt::LeftButton);
    });
    QTest::mouseClick(V.ToolButtonAdd, Qt::LeftButton);
    ASSERT_TRUE(WarteBis([&] { return hinzufuegen.Beantwortet() && !QApplication::activeModalWidget(); }));
    StuecklisteSchliessen();
}

// The view keeps the measured sizes of its text cells from list to list:
// its columns stay as wide as a tree with the plain item delegate over the
// same rows makes them, when the texts change (a new number of routes) and
// when the other list with its other columns is shown.
TEST(StuecklisteProgramm, ColumnsAreAsWideAsTheirContentsAfterEachGeneration)
{
    kvtest::LaufendesProgramm programm;
    TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(0);
    QTreeView Vergleich;
    Vergleich.setFont(V.TreeStueckliste->font());
    Vergleich.setIconSize(V.TreeStueckliste->iconSize());
    Vergleich.setRootIsDecorated(true);
    Vergleich.setUniformRowHeights(V.TreeStueckliste->uniformRowHeights());
    Vergleich.setModel(V.ModellStueckliste);
    Vergleich.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    Vergleich.header()->setStretchLastSection(false);
    const auto Breiten = [](QTreeView& Baum) {
        std::vector<int> b;
        for (int c = 0; c < Baum.model()->columnCount(); ++c)
            b.push_back(Baum.header()->sectionSize(c));
        return b;
    };
    const struct {
        int Typ;
        int Anzahl;
    } Schritte[] = {{0, 1}, {0, 3}, {1, 1}, {1, 12}, {0, 1}};
    for (const auto& s : Schritte) {
        StuecklisteZeigen(s.Typ);
        Generieren(V, s.Anzahl);
        ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
        ASSERT_GT(V.ModellStueckliste->rowCount(), 0);
        // the view as the generation left it; the plain tree expanded as
        // the view shows its lists
        const std::vector<int> Gezeigt = Breiten(*V.TreeStueckliste);
        Vergleich.expandAll();
        const std::vector<int> Erwartet = Breiten(Vergleich);
        EXPECT_EQ(Gezeigt, Erwartet) << "list " << s.Typ << " for " << s.Anzahl << " routes";
    }
    StuecklisteSchliessen();
}

// The notice of a list not generated keeps its heights for the widths the
// layouts ask: each height is the one a plain label with the same text,
// font and margins gives, also after the text and the font change.
TEST(StuecklisteProgramm, TheNoticeIsAsHighAsItsTextAtEachWidth)
{
    kvtest::LaufendesProgramm programm;
    TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(0);
    QLabel& Notiz = *V.HTMLLabelNoStueli;
    ASSERT_TRUE(Notiz.isVisible());
    const auto Vergleich = [&Notiz](int Breite) {
        QLabel l;
        l.setTextFormat(Notiz.textFormat());
        l.setAlignment(Notiz.alignment());
        l.setWordWrap(Notiz.wordWrap());
        l.setContentsMargins(Notiz.contentsMargins());
        l.setFont(Notiz.font());
        l.setText(Notiz.text());
        return l.heightForWidth(Breite);
    };
    const int Breiten[] = {90, 160, 400, 1200, 160};
    for (int b : Breiten)
        EXPECT_EQ(Notiz.heightForWidth(b), Vergleich(b)) << b;
    const int Vorher = Notiz.heightForWidth(160);
    Notiz.setText(Notiz.text() + QStringLiteral("<p>") + Notiz.text() + QStringLiteral("</p>"));
    EXPECT_GT(Notiz.heightForWidth(160), Vorher);
    for (int b : Breiten)
        EXPECT_EQ(Notiz.heightForWidth(b), Vergleich(b)) << "longer text, " << b;
    QFont Gross = Notiz.font();
    Gross.setPointSizeF(Gross.pointSizeF() * 2);
    Notiz.setFont(Gross);
    for (int b : Breiten)
        EXPECT_EQ(Notiz.heightForWidth(b), Vergleich(b)) << "larger font, " << b;
    V.Translate();
    for (int b : Breiten)
        EXPECT_EQ(Notiz.heightForWidth(b), Vergleich(b)) << "text again, " << b;
    StuecklisteSchliessen();
}

TEST(StuecklisteProgramm, PicturesComeAndGoWithTheirColumn)
{
    kvtest::LaufendesProgramm programm;
    TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(0);
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
    const int Spalten = V.ModellStueckliste->columnCount();

    QTest::mouseClick(V.ToolButtonWithImages, Qt::LeftButton);
    EXPECT_TRUE(V.ToolButtonWithImages->isChecked());
    ASSERT_EQ(V.ModellStueckliste->columnCount(), Spalten + 1);
    EXPECT_EQ(V.ModellStueckliste->headerData(Spalten, Qt::Horizontal).toString(), GetText(744));
    // Every row whose article has a product picture in the program folder
    // shows its thumbnail; the rails of the catalogue have one.
    int MitBild = 0;
    for (const QModelIndex& i : V.ModellStueckliste->AlleEintraege()) {
        const QVariant Bild = i.siblingAtColumn(Spalten).data(Qt::DecorationRole);
        const QString Datei = ProduktBildDatei(QStringLiteral("KolvantiData"), i.data().toString());
        EXPECT_EQ(Bild.isValid(), !Datei.isEmpty()) << i.data().toString().toStdString();
        if (Bild.isValid()) {
            ++MitBild;
            const QImage b = Bild.value<QImage>();
            EXPECT_TRUE(b.width() == ThumbnailBreite || b.height() == ThumbnailHoehe);
        }
    }
    EXPECT_GT(MitBild, 0);
    Bildschirmfoto("montage-bilder");
    // The choice belongs to the list and stays when the list is shown again.
    StuecklisteZeigen(1);
    EXPECT_FALSE(V.ToolButtonWithImages->isChecked());
    StuecklisteZeigen(0);
    EXPECT_TRUE(V.ToolButtonWithImages->isChecked());
    EXPECT_EQ(V.ModellStueckliste->columnCount(), Spalten + 1);
    StuecklisteZeigen(1);
    Generieren(V, 1);
    QTest::mouseClick(V.ToolButtonWithImages, Qt::LeftButton);
    Bildschirmfoto("bestell-bilder");
    StuecklisteZeigen(0);

    QTest::mouseClick(V.ToolButtonWithImages, Qt::LeftButton);
    EXPECT_FALSE(V.ToolButtonWithImages->isChecked());
    EXPECT_EQ(V.ModellStueckliste->columnCount(), Spalten);
    StuecklisteSchliessen();
}

TEST(StuecklisteProgramm, ExportWritesAWorkbookAndAsksBeforeOverwriting)
{
    const QString Python = kvtest::PythonMitOpenpyxl();
    kvtest::LaufendesProgramm programm;
    TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(1);
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));
    QTest::mouseClick(V.ToolButtonWithImages, Qt::LeftButton);    // the picture column is not exported

    QTemporaryDir dir;
    const QString Datei = dir.filePath(QStringLiteral("Bestellung.xlsx"));
    // The first export: empty name, OK disabled, "open afterwards" ticked.
    ModalAntwort exportieren("TFormStueliExport", [&](QWidget* w) {
        auto* f = static_cast<TFormStueliExport*>(w);
        EXPECT_EQ(f->EditExportFile->text(), QString());
        EXPECT_FALSE(f->ButtonOK->isEnabled());
        EXPECT_TRUE(f->CheckBoxShowFile->isChecked());
        EXPECT_EQ(f->windowTitle(), GetText(959));
        // Without extension the name gets ".xlsx".
        QTest::keyClicks(f->EditExportFile, dir.filePath(QStringLiteral("Bestellung")));
        EXPECT_TRUE(f->ButtonOK->isEnabled());
        QTest::mouseClick(f->CheckBoxShowFile, Qt::LeftButton, {}, QPoint(6, f->CheckBoxShowFile->height() / 2));
        EXPECT_FALSE(f->CheckBoxShowFile->isChecked());
        QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(V.ToolButtonExport, Qt::LeftButton);
    ASSERT_TRUE(exportieren.Beantwortet());
    ASSERT_TRUE(QFileInfo::exists(Datei));

    if (Python.isEmpty()) {
        ADD_FAILURE() << "python3 with openpyxl (python3-openpyxl) is not installed: the workbook is not read back";
    } else {
        QString Fehler;
        const auto Inhalt = kvtest::XlsxLesen(Python, Datei, &Fehler);
        ASSERT_TRUE(Inhalt) << Fehler.toStdString();
        EXPECT_EQ(Inhalt->Blaetter, QStringList{QStringLiteral("Kolvanti Export")});
        const auto Eintraege = V.ModellStueckliste->AlleEintraege();
        ASSERT_EQ(Inhalt->Zeilen.size(), Eintraege.size() + 1);
        EXPECT_EQ(Inhalt->Zeilen[0], (QStringList{"", GetText(741), GetText(742), "+/-", GetText(743),
                                                  GetText(867), GetText(868)}));
        QStringList Verbunden;
        for (std::size_t r = 0; r < Eintraege.size(); ++r) {
            int Ebene = 0;
            for (QModelIndex p = Eintraege[r].parent(); p.isValid(); p = p.parent())
                ++Ebene;
            const QString Text = Eintraege[r].data().toString();
            const QString Erwartet = Ebene == 0 ? Text : QString(Ebene, QLatin1Char('-')) + QLatin1Char(' ') + Text;
            EXPECT_EQ(Inhalt->Zeilen[r + 1].value(0), Erwartet) << r;
            if (Ebene == 0)
                Verbunden << QStringLiteral("A%1:G%1").arg(r + 2);
        }
        Verbunden.sort();
        EXPECT_EQ(Inhalt->Verbunden, Verbunden);
        EXPECT_FALSE(Verbunden.isEmpty());
    }

    // The second export remembers the name and the check box; the file
    // exists, so it asks with the name as it stands. No keeps the old file,
    // Yes replaces it.
    auto Schreiben = [&](const QByteArray& Inhalt) {
        QFile f(Datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Inhalt);
    };
    auto Lesen = [&] {
        QFile f(Datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    Schreiben("old content");
    QTest::mouseClick(V.ToolButtonWithImages, Qt::LeftButton);
    for (const char* Antwort : {"No", "Yes"}) {
        QString Frage;
        ModalAntwort nochmal("TFormStueliExport", [&](QWidget* w) {
            auto* f = static_cast<TFormStueliExport*>(w);
            EXPECT_EQ(f->EditExportFile->text(), Datei);
            EXPECT_FALSE(f->CheckBoxShowFile->isChecked());
            ModalAntwort frage("TMessageForm", [&](QWidget* m) {
                Frage = MeldungsText(m);
                QTest::mouseClick(Knopf(m, Antwort), Qt::LeftButton);
            });
            QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
            EXPECT_TRUE(frage.Beantwortet());
        });
        QTest::mouseClick(V.ToolButtonExport, Qt::LeftButton);
        ASSERT_TRUE(nochmal.Beantwortet());
        QString Erwartet = GetText(963);
        Erwartet.replace(Erwartet.indexOf(QLatin1String("%s")), 2, QDir::toNativeSeparators(Datei));
        EXPECT_EQ(Frage, Erwartet);
        if (QByteArray(Antwort) == "No")
            EXPECT_EQ(Lesen(), QByteArray("old content"));
        else
            EXPECT_TRUE(Lesen().startsWith("PK"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Bestellung.xlsx")});
    }
    StuecklisteSchliessen();
}

TEST(StuecklisteProgramm, OpeningTheExportWithoutAProgramSaysSo)
{
    kvtest::LaufendesProgramm programm;
    TrasseMitRohren();
    TFormStueckliste& V = *StuecklisteZeigen(0);
    Generieren(V, 1);
    ASSERT_TRUE(WarteBis([&] { return V.TreeStueckliste->isVisible(); }));

    // No program to open files with: an empty search path.
    QTemporaryDir Leer;
    const QByteArray Pfad = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(Leer.path()));
    QTemporaryDir dir;
    const QString Datei = dir.filePath(QStringLiteral("Montage.xlsx"));
    QString Meldung;
    ModalAntwort exportieren("TFormStueliExport", [&](QWidget* w) {
        auto* f = static_cast<TFormStueliExport*>(w);
        QTest::keyClicks(f->EditExportFile, Datei);
        EXPECT_TRUE(f->CheckBoxShowFile->isChecked());
        ModalAntwort kein("TMessageForm", [&](QWidget* m) {
            Meldung = MeldungsText(m);
            QTest::mouseClick(Knopf(m, "OK"), Qt::LeftButton);
        });
        QTest::mouseClick(f->ButtonOK, Qt::LeftButton);
        EXPECT_TRUE(kein.Beantwortet());
    });
    QTest::mouseClick(V.ToolButtonExport, Qt::LeftButton);
    qputenv("PATH", Pfad);
    ASSERT_TRUE(exportieren.Beantwortet());
    EXPECT_TRUE(QFileInfo::exists(Datei));
    EXPECT_TRUE(Meldung.startsWith(GetText(1222))) << Meldung.toStdString();
    EXPECT_TRUE(Meldung.contains(QStringLiteral("Montage.xlsx")));
    StuecklisteSchliessen();
}
