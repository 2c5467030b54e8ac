// The route's calculation driver: load cases, the records it fills, the
// support iteration, and a route calculated by the real library against the
// closed form of a continuous beam.

#include "tests/calculation/RechenUmgebung.h"

#include "platform/KvError.h"

#include <cmath>

namespace {

TEST_F(RechenTest, LoadCasesDoubleWithEveryIntermediateSupport)
{
    struct Fall {
        int P0, P1;
        std::size_t Lastfaelle;
        std::vector<double> Lager;
    };
    for (const Fall& F : {Fall{0, 0, 2, {}}, Fall{1000, 0, 4, {1000.0}}, Fall{1400, 600, 8, {600.0, 1400.0}},
                          Fall{700, 700, 4, {700.0}}}) {
        SCOPED_TRACE(F.P0);
        Bibliothek.Eingaben.clear();
        auto R = Rahmen({200});
        R->SetzePositionen(F.P0, F.P1);
        t_Gesamtbefestigung Ergebnis;
        Rechner(*R, Ergebnis).Berechnen();
        ASSERT_EQ(Bibliothek.Eingaben.size(), F.Lastfaelle);
        for (const t_Gesamtbefestigung& G : Bibliothek.Eingaben) {
            ASSERT_EQ(G.Traeger.size(), 1u);
            std::vector<double> Lager;
            for (const t_Lager& L : G.Traeger[0].Lager)
                Lager.push_back(L.Position);
            EXPECT_EQ(Lager, F.Lager);
        }
        // the governing result holds the load case of each maximum
        EXPECT_EQ(Ergebnis.Traeger[0].Ergebnis.LastfallMaxDurchbiegung, int(F.Lastfaelle) - 1);
    }
}

TEST_F(RechenTest, ClampsOfTheEmptiedFieldsLoseTheWaterOfTheirSpan)
{
    auto R = Rahmen({200});
    R->SetzePositionen(700, 300);
    TTraeger* T = R->GetTraeger(0);
    // fields: [0, 300], (300, 700], (700, 2000]; the clamp at 300 lies on the
    // support and belongs to the field before it
    SchelleSetzen(T, 900.0, 2, Wasserrohr());
    SchelleSetzen(T, 100.0, 2, Wasserrohr());
    SchelleSetzen(T, 300.0, 2, Wasserrohr());
    SchelleSetzen(T, 500.0, 2, Wasserrohr());
    SchelleSetzen(T, 1500.0, 2, Wasserrohr(false));
    t_Gesamtbefestigung Ergebnis;
    Rechner(*R, Ergebnis).Berechnen();
    ASSERT_EQ(Bibliothek.Eingaben.size(), 8u);

    const std::vector<double> Positionen{100.0, 300.0, 500.0, 900.0, 1500.0};
    const std::vector<std::vector<double>> Kraefte{
        {100, 100, 100, 100, 100},  // 0: all full
        {60, 60, 100, 100, 100},    // 1: field 0 empty
        {100, 100, 60, 100, 100},   // 2: field 1
        {60, 60, 60, 100, 100},     // 3
        {100, 100, 100, 60, 100},   // 4: field 2
        {60, 60, 100, 60, 100},     // 5: fields 0 and 2, middle stays full
        {100, 100, 60, 60, 100},    // 6
        {60, 60, 60, 60, 100},      // 7: all emptied; the dry pipe keeps its load
    };
    for (std::size_t Lf = 0; Lf < 8; ++Lf) {
        SCOPED_TRACE(Lf);
        const t_array_Punktlast& P = Bibliothek.Eingaben[Lf].Traeger[0].Punktlasten;
        ASSERT_EQ(P.size(), 5u);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(P[i].Position, Positionen[i]);  // sorted along the beam
            EXPECT_NEAR(P[i].Kraft, Kraefte[Lf][i], 1e-9);
            EXPECT_EQ(P[i].Richtung, 2);
            EXPECT_EQ(P[i].Moment, 0.0);
        }
    }
}

