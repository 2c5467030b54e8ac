// Pipe clamps on a beam: adding through the pipe dialog, the limit of 25
// clamps, copying, sorting and neighbours, and requests that run later.

#include "tests/fixings/StrukturUmgebung.h"

namespace {

// Exercises the clamps of one long beam: how they are added, copied, sorted, deleted, dragged and
// given a new screw or load. SetUp hangs the beam and answers the pipe dialog, so
// AddRohrBefestigung runs to its end without a user. Tests that need exact positions place clamps
// with SchelleSetzen instead. The side is 2 above the beam and 3 below it, and neighbours,
// distances and copies are worked out per side, while the limit of 25 counts both.
class SchellenTest : public StrukturTest {
protected:
    TestBefestigung B{Koord(0.0, 50.0)};
    TTraeger* T = nullptr;

    void SetUp() override
    {
        StrukturTest::SetUp();
        // The fixing lies at Y 50 and the beam 200 below it, so the beam's absolute Y is 250; the
        // mouse positions further down rely on this.
        T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
        // The rail is long enough for 25 clamps 200 mm apart, the last at 100 + 200 * 24 = 4900.
        T->GetSchieneDaten() = Schiene(41, 41, 10000);
        Anfragen.RohrAuswahl = [](TRohrbefestigungDaten& D) {
            const TRohrbefestigungDaten Wahl = Rohrdaten(30.0);
            // The assignment below replaces the whole record, so the side set by the caller has to
            // be saved first and put back afterwards.
            const std::uint8_t Seite = D.Wachstumsrichtung;
            D = Wahl;
            D.Wachstumsrichtung = Seite;
        };
    }
};

}  // namespace

TEST_F(SchellenTest, AddingAPipeRunsThePipeDialog)
{
    T->AddRohrBefestigung(QStringLiteral("Rohr 0"), 100, 3);
    ASSERT_EQ(T->SchellenCount(), 1);
    TRohrBefestigung* S = T->GetSchelle(0);
    EXPECT_EQ(S->GetWachstumsrichtung(), 3);
    EXPECT_EQ(S->GetDaten().Rohr.Aussendurchmesser_mm, 30.0);
    EXPECT_EQ(S->GetTraeger(), T);
    // Adding a pipe asks for exactly one redraw.
    EXPECT_EQ(Host.Redraws, std::vector<int>{6});

    // Cancel creates nothing.
    Anfragen.RohrDialogErgebnis = 0;
    // Position and side are free, so the cancelled dialog is the only reason that no clamp
    // appears.
    T->AddRohrBefestigung(QStringLiteral("Rohr 1"), 200, 2);
    EXPECT_EQ(T->SchellenCount(), 1);
}

TEST_F(SchellenTest, ABeamCarriesAtMost25Clamps)
{
    for (int i = 0; i < MaxSchellen; ++i)
        T->AddRohrBefestigung(QStringLiteral("Rohr %1").arg(i), 100 + 200 * i, 2);
    ASSERT_EQ(T->SchellenCount(), 25);
    EXPECT_TRUE(Anfragen.Meldungen.empty());

    // Place 9000 is free and side 3 is still empty, so the refusal comes from the total of both
    // sides, not from a lack of room.
    T->AddRohrBefestigung(QStringLiteral("Rohr 25"), 9000, 3);
    EXPECT_EQ(T->SchellenCount(), 25);
    EXPECT_EQ(Anfragen.RohrDialogAufrufe, 25);  // the dialog is not asked again
    EXPECT_EQ(Anfragen.Meldungen, std::vector<int>{711});

    // Copying at 25 clamps shows the same text and discards the copy.
    T->GetSchelle(0)->Duplizieren();
    EXPECT_EQ(T->SchellenCount(), 25);
    EXPECT_EQ(Anfragen.Meldungen, (std::vector<int>{711, 711}));
}

TEST_F(SchellenTest, ACopyLandsBehindTheSidesLastClamp)
{
    TRohrBefestigung* Erste = SchelleSetzen(T, 100.0, 2);
    SchelleSetzen(T, 400.0, 2);
    SchelleSetzen(T, 900.0, 3);  // the other side does not count
    // The copy goes 100 mm behind the last clamp of side 2, not behind its original: 400 + 100 =
    // 500.
    Erste->Duplizieren();
    ASSERT_EQ(T->SchellenCount(), 4);
    // A new clamp is appended to the list, so the copy has the last index.
    TRohrBefestigung* Kopie = T->GetSchelle(3);
    EXPECT_EQ(Kopie->GetWachstumsrichtung(), 2);
    EXPECT_DOUBLE_EQ(Kopie->GetRelativ().X, 500.0);
    EXPECT_DOUBLE_EQ(Kopie->GetAbsolut().X, 500.0);
    EXPECT_EQ(Kopie->GetDaten().Rohr.Aussendurchmesser_mm, 60.0);
}

