// Checks that a route of the new-route path on the shipped catalogue passed
// although an engineer would reject it: the fixed-end moment of a
// cantilever's connection, the wall rail as a member, and the buckling of a
// compressed threaded rod. Every expected value is worked by hand.

#include "tests/support/NeueTrasseFixture.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "catalogue/Spannungsquerschnitt.h"
#include "catalogue/UDBModul.h"
#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/UKnicken.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/UTraegerObj.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UInterfaces.h"
#include "model/UStatusText.h"

#include "tests/ergebnisquelle/HandRouten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using NeueTrasseNachweis = NeueTrasseFixture;

// The wall bracket (type 8): a cantilever of 500 mm without self weight with
// 1000 N at 150 mm and 800 N at 400 mm. At the wall V = 1800 N and
// M = -(1000 * 0.15 + 800 * 0.40) = -470 N·m. The angle's bolts 80 mm apart
// take the moment as a force couple: |N| + 2 * 470 000 / 80 = 11 750 N
// against the permitted 4500 N (261 %), though V alone is at 51 %.
TEST_F(NeueTrasseNachweis, ACantileverConnectionCarriesItsFixedEndMoment)
{
    TBasicBefestigung& F = Neu(8);
    TTraeger* B = F.GetTraeger(0);
    ASSERT_TRUE(B->IstKragarm());
    B->GetSchieneDaten().Laenge = 500;
    B->GetSchieneDaten().Eigengewicht_m = 0.0;
    TWinkelDaten& W = Supports<IBefWinkel>(B->GetBefestigung1())->GetWinkelDaten();
    W.Erforderlich = true;
    W.Vorhanden = true;
    W.Schlussart = 0;
    W.Sym_Achse = 80;
    W.Zul_Last_laengs_vers = 4.5;
    W.Zul_Last_quervers = 3.5;
    TRohrBefestigung* S1 = SchelleSetzen(B, 150.0, 3, Last(1000.0));
    TRohrBefestigung* S2 = SchelleSetzen(B, 400.0, 3, Last(800.0));
    EXPECT_FALSE(Berechnen(8));

    TNachweisWerte N;
    B->GetTraegerNachweis(N);
    EXPECT_NEAR(N.Last1Quer, 1800.0, 0.01);
    EXPECT_NEAR(N.Moment1, -470.0, 0.01);
    EXPECT_DOUBLE_EQ(B->AnschlussHebelarm1(), 80.0);
    EXPECT_NEAR(B->WirksameLast1Laengs(N), 11750.0, 0.1);
    NachweisStatusLeeren();
    EXPECT_FALSE(B->Befestigung1LastOK());
    EXPECT_TRUE(NachweisStatusGesetzt(9));
    const QString Text = B->GetStatusText()->Values.value(1);
    EXPECT_TRUE(Text.contains(QStringLiteral("11750.00 N"))) << Text.toStdString();
    EXPECT_TRUE(Text.contains(QStringLiteral("261.11 %"))) << Text.toStdString();

    // a tenth of the loads: 1175 N against 4500 N passes
    S1->GetDaten().Last = 100.0;
    S2->GetDaten().Last = 80.0;
    Berechnen(8);
    B->GetTraegerNachweis(N);
    EXPECT_NEAR(B->WirksameLast1Laengs(N), 1175.0, 0.1);
    NachweisStatusLeeren();
    EXPECT_TRUE(B->Befestigung1LastOK());
}