TEST_F(RechenTest, BeamRecordWithLineLoadPiecesAroundTheSupports)
{
    auto R = Rahmen({200, 450}, 2000);
    R->ImmerZwischenauflager = true;
    R->SetzePositionen(1000, 0);
    t_Gesamtbefestigung G;
    t_Gesamtbefestigung Ergebnis;
    TTrasseRechner Rech = Rechner(*R, Ergebnis, 1);
    Rech.FillCalcInput(G, 0, {1000}, 0);

    EXPECT_EQ(G.StatischesSystem, 1);
    ASSERT_EQ(G.Traeger.size(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
        const t_Traeger& T = G.Traeger[j];
        EXPECT_EQ(R->GetTraeger(int(j))->GetBerechnungsIndex(), int(j));
        EXPECT_DOUBLE_EQ(T.Laenge, 2000.0);  // the frame's support distance is negative: nothing taken off
        EXPECT_EQ(T.Typ, 3);
        EXPECT_DOUBLE_EQ(T.Position, j == 0 ? 200.0 : 450.0);
        ASSERT_EQ(T.Lager.size(), 1u);
        EXPECT_DOUBLE_EQ(T.Lager[0].Position, 1000.0);
        ASSERT_EQ(T.Streckenlasten.size(), 2u);
        EXPECT_DOUBLE_EQ(T.Streckenlasten[0].Von, 0.0);
        EXPECT_DOUBLE_EQ(T.Streckenlasten[0].Bis, 999.9995);
        EXPECT_DOUBLE_EQ(T.Streckenlasten[1].Von, 1000.0005);
        EXPECT_DOUBLE_EQ(T.Streckenlasten[1].Bis, 2000.0);
        EXPECT_DOUBLE_EQ(T.Streckenlasten[0].Last, 100.0);
        EXPECT_DOUBLE_EQ(T.Querschnitt.Traegheitsmoment_Y, 1.0e5);
        EXPECT_DOUBLE_EQ(T.Querschnitt.Traegheitsradius_Y, std::sqrt(1.0e5 / 300.0));
        EXPECT_DOUBLE_EQ(T.Querschnitt.Hoehe, 41.0);
        EXPECT_DOUBLE_EQ(T.Querschnitt.Zulaessige_Spannung_Zug, 160.0);
        EXPECT_EQ(T.Auflager1, 0);
        EXPECT_EQ(T.Auflager2, 0);
    }
    // the support left out: one piece over the whole beam
    Rech.FillCalcInput(G, 0, {1000}, 1);
    ASSERT_EQ(G.Traeger[0].Streckenlasten.size(), 1u);
    EXPECT_DOUBLE_EQ(G.Traeger[0].Streckenlasten[0].Bis, 2000.0);
    EXPECT_TRUE(G.Traeger[0].Lager.empty());

    // posts of the frame: two, first one "left", hinged at their top
    ASSERT_EQ(G.Stiele.size(), 2u);
    EXPECT_EQ(R->GetStielIndex1(), 0);
    EXPECT_EQ(R->GetStielIndex2(), 1);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(G.Stiele[i].Links, i == 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(G.Stiele[i].Laenge, 650.0);
        ASSERT_EQ(G.Stiele[i].Lager.size(), 1u);
        EXPECT_DOUBLE_EQ(G.Stiele[i].Lager[0].Position, 0.0);
        EXPECT_DOUBLE_EQ(G.Stiele[i].Querschnitt.Flaeche_A, 300.0);
        EXPECT_TRUE(G.Stiele[i].Punktlasten.empty());
    }
}

TEST_F(RechenTest, AnglesGiveTheirEccentricities)
{
    auto R = Rahmen({200});
    TTraeger* T = R->GetTraeger(0);
    Supports<IBefWinkel>(T->GetBefestigung1())->GetWinkelDaten().Auflager_Exentritaet = 12;
    Supports<IBefWinkel>(T->GetBefestigung2())->GetWinkelDaten().Auflager_Exentritaet = -15;
    t_Gesamtbefestigung G, Ergebnis;
    Rechner(*R, Ergebnis).FillCalcInput(G, 0, {}, 0);
    EXPECT_EQ(G.Traeger[0].Exzentrizitaet1, 12);
    EXPECT_EQ(G.Traeger[0].Exzentrizitaet2, -15);
    EXPECT_EQ(G.Traeger[0].Auflager1, 0);
}

// A single fixing: one end connection, no posts, a positive support distance.
class Konsole : public TestBefestigung, public IBefestigungselement {
public:
    void SetBefestigungsPosition(double) override {}
    double GetBefestigungsPosition() override { return 0.0; }
};

TEST_F(RechenTest, CantileverIsFixedAndFreeWithoutEccentricity)
{
    Konsole K;
    K.Auflagerabstand = 20.0;
    TTraeger* T = K.AddTraeger(QStringLiteral("T"), 100, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Profilschiene(500);
    Supports<IBefWinkel>(T->GetBefestigung1())->GetWinkelDaten().Auflager_Exentritaet = 30;
    SchelleSetzen(T, 220.0, 3, Wasserrohr());
    t_Gesamtbefestigung Ergebnis;
    Rechner(K, Ergebnis, 8).Berechnen();
    ASSERT_EQ(Bibliothek.Eingaben.size(), 2u);
    const t_Gesamtbefestigung& G = Bibliothek.Eingaben[1];
    EXPECT_TRUE(G.Stiele.empty());
    const t_Traeger& B = G.Traeger[0];
    EXPECT_EQ(B.Auflager1, 1);
    EXPECT_EQ(B.Auflager2, 2);
    EXPECT_EQ(B.Exzentrizitaet1, 0);
    EXPECT_EQ(B.Exzentrizitaet2, 0);
    EXPECT_DOUBLE_EQ(B.Laenge, 460.0);
    EXPECT_DOUBLE_EQ(B.Punktlasten[0].Position, 200.0);
    EXPECT_DOUBLE_EQ(B.Punktlasten[0].Kraft, 60.0);  // load case 1: all empty
    EXPECT_EQ(B.Punktlasten[0].Richtung, 3);
}

TEST_F(RechenTest, FaultsOfTheStructureRaiseTheirTexts)
{
    {
        TestBefestigung B;  // no fixing element
        t_Gesamtbefestigung G, E;
        try {
            Rechner(B, E).FillCalcInput(G, 0, {}, 0);
            FAIL();
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), "Stiel ist kein Befestigungselement");
        }
    }
    {
        auto R = Rahmen({200});
        R->GetTraeger(0)->GetSchieneDaten().Laenge_mm = 0;  // no catalogue length: no weight per metre
        t_Gesamtbefestigung E;
        EXPECT_THROW(Rechner(*R, E).Berechnen(), EKolvanti);
        EXPECT_TRUE(Bibliothek.Eingaben.empty());
    }
    {
        // a support beyond the shear line
        t_Gesamtbefestigung G;
        G.Traeger.resize(1);
        G.Traeger[0].Ergebnis.Querkraft = {{0.0, 1.0}, {500.0, 1.0}};
        unsigned Maske = 0;
        try {
            TTrasseRechner::CheckQuerkraftlinie(G, {600}, Maske);
            FAIL();
        } catch (const EKolvanti& e) {
            EXPECT_STREQ(e.what(), "Auflager in Querkraftlinie nicht gefunden");
        }
    }
}

