// The result view and the anchor page in the running program: a new route
// with two pipes added through the pipe dialog shows its members' pages on
// the route page's results tab with values that agree with a hand
// calculation of the beam, a changed pipe refreshes them, and the anchor tab
// lists the anchors of the fixing with their utilisation; choosing another
// anchor goes to the route and rebuilds its results.

#include "tests/support/LaufendesProgramm.h"
#include "tests/support/Zentriert.h"
#include "tests/support/NeueTrasse.h"
#include "tests/support/RohrDialogBedienung.h"

#include "base/Sprachauswahl.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "catalogue/ui/UAnker.h"
#include "catalogue/ui/UToolRohr.h"
#include "common/ui/MessageVarnikUi.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "model/UZeichnungsHost.h"
#include "fixings/URahmenObj.h"
#include "frame/UProjektObj.h"
#include "frame/UDruckProjekt.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "frame/UTrasseObj.h"
#include "frame/UZeichnungSteuerung.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "platform/KvError.h"
#include "platform/KvNumbers.h"
#include "platform/ui/KvHtmlCombo.h"
#include "results/UErgebnisObj.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UErgebnis.h"
#include "results/UPrintObj.h"
#include "common/UNachweis.h"
#include "fixings/UNachweisStatus.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>

using kvtest::ItemMit;
using kvtest::Tippen;
using kvtest::WarteBis;

namespace {

TTrasse* Trasse()
{
    TProjekt* p = FormZeichnung ? FormZeichnung->GetProjekt() : nullptr;
    return p ? p->GetTrasseAktiv() : nullptr;
}

TBasicBefestigung* Wurzel()
{
    TTrasse* t = Trasse();
    return t ? TrassenWurzel(*t) : nullptr;
}

// The pipe a user picks in the pipe dialog: a steel pipe without insulation
// with an additional weight (kg).
void Waehlen(TFormRohr* f, const QString& Groesse, const QString& Zusatz = QStringLiteral("5"))
{
    f->HTMLComboBoxRohrhersteller->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrhersteller, QStringLiteral("Stahlrohr")));
    f->HTMLComboBoxRohrgroesse->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrgroesse, Groesse));
    f->Wassergefuellt->trigger();
    f->HTMLComboBoxDaemmung->setCurrentIndex(0);
    Tippen(f->EditStuetzweite, QStringLiteral("3"));
    Tippen(f->Editzusatzgewicht, Zusatz);
}

// Clicks the "+" below the first beam and answers the pipe dialog.
TRohrBefestigung* RohrHinzufuegen(const QString& Groesse, const QString& Zusatz = QStringLiteral("5"))
{
    TTraeger* traeger = Wurzel()->GetTraeger(0);
    const int vorher = traeger->SchellenCount();
    QToolButton* plus = FormZeichnung->RohrButtons[1];
    EXPECT_TRUE(WarteBis([&] { return !plus->isHidden(); }));
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        Waehlen(f, Groesse, Zusatz);
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_TRUE(WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(traeger->SchellenCount(), vorher + 1);
    return traeger->SchellenCount() > vorher ? traeger->GetSchelle(traeger->SchellenCount() - 1) : nullptr;
}

// Adds a water-filled pipe of the given size for each place (mm along the
// calculated beam, which starts a mm into the rail), moves each there and
// waits for the route's result to have them there; the clamps in order.
std::vector<TRohrBefestigung*> RohreAn(const QString& Groesse, const std::vector<double>& Orte, double a)
{
    std::vector<TRohrBefestigung*> Rohre;
    for (std::size_t i = 0; i < Orte.size(); ++i) {
        Rohre.push_back(RohrHinzufuegen(Groesse));
        if (!Rohre.back())
            return {};
        Rohre.back()->SetRelativ(Koord(a + Orte[i], Rohre.back()->GetRelativ().Y));
    }
    FormZeichnung->Steuerung().Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    const bool Da = WarteBis([&] {
        const t_Gesamtbefestigung* e = Trasse()->GetErgebnis();
        if (!e || e->Traeger.empty() || e->Traeger[0].Punktlasten.size() != Orte.size())
            return false;
        for (std::size_t i = 0; i < Orte.size(); ++i)
            if (std::fabs(e->Traeger[0].Punktlasten[i].Position - Orte[i]) > 1.0)
                return false;
        return true;
    });
    EXPECT_TRUE(Da);
    return Da ? Rohre : std::vector<TRohrBefestigung*>{};
}

// Sets the root fixing's intermediate supports (mm; 0 = none) through their
// dialog.
void ZwischenauflagerSetzen(int p1, int p2)
{
    kvtest::ModalAntwort stuetzen("TFormZwischenauflagerConfig", [&](QWidget* d) {
        // centred over the main window
        EXPECT_LE(kvtest::AbstandVonDerMitte(d, MainForm), 2);
        auto* z0 = d->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw0"));
        auto* z1 = d->findChild<QSpinBox*>(QStringLiteral("AdvSpinEditZw1"));
        ASSERT_TRUE(z0 && z1);
        z0->setValue(p1);
        z1->setValue(p2);
        QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("SpeedButtonOK")), Qt::LeftButton);
    });
    FormZeichnung->ZwischenauflagerBearbeiten(Wurzel());
    ASSERT_TRUE(WarteBis([&] { return stuetzen.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(Supports<IZwischenauflager>(Wurzel())->GetZwischenauflager()->GetPositionen(),
              (std::array<std::int32_t, 2>{p1, p2}));
}

// Shows a tab of the route page.
void TrassenTab(QWidget* Tab)
{
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(Tab);
    ASSERT_TRUE(WarteBis([&] { return Tab->isVisible(); }));
}

void Klicke(QTabBar* Leiste, int Index)
{
    QTest::mouseClick(Leiste, Qt::LeftButton, Qt::NoModifier, Leiste->tabRect(Index).center());
}

// The page the view shows once its file name ends so.
QString Seite(const QString& Ende)
{
    EXPECT_TRUE(WarteBis([&] { return FormErgebnis->AngezeigteSeite().endsWith(Ende); }))
        << FormErgebnis->AngezeigteSeite().toStdString();
    return FormErgebnis->HTMLViewerErgebnis->toPlainText();
}

// A number as the pages write it, with the system's separator.
QString Zahl(double Wert, int Stellen)
{
    QString s = QString::number(Wert, 'f', Stellen);
    s.replace(QLatin1Char('.'), SystemDecimalSeparator());
    return s;
}

// Whether the text holds the value to the given decimals, allowing one unit
// of the last decimal for rounding.
bool HatWert(const QString& Text, double Wert, int Stellen)
{
    const double e = std::pow(10.0, -Stellen);
    for (double v : {Wert - e, Wert, Wert + e})
        if (Text.contains(Zahl(v, Stellen)))
            return true;
    return false;
}

// The loads on the route's first beam by hand: every pipe's load where its
// clamp hangs and the rail's own weight, on a beam simply supported at both
// ends. Returns the sum of the loads and the reaction at the first end (N).
struct Handrechnung {
    double Summe = 0.0;
    double ReaktionA = 0.0;
};
Handrechnung Rechnen()
{
    Handrechnung h;
    TTraeger* b = Wurzel()->GetTraeger(0);
    const TSchieneDaten& s = b->GetSchieneDaten();
    const double L = double(int(s.Laenge));  // mm; the angles sit at the rail's ends
    const double q = double(s.Eigengewicht_m) * 10.0 / (int(s.Laenge_mm) / 1000.0);  // N/m
    const t_Traeger& T = Trasse()->Ergebnis.Traeger.at(0);
    EXPECT_EQ(int(T.Punktlasten.size()), b->SchellenCount());
    for (int i = 0; i < b->SchellenCount(); ++i) {
        const double P = b->GetSchelle(i)->GetDaten().Last;
        // the calculation takes the pipe where its clamp is
        const double x = T.Punktlasten.at(std::size_t(i)).Position;
        EXPECT_NEAR(T.Punktlasten.at(std::size_t(i)).Kraft, P, 1e-9);
        EXPECT_GT(x, 0.0);
        EXPECT_LT(x, L);
        h.Summe += P;
        h.ReaktionA += P * (L - x) / L;
    }
    h.Summe += q * L / 1000.0;
    h.ReaktionA += q * L / 1000.0 / 2.0;
    return h;
}

// Clicks the first row of the anchor grid whose anchor is not `ausser`;
// returns that anchor's number (empty when the grid has none).
QString AnderenAnkerKlicken(TFormAnker& seite, const QString& ausser)
{
    int andere = -1;
    for (int r = 0; r < seite.StringGridAnker->rowCount() && andere < 0; ++r)
        if (seite.StringGridAnker->item(r, 0)->text() != ausser)
            andere = r;
    if (andere < 0)
        return {};
    const QRect zelle = seite.StringGridAnker->visualItemRect(seite.StringGridAnker->item(andere, 1));
    QTest::mouseClick(seite.StringGridAnker->viewport(), Qt::LeftButton, Qt::NoModifier, zelle.center());
    return seite.StringGridAnker->item(andere, 0)->text();
}

class ErgebnisProgramm : public ::testing::Test {
protected:
    kvtest::LaufendesProgramm programm;
    TRohrBefestigung* Rohr1 = nullptr;
    TRohrBefestigung* Rohr2 = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(FormZeichnung && FormRohr && FormErgebnis && FormAnker && FormTrasse);
        ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster()));
        ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr; }));
        TrassenTab(FormTrasse->TabSheetZeichnung);
        Rohr1 = RohrHinzufuegen(QStringLiteral("DN <B>50</B>"));
        Rohr2 = RohrHinzufuegen(QStringLiteral("DN <B>50</B>"));
        ASSERT_TRUE(Rohr1 && Rohr2);
    }

    static QString HtmlOrdner() { return THTMLErgebnis::GetHtmlDir(); }
    static QStringList Erzeugt()
    {
        return QDir(HtmlOrdner()).entryList({QStringLiteral("*_*_*.htm"), QStringLiteral("*.gif")}, QDir::Files);
    }
};

