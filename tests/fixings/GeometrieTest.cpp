// Geometry of the structure: the clamp outlines on both sides of a beam, the
// edge margins along the beam, the frame distance of a rail frame, dragging
// the right post, the vertical room of a beam and painting without beams.

#include "tests/fixings/StrukturUmgebung.h"

#include "platform/KvCanvas.h"

namespace {

void ExpectRect(const t_Double_Rect& R, double L, double T, double Ri, double B, const char* Name)
{
    SCOPED_TRACE(Name);
    EXPECT_DOUBLE_EQ(R.Left, L);
    EXPECT_DOUBLE_EQ(R.Top, T);
    EXPECT_DOUBLE_EQ(R.Right, Ri);
    EXPECT_DOUBLE_EQ(R.Bottom, B);
}

}  // namespace

TEST_F(StrukturTest, ClampOutlinesOnBothSidesOfABeam)
{
    // Beam axis at Y 250 (fixing at Y 50, level 200), rail 41 mm high; the
    // clamp at X 100: D 60, t 2, M 8, L 20, screw thickness 5.
    TestBefestigung B(Koord(0.0, 50.0));
    TTraeger* T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Schiene(41, 41, 1000);

    TRohrBefestigung* Oben = SchelleSetzen(T, 100.0, 2);
    ASSERT_DOUBLE_EQ(Oben->GetAbsolut().X, 100.0);
    ASSERT_DOUBLE_EQ(Oben->GetAbsolut().Y, 250.0);
    ExpectRect(Oben->GetRectKopf(), 90, 229.5, 110, 234.5, "head above");
    ExpectRect(Oben->GetRectSchraube(), 96, 209.5, 104, 229.5, "screw above");
    ExpectRect(Oben->GetRectSchelle(), 68, 145.5, 132, 209.5, "clamp above");
    ExpectRect(Oben->GetRectRohr(), 70, 147.5, 130, 207.5, "pipe above");
    ExpectRect(Oben->GetRectDaemmung(), 68, 145.5, 132, 209.5, "insulation above");

    TRohrBefestigung* Unten = SchelleSetzen(T, 100.0, 3);
    // Below the beam the rectangles stay as computed, some upside down.
    ExpectRect(Unten->GetRectKopf(), 90, 270.5, 110, 265.5, "head below");
    ExpectRect(Unten->GetRectSchraube(), 96, 290.5, 104, 270.5, "screw below");
    ExpectRect(Unten->GetRectSchelle(), 68, 290.5, 132, 354.5, "clamp below");
    ExpectRect(Unten->GetRectRohr(), 70, 352.5, 130, 292.5, "pipe below");
    // So the upside-down screw is never hit; the clamp ring is.
    EXPECT_FALSE(PunktInRect(Unten->GetHitRect1(), Koord(100.0, 280.0)));
    EXPECT_TRUE(Unten->HitTest(100.0, 300.0));
}

TEST_F(StrukturTest, InsulationWidensTheOutlineAndTheExtent)
{
    TestBefestigung B(Koord(0.0, 50.0));
    TTraeger* T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Schiene(41, 41, 1000);
    TRohrbefestigungDaten D = Rohrdaten();
    D.Daemmung.Vorhanden = true;
    D.Daemmung.Daemmdicke = 13;
    TRohrBefestigung* S = SchelleSetzen(T, 100.0, 2, D);
    ExpectRect(S->GetRectDaemmung(), 55, 132.5, 145, 222.5, "insulation");
    // L + D + 2t - v + H/2 + d
    EXPECT_DOUBLE_EQ(S->GetAbstand(), 20 + 60 + 4 + 20.5 + 13);
}