// The wall rail (type 7) of 600 mm, anchored 60 mm from each end (span
// 480 mm), with one cantilever beam at its middle (300 mm): 1000 N at
// 300 mm from the rail give V = 1000 N and M = -300 N·m. With the shear on
// half the rail height (41 mm) the rail takes the couple
// C = 300 + 1000 * 0.0205 = 320.5 N·m, a simply supported span with a
// couple at its middle: max M = C / 2 = 160.25 N·m, so 32.05 N/mm² on
// W = 5000 mm³, plus 1000 / 357.5 = 2.80 N/mm² of normal stress; its
// largest deflection C l² / (72 sqrt(3) E I) = 0.0282 mm (E I = 2.1e10).
// Six times the load: 6 * 320.5 / 2 = 961.5 N·m, 192.3 N/mm² > 160.
TEST_F(NeueTrasseNachweis, TheWallRailIsCheckedAsAMember)
{
    auto& F = dynamic_cast<TSchieneSchieneDirekt&>(Neu(7));
    TTraeger* B = kvtest::WandschieneVonHand(F);
    ASSERT_DOUBLE_EQ(B->GetRelativ().Y, 300.0);
    TRohrBefestigung* S = SchelleSetzen(B, 300.0, 3, Last(1000.0));
    Berechnen(7);

    TNachweisWerte W;
    F.GetStielNachweis(W);
    EXPECT_NEAR(W.Biegespannung, 32.05, 0.01);
    EXPECT_NEAR(W.Normalspannung, 1000.0 / 357.5, 0.001);
    EXPECT_NEAR(W.KombinierteSpannung, 32.05 + 1000.0 / 357.5, 0.01);
    const double Hand = 320500.0 * 480.0 * 480.0 / (72.0 * std::sqrt(3.0) * 2.1e10);
    EXPECT_NEAR(Hand, 0.0282, 0.0001);
    EXPECT_NEAR(std::fabs(W.Durchbiegung), Hand, 0.0005);
    EXPECT_NEAR(W.ZulDurchbiegung, 480.0 / 150.0, 1e-9);
    EXPECT_DOUBLE_EQ(W.ZulSpannung, 160.0);
    NachweisStatusLeeren();
    EXPECT_TRUE(F.NachweisOK());

    S->GetDaten().Last = 6000.0;
    EXPECT_FALSE(Berechnen(7));
    F.GetStielNachweis(W);
    EXPECT_NEAR(W.Biegespannung, 192.3, 0.01);
    EXPECT_TRUE(NachweisStatusGesetzt(15));
    // the route's status bar shows the post group for the wall rail
    EXPECT_TRUE(StatusMitStielen(&F, Trasse->Ergebnis));
    EXPECT_TRUE(F.GetStatusText()->Values.value(0).contains(QStringLiteral("192.30 N/mm²")));
}

// A rod frame (type 4) of M8 rods 250 mm long hung from the ceiling, its
// 1500 mm beam 1380 mm between the rods, an intermediate rod at 250 mm and
// 3000 N at 960 mm, no self weight. Two spans l1 = 250, l2 = 1130 with the
// load a = 710 from the middle support and b = 420 from the far rod:
// MB = -P b (l2² - b²) / (2 l2 (l1 + l2)) = -444.60 N·m, so the first rod
// gets RA = MB / l1 = -1778.4 N: it is pushed up.
// Buckling of the rod: core d3 = 8 - 1.22687 * 1.25 = 6.4664 mm,
// I = pi d3^4 / 64 = 85.827 mm⁴, the lower end free to sway: Lcr = 500 mm,
// Ncr = pi² * 210 000 * 85.827 / 500² = 711.5 N (the force is 2.5 times
// that). lambda = sqrt(36.6 * 165 / 711.5) = 2.913, curve c:
// Phi = 0.5 (1 + 0.49 * 2.713 + 2.913²) = 5.408, chi = 0.1004; the rod may
// carry 0.1004 * 36.6 * 110 = 404.0 N. The stress check alone passed at
// 1778.4 / 36.6 = 48.6 N/mm² of 110.
TEST_F(NeueTrasseNachweis, ACompressedRodIsCheckedForBuckling)
{
    auto& F = dynamic_cast<TGewindestabDoppel&>(Neu(4));
    TTraeger* B = kvtest::M8StabrahmenVonHand(F);
    TRohrBefestigung* S = SchelleSetzen(B, 60.0 + 960.0, 3, Last(3000.0));
    Berechnen(4);

    TNachweisWerte W;
    F.GetStielNachweis(W);
    EXPECT_NEAR(W.Druckkraft, -1778.41, 0.05);
    EXPECT_NEAR(W.Knicklaenge, 500.0, 1e-9);
    EXPECT_NEAR(W.KnickChi, 0.1004, 0.0001);
    EXPECT_NEAR(W.ZulDruckkraft, 404.0, 0.1);
    EXPECT_NEAR(W.KnickSpannung, 1778.41 / (0.10035 * 36.6), 0.5);
    EXPECT_LT(std::fabs(W.Normalspannung), W.ZulSpannung) << "the stress check alone passes";
    NachweisStatusLeeren();
    EXPECT_FALSE(F.NachweisStielKnicken());
    EXPECT_TRUE(NachweisStatusGesetzt(13));
    EXPECT_FALSE(F.NachweisOK());

    // a tenth of the load: 177.8 N of 404.0 N passes
    S->GetDaten().Last = 300.0;
    Berechnen(4);
    F.GetStielNachweis(W);
    EXPECT_NEAR(W.Druckkraft, -177.84, 0.05);
    NachweisStatusLeeren();
    EXPECT_TRUE(F.NachweisStielKnicken());
    EXPECT_NEAR(W.KnickSpannung / W.ZulDruckspannung, 177.84 / 404.0, 0.001);
}