// With KV_TEST_SCREENSHOTS set to a folder, the main window is saved there.
void Bildschirmfoto(const char* Name)
{
    const QString Ordner = qEnvironmentVariable("KV_TEST_SCREENSHOTS");
    if (Ordner.isEmpty() || !MainForm)
        return;
    QTest::qWait(200);
    MainForm->grab().save(QDir(Ordner).filePath(QString::fromLatin1(Name) + QStringLiteral(".png")));
}

TEST_F(ErgebnisProgramm, TheResultTabShowsEveryMembersPagesWithTheHandCalculatedValues)
{
    TrassenTab(FormTrasse->TabSheetErgebnis);
    // the new route's frame: its beams, then its two posts
    const t_Gesamtbefestigung& G = Trasse()->Ergebnis;
    const int traeger = Wurzel()->TraegerCount();
    ASSERT_EQ(int(G.Traeger.size()), traeger);
    ASSERT_EQ(G.Stiele.size(), 2u);
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    ASSERT_TRUE(WarteBis([&] { return elemente->count() == traeger + 2 && FormErgebnis->TabControlTraeger->isVisible(); }));
    for (int i = 0; i < traeger; ++i)
        EXPECT_EQ(elemente->tabText(i), QStringLiteral("Träger %1").arg(i + 1));
    EXPECT_EQ(elemente->tabText(traeger), QStringLiteral("Stiel 1"));
    EXPECT_EQ(elemente->tabText(traeger + 1), QStringLiteral("Stiel 2"));
    // beams and posts carry their pictures, which differ
    const QImage traegerBild = elemente->tabIcon(0).pixmap(16, 16).toImage();
    const QImage stielBild = elemente->tabIcon(traeger).pixmap(16, 16).toImage();
    EXPECT_FALSE(traegerBild.isNull());
    EXPECT_FALSE(stielBild.isNull());
    EXPECT_NE(traegerBild, stielBild);
    ASSERT_EQ(typen->count(), 4);
    EXPECT_EQ(typen->tabText(0), QStringLiteral("System"));
    EXPECT_EQ(typen->tabText(2), QStringLiteral("Statik"));
    EXPECT_FALSE(FormTrasse->HTMLabelNoErgebnis->isVisible());

    // the system page of beam 1, written into the program folder's HTML/
    const QString system = Seite(QStringLiteral("  0_t0_System.htm"));
    EXPECT_TRUE(FormErgebnis->AngezeigteSeite().startsWith(QDir(programm.Programmordner()).filePath(QStringLiteral("HTML"))));
    EXPECT_TRUE(system.contains(QStringLiteral("Träger 1")));
    EXPECT_FALSE(system.contains(QStringLiteral("?"))) << "a text without its number: " << system.toStdString();
    Bildschirmfoto("ergebnis_system");
    // both tab rows take room: tabs made while the results tab was hidden
    // once had none
    EXPECT_GE(elemente->height(), elemente->sizeHint().height());
    EXPECT_GE(typen->geometry().top(), elemente->geometry().bottom());

    // the statics page: the load sum and the first end's reaction by hand
    const Handrechnung h = Rechnen();
    Klicke(typen, 2);
    const QString statik = Seite(QStringLiteral("  0_t0_Statik.htm"));
    EXPECT_TRUE(HatWert(statik, h.Summe / 1000.0, 3)) << h.Summe << "\n" << statik.toStdString();
    EXPECT_TRUE(HatWert(statik, h.ReaktionA / 1000.0, 2)) << h.ReaktionA << "\n" << statik.toStdString();
    Bildschirmfoto("ergebnis_statik");

    // the diagrams: the tabs stay, the pictures are written beside the page
    Klicke(typen, 1);
    const QString grafiken = Seite(QStringLiteral("  0_t0_Grafiken.htm"));
    EXPECT_TRUE(FormErgebnis->TabControlTraeger->isVisible());
    EXPECT_TRUE(elemente->isVisible());
    EXPECT_TRUE(grafiken.contains(QStringLiteral("Lastbild")));
    const QStringList gifs = QDir(HtmlOrdner()).entryList({QStringLiteral("*.gif")}, QDir::Files);
    EXPECT_GE(gifs.size(), 4) << gifs.join(QLatin1Char(' ')).toStdString();
    for (const QString& g : gifs) {
        const QImage bild(QDir(HtmlOrdner()).filePath(g));
        EXPECT_FALSE(bild.isNull()) << g.toStdString();
    }
    Bildschirmfoto("ergebnis_grafiken");

    // a post: the result type stays, the page is the post's
    Klicke(elemente, traeger);
    const QString stiel = Seite(QStringLiteral("  0_s0_Grafiken.htm"));
    EXPECT_TRUE(stiel.contains(QStringLiteral("Stiel 1")));
    Klicke(typen, 0);
    Seite(QStringLiteral("  0_s0_System.htm"));
    EXPECT_TRUE(FormErgebnis->TabControlTraeger->isVisible());
    Bildschirmfoto("ergebnis_stiel");

    // the route's picture for the report: drawn on white, the screen's
    // drawing restored afterwards
    const QImage bild = TTrasseErgebnisQuelle(*Trasse()).TrassenBild();
    ASSERT_FALSE(bild.isNull());
    EXPECT_EQ(QColor(bild.pixel(bild.width() - 1, bild.height() - 1)), QColor(Qt::white));
}