TEST_F(StrukturTest, ClampsKeepTheirEdgeMarginAlongTheBeam)
{
    // m = t + D/2 + the fixing's least margin: 32 on a rail frame, 97 on a
    // threaded-rod frame with M10 rods, 102 on a direct fixing.
    struct Fall {
        double MinRand;
        double m;
    };
    for (const Fall& f : {Fall{0.0, 32.0}, Fall{65.0, 97.0}, Fall{70.0, 102.0}}) {
        SCOPED_TRACE(f.m);
        TestBefestigung B;
        B.MinRandabstand = f.MinRand;
        TTraeger* T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
        T->GetSchieneDaten() = Schiene(41, 41, 1000);

        TRohrBefestigung* Links = SchelleSetzen(T, 5.0, 2);
        Links->PositionKorrigieren();
        EXPECT_DOUBLE_EQ(Links->GetRelativ().X, f.m);
        EXPECT_DOUBLE_EQ(Links->GetAbsolut().X, f.m);

        TRohrBefestigung* Rechts = SchelleSetzen(T, 995.0, 3);
        Rechts->PositionKorrigieren();
        EXPECT_DOUBLE_EQ(Rechts->GetRelativ().X, 1000.0 - f.m);

        // Dragging towards the start stops at the margin too.
        Rechts->SetAbstandAbs(-50.0);
        EXPECT_DOUBLE_EQ(Rechts->GetRelativ().X, f.m);
    }
    // A beam shorter than twice the margin leaves the clamp where it is.
    TestBefestigung B;
    TTraeger* T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Schiene(41, 41, 63);
    TRohrBefestigung* S = SchelleSetzen(T, 5.0, 2);
    S->PositionKorrigieren();
    EXPECT_DOUBLE_EQ(S->GetRelativ().X, 5.0);
}

TEST_F(StrukturTest, FrameDistanceIsBeamLengthPlusPostRailHeight)
{
    auto R = Rahmen({200});
    EXPECT_DOUBLE_EQ(R->GetAuflagerAbstand(), -20.5);
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 750.0 + 41.0);
    EXPECT_EQ(R->GetTraegerLaenge(), 750);
    EXPECT_EQ(R->GetStielHalbeHoehe(), 20);
    ExpectRect(R->GetStielRechtecke()[0], 129.5, 50, 170.5, 700, "left post");
    ExpectRect(R->GetStielRechtecke()[1], 129.5 + 791, 50, 170.5 + 791, 700, "right post");
    // The beam starts at the left post's axis minus A and shows the clear
    // distance as its length.
    TTraeger* T = R->GetTraeger(0);
    EXPECT_DOUBLE_EQ(T->GetRelativ().X, 20.5);
    EXPECT_DOUBLE_EQ(T->GetAbsolut().X, 170.5);
    EXPECT_EQ(T->GetLaenge(), 750);
    // Setting the beam's length moves the right post.
    T->SetLaenge(900);
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 941.0);
    EXPECT_EQ(T->GetSchienenLaenge(), 900);
}

TEST_F(StrukturTest, FrameDistanceIsLimitedByCatalogueLengthAndClampRoom)
{
    auto R = Rahmen({200});
    TTraeger* T = R->GetTraeger(0);
    T->GetSchieneDaten().Laenge_mm = 1000;
    R->SetAbstandRahmen(5000.0);
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 1041.0);  // the shortest catalogue length

    SchelleSetzen(T, 700.0, 2);  // needs 700 + 30 + 2 = 732 mm of beam
    R->SetAbstandRahmen(500.0);
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 773.0);
    EXPECT_EQ(T->GetSchienenLaenge(), 732);

    // Without beams the catalogue allows nothing: R = -2A.
    auto Leer = Rahmen({});
    Leer->SetAbstandRahmen(600.0);
    EXPECT_DOUBLE_EQ(Leer->GetAbstandRahmen(), 41.0);
}

