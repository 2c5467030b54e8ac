// Layout, lengths, mouse handling and post checks of the frame on threaded
// rods, the direct frame, the wall rail and the wall bracket.

#include "tests/fixings_more/Umgebung.h"

#include "platform/KvError.h"
#include "fixings/UStrukturHtml.h"

#include <cmath>
#include <limits>

// The widths are looked up, not rounded: 29, one above 28, gets the 50 wide plate of a 41 rail and
// not the 25 wide plate of 28. Width 0 gets that same plate, so an unset rail still yields usable
// sizes.
TEST(AnkerMasseTest, PlateAndNutByRailWidth)
{
    struct Fall {
        int Breite;
        double W, c, t, n, h;
    };
    for (const Fall& f : {Fall{27, 25, 10, 3, 8, 4}, Fall{28, 25, 10, 3, 8, 4}, Fall{38, 40, 10, 4, 10, 5},
                          Fall{41, 50, 10, 4, 10, 5}, Fall{29, 50, 10, 4, 10, 5}, Fall{0, 50, 10, 4, 10, 5}}) {
        SCOPED_TRACE(f.Breite);
        const TAnkerMasse A = AnkerMasse(f.Breite);
        EXPECT_EQ(A.Breite, f.W);
        EXPECT_EQ(A.Oben, f.c);
        EXPECT_EQ(A.Unten, f.t);
        EXPECT_EQ(A.MutterBreite, f.n);
        EXPECT_EQ(A.MutterHoehe, f.h);
    }
}

TEST_F(FixingsTest, ThreadedRodFrameFollowsItsBeamAndRods)
{
    // The left rod's axis is at X = 100 and the right one's at 100 + 680 = 780. The rods are 10
    // wide, hence 95 to 105 and 775 to 785, and 500 long from Y = 50.
    auto R = Gewinderahmen({200});
    // 800 mm beam, 60 mm beyond each rod axis.
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 680.0);
    EXPECT_EQ(R->GetTraegerLaenge(), 800);
    // Counted from the left rod's axis, so the beam starts 60 to its left; 680 + 2 * 60 gives back
    // the 800 mm beam.
    EXPECT_DOUBLE_EQ(R->GetTraeger(0)->GetRelativ().X, -60.0);
    EXPECT_DOUBLE_EQ(R->GetMinRandabstand(), 65.0);
    ExpectRect(R->GetStielRechtecke()[0], 95, 50, 105, 550);
    ExpectRect(R->GetStielRechtecke()[1], 775, 50, 785, 550);

    // One beam: an intermediate support on M8 rods, counted from the left rod's axis.
    ASSERT_TRUE(R->HatZwischenauflager());
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(R->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    // The positions are written through a reference, so nothing moves until the layout below has
    // run again. 100 + 200 puts the axis at 300, and the M8 rod reaches 4 to either side.
    Z->GetPositionen() = {200, 0};
    R->Absolute_Masse_Berechnen();
    ExpectRect(R->GetZwischenauflagerRechtecke()[0], 296, 50, 304, 550);

    R->Recalc();
    // The hits lie on the two rod axes. X = 300 is on the intermediate support, which covers 296
    // to 304 but does not count as a part of the frame that can be hit.
    EXPECT_TRUE(R->HitTest(100, 300));
    EXPECT_TRUE(R->HitTest(780, 300));
    EXPECT_FALSE(R->HitTest(300, 300));
}

TEST_F(FixingsTest, ThreadedRodFrameWithTwoBeamsHasNoIntermediateSupport)
{
    auto R = Gewinderahmen({200, 400});
    // The frame's answer, its pointer and the beam's own answer must agree, since a caller may ask
    // any of the three.
    EXPECT_FALSE(R->HatZwischenauflager());
    EXPECT_EQ(R->GetZwischenauflager(), nullptr);
    EXPECT_FALSE(R->GetTraeger(0)->HatZwischenauflager());
    // Its beams hang on claws at both ends.
    EXPECT_NE(Supports<IBefKlaue>(R->GetTraeger(0)->GetBefestigung1()), nullptr);
    EXPECT_NE(Supports<IBefKlaue>(R->GetTraeger(0)->GetBefestigung2()), nullptr);
    EXPECT_NE(Supports<IBefAnkermutter>(R->GetBefestigung1()), nullptr);
}