TEST_F(ErgebnisProgramm, AChangedPipeRefreshesThePages)
{
    TrassenTab(FormTrasse->TabSheetErgebnis);
    ASSERT_TRUE(WarteBis([] { return FormErgebnis->ElementTabs->count() == Wurzel()->TraegerCount() + 2; }));
    Klicke(FormErgebnis->TabControlErgebnistyp, 2);
    const QString vorher = Seite(QStringLiteral("  0_t0_Statik.htm"));
    const double lastVorher = Rohr1->GetDaten().Last;
    ASSERT_GT(FormAnker->StringGridAnker->rowCount(), 0);
    const QString auslastungVorher = FormAnker->StringGridAnker->item(0, 2)->text();

    // the first pipe becomes a DN 80 in its dialog
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        Waehlen(f, QStringLiteral("DN <B>80</B>"));
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    FormZeichnung->Steuerung().SetMarkedObjekt(Rohr1);
    FormZeichnung->ActionEditWorkObj->trigger();
    ASSERT_TRUE(WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    ASSERT_GT(Rohr1->GetDaten().Last, lastVorher);

    // the view shows the statics page again, written anew for the new load
    const Handrechnung h = Rechnen();
    ASSERT_TRUE(WarteBis([&] {
        return FormErgebnis->AngezeigteSeite().endsWith(QStringLiteral("  0_t0_Statik.htm"))
               && HatWert(FormErgebnis->HTMLViewerErgebnis->toPlainText(), h.Summe / 1000.0, 3);
    })) << FormErgebnis->HTMLViewerErgebnis->toPlainText().toStdString();
    EXPECT_NE(FormErgebnis->HTMLViewerErgebnis->toPlainText(), vorher);
    EXPECT_TRUE(HatWert(FormErgebnis->HTMLViewerErgebnis->toPlainText(), h.ReaktionA / 1000.0, 2));
    // the anchors carry the heavier pipe too
    ASSERT_GT(FormAnker->StringGridAnker->rowCount(), 0);
    EXPECT_NE(FormAnker->StringGridAnker->item(0, 2)->text(), auslastungVorher);
}

// A page shown again on a tab click is the document kept since its first
// showing; a recalculation of the route, another anchor and a change of
// language each drop the kept pages, and the page then shows what is true
// now.
TEST_F(ErgebnisProgramm, APageShownAgainIsKeptUntilTheRouteChanges)
{
    TrassenTab(FormTrasse->TabSheetErgebnis);
    ASSERT_TRUE(WarteBis([] { return FormErgebnis->ElementTabs->count() == Wurzel()->TraegerCount() + 2; }));
    QTextBrowser* b = FormErgebnis->HTMLViewerErgebnis;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    // the second post's fixing page carries the anchor check
    Klicke(FormErgebnis->ElementTabs, FormErgebnis->ElementTabs->count() - 1);
    Klicke(typen, ErgebnistypBefestigung);
    const QString befestigungText = Seite(QStringLiteral("_s1_Befestigung.htm"));
    const QPointer<QTextDocument> befestigung = b->document();
    Klicke(typen, ErgebnistypSystem);
    Seite(QStringLiteral("_s1_System.htm"));
    const QPointer<QTextDocument> system = b->document();
    ASSERT_NE(system.data(), befestigung.data());
    Klicke(typen, ErgebnistypBefestigung);
    Seite(QStringLiteral("_s1_Befestigung.htm"));
    EXPECT_EQ(b->document(), befestigung.data()) << "shown again: the page kept";
    Klicke(typen, ErgebnistypSystem);
    Seite(QStringLiteral("_s1_System.htm"));
    EXPECT_EQ(b->document(), system.data());

    // a recalculation of the route drops them
    ASSERT_TRUE(TrasseDienste().Aktualisieren);
    TrasseDienste().Aktualisieren(*Trasse());
    ASSERT_TRUE(WarteBis([&] { return system.isNull() && befestigung.isNull(); }));
    Klicke(typen, ErgebnistypBefestigung);
    EXPECT_EQ(Seite(QStringLiteral("_s1_Befestigung.htm")), befestigungText) << "the same route, the same page";
    ASSERT_FALSE(QPointer<QTextDocument>(b->document()).isNull());
    // the documents of dropped pages are freed: more recalculations leave
    // the view with as many documents as one
    const qsizetype dokumente = FormErgebnis->findChildren<QTextDocument*>().size();
    for (int i = 0; i < 5; ++i) {
        TrasseDienste().Aktualisieren(*Trasse());
        Klicke(typen, ErgebnistypSystem);
        Klicke(typen, ErgebnistypBefestigung);
    }
    EXPECT_EQ(FormErgebnis->findChildren<QTextDocument*>().size(), dokumente);
    const QPointer<QTextDocument> neu = b->document();
    ASSERT_FALSE(neu.isNull());

    // another anchor: the fixing page shown again names it
    TAnkerPool& pool = *DatMod->AnkerPool();
    TrassenTab(FormTrasse->TabSheetAnker);
    TFormAnker& seite = *FormAnker;
    ASSERT_TRUE(WarteBis([&] { return seite.StringGridAnker->isVisible(); }));
    const QString gewaehlt = AnderenAnkerKlicken(seite, pool.GetSelectedAnker());
    ASSERT_FALSE(gewaehlt.isEmpty());
    ASSERT_EQ(Wurzel()->GetArtNrAnker(), gewaehlt);
    const QString bezeichnung = pool.Items(pool.IndexOf(gewaehlt))->Bezeichnung;
    ASSERT_FALSE(befestigungText.contains(bezeichnung));
    EXPECT_TRUE(neu.isNull());
    TrassenTab(FormTrasse->TabSheetErgebnis);
    Klicke(FormErgebnis->ElementTabs, FormErgebnis->ElementTabs->count() - 1);
    Klicke(typen, ErgebnistypSystem);
    Klicke(typen, ErgebnistypBefestigung);
    ASSERT_TRUE(WarteBis([&] { return FormErgebnis->AngezeigteSeite().endsWith(QStringLiteral("_s1_Befestigung.htm"))
                                      && b->toPlainText().contains(bezeichnung); }))
        << b->toPlainText().toStdString();

    // English: the page shown is written again in the new language
    const QString deutsch = GetText(670) + QStringLiteral(" - ") + GetText(667) + QStringLiteral(" 2");
    ASSERT_TRUE(b->toPlainText().contains(deutsch));
    const QPointer<QTextDocument> aufDeutsch = b->document();
    ASSERT_TRUE(FormLG);
    FormLG->SetLanguageIndex(1);
    const QString englisch = GetText(670) + QStringLiteral(" - ") + GetText(667) + QStringLiteral(" 2");
    ASSERT_NE(englisch, deutsch);
    EXPECT_TRUE(aufDeutsch.isNull());
    ASSERT_TRUE(WarteBis([&] { return b->toPlainText().contains(englisch); })) << b->toPlainText().toStdString();
    EXPECT_EQ(typen->tabText(ErgebnistypBefestigung), GetText(443));
    FormLG->SetLanguageIndex(0);
}

// The diagram page of a beam on an intermediate support lists the load
// patterns and names the governing one under each curve; the fixing pages
// head their checks with "actual" and "permitted": all of it in the
// program's language, German and English alike.
TEST(LastbilderProgramm, LoadPatternsAndCheckHeadingsFollowTheProgramLanguage)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormTrasse && FormErgebnis);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonA1_1_Schiene_direkt"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 5; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    TTraeger* B = Wurzel()->GetTraeger(0);
    const double L = double(int(B->GetSchieneDaten().Laenge)) - 2.0 * Wurzel()->GetAuflagerAbstand();
    ZwischenauflagerSetzen(int(std::lround(L * 0.5)), 0);
    ASSERT_TRUE(RohrHinzufuegen(QStringLiteral("DN <B>80</B>")));
    TrassenTab(FormTrasse->TabSheetErgebnis);
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    ASSERT_TRUE(WarteBis([&] { return elemente->count() >= 1; }));
    // the beam's diagram page and the fixing page of every member
    const auto seiten = [&] {
        Klicke(elemente, 0);
        Klicke(typen, ErgebnistypGrafiken);
        QString text = Seite(QStringLiteral("_t0_Grafiken.htm"));
        for (int e = 0; e < elemente->count(); ++e) {
            Klicke(elemente, e);
            Klicke(typen, ErgebnistypBefestigung);
            EXPECT_TRUE(WarteBis([] { return FormErgebnis->AngezeigteSeite().endsWith(QStringLiteral("_Befestigung.htm")); }));
            text += FormErgebnis->HTMLViewerErgebnis->toPlainText();
        }
        return text;
    };
    const QString deutsch = seiten();
    for (const char* wort : {"Lastbilder", "Lastbild 1", "gefüllt", "leer", "vorh.", "zul.", "vorh. / zul."})
        EXPECT_TRUE(deutsch.contains(QString::fromUtf8(wort))) << wort << "\n" << deutsch.toStdString();
    Bildschirmfoto("ergebnis_lastbilder_de");

    ASSERT_TRUE(FormLG);
    FormLG->SetLanguageIndex(1);
    const QString englisch = seiten();
    Bildschirmfoto("ergebnis_lastbilder_gb");
    FormLG->SetLanguageIndex(0);
    for (const char* wort : {"Load patterns", "Load pattern 1", "filled", "empty", "act.", "perm.", "act. / perm."})
        EXPECT_TRUE(englisch.contains(QString::fromUtf8(wort))) << wort << "\n" << englisch.toStdString();
    for (const char* wort : {"Lastbild", "gefüllt", "leer", "vorh.", "zul.", "Feld"})
        EXPECT_FALSE(englisch.contains(QString::fromUtf8(wort))) << wort << "\n" << englisch.toStdString();
}

// Each row of the anchor grid by hand from the catalogue row and the loads
// of the route's posts: a symmetric pair of anchors under each post.
TEST_F(ErgebnisProgramm, TheAnchorTabListsTheFixingsAnchorsAndAChoiceGoesToTheRoute)
{
    TrassenTab(FormTrasse->TabSheetAnker);
    TFormAnker& seite = *FormAnker;
    ASSERT_TRUE(WarteBis([&] { return seite.StringGridAnker->isVisible(); })) << seite.PanelCaption->text().toStdString();
    EXPECT_FALSE(seite.PanelCaption->isVisible());
    EXPECT_TRUE(seite.ToolBar->isVisible());
    TAnkerPool& pool = *DatMod->AnkerPool();
    const int S = pool.Count(AnkerFilterGeeignet);
    ASSERT_GE(S, 2) << "the default frame needs two anchors to choose from";
    ASSERT_EQ(seite.StringGridAnker->rowCount(), S);
    EXPECT_EQ(seite.StringGridAnker->horizontalHeaderItem(2)->text(), QStringLiteral("Auslastung"));

    // the loads of the anchor points are the posts' loads at their feet
    const t_Gesamtbefestigung& G = Trasse()->Ergebnis;
    EXPECT_DOUBLE_EQ(pool.GetN(0), G.Stiele.at(0).Ergebnis.Normalkraft.at(0).Y);
    EXPECT_DOUBLE_EQ(pool.GetM(0), G.Stiele.at(0).Ergebnis.Moment.at(0).Y);
    // each post carries at least the beam's reaction at its end
    const Handrechnung h = Rechnen();
    EXPECT_GT(std::fabs(pool.GetN(0)), std::min(h.ReaktionA, h.Summe - h.ReaktionA) * 0.99);

    // the frame's angles hold the anchors: two of them beside each post
    ASSERT_LE(pool.GetAnkertyp(), 1);
    const bool asym = pool.GetAnkertyp() == 1;
    const double sp = pool.GetAbstand(), a = pool.GetAchsabstand(), hs = pool.GetSchienenhoehe();
    int bestanden = 0;
    for (int r = 0; r < S; ++r) {
        TAnker* A = pool.Items(pool.IndexOf(seite.StringGridAnker->item(r, 0)->text()));
        const double stahl = A->N_Rks_kN * 1000.0 / (1.5 * A->Gamma_Ms_N);
        const double auszug = A->N_Rkp_kN * 1000.0 / (1.5 * A->Gamma_Mp);
        const double kegel = A->N0_Rkc_kN * 1000.0 / (1.5 * A->Gamma_Mc);
        double u = 0.0;
        for (int k = 0; k < 2; ++k) {
            const double N = pool.GetN(k), M = pool.GetM(k);
            double N1 = 1000.0 * M / sp + N / 2.0, N2 = N / 2.0 - 1000.0 * M / sp;
            if (asym) {
                // the couple about the anchors' centre, with the rail's offset
                const double T = 1000.0 * M - (hs / 2.0 + a + sp / 2.0) * N;
                N1 = N / 2.0 - T / sp;
                N2 = N / 2.0 + T / sp;
            }
            const double NMax = std::max(N1, N2);
            if (asym && N1 > 0 && N2 > 0 && sp <= 3.0 * A->H_eff_mm) {
                // a pair: one concrete cone for both anchors
                const double hef = A->H_eff_mm, e = std::fabs(sp / 2.0 - sp * N1 / (N1 + N2));
                const double paar =
                    A->N0_Rkc_kN * 1000.0 * ((sp + 3.0 * hef) / (3.0 * hef)) / (1.0 + 2.0 * e / (3.0 * hef)) / (1.5 * A->Gamma_Mc);
                u = std::max({u, NMax / std::min(stahl, auszug), (N1 + N2) / paar});
            } else {
                const double NRd = std::min({stahl, auszug, kegel});
                u = std::max({u, NMax / NRd, NMax / NRd / 1.2});
            }
        }
        EXPECT_EQ(seite.StringGridAnker->item(r, 2)->text(), Zahl(100.0 * u, 2) + QStringLiteral(" %"));
        const bool ok = seite.StringGridAnker->item(r, 3)->data(Qt::UserRole).toBool();
        EXPECT_EQ(ok, u <= 1.0);
        bestanden += ok ? 1 : 0;
    }
    EXPECT_EQ(seite.LabelText(), QStringLiteral("Passende Dübel:     %1 x <IMG src=\"idx:0\">     %2 x <IMG src=\"idx:1\">")
                                     .arg(bestanden)
                                     .arg(S - bestanden));
    // the automatic choice is selected and the button is down
    EXPECT_TRUE(seite.ToolButtonAutoSelect->isChecked());
    const QString auto0 = pool.GetSelectedAnker();
    ASSERT_EQ(seite.StringGridAnker->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(seite.StringGridAnker->selectionModel()->selectedRows(0).at(0).data().toString(), auto0);
    Bildschirmfoto("anker");

    // the results shown before are rebuilt when the choice changes
    TrassenTab(FormTrasse->TabSheetErgebnis);
    Seite(QStringLiteral("_System.htm"));
    ASSERT_FALSE(Erzeugt().isEmpty());
    TrassenTab(FormTrasse->TabSheetAnker);

    // another anchor: a click on its row
    const QString gewaehlt = AnderenAnkerKlicken(seite, auto0);
    ASSERT_FALSE(gewaehlt.isEmpty());
    EXPECT_FALSE(seite.ToolButtonAutoSelect->isChecked());
    EXPECT_EQ(pool.GetSelectedAnker(), gewaehlt);
    EXPECT_EQ(Wurzel()->GetArtNrAnker(), gewaehlt);
    EXPECT_TRUE(Erzeugt().isEmpty()) << "the result pages are deleted for the new anchor";
    // a recalculation keeps the user's choice
    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([&] { return seite.StringGridAnker->selectionModel()->selectedRows().size() == 1; }));
    EXPECT_EQ(seite.StringGridAnker->selectionModel()->selectedRows(0).at(0).data().toString(), gewaehlt);
    EXPECT_FALSE(seite.ToolButtonAutoSelect->isChecked());

    // the automatic choice again: the route forgets the user's anchor
    QTest::mouseClick(seite.ToolButtonAutoSelect, Qt::LeftButton);
    EXPECT_TRUE(seite.ToolButtonAutoSelect->isChecked());
    EXPECT_TRUE(pool.GetAutoSelect());
    EXPECT_TRUE(Wurzel()->GetArtNrAnker().isEmpty());
    EXPECT_EQ(seite.StringGridAnker->selectionModel()->selectedRows(0).at(0).data().toString(), auto0);

    // without an active route the page says so and the results are gone
    Trasse()->GetProjekt()->SetTrasseAktiv(nullptr);
    EXPECT_TRUE(seite.PanelCaption->isVisible());
    EXPECT_EQ(seite.PanelCaption->text(), QStringLiteral("Es ist keine Trasse aktiv."));
    EXPECT_FALSE(seite.StringGridAnker->isVisible());
    EXPECT_TRUE(FormErgebnis->Elemente.empty());
    Bildschirmfoto("anker_ohne_trasse");
}

}  // namespace