TEST_F(SchellenTest, CopyWithoutAClampRightOfTheOriginUsesTheCopiedClamp)
{
    // The fixing lies left of the origin: no clamp has a positive X.
    TestBefestigung Links(Koord(-2000.0, 50.0));
    TTraeger* L = Links.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
    L->GetSchieneDaten() = Schiene(41, 41, 1000);
    // The absolute X is -2000 + 300 = -1700, which is why the search for the side's last clamp
    // finds none.
    TRohrBefestigung* S = SchelleSetzen(L, 300.0, 2);
    ASSERT_EQ(L->LetzteSchelle(2), nullptr);
    S->Duplizieren();
    ASSERT_EQ(L->SchellenCount(), 2);
    // With no last clamp to go by, the distance counts from the original: 300 + 100 = 400.
    EXPECT_DOUBLE_EQ(L->GetSchelle(1)->GetRelativ().X, 400.0);
}

TEST_F(SchellenTest, DistancesCountFromTheEdgeOrTheLeftNeighbourOnTheSameSide)
{
    B.RandPosition = 60.0;
    TRohrBefestigung* A = SchelleSetzen(T, 200.0, 2);
    TRohrBefestigung* C = SchelleSetzen(T, 500.0, 2);
    TRohrBefestigung* U = SchelleSetzen(T, 300.0, 3);
    T->Neuzeichnen(0);
    EXPECT_EQ(A->GetLinkerNachbar(), nullptr);
    EXPECT_EQ(A->GetRechterNachbar(), C);
    EXPECT_EQ(C->GetLinkerNachbar(), A);
    EXPECT_EQ(U->GetLinkerNachbar(), nullptr);
    EXPECT_FALSE(A->AbstandIncEditierbar());
    EXPECT_TRUE(C->AbstandIncEditierbar());
    // Measured from the edge at 60: 200 - 60 = 140, and for the clamp below 300 - 60 = 240. C is
    // measured from its left neighbour A instead: 500 - 200 = 300.
    EXPECT_DOUBLE_EQ(A->GetAbstandAbs(), 140.0);
    EXPECT_DOUBLE_EQ(C->GetAbstandInc(), 300.0);
    EXPECT_DOUBLE_EQ(U->GetAbstandAbs(), 240.0);
    C->SetAbstandInc(250.0);
    // Setting the distance moves the clamp itself while its neighbour stays: 200 + 250 = 450.
    EXPECT_DOUBLE_EQ(C->GetRelativ().X, 450.0);
    // Each side's largest extent is handed to its clamps.
    EXPECT_DOUBLE_EQ(A->GetMaxAbstand(), A->GetAbstand());
}

TEST_F(SchellenTest, SortingKeepsTheOrderOfEqualPositions)
{
    TRohrBefestigung* a = SchelleSetzen(T, 500.0, 2);
    TRohrBefestigung* b = SchelleSetzen(T, 200.0, 3);
    TRohrBefestigung* c = SchelleSetzen(T, 500.0, 3);
    TRohrBefestigung* d = SchelleSetzen(T, 100.0, 2);
    T->SortSchellen();
    // The sort covers both sides together. At 500, a stays before c because it was added first.
    EXPECT_EQ(T->GetSchellen(), (t_array_Schelle{d, b, a, c}));
}

TEST_F(SchellenTest, RemovingAClampMovesTheLastIntoItsPlace)
{
    TRohrBefestigung* a = SchelleSetzen(T, 100.0, 2);
    TRohrBefestigung* b = SchelleSetzen(T, 300.0, 2);
    TRohrBefestigung* c = SchelleSetzen(T, 500.0, 2);
    // The clamp takes itself off the beam's list when deleted. The last entry fills the gap, so
    // the list is no longer in order of position, and an index kept from before may mean another
    // clamp.
    delete a;
    EXPECT_EQ(T->GetSchellen(), (t_array_Schelle{c, b}));
}

TEST_F(SchellenTest, LaterRequestsAreDroppedWhenTheObjectIsGone)
{
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 3);
    t_MausEreignis E{false, ME_DOPPELKLICK, 300.0, 320.0};  // the clamp ring below the beam
    T->MouseEvent(E);
    EXPECT_TRUE(E.Handled);
    // A double-click only queues the request. The queue does not keep the clamp alive; its entry
    // turns null once the clamp is deleted.
    ASSERT_EQ(Anfragen.SchellenPosten.size(), 1u);
    EXPECT_EQ(Anfragen.SchellenPosten[0].get(), S);
    // The clamp's record was prepared for the dialog.
    EXPECT_EQ(S->GetDaten().Wachstumsrichtung, 3);
    // The first profile entry has received the width of the beam's rail, 41, before the dialog is
    // due to open.
    EXPECT_EQ(int(S->GetDaten().Schraube.Profile[0].Breite), 41);

    T->Bearbeiten();
    ASSERT_EQ(Anfragen.SchienenPosten.size(), 1u);
    EXPECT_EQ(Anfragen.SchienenPosten[0].get(), T);

    delete S;
    EXPECT_EQ(Anfragen.SchellenPosten[0].get(), nullptr);
    // A copy of a clamp lives on its own.
    TRohrBefestigung* Original = SchelleSetzen(T, 300.0, 2);
    Original->Bearbeiten();
    // The copy is made while a request for the original is pending; it must neither take over that
    // request nor vanish with the original.
    Original->Duplizieren();
    delete Original;
    EXPECT_EQ(Anfragen.SchellenPosten.back().get(), nullptr);
    EXPECT_EQ(T->SchellenCount(), 1);
}