TEST_F(FixingsTest, RodLengthStaysBetweenLowestBeamAndCatalogue)
{
    auto R = Gewinderahmen({200, 400});
    struct Fall {
        int Wert, Erwartet;
    };
    // Lowest beam at 400: at least 400 - 60; at most the 2000 mm catalogue length.
    for (const Fall& f : {Fall{100, 340}, Fall{339, 340}, Fall{450, 450}, Fall{5000, 2000}}) {
        // A length out of range is moved to the nearest bound and not refused. The cases run on
        // one frame, one after the other, so the result must not depend on the length set before.
        R->SetLaenge(f.Wert);
        EXPECT_EQ(R->GetLaenge(), f.Erwartet) << f.Wert;
    }

    // With the beam at 200 the lower bound is 200 - 60 = 140. The intermediate support keeps a rod
    // record of its own, which must receive the limited length and not the 100 asked for.
    auto E = Gewinderahmen({200});
    E->SetLaenge(100);
    EXPECT_EQ(E->GetLaenge(), 140);
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(E->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    EXPECT_EQ(int(Z->GetGewindestabDaten().Laenge), 140);
}

TEST_F(FixingsTest, EditingPostsGuardedRequests)
{
    auto R = Gewinderahmen({200});
    // Editing opens nothing itself, it only posts a request. The rod frame and the wall rail use
    // different queues, so each check also shows that the other queue was left alone.
    R->Bearbeiten();
    ASSERT_EQ(Anfragen2.GewindePosten.size(), 1u);
    EXPECT_EQ(Anfragen2.GewindePosten[0].get(), R.get());
    EXPECT_TRUE(Anfragen2.SchienenPosten.empty());

    auto W = Wandschiene({300});
    W->Bearbeiten();
    ASSERT_EQ(Anfragen2.SchienenPosten.size(), 1u);
    EXPECT_EQ(Anfragen2.SchienenPosten[0].get(), W.get());

    // A request handled after the object is gone finds nothing.
    R.reset();
    W.reset();
    // The entries stay in the queues after the objects are destroyed; only their references turn
    // null. Whoever handles a request has to test get() first.
    EXPECT_EQ(Anfragen2.GewindePosten[0].get(), nullptr);
    EXPECT_EQ(Anfragen2.SchienenPosten[0].get(), nullptr);
}

TEST_F(FixingsTest, DirectFrameAnchorPoints)
{
    auto R = Direktrahmen(38);
    R->GetZwischenauflager()->GetPositionen() = {0, 300};
    R->Absolute_Masse_Berechnen();
    // The beam hangs at the frame's top; anchor points sit at its lower face.
    EXPECT_DOUBLE_EQ(R->GetTraeger(0)->GetRelativ().Y, 20.5);
    EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 680.0);
    // The sizes match AnkerMasse(38): a plate 40 wide around the axis at 100 gives 80 to 120, and
    // 10 + 4 in height gives 81 to 95. The nut, 10 wide and 5 high, follows directly below it.
    ExpectRect(R->GetStielRechtecke()[0], 80, 81, 120, 95);
    ExpectRect(R->GetStielRechtecke()[1], 760, 81, 800, 95);
    ExpectRect(R->GetStielMutterRechtecke()[0], 95, 95, 105, 100);
    ExpectRect(R->GetStielMutterRechtecke()[1], 775, 95, 785, 100);
    // Index 1 belongs to the second position: 100 + 300 = 400, less and plus half the plate width
    // of 40.
    ExpectRect(R->GetZwischenauflagerRechtecke()[1], 380, 81, 420, 95);
    ExpectRect(R->GetMutterRechtecke()[1], 395, 95, 405, 100);

    // Always an intermediate support, anchored, even with both positions 0.
    R->GetZwischenauflager()->GetPositionen() = {0, 0};
    EXPECT_TRUE(R->HatZwischenauflager());
    EXPECT_NE(Supports<IBefAnker>(R->GetZwischenauflager()), nullptr);
    EXPECT_TRUE(R->GetTraeger(0)->HatZwischenauflager());
    EXPECT_NE(Supports<IBefAnker>(R->GetBefestigung1()), nullptr);
    EXPECT_DOUBLE_EQ(R->GetMinRandabstand(), 70.0);

    // The temporary frame lives to the end of the statement, so its rectangle can be read here.
    // Rail width 27 has a 25 wide plate, 100 - 12.5 = 87.5, and its height of 10 + 3 ends at 94.
    ExpectRect(Direktrahmen(27)->GetStielRechtecke()[0], 87.5, 81, 112.5, 94);
    ExpectRect(Direktrahmen(41)->GetStielRechtecke()[0], 75, 81, 125, 95);
}

