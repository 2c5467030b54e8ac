// The checks of a beam after a calculation, their bits, and its status text.

#include "tests/calculation/RechenUmgebung.h"

#include "platform/KvError.h"
#include "fixings/UStrukturHtml.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

QString TestText(int Nr) { return QStringLiteral("T%1").arg(Nr); }

class TraegerNachweisTest : public RechenTest {
protected:
    std::unique_ptr<AuflagerRahmen> F;
    TTraeger* T = nullptr;

    void SetUp() override
    {
        RechenTest::SetUp();
        QLocale::setDefault(QLocale::c());
        StrukturHtml::SetTextQuelle(&TestText);
        F = Rahmen({200}, 1000);
        T = F->GetTraeger(0);
        // the shipped catalogue's angle for the 41 profiles, with permitted
        // loads of round numbers
        const TWinkelDaten Katalog = KatalogWinkel(QStringLiteral("79655"));
        for (TBefestigungAnschluss* A : {T->GetBefestigung1(), T->GetBefestigung2()}) {
            TWinkelDaten& W = Supports<IBefWinkel>(A)->GetWinkelDaten();
            W = Katalog;
            W.Schlussart = 0;
            W.Zul_Last_laengs_vers = 1.0;
            W.Zul_Last_quervers = 2.0;
            W.Zul_Last_laengs_Reib = 0.5;
            W.Zul_Last_quer_Reib = 0.8;
        }
    }
    void TearDown() override
    {
        StrukturHtml::SetTextQuelle(nullptr);
        RechenTest::TearDown();
    }

    // A governing result for the beam: its extremes, shear and normal force
    // at both ends, and support rows at the given positions.
    t_Traeger& Berechnet(double Spannung, double Durchbiegung, double Q0 = 300.0, double Q1 = -300.0)
    {
        Trasse.Berechnet = true;
        Trasse.Ergebnis.Traeger.resize(1);
        t_Traeger& E = Trasse.Ergebnis.Traeger[0];
        E.Ergebnis.MaxBiegespannung = Spannung;
        E.Ergebnis.MaxDurchbiegung = Durchbiegung;
        E.Ergebnis.Normalkraft = {{0.0, 10.0}, {1000.7, 20.0}};
        E.Ergebnis.Querkraft = {{0.0, Q0}, {1000.7, Q1}};
        T->SetBerechnungsIndex(0);
        return E;
    }
};

TEST_F(TraegerNachweisTest, GoverningSpanBetweenEndsAndSupports)
{
    struct Fall {
        std::int32_t P0, P1;
        double S;
    };
    for (const Fall& f : {Fall{300, 700, 300}, Fall{600, 0, 400}, Fall{0, 0, 1000}, Fall{0, 350, 350},
                          Fall{200, 900, 100}, Fall{700, 300, 300},
                          // one support given twice is one support: before, a limit of 0
                          Fall{500, 500, 500}, Fall{300, 300, 300}}) {
        EXPECT_DOUBLE_EQ(TTraeger::MassgebendeStuetzweite(1000.0, {f.P0, f.P1}), f.S) << f.P0 << " " << f.P1;
    }
    // on the beam: supports at 300 and 700 of 1000 mm with 0.005 per mm
    F->SetzePositionen(300, 700);
    TNachweisWerte W;
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 1.5);
    // both positions at 500: spans of 500 mm, 2.5 mm permitted (before 0)
    F->SetzePositionen(500, 500);
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 2.5);
    // a calculated beam takes its length from the normal-force curve (truncated)
    Berechnet(0.0, 0.0);
    F->SetzePositionen(0, 0);
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 5.0);
}

