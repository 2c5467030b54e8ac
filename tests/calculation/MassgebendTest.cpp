// Governing values over all load cases: each beam end's own governing
// reaction, each field's deflection against its own span, and the combined
// stress of the posts; checked against hand calculations.

#include "tests/calculation/RechenUmgebung.h"

#include <cmath>

namespace {

using R = TTrasseRechner;

// One calculated load case of a frame with one beam and two posts, as the
// library hands it back: the beam's shear, normal-force and deflection
// curves and its intermediate supports, the posts' normal-force and moment
// curves.
struct Lastfall {
    std::vector<double> Auflager;  // positions of the beam's supports
    t_array_Double_Point Querkraft, Normalkraft, Durchbiegung;
    t_array_Double_Point StielN, StielM;
};

t_Gesamtbefestigung Rechnung(const Lastfall& L)
{
    t_Gesamtbefestigung G;
    G.Traeger.resize(1);
    t_Traeger& T = G.Traeger[0];
    T.Laenge = 1500.0;
    for (double p : L.Auflager) {
        T.Lager.push_back({0, p});
        T.Ergebnis.Lager.push_back({0.0, 100.0, 0.0, 0});
    }
    T.Ergebnis.Querkraft = L.Querkraft;
    T.Ergebnis.Normalkraft = L.Normalkraft;
    T.Ergebnis.Durchbiegung = L.Durchbiegung;
    G.Stiele.resize(2);
    for (t_Stiel& S : G.Stiele) {
        S.Querschnitt = TTrasseRechner::SchieneQuerschnitt(Profilschiene(650));
        S.Lager = {{0, 0.0}};
        S.Ergebnis.Lager = {{0.0, 0.0, 0.0, 0}};
        S.Ergebnis.Normalkraft = L.StielN;
        S.Ergebnis.Moment = L.StielM;
    }
    return G;
}

TEST(Massgebend, EachBeamEndKeepsItsOwnGoverningLoadCase)
{
    // Load case 0 has the larger shear peak (131.25 N inside the beam) but
    // smaller end reactions than cases 2 (start) and 1 (end).
    Lastfall L0{{1000.0}, {{0, 68.75}, {999, -131.25}, {1001, 131.25}, {1500, -68.75}}, {{0, 1.0}, {1500, 1.0}}, {}, {}, {}};
    Lastfall L1{{1000.0}, {{0, 52.5}, {999, -107.5}, {1001, 127.5}, {1500, -72.5}}, {{0, 0.0}, {1500, -3.0}}, {}, {}, {}};
    Lastfall L2{{1000.0}, {{0, 72.5}, {999, -127.5}, {1001, 107.5}, {1500, -52.5}}, {{0, 0.0}, {1500, 0.0}}, {}, {}, {}};
    t_Gesamtbefestigung E;
    R::TakeResults(Rechnung(L0), E, 0);
    R::TakeResults(Rechnung(L1), E, 1);
    R::TakeResults(Rechnung(L2), E, 2);
    const t_Ergebnis& Erg = E.Traeger[0].Ergebnis;
    EXPECT_EQ(Erg.LastfallQuerkraft, 0);  // the curve of the largest peak
    EXPECT_DOUBLE_EQ(Erg.Massgebend.Ende1.Querkraft, 72.5);
    EXPECT_EQ(Erg.Massgebend.Ende1.Lastfall, 2);
    EXPECT_DOUBLE_EQ(Erg.Massgebend.Ende1.Normalkraft, 0.0);
    EXPECT_DOUBLE_EQ(Erg.Massgebend.Ende2.Querkraft, 72.5);  // minus the shear at the end
    EXPECT_DOUBLE_EQ(Erg.Massgebend.Ende2.Normalkraft, -3.0);
    EXPECT_EQ(Erg.Massgebend.Ende2.Lastfall, 1);
}

TEST(Massgebend, EachFieldIsJudgedAgainstItsOwnSpan)
{
    // A rod at 1300 mm of a 1500 mm beam: 1.020 mm in the 1300 mm field,
    // 0.05 mm (lifting) in the 200 mm field. 1.020/1300 > 0.05/200.
    Lastfall L0{{1300.0}, {{0, 1}, {1500, -1}}, {{0, 0}, {1500, 0}},
                {{0, 0}, {650, 1.02}, {1300, 0}, {1400, -0.05}, {1500, 0}}, {}, {}};
    // Load case 1 deflects the short field more against its span: 0.2/200 >
    // 1.02/1300, although its largest deflection (0.5 mm) is smaller.
    Lastfall L1{{1300.0}, {{0, 1}, {1500, -1}}, {{0, 0}, {1500, 0}},
                {{0, 0}, {650, 0.5}, {1300, 0}, {1400, 0.2}, {1500, 0}}, {}, {}};
    t_Gesamtbefestigung E;
    R::TakeResults(Rechnung(L0), E, 0);
    const t_Massgebend& M = E.Traeger[0].Ergebnis.Massgebend;
    EXPECT_DOUBLE_EQ(M.FeldStuetzweite, 1300.0);
    EXPECT_DOUBLE_EQ(M.FeldDurchbiegung, 1.02);
    EXPECT_EQ(M.Feld, 0);
    R::TakeResults(Rechnung(L1), E, 1);
    EXPECT_DOUBLE_EQ(M.FeldStuetzweite, 200.0);
    EXPECT_DOUBLE_EQ(M.FeldDurchbiegung, 0.2);
    EXPECT_EQ(M.Feld, 1);
    EXPECT_EQ(M.LastfallFeld, 1);
}

TEST(Massgebend, PostStressesAreCombinedAtOnePoint)
{
    // Profile post: A = 300 mm², W = 5000 mm³. At the attachment N = 657 N
    // and M = 49.25 N·m: 2.19 + 9.85 = 12.04 N/mm². Lower down a larger
    // compression alone: N = -900 N, M = 0: -3.00 N/mm².
    Lastfall L0{{}, {{0, 1}, {1500, -1}}, {{0, 0}, {1500, 0}}, {{0, 0}, {1500, 0}},
                {{0, 657.0}, {200, -900.0}, {650, 0.0}}, {{0, 49.25}, {200, 0.0}, {650, 0.0}}};
    t_Gesamtbefestigung E;
    R::TakeResults(Rechnung(L0), E, 0);
    const t_Massgebend& M = E.Stiele[0].Ergebnis.Massgebend;
    EXPECT_NEAR(M.KombinierteSpannung, 657.0 / 300.0 + 49250.0 / 5000.0, 1e-9);
    EXPECT_NEAR(M.KombinierteSpannung, 12.04, 0.005);
    EXPECT_NEAR(M.Normalspannung, -3.0, 1e-9);  // compression keeps its sign
    EXPECT_NEAR(M.Biegespannung, 9.85, 1e-9);

    // A post of the catalogue's 41/41 rail (A = 357.5 mm², W = 3608.3 mm³)
    // in compression: N = -5807 N with M = -264 N·m gives
    // -(16.24 + 73.16) = -89.41 N/mm², which the calculation's own maximum
    // (floored at 0) reported as 0.
    Lastfall L1 = L0;
    L1.StielN = {{0, -5807.0}, {650, 0.0}};
    L1.StielM = {{0, -264.0}, {650, 0.0}};
    t_Gesamtbefestigung G1 = Rechnung(L1);
    for (t_Stiel& S : G1.Stiele) {
        S.Querschnitt.Flaeche_A = 357.5;
        S.Querschnitt.Widerstandsmoment_Y = 3608.3;
    }
    R::TakeResults(G1, E, 1);
    EXPECT_NEAR(M.KombinierteSpannung, -(5807.0 / 357.5 + 264000.0 / 3608.3), 1e-9);
    EXPECT_NEAR(M.KombinierteSpannung, -89.41, 0.01);
    EXPECT_EQ(M.LastfallKombinierteSpannung, 1);
}

// A frame beam of 2 x 1 m on the real library: self weight q = 100 N/m and a
// water-filled pipe in the middle of each field, 100 N full and 60 N empty.
// With two equal spans l the support moment is -q l²/8 - 3 (P1 + P2) l / 32
// and the start reaction q l / 2 + P1 / 2 + M_B / l; the start reaction is
// largest when the second field is emptied (load case 2), the end reaction
// when the first is (load case 1), and the shear peak in load case 0.
TEST_F(RechenTest, RealLibraryPatternLoadingGivesEachEndItsGoverningReaction)
{
    auto F = Rahmen({200}, 2000);
    F->SetzePositionen(1000, 0);
    TTraeger* T = F->GetTraeger(0);
    for (TBefestigungAnschluss* A : {T->GetBefestigung1(), T->GetBefestigung2()})
        Supports<IBefWinkel>(A)->GetWinkelDaten().Auflager_Exentritaet = 0;
    SchelleSetzen(T, 500.0, 2, Wasserrohr());
    SchelleSetzen(T, 1500.0, 2, Wasserrohr());
    TTrasseRechner(*F, 0, Trasse.Ergebnis).Berechnen();
    Trasse.Berechnet = true;

    const double q = 100.0, l = 1.0;
    auto Start = [&](double P1, double P2) {
        const double MB = -q * l * l / 8.0 - 3.0 * (P1 + P2) * l / 32.0;
        return q * l / 2.0 + P1 / 2.0 + MB / l;
    };
    EXPECT_DOUBLE_EQ(Start(100, 100), 68.75);  // the hand values
    EXPECT_DOUBLE_EQ(Start(100, 60), 72.5);

    TNachweisWerte W;
    T->GetTraegerNachweis(W);
    EXPECT_NEAR(W.Last1Quer, Start(100.0, 60.0), 0.05);  // before: 68.75 of load case 0
    EXPECT_NEAR(W.Last2Quer, Start(100.0, 60.0), 0.05);  // by symmetry, load case 1
    EXPECT_EQ(Trasse.Ergebnis.Traeger[0].Ergebnis.Massgebend.Ende1.Lastfall, 2);
    EXPECT_EQ(Trasse.Ergebnis.Traeger[0].Ergebnis.Massgebend.Ende2.Lastfall, 1);

    // the posts carry the same governing reactions: beam and post agree
    TNachweisWerte S;
    F->GetStielNachweis(S);
    EXPECT_NEAR(S.Last1Laengs, W.Last1Quer, 0.05);
    EXPECT_NEAR(S.Last2Laengs, W.Last2Quer, 0.05);

    // deflection: both fields of 1000 mm; the largest deflection per span
    // is that of a loaded field next to an emptied one, below the simply
    // supported field's q l^4 * 5/384 + P l^3/48 over E I.
    EXPECT_DOUBLE_EQ(W.Stuetzweite, 1000.0);
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 5.0);
    const double EI = 210000.0 * 1.0e5;
    const double Obergrenze = (5.0 / 384.0 * 0.1 * 1e12 + 100.0 * 1e9 / 48.0) / EI;
    EXPECT_GT(W.Durchbiegung, 0.0);
    EXPECT_LT(W.Durchbiegung, Obergrenze);
}

}  // namespace