TEST_F(FixingsTest, FixingsWithoutCalculatedPost)
{
    // NachweisStatus is global. Starting from zero lets the last line of the test prove that no
    // NachweisOK call in between has set a bit.
    NachweisStatusLeeren();
    auto D = Direktrahmen();
    EXPECT_TRUE(D->NachweisOK());
    EXPECT_EQ(D->GetStatusText()->Count(), 0);
    TNachweisWerte W;
    // Asking for post values throws where the fixing has no calculated post, while NachweisOK
    // passes on the same object. Callers must therefore not use GetStielNachweis to find out
    // whether there is a post.
    EXPECT_THROW(D->GetStielNachweis(W), EKolvanti);
    auto K = Konsole();
    EXPECT_THROW(K->GetStielNachweis(W), EKolvanti);
    EXPECT_TRUE(K->NachweisOK());

    // An uncalculated wall rail carries nothing: its actual values and its
    // connection loads are zero, and its member checks pass.
    auto S = Wandschiene({300});
    // Values other than zero are put in first, so the checks below show that the fields are really
    // written and not merely left as they were.
    W.Durchbiegung = W.ZulSpannung = W.Last2Quer = 99.0;
    S->GetStielNachweis(W);
    for (double Wert : {W.Durchbiegung, W.Biegespannung, W.Normalspannung, W.KombinierteSpannung, W.Last1Laengs,
                        W.Last1Quer, W.Last2Laengs, W.Last2Quer, W.ZulLast1Laengs, W.ZulLast1Quer, W.ZulLast2Laengs,
                        W.ZulLast2Quer})
        EXPECT_EQ(Wert, 0.0);
    // The permitted stress comes from the rail's record and so is there even without a
    // calculation.
    EXPECT_DOUBLE_EQ(W.ZulSpannung, S->GetSchieneDaten().Zulaessige_spanung_zug);
    EXPECT_TRUE(S->NachweisOK());
    EXPECT_EQ(NachweisStatus, 0);
}

TEST_F(FixingsTest, WallRailLayout)
{
    auto W = Wandschiene({300});
    // The rail's axis lies half its height right of the position; the beams
    // start at its front face.
    EXPECT_DOUBLE_EQ(W->GetAbsolut().X, 131.0);
    EXPECT_DOUBLE_EQ(W->GetTraeger(0)->GetRelativ().X, 62.0);
    EXPECT_DOUBLE_EQ(W->GetTraeger(0)->GetAbsolut().X, 162.0);
    EXPECT_DOUBLE_EQ(W->GetAuflagerAbstand(), -31.0);
    EXPECT_EQ(W->GetTraegerLaenge(), 600);
    ExpectRect(W->GetSchieneRechteck(), 100, 50, 162, 1050);
    // The plates sit 60 inside the rail's ends, at Y = 110 and 990, and are 50 high. Across the
    // rail they reach from 10 behind the front face at 162 to 4 in front of it; the nuts follow
    // from 166 to 171.
    ExpectRect(W->GetPlatteOben(), 152, 85, 166, 135);
    ExpectRect(W->GetPlatteUnten(), 152, 965, 166, 1015);
    ExpectRect(W->GetMutterOben(), 166, 105, 171, 115);
    ExpectRect(W->GetMutterUnten(), 166, 985, 171, 995);
    // A second layout changes nothing.
    W->Absolute_Masse_Berechnen();
    // The offset has to be added to the unchanged position. Added to the last result, it would
    // move the axis by another 31 to 162.
    EXPECT_DOUBLE_EQ(W->GetAbsolut().X, 131.0);
    EXPECT_DOUBLE_EQ(W->GetTraeger(0)->GetAbsolut().X, 162.0);

    // The wall rail's position along its wall is the Y of its fixing point.
    W->SetBefestigungsPosition(77.0);
    EXPECT_EQ(W->GetBefestigungsPosition(), 77.0);
    EXPECT_EQ(W->GetBefestigungspunkt().Y, 77.0);
}