TEST_F(StrukturTest, DraggingTheRightPostNeedsMoreThanTwoMillimetres)
{
    auto R = Rahmen({200});
    const double R0 = R->GetAbstandRahmen();
    const double x = 150.0 + R0;  // axis of the right post
    t_MausEreignis E{false, ME_LINKS_AB, x, 300.0};
    R->MouseEvent(E);
    ASSERT_TRUE(E.Handled);
    EXPECT_TRUE(R->GetAktiv());
    EXPECT_TRUE(R->GetMausGedrueckt());

    E = t_MausEreignis{false, ME_MAUSBEWEGUNG, x + 1.5, 300.0};
    R->MouseEvent(E);
    EXPECT_TRUE(E.Handled);
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), R0);

    Host.Redraws.clear();
    E = t_MausEreignis{false, ME_MAUSBEWEGUNG, x + 2.5, 300.0};
    R->MouseEvent(E);
    EXPECT_GT(R->GetAbstandRahmen(), R0);
    EXPECT_LE(R->GetAbstandRahmen(), R0 + 2.5);
    EXPECT_EQ(Host.Redraws, std::vector<int>{0});

    // A press on the left post marks the frame but starts no drag.
    auto Zweiter = Rahmen({200});
    E = t_MausEreignis{false, ME_LINKS_AB, 150.0, 300.0};
    Zweiter->MouseEvent(E);
    EXPECT_TRUE(E.Handled);
    EXPECT_FALSE(Zweiter->GetMausGedrueckt());
}

TEST_F(StrukturTest, BeamsKeepTheirRoomOnThePosts)
{
    auto R = Rahmen({200, 400, 600});
    R->VerketteTraeger();
    TTraeger* Oben = R->GetTraeger(0);
    // The topmost beam of a rail frame cannot rise above 0 + r2 = 20.5 + 5.
    Oben->SetAbstandAbs(10.0);
    EXPECT_DOUBLE_EQ(Oben->GetRelativ().Y, 25.5);
    // A beam cannot sink into the one below it: 400 - 20.5 - r3.
    Oben->SetAbstandAbs(390.0);
    EXPECT_DOUBLE_EQ(Oben->GetRelativ().Y, 400.0 - 20.5 - 25.5);
    // The lowest beam stops above the post end: 650 - 25.5.
    TTraeger* Unten = R->GetTraeger(2);
    Unten->SetAbstandInc(500.0);
    EXPECT_DOUBLE_EQ(Unten->GetRelativ().Y, 650.0 - 25.5);
    EXPECT_DOUBLE_EQ(Unten->GetAbstandInc(), 650.0 - 25.5 - 400.0);

    // A fixing without posts to measure keeps its beam at half the rail height.
    TestBefestigung B;
    TTraeger* T = B.AddTraeger(QStringLiteral("T"), 0, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Schiene(41, 41, 1000);
    T->PositionKorrigieren();
    EXPECT_DOUBLE_EQ(T->GetRelativ().Y, 20.5);
}

TEST_F(StrukturTest, NeighboursFollowTheHeights)
{
    auto R = Rahmen({400, 200, 600});
    R->VerketteTraeger();
    TTraeger* b400 = R->GetTraeger(0);
    TTraeger* b200 = R->GetTraeger(1);
    TTraeger* b600 = R->GetTraeger(2);
    EXPECT_EQ(b200->GetTraegerOben(), nullptr);
    EXPECT_EQ(b200->GetTraegerUnten(), b400);
    EXPECT_EQ(b400->GetTraegerOben(), b200);
    EXPECT_EQ(b400->GetTraegerUnten(), b600);
    EXPECT_EQ(b600->GetTraegerUnten(), nullptr);

    // Two beams at the same height are not each other's neighbours.
    auto Gleich = Rahmen({300, 300});
    Gleich->VerketteTraeger();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Gleich->GetTraeger(i)->GetTraegerOben(), nullptr);
        EXPECT_EQ(Gleich->GetTraeger(i)->GetTraegerUnten(), nullptr);
    }

    // Removing the first of three beams moves the last into its place.
    delete b400;
    ASSERT_EQ(R->TraegerCount(), 2);
    EXPECT_EQ(R->GetTraeger(0), b600);
    EXPECT_EQ(R->GetTraeger(1), b200);
}