TEST_F(RechenTest, DownwardSupportIsDroppedAndTheCaseCalculatedAgain)
{
    auto R = Rahmen({200});
    R->SetzePositionen(1000, 0);
    // the support pulls the beam down whenever it takes part
    Bibliothek.Reaktion = [](const t_Traeger&, std::size_t, std::size_t) { return -80.0; };
    t_Gesamtbefestigung Ergebnis;
    Rechner(*R, Ergebnis).Berechnen();
    // per load case: with the support, then without it (the line of the
    // second call does not step at 1000, so the mask stays)
    ASSERT_EQ(Bibliothek.Eingaben.size(), 8u);
    for (std::size_t i = 0; i < 8; i += 2) {
        EXPECT_EQ(Bibliothek.Eingaben[i].Traeger[0].Lager.size(), 1u);
        EXPECT_TRUE(Bibliothek.Eingaben[i + 1].Traeger[0].Lager.empty());
    }
    // the second calculation is merged: no support row was ever taken
    EXPECT_TRUE(Ergebnis.Traeger[0].Lager.empty());
    EXPECT_DOUBLE_EQ(Ergebnis.Traeger[0].Ergebnis.MaxDurchbiegung, 7.0);
}

TEST_F(RechenTest, AlternatingSupportSetsEndWhenASetRepeats)
{
    auto R = Rahmen({200});
    R->SetzePositionen(1000, 0);
    // with the support it pulls down; without it the line rises across its
    // position, which would bring it back for ever
    Bibliothek.Reaktion = [](const t_Traeger&, std::size_t, std::size_t) { return -80.0; };
    TBemessungsFunktion Basis = Bibliothek.Funktion();
    t_Gesamtbefestigung Ergebnis;
    TTrasseRechner Rech(*R, 0, Ergebnis, [&](t_Gesamtbefestigung& G) {
        Basis(G);
        if (G.Traeger[0].Lager.empty())
            G.Traeger[0].Ergebnis.Querkraft = {{0.0, -10.0}, {2000.0, 10.0}};
    });
    Rech.Berechnen();
    EXPECT_EQ(Bibliothek.Eingaben.size(), 8u);
}