TEST_F(FixingsTest, WallRailIsMarkedOnTheRailAndDraggedByTheLowerPlate)
{
    auto W = Wandschiene({300, 600});
    auto Maus = [&](std::int32_t Msg, double X, double Y) {
        t_MausEreignis E;
        E.Msg = Msg;
        E.X = X;
        E.Y = Y;
        W->MouseEvent(E);
        return E.Handled;
    };
    // (120, 500) is on the rail but clear of both plates, so the click marks without starting a
    // drag.
    EXPECT_TRUE(Maus(ME_LINKS_AB, 120, 500));
    EXPECT_TRUE(W->GetAktiv());
    EXPECT_FALSE(W->GetMausGedrueckt());
    Maus(ME_LINKS_AUF, 120, 500);

    // This point is inside the rail as well as the lower plate, 152 to 166 by 965 to 1015; the
    // plate takes precedence and the drag begins.
    EXPECT_TRUE(Maus(ME_LINKS_AB, 160, 990));
    EXPECT_TRUE(W->GetMausGedrueckt());
    Host.Redraws.clear();
    Maus(ME_MAUSBEWEGUNG, 160, 1090);
    // The pointer moved from 990 to 1090, so the length grows by 100. The plate's centre follows
    // to 1150 - 60 = 1090.
    EXPECT_EQ(W->GetLaenge(), 1100);
    EXPECT_DOUBLE_EQ(W->GetMausPunkt().Y, 1090.0);
    EXPECT_FALSE(Host.Redraws.empty());
    ExpectRect(W->GetPlatteUnten(), 152, 1065, 166, 1115);

    // Two millimetres or less are no drag.
    Maus(ME_MAUSBEWEGUNG, 160, 1092);
    // The stored mouse point stays at 1090 too, so small movements are measured from the same
    // place and can add up to a drag.
    EXPECT_EQ(W->GetLaenge(), 1100);

    // Not shorter than the lowest beam plus half the rail height ...
    Maus(ME_MAUSBEWEGUNG, 160, 0);
    EXPECT_EQ(W->GetLaenge(), 631);
    // The mouse point moves by what the length really changed, 1100 - 631 = 469, and not to the
    // pointer at 0. That keeps the grabbed point on the plate when the limit stops it.
    EXPECT_DOUBLE_EQ(W->GetMausPunkt().Y, 1090.0 - 469.0);
    // ... nor longer than the catalogue length.
    Maus(ME_MAUSBEWEGUNG, 160, 9000);
    EXPECT_EQ(W->GetLaenge(), 3000);
}

TEST_F(FixingsTest, WallBracketCannotBeHitButItsBeamCan)
{
    auto K = Konsole();
    TTraeger* T = K->GetTraeger(0);
    EXPECT_DOUBLE_EQ(T->GetRelativ().Y, 20.5);
    EXPECT_DOUBLE_EQ(T->GetRelativ().X, 0.0);
    EXPECT_EQ(K->GetTraegerLaenge(), 500);
    K->Recalc();
    // With empty hit rectangles the bracket can never claim a click, so the event given to it
    // below ends at its beam.
    ExpectRect(K->GetHitRect1(), 0, 0, 0, 0);
    ExpectRect(K->GetHitRect2(), 0, 0, 0, 0);

    t_MausEreignis E;
    E.Msg = ME_LINKS_AB;
    E.X = 300;
    E.Y = 70;
    K->MouseEvent(E);
    EXPECT_FALSE(K->GetAktiv());
    EXPECT_TRUE(T->GetAktiv());

    // For the bracket the position is the X of the fixing point, unlike the wall rail, where it is
    // the Y.
    K->SetBefestigungsPosition(12.0);
    EXPECT_EQ(K->GetBefestigungsPosition(), 12.0);
    EXPECT_EQ(K->GetBefestigungspunkt().X, 12.0);
}

namespace {

// A rod frame with a finished calculation: both rods are tied to an entry of the result, which the
// tests then fill with values.
class GewindeNachweisTest : public FixingsTest {
protected:
    std::unique_ptr<TGewindestabDoppel> R;

    void SetUp() override
    {
        FixingsTest::SetUp();
        // The text source is static and outlives the test, so TearDown has to take it out again.
        // Texts become "T" and their number, which needs no language data.
        StrukturHtml::SetTextQuelle([](int Nr) { return QStringLiteral("T%1").arg(Nr); });
        R = Gewinderahmen({200});
        // The indices choose the entries in Ergebnis.Stiele, so the vector needs at least two
        // elements before any check reads it.
        R->SetStielIndex1(0);
        R->SetStielIndex2(1);
        Trasse.Ergebnis.Stiele.resize(2);
        Trasse.Berechnet = true;
    }
    void TearDown() override
    {
        StrukturHtml::SetTextQuelle(nullptr);
        FixingsTest::TearDown();
    }
};

}  // namespace