// A new single-level rail frame (type 2) hangs its intermediate support on
// a catalogue rod from the start, not on an empty record whose permitted
// stress is 0 until its dialog is opened. A beam of 1000 mm without self
// weight on its two posts and a rod at 500 mm, 1000 N in the middle of each
// field: the rod takes the middle reaction of two equal spans with central
// loads, 11 P / 8 = 1375 N, on its thread's stress area.
TEST_F(NeueTrasseNachweis, TheIntermediateRodOfANewRailFrameHasItsCatalogueRecord)
{
    TBasicBefestigung& F = SchienenrahmenMitStab();
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(Supports<IZwischenauflager>(&F)->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    const TGewindestabDaten& G = Z->GetGewindestabDaten();
    EXPECT_GT(G.Gewinde_M, 0);
    EXPECT_GT(double(G.Zulaessige_spanung_zug), 0.0);
    EXPECT_FALSE(G.ArtNr.Text().isEmpty());

    const t_Traeger& E = Trasse->Ergebnis.Traeger[0];
    ASSERT_EQ(E.Ergebnis.Lager.size(), 1u);
    EXPECT_NEAR(E.Ergebnis.Lager[0].Querkraft, 1375.0, 0.5);
    const double Spannung = 1375.0 / GewindeSpannungsquerschnittIso(G.Gewinde_M);
    EXPECT_LT(Spannung, double(G.Zulaessige_spanung_zug));
    NachweisStatusLeeren();
    EXPECT_TRUE(F.GetTraeger(0)->ZwischenauflagerOK());
    EXPECT_FALSE(NachweisStatusGesetzt(10));
}

// The reduction factor against the values tabulated for EN 1993-1-1 at a
// relative slenderness of 1.0 (curve b 0.5970, curve c 0.5399): A = 100 mm²,
// sigma = 100 N/mm² (f_y 150), E I = 2.1e8 N·mm² and Lcr = pi sqrt(14 000)
// give N_cr = 15 000 N = A f_y. A stocky member (lambda 0.2 and below) is
// not reduced; a section that carries nothing has chi 0.
TEST(Knicken, ReductionFactorFollowsTheBucklingCurves)
{
    const double L = std::numbers::pi * std::sqrt(14000.0);
    const TKnickWerte b = Knicken(100.0, 1000.0, 210000.0, 100.0, L, TKnicklinie::b);
    EXPECT_NEAR(b.Ncr, 15000.0, 1e-6);
    EXPECT_NEAR(b.LambdaQuer, 1.0, 1e-12);
    EXPECT_NEAR(b.Chi, 0.5970, 0.00005);
    EXPECT_NEAR(b.ZulDruckkraft, 5970.0, 0.5);
    EXPECT_NEAR(Knicken(100.0, 1000.0, 210000.0, 100.0, L, TKnicklinie::c).Chi, 0.5399, 0.00005);
    EXPECT_DOUBLE_EQ(Knicken(100.0, 1000.0, 210000.0, 100.0, L / 5.0, TKnicklinie::c).Chi, 1.0);
    EXPECT_DOUBLE_EQ(Knicken(100.0, 0.0, 210000.0, 100.0, L, TKnicklinie::c).Chi, 0.0);
    EXPECT_NEAR(GewindeKerndurchmesser(8), 6.4664, 0.0001);
    EXPECT_NEAR(GewindeKerndurchmesser(12), 9.8530, 0.0001);  // ISO 724: 9.853
    EXPECT_DOUBLE_EQ(GewindeKerndurchmesser(9), 0.0);
}

}  // namespace