namespace {

// The status bar's verdict of one line of the post group: its text, then
// the mark, a red cross when the check failed.
bool StatusZeileBestanden(int TextNr)
{
    for (const TStatusPanel& p : FormZeichnung->Steuerung().StatusPanels()) {
        if (!p.Hint.contains(QStringLiteral("idx:155")))
            continue;
        const int i = p.Hint.indexOf(ErgebnisText(TextNr));
        EXPECT_GE(i, 0) << p.Hint.toStdString();
        const int ende = p.Hint.indexOf(QStringLiteral("</B>"), i);
        return !p.Hint.mid(i, ende - i).contains(QStringLiteral("#FF0000"));
    }
    ADD_FAILURE() << "no post group in the status bar";
    return false;
}

// Heavy pipes on the first beam of the new three-level frame: the status bar
// fails the post connection, which carries the moment at the attachment, and
// the pages the user opens on the results tab (post statics with the combined
// stress, post fixing page) decide as the status bar does; the beam's second
// support stands where the statics page puts it.
TEST_F(ErgebnisProgramm, ThePagesDecideTheChecksAsTheStatusBarDoes)
{
    TrassenTab(FormTrasse->TabSheetZeichnung);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(RohrHinzufuegen(QStringLiteral("DN <B>150</B>")));
    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([] { return !FormZeichnung->Steuerung().StatusPanels().empty(); }));
    const bool StielStatus = StatusZeileBestanden(539);
    const bool AnschlussStatus = StatusZeileBestanden(536);
    // the load is chosen so that the connection fails
    EXPECT_FALSE(AnschlussStatus);

    TrassenTab(FormTrasse->TabSheetErgebnis);
    const int traeger = Wurzel()->TraegerCount();
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    ASSERT_TRUE(WarteBis([&] { return elemente->count() == traeger + 2; }));

    const auto Urteil = [](const QString& Seite, int Erfuellt, int NichtErfuellt) {
        const bool ja = Seite.contains(ErgebnisText(Erfuellt));
        const bool nein = Seite.contains(ErgebnisText(NichtErfuellt));
        EXPECT_NE(ja, nein) << Seite.toStdString();
        return ja;
    };
    bool StielSeiten = true, AnschlussSeiten = true;
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Klicke(elemente, traeger + k);
        Klicke(typen, 2);
        const QString statik = Seite(QStringLiteral("  0_s%1_Statik.htm").arg(k));
        EXPECT_TRUE(statik.contains(ErgebnisText(1400)));
        EXPECT_FALSE(statik.contains(ErgebnisText(590)));  // no deflection check of a post
        const bool StielSeite = Urteil(statik, 589, 588);
        Klicke(typen, 3);
        const QString befestigung = Seite(QStringLiteral("  0_s%1_Befestigung.htm").arg(k));
        EXPECT_TRUE(befestigung.contains(ErgebnisText(1401)));  // the moment enters the check
        const bool AnschlussSeite = Urteil(befestigung, 712, 713);
        Bildschirmfoto(k == 0 ? "ergebnis_stiel_befestigung" : "ergebnis_stiel2_befestigung");
        StielSeiten = StielSeiten && StielSeite;
        AnschlussSeiten = AnschlussSeiten && AnschlussSeite;
    }
    // the status bar's line covers both posts
    EXPECT_EQ(StielSeiten, StielStatus);
    EXPECT_EQ(AnschlussSeiten, AnschlussStatus);

    // beam 1: the second support on the fixing page where the statics page
    // ends the beam
    Klicke(elemente, 0);
    Klicke(typen, 2);
    const QString statik = Seite(QStringLiteral("  0_t0_Statik.htm"));
    const double ende = Trasse()->Ergebnis.Traeger.at(0).Ergebnis.Moment.back().X / 1000.0;
    EXPECT_TRUE(statik.contains(Zahl(ende, 2)));
    Klicke(typen, 3);
    const QString befestigung = Seite(QStringLiteral("  0_t0_Befestigung.htm"));
    EXPECT_TRUE(befestigung.contains(Zahl(ende, 2))) << befestigung.toStdString();
    const double aussen = (Wurzel()->GetTraeger(0)->GetSchieneDaten().Laenge - 2 * Wurzel()->GetAuflagerAbstand()) / 1000.0;
    EXPECT_FALSE(befestigung.contains(Zahl(aussen, 2))) << befestigung.toStdString();
}

// The status bar shows the post group exactly when the route's result holds
// posts: the rods of a threaded-rod frame are its posts, a wall bracket has
// none, and no group of the route shown before stays behind.
TEST(ErgebnisStatus, ThePostGroupFollowsTheRoutesPosts)
{
    kvtest::LaufendesProgramm programm;
    struct Fall {
        TMontageArt Art;
        bool Stiele;
    };
    for (const Fall& f : {Fall{8, false}, Fall{3, true}, Fall{0, true}, Fall{8, false}}) {
        SCOPED_TRACE(int(f.Art));
        try {
            FormZeichnung->NewTrasse(f.Art, QStringLiteral("Trasse %1").arg(f.Art), QString());
        } catch (const EKolvanti& e) {
            ASSERT_STREQ(e.what(), "Trasse nicht mehr da");
        }
        ASSERT_TRUE(WarteBis([&] { return Trasse() && Trasse()->GetMontageArt() == f.Art && Trasse()->IstBerechnet(); }));
        FormZeichnung->Steuerung().Neuzeichnen(0);
        const auto hatStiele = [] {
            for (const TStatusPanel& p : FormZeichnung->Steuerung().StatusPanels())
                if (p.Text.contains(QStringLiteral("idx:155")))
                    return true;
            return false;
        };
        ASSERT_TRUE(WarteBis([] { return !FormZeichnung->Steuerung().StatusPanels().empty(); }));
        EXPECT_EQ(hatStiele(), f.Stiele);
        EXPECT_EQ(!Trasse()->Ergebnis.Stiele.empty(), f.Stiele);
    }
}

}  // namespace