TEST_F(SchellenTest, DraggingAClampMovesItAlongTheBeamOnly)
{
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2);
    t_MausEreignis E{false, ME_LINKS_AB, 300.0, 180.0};
    T->MouseEvent(E);
    ASSERT_TRUE(S->GetMausGedrueckt());
    // A move of 1.5 along the beam is too small to count as dragging, and the 60 upwards do not
    // count at all, so the clamp stays at 300.
    E = t_MausEreignis{false, ME_MAUSBEWEGUNG, 301.5, 120.0};
    T->MouseEvent(E);
    EXPECT_DOUBLE_EQ(S->GetRelativ().X, 300.0);
    E = t_MausEreignis{false, ME_MAUSBEWEGUNG, 340.0, 120.0};
    T->MouseEvent(E);
    // The clamp follows the pointer along the beam: 300 + 40 = 340. Its relative Y stays 0 and its
    // absolute Y stays at the beam's 250.
    EXPECT_DOUBLE_EQ(S->GetRelativ().X, 340.0);
    EXPECT_DOUBLE_EQ(S->GetRelativ().Y, 0.0);
    EXPECT_DOUBLE_EQ(S->GetAbsolut().Y, 250.0);
    EXPECT_TRUE(S->GetObjektAktion(TObjektAktion::oaLoeschen));
    EXPECT_FALSE(T->GetObjektAktion(TObjektAktion::oaLoeschen));
    EXPECT_FALSE(B.GetObjektAktion(TObjektAktion::oaLoeschen));
}

namespace {

// Records the side passed with each call, so a test can tell which clamps were refitted and how
// often.
class RohrDialogZaehler : public IRohrDialogOhneAnzeige {
public:
    std::vector<std::uint8_t> Seiten;
    TRohrbefestigungDaten RohrDatenNeu(const TRohrbefestigungDaten& D, TTraeger*, std::uint8_t Seite) override
    {
        Seiten.push_back(Seite);
        TRohrbefestigungDaten Neu = D;
        Neu.Schraube.Profile[1] = Neu.Schraube.Profile[0];  // a screw for the new rail
        return Neu;
    }
};

}  // namespace

TEST_F(SchellenTest, ScrewsAreRefittedAfterARailChange)
{
    RohrDialogZaehler Dialog;
    IRohrDialogOhneAnzeige::SetInstance(&Dialog);
    SchelleSetzen(T, 100.0, 2);
    TRohrbefestigungDaten Passend = Rohrdaten();
    // One matching entry in the profile list is enough for a screw to fit. This one already lists
    // 27 x 18, the size the rail gets below, and so needs no new screw.
    Passend.Schraube.Profile[2].Breite = 27;
    Passend.Schraube.Profile[2].Hoehe = 18;
    SchelleSetzen(T, 400.0, 3, Passend);
    // The rail changes after the clamps are in place, which leaves the first clamp with a screw
    // for the old 41 x 41 rail.
    T->GetSchieneDaten().Breite = 27;
    T->GetSchieneDaten().Hoehe = 18;
    ASSERT_EQ(T->CountUnpassendeSchrauben(), 1);
    T->SchraubenAnpassen();
    EXPECT_EQ(Dialog.Seiten, std::vector<std::uint8_t>{2});  // only the screw that no longer fits
    EXPECT_EQ(T->CountUnpassendeSchrauben(), 0);
    IRohrDialogOhneAnzeige::SetInstance(nullptr);
}

// The clamp load of a pipe: pipe 3.5 kg/m and insulation 0.8 kg/m over a
// span of 2.5 m, plus 4 kg, at 10 N/kg:
// ((3.5 + 0.8) * 2.5 + 4) * 10 = (10.75 + 4) * 10 = 147.5 N. The clamp's own
// span change and the shared function give the same figure.
TEST_F(SchellenTest, TheClampLoadIsThePipesWeightOverItsSpanAtTenNewtonsPerKilogram)
{
    EXPECT_EQ(Erdbeschleunigung, 10.0);
    TRohrbefestigungDaten D = Rohrdaten(30.0);
    D.Daemmung.Gewicht = 0.8;
    D.Zusatzgewicht = 4.0;
    D.Stuetzweite = 2.5;
    EXPECT_DOUBLE_EQ(Schellenlast(D), 147.5);

    TRohrBefestigung* S = SchelleSetzen(T, 300, 3, D);
    // The span is the one already stored, and the load must still read 147.5 afterwards, the same
    // as from Schellenlast.
    S->SetStuetzweite(2.5);
    EXPECT_DOUBLE_EQ(double(S->GetDaten().Last), 147.5);
    // a shorter span: ((3.5 + 0.8) * 1.5 + 4) * 10 = 104.5 N
    S->SetStuetzweite(1.5);
    EXPECT_DOUBLE_EQ(double(S->GetDaten().Stuetzweite), 1.5);
    EXPECT_DOUBLE_EQ(double(S->GetDaten().Last), 104.5);
}