TEST_F(TraegerNachweisTest, ValuesFromTheGoverningResult)
{
    TNachweisWerte W;
    T->GetTraegerNachweis(W);  // never calculated: no actual values, passes
    EXPECT_EQ(W.Biegespannung, 0.0);
    EXPECT_EQ(W.Last2Quer, 0.0);
    EXPECT_DOUBLE_EQ(W.ZulSpannung, 160.0);
    EXPECT_DOUBLE_EQ(W.ZulLast1Laengs, 1000.0);
    EXPECT_DOUBLE_EQ(W.ZulLast1Quer, 2000.0);
    EXPECT_TRUE(T->NachweisOK());

    Berechnet(120.0, 2.0, 300.0, -250.0);
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.Biegespannung, 120.0);
    EXPECT_DOUBLE_EQ(W.Durchbiegung, 2.0);
    EXPECT_DOUBLE_EQ(W.Last1Laengs, 10.0);
    EXPECT_DOUBLE_EQ(W.Last2Laengs, 20.0);
    EXPECT_DOUBLE_EQ(W.Last1Quer, 300.0);
    EXPECT_DOUBLE_EQ(W.Last2Quer, 250.0);  // opposite sign of the shear at the end

    // force fit takes the friction values; without a separate angle the rail's
    TWinkelDaten& W1 = Supports<IBefWinkel>(T->GetBefestigung1())->GetWinkelDaten();
    W1.Schlussart = 1;
    T->GetSchieneDaten().Zul_Last_laengs_Reib = 0.25;
    T->GetSchieneDaten().Zul_Last_quer_Reib = 0.75;
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulLast1Quer, 800.0);
    W1.Vorhanden = false;
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulLast1Laengs, 250.0);
    EXPECT_DOUBLE_EQ(W.ZulLast1Quer, 750.0);
    W1.Erforderlich = false;
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulLast1Quer, 0.0);
}

TEST_F(TraegerNachweisTest, ChecksAndTheirBits)
{
    struct Fall {
        const char* Name;
        double Spannung, Durchbiegung, Q0;
        std::uint16_t Bits;
    };
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    for (const Fall& f : {Fall{"all pass", 100.0, 1.0, 300.0, 0}, Fall{"stress", 170.0, 1.0, 300.0, 1u << 7},
                          Fall{"deflection", 100.0, 6.0, 300.0, 1u << 7},
                          Fall{"NaN stress fails", NaN, 1.0, 300.0, 1u << 7},
                          Fall{"connection load", 100.0, 1.0, 2500.0, 1u << 9},
                          Fall{"NaN load fails", 100.0, 1.0, NaN, 1u << 9}}) {
        SCOPED_TRACE(f.Name);
        Berechnet(f.Spannung, f.Durchbiegung, f.Q0);
        NachweisStatusLeeren();
        EXPECT_EQ(T->NachweisOK(), f.Bits == 0);
        EXPECT_EQ(NachweisStatus, f.Bits);
    }
}

TEST_F(TraegerNachweisTest, UpliftAndCompressionAreCheckedByMagnitude)
{
    // permitted: 2000 N across, 1000 N along the beam, 160 N/mm², 5 mm;
    // each case passed before, as a negative value is "less" than its limit
    struct Fall {
        const char* Name;
        double Spannung, Durchbiegung, Q0, Q1;
        std::uint16_t Bits;
    };
    for (const Fall& f : {Fall{"uplift at the start, |-2500| > 2000", 100.0, 1.0, -2500.0, -300.0, 1u << 9},
                          Fall{"uplift at the end, |-5807| > 2000", 100.0, 1.0, 300.0, 5807.0, 1u << 9},
                          Fall{"hogging stress, |-170| > 160", -170.0, 1.0, 300.0, -300.0, 1u << 7},
                          Fall{"upward deflection, |-6| > 5", 100.0, -6.0, 300.0, -300.0, 1u << 7},
                          Fall{"uplift within the limit", 100.0, -4.0, -1999.0, 1999.0, 0}}) {
        SCOPED_TRACE(f.Name);
        Berechnet(f.Spannung, f.Durchbiegung, f.Q0, f.Q1);
        NachweisStatusLeeren();
        EXPECT_EQ(T->NachweisOK(), f.Bits == 0);
        EXPECT_EQ(NachweisStatus, f.Bits);
    }
    // compression along the beam: |-1500| > 1000
    t_Traeger& E = Berechnet(100.0, 1.0);
    E.Ergebnis.Normalkraft = {{0.0, -1500.0}, {1000.7, 0.0}};
    NachweisStatusLeeren();
    EXPECT_FALSE(T->Befestigung1LastOK());

    // the text shows the signed value with its direction and the share of
    // the magnitude in red
    Berechnet(100.0, 1.0, 300.0, 5807.0);
    const auto S = T->GetStatusText();
    EXPECT_EQ(S->Captions[2], StrukturHtml::Caption(150, false));
    EXPECT_TRUE(S->Values[2].contains("T518:<IND x=\"70\">-5807.00 N (T1099)<IND x=\"140\">20.00 N (T1097)<BR>"))
        << S->Values[2].toStdString();
    EXPECT_TRUE(S->Values[2].contains("<FONT color=\"#FF0000\"><B>290.35 %</B>"));
}