namespace {

// The wall bracket in the running program: a pipe with 150 kg of additional
// weight on the new bracket's beam. By hand, the fixed-end moment is the
// clamp's load on its lever plus the rail's own weight, q L² / 2; the
// angle's bolts (s apart) take it as a force couple, 2 |M| / s, against the
// permitted longitudinal load. The route's status fails on the beams'
// connection line, and the marked beam shows the moment and that load.
TEST(KragarmProgramm, TheBracketsConnectionIsCheckedWithItsMomentInTheStatusBar)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormTrasse);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonC2"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 8; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    TRohrBefestigung* Rohr = RohrHinzufuegen(QStringLiteral("DN <B>100</B>"), QStringLiteral("150"));
    ASSERT_TRUE(Rohr);
    TTraeger* B = Wurzel()->GetTraeger(0);
    ASSERT_TRUE(WarteBis([&] {
        const t_Gesamtbefestigung* e = Trasse()->GetErgebnis();
        return e && !e->Traeger.empty() && e->Traeger[0].Punktlasten.size() == 1;
    }));

    const TSchieneDaten& S = B->GetSchieneDaten();
    const double L = double(int(S.Laenge)) / 1000.0;
    const double q = double(S.Eigengewicht_m) * 10.0 / (int(S.Laenge_mm) / 1000.0);
    const double P = Rohr->GetDaten().Last;
    const double x = Trasse()->Ergebnis.Traeger[0].Punktlasten[0].Position / 1000.0;
    const double M = P * x + q * L * L / 2.0;
    const TWinkelDaten& W = Supports<IBefWinkel>(B->GetBefestigung1())->GetWinkelDaten();
    const double s = bool(W.Vorhanden) ? double(int(W.Sym_Achse)) : double(int(S.Sym_Achse));
    ASSERT_GT(s, 0.0);
    const double Wirksam = 2000.0 * M / s;
    TNachweisWerte N;
    B->GetTraegerNachweis(N);
    ASSERT_GT(Wirksam, N.ZulLast1Laengs) << "the load is chosen to overload the connection";
    EXPECT_NEAR(N.Moment1, -M, 0.01);
    EXPECT_NEAR(B->WirksameLast1Laengs(N), Wirksam, 0.05);

    FormZeichnung->Steuerung().Neuzeichnen(0);
    const auto Panel = [](const QString& Teil) {
        for (const TStatusPanel& p : FormZeichnung->Steuerung().StatusPanels())
            if (p.Text.contains(Teil) || p.Hint.contains(Teil))
                return p;
        return TStatusPanel{};
    };
    ASSERT_TRUE(WarteBis([&] { return !Panel(QStringLiteral("idx:154")).Text.isEmpty(); }));
    EXPECT_TRUE(Panel(QStringLiteral("idx:154")).Text.contains(QStringLiteral("idx:156")));
    FormZeichnung->Steuerung().SetMarkedObjekt(B);
    const QString Wert = FloatToStrFixed(Wirksam, 2, SystemDecimalSeparator(), 7) + QStringLiteral(" N");
    ASSERT_TRUE(WarteBis([&] { return !Panel(Wert).Hint.isEmpty(); })) << Wert.toStdString();
    EXPECT_TRUE(Panel(Wert).Hint.contains(QStringLiteral("M = ")));
    EXPECT_TRUE(Panel(Wert).Text.contains(QStringLiteral("idx:149")));
    EXPECT_TRUE(Panel(Wert).Text.contains(QStringLiteral("idx:156")));
}

// The wall rail is a member with checks of its own: its route shows the
// posts' group.
TEST(KragarmProgramm, TheWallRailsRouteShowsThePostGroup)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonC3"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 7 && Trasse()->IstBerechnet(); }));
    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([] {
        for (const TStatusPanel& p : FormZeichnung->Steuerung().StatusPanels())
            if (p.Text.contains(QStringLiteral("idx:155")))
                return true;
        return false;
    }));
}

}  // namespace

namespace {

// Reactions of a beam on its two ends and two supports (three spans) under
// its own weight q (N/mm) and point loads, by the three-moment equations:
// 2 (l1 + l2) MB + l2 MC = -(tB), l2 MB + 2 (l2 + l3) MC = -(tC), each load
// term summing q l³/4 per adjacent span and P a (l² - a²)/l (span left of the
// support, a from its left end) or P b (l² - b²)/l (span right of it, b from
// its right end). Returns RA, RB, RC, RD (N).
std::array<double, 4> DreiFelder(double L, double p1, double p2, double q,
                                 const std::vector<std::pair<double, double>>& Lasten)
{
    const std::array<double, 4> x{0.0, p1, p2, L};
    std::array<double, 3> l{p1, p2 - p1, L - p2};
    std::array<double, 3> links{}, rechts{};     // simple reactions per span
    std::array<double, 3> tLinks{}, tRechts{};   // load terms at the span's left / right support
    for (int k = 0; k < 3; ++k) {
        links[k] = rechts[k] = q * l[k] / 2.0;
        tLinks[k] = tRechts[k] = q * l[k] * l[k] * l[k] / 4.0;
    }
    for (auto [Pos, P] : Lasten) {
        int k = Pos <= p1 ? 0 : Pos <= p2 ? 1 : 2;
        const double a = Pos - x[k], b = x[k + 1] - Pos;
        links[k] += P * b / l[k];
        rechts[k] += P * a / l[k];
        tRechts[k] += P * a * (l[k] * l[k] - a * a) / l[k];
        tLinks[k] += P * b * (l[k] * l[k] - b * b) / l[k];
    }
    const double tB = tRechts[0] + tLinks[1], tC = tRechts[1] + tLinks[2];
    const double a11 = 2.0 * (l[0] + l[1]), a12 = l[1], a22 = 2.0 * (l[1] + l[2]);
    const double det = a11 * a22 - a12 * a12;
    const double MB = (-tB * a22 + a12 * tC) / det;
    const double MC = (-tC * a11 + a12 * tB) / det;
    return {links[0] + MB / l[0], rechts[0] - MB / l[0] + links[1] + (MC - MB) / l[1],
            rechts[1] - (MC - MB) / l[1] + links[2] - MC / l[2], rechts[2] + MC / l[2]};
}

// The anchor page of a beam anchored directly (type 5) with supports set in
// their dialog and a water-filled pipe in each field: every anchor point
// takes its own largest reaction over the eight load cases (a field's pipes
// emptied or not), worked by the three-moment equations above; each anchor's
// utilisation on the page is the largest of them over its design tension
// resistance (one anchor per point, no shear).
TEST(AnkerProgramm, TheAnchorPageTakesEachPointsOwnGoverningReaction)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormAnker && FormTrasse);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonA1_1_Schiene_direkt"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 5; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    TTraeger* B = Wurzel()->GetTraeger(0);
    const double a = Wurzel()->GetAuflagerAbstand();
    const double L = double(int(B->GetSchieneDaten().Laenge)) - 2.0 * a;
    const int p1 = int(std::lround(L * 0.32)), p2 = int(std::lround(L * 0.68));

    // the supports through their dialog
    ZwischenauflagerSetzen(p1, p2);
    ASSERT_EQ(Supports<IZwischenauflager>(Wurzel())->GetZwischenauflager()->GetPositionen(),
              (std::array<std::int32_t, 2>{p1, p2}));

    // a water-filled pipe in each field, moved to the middle of its field
    const std::vector<TRohrBefestigung*> Rohre
        = RohreAn(QStringLiteral("DN <B>80</B>"), {p1 / 2.0, (p1 + p2) / 2.0, (p2 + L) / 2.0}, a);
    ASSERT_EQ(Rohre.size(), 3u);

    // by hand over the eight load cases
    const TSchieneDaten& S = B->GetSchieneDaten();
    const double q = double(S.Eigengewicht_m) * 10.0 / double(int(S.Laenge_mm)) ;  // N/mm
    const t_Traeger& T = Trasse()->Ergebnis.Traeger[0];
    std::array<double, 4> Massgebend{-1e300, -1e300, -1e300, -1e300};
    std::array<double, 4> AlleVoll{};
    for (int Fall = 0; Fall < 8; ++Fall) {
        std::vector<std::pair<double, double>> Lasten;
        for (int i = 0; i < 3; ++i) {
            const TRohrbefestigungDaten& D = Rohre[std::size_t(i)]->GetDaten();
            const double x = T.Punktlasten[std::size_t(i)].Position;
            const int Feld = x < p1 ? 0 : x < p2 ? 1 : 2;
            const double Wasser = double(D.Rohr.Wassergewicht) * double(D.Stuetzweite) * 10.0;
            Lasten.push_back({x, D.Last - ((Fall >> Feld) & 1 ? Wasser : 0.0)});
        }
        const std::array<double, 4> R = DreiFelder(L, p1, p2, q, Lasten);
        for (int k = 0; k < 4; ++k)
            Massgebend[std::size_t(k)] = std::max(Massgebend[std::size_t(k)], R[std::size_t(k)]);
        if (Fall == 0)
            AlleVoll = R;
    }
    // the pattern loading matters here: a point's governing case is not all full
    EXPECT_GT(Massgebend[0], AlleVoll[0] + 1.0);

    TrassenTab(FormTrasse->TabSheetAnker);
    TFormAnker& seite = *FormAnker;
    ASSERT_TRUE(WarteBis([&] { return seite.StringGridAnker->isVisible(); })) << seite.PanelCaption->text().toStdString();
    TAnkerPool& pool = *DatMod->AnkerPool();
    ASSERT_EQ(pool.GetAnkertyp(), 3);
    const double Groesste = *std::max_element(Massgebend.begin(), Massgebend.end());
    for (int r = 0; r < seite.StringGridAnker->rowCount(); ++r) {
        TAnker* A = pool.Items(pool.IndexOf(seite.StringGridAnker->item(r, 0)->text()));
        const double NRd = std::min({A->N_Rks_kN * 1000.0 / (1.5 * A->Gamma_Ms_N),
                                     A->N_Rkp_kN * 1000.0 / (1.5 * A->Gamma_Mp),
                                     A->N0_Rkc_kN * 1000.0 / (1.5 * A->Gamma_Mc)});
        EXPECT_TRUE(HatWert(seite.StringGridAnker->item(r, 2)->text(), 100.0 * Groesste / NRd, 2))
            << seite.StringGridAnker->item(r, 2)->text().toStdString() << " / " << 100.0 * Groesste / NRd;
    }
    // the pool's points: the two ends (A, D), then the supports (B, C)
    const std::array<std::size_t, 4> Stelle{0, 3, 1, 2};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(pool.GetN(k), Massgebend[Stelle[std::size_t(k)]], 0.05) << k;
}

}  // namespace