TEST_F(GewindeNachweisTest, RodChecksWithBits)
{
    TNachweisWerte W;
    R->GetStielNachweis(W);
    // The 500 mm rod times the route's bracket limit of 1/150, about 3.33 mm.
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 500.0 / 150.0);
    EXPECT_DOUBLE_EQ(W.ZulSpannung, 100.0);
    EXPECT_EQ(W.ZulLast1Laengs, 0.0);
    EXPECT_EQ(W.ZulLast2Quer, 0.0);

    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Fall {
        const char* Name;
        double Normal, Biege, Durchbiegung, Last;
        bool OK;
    };
    // The first case sits on the limit: a bending stress of -100 against 100 permitted passes, so
    // the amount counts and equality is allowed. NaN has to fail, although a plain "greater than
    // the limit" is false for it.
    for (const Fall& f : {Fall{"passes", 90.0, -100.0, 3.3, 0.0, true},
                          Fall{"tension", 100.5, 0.0, 0.0, 0.0, false},
                          Fall{"bending", 0.0, 101.0, 0.0, 0.0, false},
                          Fall{"no result number", NaN, 0.0, 0.0, 0.0, false},
                          // A post has no deflection check: the calculation
                          // gives no deflection of a post, so the field is not read.
                          Fall{"deflection", 0.0, 0.0, 3.4, 0.0, true},
                          Fall{"deflection not a number", 0.0, 0.0, NaN, 0.0, true},
                          // No permitted connection load: the connections are not checked.
                          Fall{"connection", 0.0, 0.0, 0.0, 1.0e6, true}}) {
        SCOPED_TRACE(f.Name);
        NachweisStatusLeeren();
        // Every case starts from empty results, so a value from the case before cannot decide this
        // one.
        for (t_Stiel& S : Trasse.Ergebnis.Stiele) {
            S.Ergebnis = t_Ergebnis{};
            S.Ergebnis.Lager.resize(1);
            S.Ergebnis.Lager[0].Normalkraft = f.Last;
            S.Ergebnis.Lager[0].Querkraft = f.Last;
        }
        // The bad values are spread over both posts, tension in the second and bending in the
        // first, so checking only one of them would be noticed.
        Trasse.Ergebnis.Stiele[1].Ergebnis.MaxNormalspannung = f.Normal;
        Trasse.Ergebnis.Stiele[0].Ergebnis.MaxBiegespannung = f.Biege;
        Trasse.Ergebnis.Stiele[1].Ergebnis.MaxDurchbiegung = f.Durchbiegung;
        EXPECT_EQ(R->NachweisOK(), f.OK);
        // A failed post sets bit 11 and nothing else; the status is cleared per case so that an
        // earlier failure cannot show here.
        EXPECT_EQ(NachweisStatus, f.OK ? 0 : (1 << 11));
        // The status text shows the posts only.
        EXPECT_EQ(R->GetStatusText()->Count(), 1);
    }
}

TEST_F(FixingsTest, FramesAreWidenedByTheirRightPost)
{
    auto Gewinde = Gewinderahmen({200});
    auto Direkt = Direktrahmen(41);
    for (TBasicDoppelSymBefestigung* R : {static_cast<TBasicDoppelSymBefestigung*>(Gewinde.get()),
                                          static_cast<TBasicDoppelSymBefestigung*>(Direkt.get())}) {
        SCOPED_TRACE(R->GetName().toStdString());
        // Y = 90 lies on the rods, 50 to 550, and also on the direct frame's plates, 81 to 95, so
        // the same clicks serve both frames.
        auto Maus = [&](std::int32_t Msg, double X, double Y) {
            t_MausEreignis E;
            E.Msg = Msg;
            E.X = X;
            E.Y = Y;
            R->MouseEvent(E);
        };
        // The left post marks the frame only.
        Maus(ME_LINKS_AB, 100, 90);
        EXPECT_TRUE(R->GetAktiv());
        EXPECT_FALSE(R->GetMausGedrueckt());
        Maus(ME_LINKS_AUF, 100, 90);
        // The right one is dragged: the beam grows with the frame.
        Maus(ME_LINKS_AB, 780, 90);
        ASSERT_TRUE(R->GetMausGedrueckt());
        Maus(ME_MAUSBEWEGUNG, 880, 90);
        // Dragging by 100 gives 680 + 100 = 780 between the axes, and the beam keeps its 60 beyond
        // each of them: 780 + 120 = 900.
        EXPECT_DOUBLE_EQ(R->GetAbstandRahmen(), 780.0);
        EXPECT_EQ(R->GetTraeger(0)->GetSchienenLaenge(), 900);
        // Left plus right is twice the centre, which tests the new axis at 880 without needing the
        // width, 10 for a rod and 50 for a plate.
        EXPECT_DOUBLE_EQ(R->GetStielRechtecke()[1].Left + R->GetStielRechtecke()[1].Right, 2 * 880.0);
        Maus(ME_LINKS_AUF, 880, 90);
    }
}
