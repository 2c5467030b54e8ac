// The result view and the anchor page in the running program: a new route
// with two pipes added through the pipe dialog shows its members' pages on
// the route page's results tab with values that agree with a hand
// calculation of the beam, a changed pipe refreshes them, and the anchor tab
// lists the anchors of the fixing with their utilisation; choosing another
// anchor goes to the route and rebuilds its results.

#include "tests/support/LaufendesProgramm.h"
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
#include "frame/UProjektObj.h"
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
#include "results/ui/UErgebnis.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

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

// The pipe a user picks in the pipe dialog: a steel pipe without insulation.
void Waehlen(TFormRohr* f, const QString& Groesse)
{
    f->HTMLComboBoxRohrhersteller->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrhersteller, QStringLiteral("Stahlrohr")));
    f->HTMLComboBoxRohrgroesse->setCurrentIndex(ItemMit(f->HTMLComboBoxRohrgroesse, Groesse));
    f->Wassergefuellt->trigger();
    f->HTMLComboBoxDaemmung->setCurrentIndex(0);
    Tippen(f->EditStuetzweite, QStringLiteral("3"));
    Tippen(f->Editzusatzgewicht, QStringLiteral("5"));
}

// Clicks the "+" below the first beam and answers the pipe dialog.
TRohrBefestigung* RohrHinzufuegen(const QString& Groesse)
{
    TTraeger* traeger = Wurzel()->GetTraeger(0);
    const int vorher = traeger->SchellenCount();
    QToolButton* plus = FormZeichnung->RohrButtons[1];
    EXPECT_TRUE(WarteBis([&] { return !plus->isHidden(); }));
    kvtest::ModalAntwort antwort("TFormRohr", [&](QWidget* d) {
        auto* f = static_cast<TFormRohr*>(d);
        Waehlen(f, Groesse);
        QTest::mouseClick(f->SpeedButtonOK, Qt::LeftButton);
    });
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_TRUE(WarteBis([&] { return antwort.Beantwortet() && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(traeger->SchellenCount(), vorher + 1);
    return traeger->SchellenCount() > vorher ? traeger->GetSchelle(traeger->SchellenCount() - 1) : nullptr;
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