namespace {

// A rod frame (type 4) with its intermediate rod close to the first rod and
// a heavy pipe near the far rod: the beam lifts off at the first rod, which
// is pushed up and buckles (its lower end is free to sway). The status bar
// fails the buckling line, and the first post's statics page on the results
// tab prints the buckling check as failed with its compressive force.
TEST(KnickenProgramm, ThePostStaticsPageShowsTheFailedBucklingCheckOfTheStatusBar)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormTrasse && FormErgebnis);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonAbgeh_Schiene_1_fach"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 4; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    TTraeger* B = Wurzel()->GetTraeger(0);
    const double a = Wurzel()->GetAuflagerAbstand();
    const double L = double(int(B->GetSchieneDaten().Laenge)) - 2.0 * a;
    const int p1 = int(std::lround(L * 0.15));

    // the intermediate rod through its dialog
    ZwischenauflagerSetzen(p1, 0);

    // a heavy pipe moved close to the far rod
    TRohrBefestigung* Rohr = RohrHinzufuegen(QStringLiteral("DN <B>150</B>"), QStringLiteral("150"));
    ASSERT_TRUE(Rohr);
    const double x = L * 0.85;
    Rohr->SetRelativ(Koord(a + x, Rohr->GetRelativ().Y));
    FormZeichnung->Steuerung().Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    ASSERT_TRUE(WarteBis([&] {
        const t_Gesamtbefestigung* e = Trasse()->GetErgebnis();
        return e && !e->Traeger.empty() && e->Traeger[0].Punktlasten.size() == 1
               && std::fabs(e->Traeger[0].Punktlasten[0].Position - x) <= 1.0 && e->Stiele.size() == 2;
    }));
    auto* Rahmen = dynamic_cast<TBasicDoppelSymBefestigung*>(Wurzel());
    ASSERT_NE(Rahmen, nullptr);
    const TKnickUrteil K = Rahmen->KnickUrteil();
    ASSERT_TRUE(K.Gedrueckt()) << "the load is placed to push the first rod up";

    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([] { return !FormZeichnung->Steuerung().StatusPanels().empty(); }));
    const bool KnickStatus = StatusZeileBestanden(1452);
    EXPECT_FALSE(KnickStatus);

    TrassenTab(FormTrasse->TabSheetErgebnis);
    const int traeger = Wurzel()->TraegerCount();
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    // the posts' pages follow the beams' (then the intermediate rod's)
    ASSERT_TRUE(WarteBis([&] { return elemente->count() >= traeger + 2; }));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Klicke(elemente, traeger + k);
        Klicke(typen, 2);
        const QString statik = Seite(QStringLiteral("  0_s%1_Statik.htm").arg(k));
        EXPECT_TRUE(statik.contains(ErgebnisText(1410)));
        EXPECT_TRUE(statik.contains(ErgebnisText(1419))) << statik.toStdString();
        EXPECT_FALSE(statik.contains(ErgebnisText(1418)));
        EXPECT_TRUE(HatWert(statik, K.Druckkraft / 1000.0, 3)) << statik.toStdString();
    }
    Bildschirmfoto("ergebnis_stiel_knicken");
}

}  // namespace

namespace {

// The two sums of a statics page (kN): the reactions, then the loads.
std::pair<double, double> Summen(const QString& Statik)
{
    const auto wert = [&](int Nr) {
        const QRegularExpression re(QRegularExpression::escape(ErgebnisText(Nr))
                                    + QStringLiteral(R"(\s*(-?[0-9]+[.,][0-9]+)\s*kN)"));
        const QRegularExpressionMatch m = re.match(Statik);
        EXPECT_TRUE(m.hasMatch()) << Nr << "\n" << Statik.toStdString();
        QString s = m.captured(1);
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        return s.toDouble();
    };
    return {wert(584), wert(585)};
}

// The end reactions of beam j simply supported between its end supports,
// by hand: RA = sum P (L - x) / L + q L / 2, RB = sum P x / L + q L / 2, with
// each clamp's load P where the calculation places it and the rail's own
// weight q over the length L between the supports.
std::pair<double, double> Endreaktionen(int j)
{
    TTraeger* b = Wurzel()->GetTraeger(j);
    const TSchieneDaten& s = b->GetSchieneDaten();
    const double L = double(int(s.Laenge)) - 2.0 * std::max(Wurzel()->GetAuflagerAbstand(), 0.0);
    const double q = double(s.Eigengewicht_m) * 10.0 / double(int(s.Laenge_mm));  // N/mm
    const t_Traeger& T = Trasse()->Ergebnis.Traeger.at(std::size_t(j));
    double RA = q * L / 2.0, RB = q * L / 2.0;
    for (int i = 0; i < b->SchellenCount(); ++i) {
        const double P = b->GetSchelle(i)->GetDaten().Last;
        const double x = T.Punktlasten.at(std::size_t(i)).Position;
        RA += P * (L - x) / L;
        RB += P * x / L;
    }
    return {RA, RB};
}

// A two-level rail frame (type 1) with two pipes on its first beam: each post
// carries the end reactions of both beams hanging on it (the first post the
// beams' starts, the second their ends), and its statics page shows them as
// its reaction, their sum as the load it carries and the reactions' sum with
// the opposite sign: an equilibrium control that closes.
TEST(SummenProgramm, EachPostsStaticsPageBalancesItsReactionAgainstTheBeamEndLoadsItCarries)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormTrasse && FormErgebnis);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonRahmen_2_fach"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 1; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    ASSERT_TRUE(RohrHinzufuegen(QStringLiteral("DN <B>50</B>")));
    ASSERT_TRUE(RohrHinzufuegen(QStringLiteral("DN <B>80</B>")));
    const int traeger = Wurzel()->TraegerCount();
    ASSERT_EQ(traeger, 2);
    ASSERT_TRUE(WarteBis([] {
        const t_Gesamtbefestigung* e = Trasse()->GetErgebnis();
        return e && e->Traeger.size() == 2 && e->Traeger[0].Punktlasten.size() == 2 && e->Stiele.size() == 2;
    }));
    std::array<double, 2> Last{};
    for (int j = 0; j < traeger; ++j) {
        const auto [RA, RB] = Endreaktionen(j);
        Last[0] += RA;
        Last[1] += RB;
    }

    TrassenTab(FormTrasse->TabSheetErgebnis);
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    ASSERT_TRUE(WarteBis([&] { return elemente->count() == traeger + 2; }));
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        Klicke(elemente, traeger + k);
        Klicke(typen, 2);
        const QString statik = Seite(QStringLiteral("  0_s%1_Statik.htm").arg(k));
        // the reaction row: the post's normal force, the loads it holds up
        EXPECT_TRUE(HatWert(statik, Last[std::size_t(k)] / 1000.0, 2)) << Last[std::size_t(k)];
        const auto [Reaktionen, Lasten] = Summen(statik);
        EXPECT_NEAR(Lasten, Last[std::size_t(k)] / 1000.0, 0.0011);
        EXPECT_NEAR(Reaktionen, -Last[std::size_t(k)] / 1000.0, 0.0011);
        EXPECT_GT(Lasten, 0.1);
    }
    Bildschirmfoto("ergebnis_stiel_summen");
}

// Reactions RA, RB, RC of a beam on its two ends and one support at p1 under
// its own weight q (N/mm) and point loads, by the three-moment equation
// 2 (l1 + l2) MB = -(tB): tB sums q l³/4 of each span and P a (l² - a²)/l
// of a load in the left span (a from its left end) or P b (l² - b²)/l in the
// right one (b from its right end).
std::array<double, 3> ZweiFelder(double L, double p1, double q, const std::vector<std::pair<double, double>>& Lasten)
{
    const std::array<double, 2> l{p1, L - p1};
    std::array<double, 2> links{q * l[0] / 2.0, q * l[1] / 2.0}, rechts = links;
    double tB = q * l[0] * l[0] * l[0] / 4.0 + q * l[1] * l[1] * l[1] / 4.0;
    for (auto [x, P] : Lasten) {
        const int k = x <= p1 ? 0 : 1;
        const double a = x - (k == 0 ? 0.0 : p1), b = l[std::size_t(k)] - a, lk = l[std::size_t(k)];
        links[std::size_t(k)] += P * b / lk;
        rechts[std::size_t(k)] += P * a / lk;
        tB += k == 0 ? P * a * (lk * lk - a * a) / lk : P * b * (lk * lk - b * b) / lk;
    }
    const double MB = -tB / (2.0 * (l[0] + l[1]));
    return {links[0] + MB / l[0], rechts[0] - MB / l[0] + links[1] - MB / l[1], rechts[1] + MB / l[1]};
}

