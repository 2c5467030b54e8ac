// A frame of threaded rods: beams joined by claws, the rod posts' section and
// the claws' permitted loads from the claw-package pool.

#include "tests/calculation/RechenUmgebung.h"

#include <cmath>

namespace {

class StabRahmen : public TBasicDoppelSymBefestigung, public IBefGewindestab, public EditLaenge {
public:
    TGewindestabDaten Stab{};
    explicit StabRahmen(ITrasseKontext* Trasse)
        : TBasicDoppelSymBefestigung(QStringLiteral("Stab"), nullptr, Koord(0.0, 0.0), 1000.0, 3, Trasse)
    {
        Stab.Gewinde_M = 10;
        Stab.Laenge = 800;
    }
    ~StabRahmen() override { FreeTraeger(); }
    TGewindestabDaten& GetGewindestabDaten() override { return Stab; }
    int GetLaenge() override { return Stab.Laenge; }
    void SetLaenge(int Value) override { Stab.Laenge = Value; }
    void LaengeBearbeiten() override {}
    TBefestigungAnschluss* GetBefestigung1() override { return nullptr; }
    double GetAuflagerAbstand() override { return 0.0; }
    int GetStielHalbeHoehe() override { return 0; }
    void Absolute_Masse_Berechnen() override {}
};

class FesteKlauenlast : public IKlauePackageLast {
public:
    std::vector<std::pair<QString, int>> Anfragen;
    double ZulLastKN(const QString& ArtNr, int GewindeM) override
    {
        Anfragen.emplace_back(ArtNr, GewindeM);
        return 1.5;
    }
};

TEST_F(RechenTest, ClawBeamOnThreadedRods)
{
    FesteKlauenlast Quelle;
    IKlauePackageLast::SetInstance(&Quelle);
    StabRahmen R(&Trasse);
    TTraeger* T = R.AddTraeger(QStringLiteral("T"), 300, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Profilschiene(1000);
    for (TBefestigungAnschluss* A : {T->GetBefestigung1(), T->GetBefestigung2()}) {
        ASSERT_NE(Supports<IBefKlaue>(A), nullptr);
        Supports<IBefKlaue>(A)->GetSchraubeDaten().ArtNr.SetText(QStringLiteral("K10"));
        Supports<IBefKlaue>(A)->GetSchraubeDaten().Gewinde_M = 10;
    }

    // the calculation record: rod posts, claws without eccentricity
    t_Gesamtbefestigung G, E;
    Rechner(R, E, 3).FillCalcInput(G, 0, {}, 0);
    ASSERT_EQ(G.Stiele.size(), 2u);
    // the rods carry their force on the tensile stress area of M10 (ISO
    // 898-1), not on the gross pi/4 * 10² = 78.54 mm²
    EXPECT_DOUBLE_EQ(G.Stiele[0].Querschnitt.Flaeche_A, 58.0);
    EXPECT_EQ(G.Stiele[0].Querschnitt.Traegheitsmoment_Y, 0.0);
    EXPECT_DOUBLE_EQ(G.Stiele[0].Laenge, 800.0);
    EXPECT_EQ(G.Traeger[0].Exzentrizitaet1, 0);

    // permitted loads: none along the beam, the package's across it
    TNachweisWerte W;
    T->GetTraegerNachweis(W);
    EXPECT_EQ(W.ZulLast1Laengs, 0.0);
    EXPECT_DOUBLE_EQ(W.ZulLast1Quer, 1500.0);
    ASSERT_FALSE(Quelle.Anfragen.empty());
    EXPECT_EQ(Quelle.Anfragen[0], (std::pair<QString, int>(QStringLiteral("K10"), 10)));

    // a positive longitudinal load fails the connection
    Trasse.Berechnet = true;
    Trasse.Ergebnis.Traeger.resize(1);
    Trasse.Ergebnis.Traeger[0].Ergebnis.Normalkraft = {{0.0, 5.0}, {1000.0, 0.0}};
    Trasse.Ergebnis.Traeger[0].Ergebnis.Querkraft = {{0.0, 100.0}, {1000.0, -100.0}};
    NachweisStatusLeeren();
    EXPECT_FALSE(T->Befestigung1LastOK());
    EXPECT_TRUE(T->Befestigung2LastOK());
    EXPECT_TRUE(NachweisStatusGesetzt(9));

    // claws fit rods of their thread
    EXPECT_TRUE(T->BefestigungenPassen());
    R.Stab.Gewinde_M = 12;
    EXPECT_FALSE(T->Befestigung1Passt());
    EXPECT_TRUE(NachweisStatusGesetzt(8));
    IKlauePackageLast::SetInstance(nullptr);
}

}  // namespace