TEST_F(StrukturTest, NewBeamsTakeTheDefaultRecords)
{
    TestBefestigung B;
    B.Traegerlaenge = 0;
    TTraeger* T = B.AddTraeger(QStringLiteral("T"), 200, 1, nullptr, nullptr);
    EXPECT_EQ(T->GetSchienenLaenge(), 200);  // no length from the fixing
    EXPECT_EQ(T->GetSchienenHoehe(), 30);    // the second default rail
    // A fixing without posts: one angle, no second connection (a cantilever).
    ASSERT_NE(T->GetBefestigung1(), nullptr);
    EXPECT_EQ(T->GetBefestigung2(), nullptr);
    EXPECT_TRUE(Supports<IBefWinkel>(T->GetBefestigung1())->GetWinkelDaten().ArtNr.IsEmpty());

    auto R = Rahmen({200});
    TTraeger* RT = R->GetTraeger(0);
    ASSERT_NE(RT->GetBefestigung2(), nullptr);
    EXPECT_EQ(Supports<IBefWinkel>(RT->GetBefestigung1())->GetWinkelDaten().ArtNr.Text(), QStringLiteral("79655"));
    EXPECT_EQ(Supports<IBefWinkel>(RT->GetBefestigung2())->GetWinkelDaten().ArtNr.Text(), QStringLiteral("79655"));
}

TEST_F(StrukturTest, AFrameWithoutBeamsPaintsItsPosts)
{
    TRecordingCanvas C;
    auto R = Rahmen({}, &C);
    C.Calls.clear();
    R->Neuzeichnen(0);
    EXPECT_EQ(C.CallsNamed(QStringLiteral("Rectangle")).size(), 2u);
    EXPECT_FALSE(C.CallsNamed(QStringLiteral("Polyline")).empty());  // the frame dimension
    EXPECT_EQ(R->GetMaxStuetzweite(), 0.0);
    EXPECT_EQ(R->GetZwischenauflager(), nullptr);
}