// A one-level rail frame (type 2) with an intermediate rod set in its dialog
// and a water-filled pipe in each field. The rod carries the beam's reaction
// over it, the largest over the four load cases (a field's pipe emptied or
// not) worked by the three-moment equation above: its statics page shows it
// as the rod's reaction, as the load the rod carries, and their sums with
// opposite signs. The rod hangs as long as the posts: the system page, the
// drawing and the assembly list give that one length.
TEST(SummenProgramm, TheIntermediateRodsPagesShowItsLoadAndTheLengthItHangs)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormTrasse && FormErgebnis);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonRahmen_1_fach"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 2; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    TTraeger* B = Wurzel()->GetTraeger(0);
    const double a = std::max(Wurzel()->GetAuflagerAbstand(), 0.0);
    const double L = double(int(B->GetSchieneDaten().Laenge)) - 2.0 * a;
    const int p1 = int(std::lround(L * 0.45));
    ZwischenauflagerSetzen(p1, 0);

    const std::vector<TRohrBefestigung*> Rohre = RohreAn(QStringLiteral("DN <B>50</B>"), {L * 0.2, L * 0.75}, a);
    ASSERT_EQ(Rohre.size(), 2u);

    // the rod's load by hand over the four load cases
    const TSchieneDaten& S = B->GetSchieneDaten();
    const double q = double(S.Eigengewicht_m) * 10.0 / double(int(S.Laenge_mm));  // N/mm
    const t_Traeger& T = Trasse()->Ergebnis.Traeger[0];
    double R = 0.0;
    for (int Fall = 0; Fall < 4; ++Fall) {
        std::vector<std::pair<double, double>> Lasten;
        for (int i = 0; i < 2; ++i) {
            const TRohrbefestigungDaten& D = Rohre[std::size_t(i)]->GetDaten();
            const double x = T.Punktlasten[std::size_t(i)].Position;
            const int Feld = x < p1 ? 0 : 1;
            const double Wasser = D.Rohr.Wassergefuellt ? double(D.Rohr.Wassergewicht) * double(D.Stuetzweite) * 10.0 : 0.0;
            Lasten.push_back({x, D.Last - ((Fall >> Feld) & 1 ? Wasser : 0.0)});
        }
        R = std::max(R, ZweiFelder(L, p1, q, Lasten)[1]);
    }
    ASSERT_GT(R, 100.0);

    TrassenTab(FormTrasse->TabSheetErgebnis);
    const int traeger = Wurzel()->TraegerCount();
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    // beams, the two posts, then the intermediate rod
    ASSERT_TRUE(WarteBis([&] { return elemente->count() == traeger + 3; }));
    Klicke(elemente, traeger + 2);
    Klicke(typen, 2);
    const QString statik = Seite(QStringLiteral("  0_z0_Statik.htm"));
    EXPECT_TRUE(HatWert(statik, R / 1000.0, 2)) << R << "\n" << statik.toStdString();
    const auto [Reaktionen, Lasten] = Summen(statik);
    EXPECT_NEAR(Lasten, R / 1000.0, 0.0011);
    EXPECT_NEAR(Reaktionen, -R / 1000.0, 0.0011);
    Bildschirmfoto("ergebnis_zwischenauflager_statik");
    // in English the page is written again with the same sums
    ASSERT_TRUE(FormLG);
    const QString Deutsch = ErgebnisText(584);
    FormLG->SetLanguageIndex(1);
    ASSERT_NE(ErgebnisText(584), Deutsch);
    ASSERT_TRUE(WarteBis([] {
        return FormErgebnis->HTMLViewerErgebnis->toPlainText().contains(ErgebnisText(584));
    })) << FormErgebnis->HTMLViewerErgebnis->toPlainText().toStdString();
    const auto [ReaktionenEn, LastenEn] = Summen(FormErgebnis->HTMLViewerErgebnis->toPlainText());
    EXPECT_NEAR(LastenEn, R / 1000.0, 0.0011);
    EXPECT_NEAR(ReaktionenEn, -R / 1000.0, 0.0011);
    Bildschirmfoto("ergebnis_zwischenauflager_statik_en");
    FormLG->SetLanguageIndex(0);

    // the rod as it hangs: from the ceiling as far down as the posts
    auto* Laenge = Supports<EditLaenge>(Wurzel());
    ASSERT_NE(Laenge, nullptr);
    const int Stiel = Laenge->GetLaenge();
    ASSERT_GT(Stiel, 100);
    Klicke(typen, 0);
    const QString system = Seite(QStringLiteral("  0_z0_System.htm"));
    EXPECT_TRUE(system.contains(QString::number(Stiel) + QStringLiteral(" mm"))) << Stiel << "\n" << system.toStdString();
    EXPECT_FALSE(system.contains(QStringLiteral("100 mm"))) << system.toStdString();
    Bildschirmfoto("ergebnis_zwischenauflager_system");
    auto* Rahmen = dynamic_cast<TBasicDoppelSymBefestigung*>(Wurzel());
    ASSERT_NE(Rahmen, nullptr);
    const t_Double_Rect& Gezeichnet = Rahmen->GetZwischenauflagerRechtecke()[0];
    EXPECT_NEAR(std::fabs(Gezeichnet.Bottom - Gezeichnet.Top), double(Stiel), 1e-9);
    auto* Stab = Supports<IBefGewindestab>(Supports<IZwischenauflager>(Wurzel())->GetZwischenauflager());
    ASSERT_NE(Stab, nullptr);
    const QString StabNr = Stab->GetGewindestabDaten().ArtNr.Text();
    ASSERT_FALSE(StabNr.isEmpty());
    TStuecklisteData* Liste = TrassenStueckliste(*Trasse(), false);
    ASSERT_NE(Liste, nullptr);
    Liste->Generate(nullptr);
    int Stabzeilen = 0;
    for (const TStuecklisteArtikel& z : Liste->GetArtikelListe())
        if (z.ArtNr == StabNr) {
            ++Stabzeilen;
            EXPECT_EQ(z.Laenge, Stiel);
        }
    EXPECT_EQ(Stabzeilen, 1);
}

}  // namespace