TEST_F(TraegerNachweisTest, DeflectionOfEachFieldAgainstItsOwnSpan)
{
    // A rod at 1300 mm of a 1500 mm beam: 1.020 mm in the 1300 mm field is
    // judged against 0.005 * 1300 = 6.5 mm (before: against the 200 mm
    // field's 1.0 mm, and it failed).
    F->SetzePositionen(1300, 0);
    t_Gesamtbefestigung G;
    G.Traeger.resize(1);
    t_Traeger& R = G.Traeger[0];
    R.Laenge = 1500.0;
    R.Lager = {{0, 1300.0}};
    R.Ergebnis.Lager = {{0.0, 500.0, 0.0, 0}};
    R.Ergebnis.MaxDurchbiegung = 1.02;
    R.Ergebnis.Querkraft = {{0.0, 300.0}, {1500.0, 20.0}};
    R.Ergebnis.Normalkraft = {{0.0, 0.0}, {1500.0, 0.0}};
    R.Ergebnis.Durchbiegung = {{0.0, 0.0}, {650.0, 1.02}, {1300.0, 0.0}, {1400.0, -0.05}, {1500.0, 0.0}};
    TTrasseRechner::TakeResults(G, Trasse.Ergebnis, 0);
    Trasse.Berechnet = true;
    T->SetBerechnungsIndex(0);
    TNachweisWerte W;
    T->GetTraegerNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 6.5);
    EXPECT_DOUBLE_EQ(W.Durchbiegung, 1.02);
    EXPECT_EQ(W.Feld, 0);
    NachweisStatusLeeren();
    EXPECT_TRUE(T->DurchbiegungOK());
    EXPECT_TRUE(T->GetStatusText()->Values[0].contains("6.50 mm (L1 = 1300 mm)<HR>"));
    // the governing reactions of the ends come from the same merge
    EXPECT_DOUBLE_EQ(W.Last1Quer, 300.0);
    EXPECT_DOUBLE_EQ(W.Last2Quer, -20.0);
}