TEST_F(RechenTest, AnchoredSupportsAreCalculatedOncePerCase)
{
    auto R = Rahmen({200});
    R->Verankert = true;
    R->SetzePositionen(1000, 500);
    Bibliothek.Reaktion = [](const t_Traeger&, std::size_t, std::size_t) { return -80.0; };
    t_Gesamtbefestigung Ergebnis;
    TTrasseRechner Rech = Rechner(*R, Ergebnis);
    bool Verankert = false;
    EXPECT_EQ(Rech.GetZwischenauflager(Verankert), (TZwischenauflagerListe{500, 1000}));
    EXPECT_TRUE(Verankert);
    Rech.Berechnen();
    EXPECT_EQ(Bibliothek.Eingaben.size(), 8u);
    ASSERT_EQ(Ergebnis.Traeger[0].Ergebnis.Lager.size(), 2u);
    EXPECT_DOUBLE_EQ(Ergebnis.Traeger[0].Ergebnis.Lager[0].Querkraft, -80.0);
}

TEST_F(RechenTest, ShearLineDecidesTheSupportMask)
{
    t_Gesamtbefestigung G;
    G.Traeger.resize(1);
    // up at 300, down at 700
    G.Traeger[0].Ergebnis.Querkraft
        = {{0.0, 10.0}, {299.999, 10.0}, {300.001, 30.0}, {699.999, 30.0}, {700.001, 5.0}, {1000.0, 5.0}};
    unsigned Maske = 0;
    EXPECT_TRUE(TTrasseRechner::CheckQuerkraftlinie(G, {300, 700}, Maske));
    EXPECT_EQ(Maske, 2u);
    EXPECT_FALSE(TTrasseRechner::CheckQuerkraftlinie(G, {300, 700}, Maske));
    // more than one beam: no iteration, mask kept
    G.Traeger.resize(2);
    Maske = 3;
    EXPECT_FALSE(TTrasseRechner::CheckQuerkraftlinie(G, {300, 700}, Maske));
    EXPECT_EQ(Maske, 3u);
}

TEST_F(RechenTest, RealLibraryMatchesTheTwoSpanContinuousBeam)
{
    // 2 x 1 m under its own weight q = 100 N/m: end reactions 3/8 q l, the
    // middle 5/4 q l, support moment -q l^2/8, largest deflection
    // q l^4 / (185 E I).
    auto R = Rahmen({200}, 2000);
    R->SetzePositionen(1000, 0);
    t_Gesamtbefestigung Ergebnis;
    TTrasseRechner(*R, 0, Ergebnis).Berechnen();
    ASSERT_EQ(Ergebnis.Traeger.size(), 1u);
    const t_Traeger& T = Ergebnis.Traeger[0];
    ASSERT_EQ(T.Lager.size(), 1u);
    ASSERT_EQ(T.Ergebnis.Lager.size(), 1u);
    EXPECT_NEAR(T.Ergebnis.Lager[0].Querkraft, 125.0, 0.5);
    ASSERT_FALSE(T.Ergebnis.Querkraft.empty());
    EXPECT_NEAR(T.Ergebnis.Querkraft.front().Y, 37.5, 0.5);
    double MinMoment = 0.0;
    for (const t_Double_Point& P : T.Ergebnis.Moment)
        MinMoment = std::min(MinMoment, P.Y);
    EXPECT_NEAR(MinMoment, -12.5, 0.1);
    const double w = 0.1 * std::pow(1000.0, 4) / (185.0 * 210000.0 * 1.0e5);
    EXPECT_NEAR(std::fabs(T.Ergebnis.MaxDurchbiegung), w, 0.02 * w);
    ASSERT_EQ(Ergebnis.Stiele.size(), 2u);
}

}  // namespace