namespace {

// The reaction of the middle support of a beam on two spans l1 = p and
// l2 = L - p under its own weight q (N/mm) and point loads, by the
// three-moment equation 2 (l1 + l2) MB = -(tB), tB summing q l³/4 per span
// and P a (l² - a²)/l (left span, a from its left end) or P b (l² - b²)/l
// (right span, b from its right end): RB = the two spans' simple reactions
// at B - MB/l1 - MB/l2 (N).
double ZweiFelderMitte(double L, double p, double q, const std::vector<std::pair<double, double>>& Lasten)
{
    const double l1 = p, l2 = L - p;
    double RB = q * l1 / 2.0 + q * l2 / 2.0;
    double tB = q * l1 * l1 * l1 / 4.0 + q * l2 * l2 * l2 / 4.0;
    for (auto [x, P] : Lasten) {
        if (x <= p) {
            RB += P * x / l1;
            tB += P * x * (l1 * l1 - x * x) / l1;
        } else {
            const double b = L - x;
            RB += P * (x - p) / l2;
            tB += P * b * (l2 * l2 - b * b) / l2;
        }
    }
    const double MB = -tB / (2.0 * (l1 + l2));
    return RB - MB / l1 - MB / l2;
}

// The verdict a page shows of its check: the passed or the failed text.
bool SeitenUrteil(const QString& Seite, int Erfuellt, int NichtErfuellt)
{
    const bool ja = Seite.contains(ErgebnisText(Erfuellt));
    EXPECT_NE(ja, Seite.contains(ErgebnisText(NichtErfuellt))) << Seite.toStdString();
    return ja;
}

// The status bar's mark of one line of a group (154 beams, 155 posts): the
// text between the line's text and its end.
QString StatusZeile(int Gruppe, int TextNr)
{
    for (const TStatusPanel& p : FormZeichnung->Steuerung().StatusPanels()) {
        if (!p.Hint.contains(QStringLiteral("idx:%1").arg(Gruppe)))
            continue;
        const int i = p.Hint.indexOf(ErgebnisText(TextNr));
        if (i < 0)
            continue;
        return p.Hint.mid(i, p.Hint.indexOf(QStringLiteral("</B>"), i) - i);
    }
    return {};
}

// Whether the route's print choice offers its data pages.
bool DruckAngeboten()
{
    const auto Optionen = Trasse()->GetProjekt()->CreatePrintOptions();
    TTrasseOptions Rec;
    Optionen->GetPrintOptions(Trasse()->GetProjekt()->IndexOfTrasse(Trasse()), Rec);
    return (Rec.Options & DruckNichtVerfuegbar) == 0;
}

// A rail frame (type 2) with its intermediate rod in the middle and a heavy
// water-filled pipe in the middle of each field: the rod hangs on a ceiling
// anchor for its thread. By hand its load is the middle support's largest
// reaction over the four load cases (each field's pipe with or without its
// water), ZweiFelderMitte; the anchor's design tension resistance is the
// least of N_Rks / (1.5 gamma_Ms), N_Rkp / (1.5 gamma_Mp) and
// N0_Rkc / (1.5 gamma_Mc) of the anchor for the rod's thread; the load is
// chosen above it. The status bar, the rod's fixing page on the screen and
// on paper, the anchor page and the parts lists all show that anchor, that
// load and the failed verdict; the frame's own anchor stays on its posts.
TEST(StabankerProgramm, TheRodsOwnAnchorItsLoadAndVerdictAppearWhereverTheRodsAnchorAppears)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormAnker && FormTrasse && FormErgebnis);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonRahmen_1_fach"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 2; }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    TTraeger* B = Wurzel()->GetTraeger(0);
    const int Mitte = int(B->GetSchieneDaten().Laenge) / 2;
    ZwischenauflagerSetzen(Mitte, 0);
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(Supports<IZwischenauflager>(Wurzel())->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    const int Gewinde = int(Z->GetGewindestabDaten().Gewinde_M);

    // a pipe near the middle of each field
    std::vector<TRohrBefestigung*> Rohre;
    for (int i = 0; i < 2; ++i)
        Rohre.push_back(RohrHinzufuegen(QStringLiteral("DN <B>100</B>"), QStringLiteral("80")));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Rohre[std::size_t(i)]);
        Rohre[std::size_t(i)]->SetRelativ(Koord(i == 0 ? Mitte / 2.0 : 1.5 * Mitte, Rohre[std::size_t(i)]->GetRelativ().Y));
    }
    FormZeichnung->Steuerung().Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    ASSERT_TRUE(WarteBis([&] {
        const t_Gesamtbefestigung* e = Trasse()->GetErgebnis();
        if (!e || e->Traeger.empty() || e->Traeger[0].Punktlasten.size() != 2 || e->Traeger[0].Lager.size() != 1
            || e->Traeger[0].Ergebnis.Lager.size() != 1)
            return false;
        const double p = e->Traeger[0].Lager[0].Position;
        return e->Traeger[0].Punktlasten[0].Position < p && e->Traeger[0].Punktlasten[1].Position > p;
    }));
    // the calculated system: its span between the end supports, the rod's
    // place and the pipes' places on it
    const t_Traeger& T = Trasse()->Ergebnis.Traeger[0];
    const double L = T.Laenge;
    const double p = T.Lager[0].Position;

    // the rod's load by hand over the four load cases
    const TSchieneDaten& S = B->GetSchieneDaten();
    const double q = double(S.Eigengewicht_m) * 10.0 / double(int(S.Laenge_mm));  // N/mm
    double R = -1e300;
    for (int Fall = 0; Fall < 4; ++Fall) {
        std::vector<std::pair<double, double>> Lasten;
        for (int i = 0; i < 2; ++i) {
            const TRohrbefestigungDaten& D = Rohre[std::size_t(i)]->GetDaten();
            const double Wasser = double(D.Rohr.Wassergewicht) * double(D.Stuetzweite) * 10.0;
            Lasten.push_back({T.Punktlasten[std::size_t(i)].Position, D.Last - ((Fall >> i) & 1 ? Wasser : 0.0)});
        }
        R = std::max(R, ZweiFelderMitte(L, p, q, Lasten));
    }

    // the anchor for the rod's thread: the one that carries the most, as none passes
    TAnkerPool Katalog(TDatMod::GetDatabaseName());
    const TAnker* Stabanker = nullptr;
    double NRd = 0.0;
    for (int i = 0; i < Katalog.Count(); ++i) {
        const TAnker* A = Katalog.Items(i);
        if (!A->Gewindebefestigung || int(A->Anschlussgewinde) != Gewinde)
            continue;
        const double n = std::min({A->N_Rks_kN * 1000.0 / (1.5 * A->Gamma_Ms_N), A->N_Rkp_kN * 1000.0 / (1.5 * A->Gamma_Mp),
                                   A->N0_Rkc_kN * 1000.0 / (1.5 * A->Gamma_Mc)});
        if (n > NRd) {
            NRd = n;
            Stabanker = A;
        }
    }
    ASSERT_NE(Stabanker, nullptr);
    ASSERT_GT(R, NRd) << "the load is chosen to overload the rod's anchor";
    const QString Frame = Wurzel()->GetArtNrAnker();

    // status bar: the anchors fail
    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([] { return !StatusZeile(155, 1453).isEmpty(); }));
    EXPECT_TRUE(StatusZeile(155, 1453).contains(QStringLiteral("#FF0000")));

    // the rod's fixing page in the result view: its own anchor, load, verdict
    TrassenTab(FormTrasse->TabSheetErgebnis);
    QTabBar* elemente = FormErgebnis->ElementTabs;
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    const int traeger = Wurzel()->TraegerCount();
    ASSERT_TRUE(WarteBis([&] { return elemente->count() == traeger + 3; }));
    Klicke(elemente, traeger + 2);
    Klicke(typen, 3);
    const QString seite = Seite(QStringLiteral("  0_z0_Befestigung.htm"));
    EXPECT_TRUE(seite.contains(Stabanker->Bezeichnung)) << seite.toStdString();
    EXPECT_TRUE(HatWert(seite, R / 1000.0, 2)) << R << "\n" << seite.toStdString();
    EXPECT_TRUE(HatWert(seite, NRd / 1000.0, 2)) << NRd << "\n" << seite.toStdString();
    EXPECT_FALSE(SeitenUrteil(seite, 720, 721));
    Bildschirmfoto("stabanker_befestigung");

    // the printed page of the rod
    {
        TDruckProjekt Druck(*Trasse()->GetProjekt());
        const IErgebnisQuelle& Q = Druck.ErgebnisQuelle(Trasse()->GetProjekt()->IndexOfTrasse(Trasse()));
        THTMLErgebnis E(Q, Q.TrassenIndex());
        E.Druck = true;
        E.SetZwischenauflager(0);
        const QString gedruckt = E.HtmlBefestigung()->Text();
        EXPECT_TRUE(gedruckt.contains(HtmlText(Stabanker->Bezeichnung))) << gedruckt.toStdString();
        EXPECT_TRUE(gedruckt.contains(ErgebnisZahl(R / 1000.0, 2)) || gedruckt.contains(ErgebnisZahl(R / 1000.0 + 0.01, 2))
                    || gedruckt.contains(ErgebnisZahl(R / 1000.0 - 0.01, 2)));
        EXPECT_TRUE(gedruckt.contains(ErgebnisText(721)));
        EXPECT_FALSE(gedruckt.contains(ErgebnisText(720)));
    }
    EXPECT_FALSE(DruckAngeboten());

    // the anchor page: the frame's anchors in the list, the rod's below
    TrassenTab(FormTrasse->TabSheetAnker);
    TFormAnker& anker = *FormAnker;
    ASSERT_TRUE(WarteBis([&] { return anker.LabelStabanker->isVisible(); }));
    const QString zeile = anker.LabelStabanker->text();
    EXPECT_TRUE(zeile.contains(Stabanker->Bezeichnung.toHtmlEscaped())) << zeile.toStdString();
    EXPECT_TRUE(HatWert(zeile, R / 1000.0, 2)) << zeile.toStdString();
    EXPECT_FALSE(anker.LabelStabanker->property("bestanden").toBool());
    Bildschirmfoto("stabanker_ankerseite");

    // the parts lists: the rod's anchor in the intermediate supports
    for (const bool Bestell : {false, true}) {
        TStuecklisteData* Liste = TrassenStueckliste(*Trasse(), Bestell);
        ASSERT_NE(Liste, nullptr);
        Liste->Generate(nullptr);
        const auto& Artikel = Liste->GetArtikelListe();
        const auto a = std::find_if(Artikel.begin(), Artikel.end(),
                                    [&](const TStuecklisteArtikel& r) { return r.ArtNr == Stabanker->ArtNr; });
        ASSERT_NE(a, Artikel.end()) << Bestell;
        EXPECT_EQ(a->Bezeichnung, Stabanker->Bezeichnung);
        EXPECT_EQ(a->Stueckzahl, 1);
        if (!Frame.isEmpty() && Frame != Stabanker->ArtNr) {
            EXPECT_GE(Liste->FindArtikel(Frame, 1, false), 0);
        }
    }
}

// A wall bracket (type 8) read with an angle arrangement the anchor checks
// do not know (code 7): the anchors cannot be configured. That check is not
// passed: the anchor page shows the message, the status bar's anchor line
// fails, the beam's fixing page shows the message and the failed verdict,
// and the print choice offers no data pages.
TEST(AnkerFehlerProgramm, AnAnchorCheckThatCannotBeMadeFailsInEveryView)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormRohr && FormAnker && FormTrasse && FormErgebnis);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonC2"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 8 && Trasse()->IstBerechnet(); }));
    TrassenTab(FormTrasse->TabSheetZeichnung);
    // the new bracket passes every check
    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([] { return !StatusZeile(154, 1453).isEmpty(); }));
    EXPECT_FALSE(StatusZeile(154, 1453).contains(QStringLiteral("#FF0000")));
    EXPECT_TRUE(DruckAngeboten()) << NachweisStatus;

    Supports<IBefWinkel>(Wurzel()->GetTraeger(0)->GetBefestigung1())->GetWinkelDaten().Anordnung = 7;
    FormZeichnung->Steuerung().Neuzeichnen(ZF_BERECHNEN_BEIM_ZIEHEN);
    const QString Meldung = QStringLiteral("TFormAnker.InitAnkerPool Logik-Fehler");
    ASSERT_TRUE(WarteBis([&] { return StatusZeile(154, 1453).contains(QStringLiteral("#FF0000")); }));

    TrassenTab(FormTrasse->TabSheetAnker);
    EXPECT_TRUE(FormAnker->PanelCaption->isVisible());
    EXPECT_EQ(FormAnker->PanelCaption->text(), Meldung);
    EXPECT_FALSE(FormAnker->StringGridAnker->isVisible());
    Bildschirmfoto("ankerfehler_ankerseite");

    TrassenTab(FormTrasse->TabSheetErgebnis);
    ASSERT_TRUE(WarteBis([] { return FormErgebnis->ElementTabs->count() >= 1; }));
    Klicke(FormErgebnis->ElementTabs, 0);
    Klicke(FormErgebnis->TabControlErgebnistyp, 3);
    const QString seite = Seite(QStringLiteral("  0_t0_Befestigung.htm"));
    EXPECT_TRUE(seite.contains(Meldung)) << seite.toStdString();
    EXPECT_FALSE(SeitenUrteil(seite, 720, 721));
    Bildschirmfoto("ankerfehler_befestigung");

    EXPECT_FALSE(DruckAngeboten());
}

// A rod frame (type 3): its rods' connection has no permitted value in the
// catalogue. The status bar's connection line of the posts says "not
// checked", neither a tick nor a cross.
TEST(NichtGeprueftProgramm, AConnectionWithoutPermittedValueReadsNotChecked)
{
    kvtest::LaufendesProgramm programm;
    ASSERT_TRUE(FormZeichnung && FormTrasse);
    ASSERT_TRUE(kvtest::NeueTrasseUeberDialog(programm.Hauptfenster(), "SpeedButtonAbgeh_Schiene_2_fach"));
    ASSERT_TRUE(WarteBis([] { return Wurzel() != nullptr && Trasse()->GetMontageArt() == 3 && Trasse()->IstBerechnet(); }));
    TNachweisWerte W;
    Wurzel()->GetStielNachweis(W);
    ASSERT_EQ(W.ZulLast1Laengs, 0.0);
    ASSERT_EQ(W.ZulLast1Quer, 0.0);
    FormZeichnung->Steuerung().Neuzeichnen(0);
    ASSERT_TRUE(WarteBis([] { return !StatusZeile(155, 536).isEmpty(); }));
    const QString zeile = StatusZeile(155, 536);
    EXPECT_TRUE(zeile.contains(ErgebnisText(TextNichtGeprueft))) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(QStringLiteral("Wingdings"))) << zeile.toStdString();
    EXPECT_FALSE(zeile.contains(QStringLiteral("#FF0000")));
}

}  // namespace