TEST_F(TraegerNachweisTest, RodStressOnTheTensileStressArea)
{
    // M10 rod, permitted 110 N/mm², reaction 6817 N: on the stress area of
    // 58.0 mm² 117.53 N/mm² fails; on the gross area pi/4 * 10² = 78.54 mm²
    // it showed 86.80 N/mm² and passed.
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(F->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    Z->GetGewindestabDaten().Gewinde_M = 10;
    Z->GetGewindestabDaten().Zulaessige_spanung_zug = 110.0;
    F->SetzePositionen(600, 0);
    t_Traeger& E = Berechnet(100.0, 1.0);
    E.Lager = {{0, 600.0}};
    for (double R : {6817.0, -6817.0}) {  // a pushed rod as well
        E.Ergebnis.Lager = {{0.0, R, 0.0, 0}};
        NachweisStatusLeeren();
        EXPECT_FALSE(T->ZwischenauflagerOK()) << R;
        EXPECT_TRUE(NachweisStatusGesetzt(10));
    }
    E.Ergebnis.Lager = {{0.0, 110.0 * 58.0, 0.0, 0}};
    EXPECT_TRUE(T->ZwischenauflagerOK());
}

TEST_F(TraegerNachweisTest, EndConnectionsFitThePosts)
{
    EXPECT_TRUE(T->BefestigungenPassen());
    TWinkelDaten& W2 = Supports<IBefWinkel>(T->GetBefestigung2())->GetWinkelDaten();
    W2.Passend_zu[4].Hoehe = 62;  // fits a 41 x 62 post only
    W2.Passend_zu[1] = W2.Passend_zu[4];
    W2.Passend_zu[1].Hoehe = 41;  // a direct fit does not count
    NachweisStatusLeeren();
    EXPECT_FALSE(T->BefestigungenPassen());
    EXPECT_TRUE(NachweisStatusGesetzt(8));
    W2.Vorhanden = false;
    try {
        T->NachweisOK();
        FAIL();
    } catch (const EKolvanti& e) {
        EXPECT_STREQ(e.what(), "Es wurde kein Winkel ermittel!");
    }
}

TEST_F(TraegerNachweisTest, RodsOfIntermediateSupportsPairedByPosition)
{
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(F->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    Z->GetGewindestabDaten().Gewinde_M = 10;
    Z->GetGewindestabDaten().Zulaessige_spanung_zug = 100.0;
    const double Flaeche = 58.0;  // tensile stress area of M10, ISO 898-1
    // only the second position is set: the single row belongs to it
    F->SetzePositionen(0, 600);
    t_Traeger& E = Berechnet(100.0, 1.0);
    E.Lager = {{0, 600.0}};
    E.Ergebnis.Lager = {{0.0, 90.0 * Flaeche, 0.0, 0}};
    NachweisStatusLeeren();
    EXPECT_TRUE(T->ZwischenauflagerOK());
    E.Ergebnis.Lager[0].Querkraft = 110.0 * Flaeche;
    EXPECT_FALSE(T->ZwischenauflagerOK());
    EXPECT_TRUE(NachweisStatusGesetzt(10));
    // a support that lifted off in every case has no row: nothing to read
    F->SetzePositionen(300, 600);
    E.Ergebnis.Lager[0].Querkraft = 50.0 * Flaeche;
    EXPECT_TRUE(T->ZwischenauflagerOK());
    // no rod size: the stress is infinite and fails
    Z->GetGewindestabDaten().Gewinde_M = 0;
    EXPECT_FALSE(T->ZwischenauflagerOK());
}

TEST_F(TraegerNachweisTest, StatusTextOfAFrameBeam)
{
    Berechnet(80.0, 6.0, 300.0, -2500.0);
    const auto S = T->GetStatusText();
    ASSERT_EQ(S->Count(), 4);
    EXPECT_EQ(S->Captions[0],
              "<FONT color=\"#0000FF\"><IMG src=\"idx:160\"> <IMG src=\"idx:156\"></FONT>");
    EXPECT_EQ(S->Values[0],
              "<b>T638</b><BR><IND x=\"70\">T541<IND x=\"200\">T350<HR>T518:<IND x=\"70\">80.00 N/mm²"
              "<IND x=\"200\">6.00 mm<BR>T519:<IND x=\"70\">160.00 N/mm²<IND x=\"200\">5.00 mm<HR>"
              "<IND x=\"70\"><FONT color=\"#008000\"><B>50.00 %</B></FONT>"
              "<IND x=\"200\"><FONT color=\"#FF0000\"><B>120.00 %</B></FONT>");
    EXPECT_EQ(S->Captions[1], StrukturHtml::Caption(149, true));
    EXPECT_EQ(S->Values[1],
              "<b>T521</b><BR><IND x=\"70\">T664<IND x=\"140\">T665<HR>T518:<IND x=\"70\">300.00 N"
              "<IND x=\"140\">10.00 N (T1097)<BR>T519:<IND x=\"70\">2000.00 N<IND x=\"140\">1000.00 N<HR>"
              "<IND x=\"70\"><FONT color=\"#008000\"><B>15.00 %</B></FONT>"
              "<IND x=\"140\"><FONT color=\"#008000\"><B>1.00 %</B></FONT>");
    EXPECT_EQ(S->Captions[2], StrukturHtml::Caption(150, false));
    EXPECT_EQ(S->Captions[3], StrukturHtml::Caption(296, true));
    EXPECT_EQ(S->Values[3],
              "<IMG src=\"idx:296\"> T855<HR>T934:<IND x=\"180\"><B><FONT color=\"#008000\">T547</FONT></B><BR>"
              "T935:<IND x=\"180\"><B><FONT color=\"#008000\">T547</FONT></B><HR>"
              "T548:<IND x=\"180\"><B><FONT color=\"#008000\">T22</FONT></B>");
}

TEST_F(TraegerNachweisTest, StatusTextWithoutPermittedValues)
{
    // a permitted value of zero leaves the percentage empty
    T->GetSchieneDaten().Zulaessige_spanung_zug = 0.0;
    Supports<IBefWinkel>(T->GetBefestigung1())->GetWinkelDaten().Erforderlich = false;
    Berechnet(80.0, 1.0);
    const auto S = T->GetStatusText();
    EXPECT_TRUE(S->Values[0].contains("<IND x=\"70\"><FONT color=\"#FF0000\"><B> %</B></FONT>"));
    EXPECT_TRUE(S->Values[1].endsWith("<IND x=\"70\"><FONT color=\"#FF0000\"><B></B></FONT>"
                                      "<IND x=\"140\"><FONT color=\"#FF0000\"><B></B></FONT>"));
}

// A cantilever shows no block for a second connection and no fit block.
TEST_F(RechenTest, CantileverStatusTextHasTwoBlocks)
{
    TestBefestigung B;
    TTraeger* T = B.AddTraeger(QStringLiteral("T"), 100, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Profilschiene(500);
    EXPECT_TRUE(T->BefestigungenPassen());
    EXPECT_EQ(T->GetStatusText()->Count(), 2);
}

}  // namespace