namespace {

// A rail post in compression: the largest compression over all load cases
// is kept even when another case pulls harder, and the post is checked for
// flexural buckling. Posts of the 41/41 test rail, 650 mm long, hanging
// with their lower ends free to sway: Lcr = 1300 mm on the weaker axis
// (I = 4.0e4 mm^4): Ncr = pi² * 210 000 * 4.0e4 / 1300² = 49 056 N; with
// f_y = 1.5 * 140 = 210 N/mm², lambda = sqrt(300 * 210 / 49 056) = 1.1332,
// curve b: Phi = 0.5 (1 + 0.34 * 0.9332 + 1.2842) = 1.3008,
// chi = 1 / (1.3008 + sqrt(1.3008² - 1.2842)) = 0.5156.
// -15 000 N with 20 N·m at the top: 15 000 / (0.5156 * 300) + 20 000 / 5000
// = 96.97 + 4.00 = 100.97 N/mm² of 140: passes. -25 000 N: 161.61 + 4.00 =
// 165.61 N/mm²: fails, where the stress check alone (83.33 + 4.00 of 160)
// passed.
TEST_F(RechenTest, ACompressedRailPostIsCheckedForBuckling)
{
    auto F = Rahmen({200}, 1000);
    F->SetStielIndex1(0);
    F->SetStielIndex2(1);
    auto Fall = [](double N) {
        Lastfall L{{}, {{0, 1}, {1000, -1}}, {{0, 0}, {1000, 0}}, {{0, 0}, {1000, 0}},
                   {{0, N}, {650, 0.0}}, {{0, 20.0}, {650, 0.0}}};
        return Rechnung(L);
    };
    R::TakeResults(Fall(30000.0), Trasse.Ergebnis, 0);  // a case that pulls harder
    R::TakeResults(Fall(-15000.0), Trasse.Ergebnis, 1);
    Trasse.Berechnet = true;
    EXPECT_DOUBLE_EQ(Trasse.Ergebnis.Stiele[0].Ergebnis.Massgebend.Druckkraft, -15000.0);
    EXPECT_EQ(Trasse.Ergebnis.Stiele[0].Ergebnis.Massgebend.LastfallDruckkraft, 1);

    TNachweisWerte W;
    F->GetStielNachweis(W);
    EXPECT_DOUBLE_EQ(W.Druckkraft, -15000.0);
    EXPECT_DOUBLE_EQ(W.Knicklaenge, 1300.0);
    EXPECT_NEAR(W.KnickChi, 0.5156, 0.0001);
    EXPECT_NEAR(W.ZulDruckkraft, 0.51564 * 300.0 * 140.0, 2.0);
    EXPECT_NEAR(W.KnickSpannung, 100.97, 0.02);
    EXPECT_DOUBLE_EQ(W.ZulDruckspannung, 140.0);
    NachweisStatusLeeren();
    EXPECT_TRUE(F->NachweisStielKnicken());

    R::TakeResults(Fall(-25000.0), Trasse.Ergebnis, 2);
    F->GetStielNachweis(W);
    EXPECT_NEAR(W.KnickSpannung, 165.61, 0.02);
    EXPECT_TRUE(F->NachweisStielSpannung()) << "the stress check alone passes";
    EXPECT_FALSE(F->NachweisStielKnicken());
    EXPECT_TRUE(NachweisStatusGesetzt(13));
}

}  // namespace