TEST_F(StrukturTest, OneLevelFrameHasItsIntermediateSupport)
{
    TRecordingCanvas C;
    auto R = Rahmen({200}, &C);
    ASSERT_TRUE(R->HatZwischenauflager());
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(R->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    // the rod hangs from the ceiling as far down as the posts: 650 mm
    EXPECT_EQ(R->GetLaenge(), 650);
    EXPECT_EQ(Z->GetGewindestabDaten().Laenge, 650);
    EXPECT_TRUE(R->GetTraeger(0)->HatZwischenauflager());

    Z->GetGewindestabDaten().Gewinde_M = 10;
    Z->GetPositionen() = {300, 0};
    R->Absolute_Masse_Berechnen();
    // drawn from y 50 to 700: the 650 mm of its record
    ExpectRect(R->GetZwischenauflagerRechtecke()[0], 150 + 20.5 + 300 - 5, 50, 150 + 20.5 + 300 + 5, 700,
               "support rod");
    C.Calls.clear();
    R->Paint();
    // Two posts, one support (the unset one is not drawn), one beam.
    EXPECT_EQ(C.CallsNamed(QStringLiteral("Rectangle")).size(), 4u);

    // With two levels the object exists but is not offered.
    auto Zwei = Rahmen({200, 400});
    EXPECT_FALSE(Zwei->HatZwischenauflager());
    EXPECT_EQ(Zwei->GetZwischenauflager(), nullptr);
}

namespace {

class ButtonFake : public IZeichnungsButton {
public:
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool Sichtbar = false;
    int Breite() const override { return 20; }
    int Hoehe() const override { return 16; }
    void SetBounds(int L, int T, int W, int H) override
    {
        Left = L;
        Top = T;
        Width = W;
        Height = H;
    }
    void SetSichtbar(bool Value) override { Sichtbar = Value; }
};

}  // namespace

TEST_F(StrukturTest, AddPipeButtonsSitBesideTheBeam)
{
    ButtonFake Oben, Unten;
    auto R = Rahmen({});
    TTraeger* T = R->AddTraeger(QStringLiteral("T"), 200, 1, &Oben, &Unten);
    T->GetSchieneDaten() = Schiene(41, 41, 750);
    R->Neuzeichnen(0);
    EXPECT_FALSE(Oben.Sichtbar);
    // Left of the frame: the beam starts at 170.5, E = 41.
    EXPECT_EQ(Oben.Left, MmToPixel(170.5 - 41.0) - 20 - 5);
    EXPECT_EQ(Oben.Top + Oben.Height, MmToPixel(250.0 - 20.5));
    EXPECT_EQ(Unten.Top, MmToPixel(250.0 + 20.5));
    R->Neuzeichnen(ZF_BUTTONS_AUSBLENDEN);
    EXPECT_TRUE(Oben.Sichtbar);
    EXPECT_TRUE(Unten.Sichtbar);

    // A single fixing puts them right of the beam's free end.
    TestBefestigung B(Koord(0.0, 50.0));
    ButtonFake O2, U2;
    TTraeger* E = B.AddTraeger(QStringLiteral("E"), 200, 1, &O2, &U2);
    E->GetSchieneDaten() = Schiene(41, 41, 500);
    E->Recalc();
    EXPECT_EQ(O2.Left, MmToPixel(500.0) + 5);
}

TEST_F(StrukturTest, PostLengthStaysBetweenTheLowestBeamAndTheCatalogueLength)
{
    auto R = Rahmen({200, 400});
    R->GetSchieneDaten().Laenge_mm = 900;
    R->SetLaenge(100);
    EXPECT_EQ(R->GetLaenge(), 420);  // Round(400 - A) = Round(420.5), halves to even
    R->SetLaenge(2000);
    EXPECT_EQ(R->GetLaenge(), 900);
    R->SetLaenge(700);
    EXPECT_EQ(R->GetLaenge(), 700);
    // With one level the intermediate rods follow the posts.
    auto Eins = Rahmen({200});
    Eins->SetLaenge(500);
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(Eins->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    EXPECT_EQ(Z->GetGewindestabDaten().Laenge, 500);
}

TEST_F(StrukturTest, InterfacesOfEachClass)
{
    auto R = Rahmen({200});
    TTraeger* T = R->GetTraeger(0);
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2);
    TZeichnungsobjekt* Rahmenobjekt = R.get();
    TZeichnungsobjekt* Traegerobjekt = T;
    TZeichnungsobjekt* Schellenobjekt = S;

    // The suspended frame: the frame interfaces and those of the rail posts.
    EXPECT_NE(Supports<IBefestigung1>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IRahmen>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IBefestigungselement>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IBemassung>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IZwischenauflager>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<EditLaenge>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IBearbeiten>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IZiehen>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IBefSchiene>(Rahmenobjekt), nullptr);
    EXPECT_EQ(Supports<IPositionierung>(Rahmenobjekt), nullptr);
    EXPECT_EQ(Supports<IBefGewindestab>(Rahmenobjekt), nullptr);
    EXPECT_NE(Supports<IBefWinkel>(Supports<IBefestigung1>(Rahmenobjekt)->GetBefestigung1()), nullptr);

    // The beam.
    for (bool Hat : {Supports<IBefestigung2>(Traegerobjekt) != nullptr, Supports<IBefestigung1>(Traegerobjekt) != nullptr,
                     Supports<IBemassung>(Traegerobjekt) != nullptr, Supports<IBearbeiten>(Traegerobjekt) != nullptr,
                     Supports<EditLaenge>(Traegerobjekt) != nullptr, Supports<IBefSchiene>(Traegerobjekt) != nullptr,
                     Supports<IPositionierung>(Traegerobjekt) != nullptr,
                     Supports<IZwischenauflager>(Traegerobjekt) != nullptr})
        EXPECT_TRUE(Hat);
    EXPECT_EQ(Supports<IZiehen>(Traegerobjekt), nullptr);
    EXPECT_EQ(Supports<IDuplikat>(Traegerobjekt), nullptr);

    // The pipe clamp.
    EXPECT_NE(Supports<IBearbeiten>(Schellenobjekt), nullptr);
    EXPECT_NE(Supports<IDuplikat>(Schellenobjekt), nullptr);
    EXPECT_NE(Supports<IPositionierung>(Schellenobjekt), nullptr);
    EXPECT_EQ(Supports<EditLaenge>(Schellenobjekt), nullptr);
    EXPECT_EQ(Supports<IBefSchiene>(Schellenobjekt), nullptr);

    // Before any calculation the posts' status shows values of zero.
    EXPECT_EQ(R->GetStatusText()->Count(), 1);
}

namespace {

// A wall bracket: the beam's first end is the anchorage.
class Konsole : public TBasicEinzelBefestigung {
public:
    explicit Konsole(TCanvas* Canvas)
        : TBasicEinzelBefestigung(QStringLiteral("Konsole"), Canvas, Koord(50.0, 250.0), 3, nullptr)
    {
    }
    double GetAuflagerAbstand() override { return 0.0; }
    void Absolute_Masse_Berechnen() override {}
    void SetBefestigungsPosition(double Value) override { Befestigungspunkt.X = Value; }
    double GetBefestigungsPosition() override { return Befestigungspunkt.X; }
};

}  // namespace

TEST_F(StrukturTest, SingleFixingCarriesACantileverAndMeasuresItsLength)
{
    TRecordingCanvas C;
    Konsole K(&C);
    EXPECT_EQ(K.GetTraegerLaenge(), 0);
    C.Calls.clear();
    K.PaintBemassung();  // no beam yet: nothing to measure, no crash
    EXPECT_EQ(C.CallsNamed(QStringLiteral("TextOut")).back().Text, QStringLiteral("0"));

    TTraeger* T = K.AddTraeger(QStringLiteral("T"), 0, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Schiene(41, 41, 500);
    EXPECT_NE(Supports<IBefAnker>(K.GetBefestigung1()), nullptr);
    EXPECT_EQ(Supports<IRahmen>(static_cast<TZeichnungsobjekt*>(&K)), nullptr);
    EXPECT_EQ(T->GetBefestigung2(), nullptr);
    EXPECT_EQ(K.GetTraegerLaenge(), 500);

    C.Calls.clear();
    K.PaintBemassung();
    const auto Linien = C.CallsNamed(QStringLiteral("Polyline"));
    ASSERT_EQ(Linien.size(), 1u);
    // From the anchorage to the beam's end, below the beam's rail + 10 mm.
    EXPECT_EQ(Linien[0].Points.front(), (TPoint{50, 250 + 51}));
    EXPECT_EQ(Linien[0].Points.back(), (TPoint{550, 250 + 51}));
    EXPECT_EQ(C.CallsNamed(QStringLiteral("TextOut")).back().Text, QStringLiteral("500"));

    // Left of the anchorage lies the wall: a pipe reaching into it collides.
    TRohrBefestigung* Nah = SchelleSetzen(T, 20.0, 3);
    NachweisStatusLeeren();
    EXPECT_FALSE(Nah->KollisionFrei());
    EXPECT_EQ(NachweisStatus, 1u << 0);
    Nah->SetAbstandAbs(200.0);
    K.Invalidate();
    EXPECT_TRUE(Nah->KollisionFrei());
}

TEST_F(StrukturTest, BeamOfAFixingWithoutLengthHasNoDimensionAndKeepsItsCatalogueLength)
{
    TRecordingCanvas C;
    Konsole K(&C);
    TTraeger* T = K.AddTraeger(QStringLiteral("T"), 0, 1, nullptr, nullptr);
    T->GetSchieneDaten() = Schiene(41, 41, 500, 800);
    C.Calls.clear();
    T->Paint();
    EXPECT_TRUE(C.CallsNamed(QStringLiteral("Polyline")).empty());
    EXPECT_EQ(C.CallsNamed(QStringLiteral("Rectangle")).size(), 1u);

    // Without a frame the beam's length is its own rail's, at most the catalogue length.
    T->SetLaenge(1200);
    EXPECT_EQ(T->GetLaenge(), 800);
    T->SetLaenge(650);
    EXPECT_EQ(T->GetLaenge(), 650);
}
