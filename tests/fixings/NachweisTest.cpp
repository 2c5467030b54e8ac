// The pipe clamp's load and checks with their bits, the sliding-element mask
// of a beam, the posts' checks, and the status texts.

#include "tests/fixings/NachweisUmgebung.h"
#include "tests/fixings/StrukturUmgebung.h"

#include "fixings/UStrukturHtml.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace {

// The base fixture supplies the fixing B and its beam T. The checks report through NachweisStatus,
// which lives outside the tested objects, so the tests clear it before a check whose bits they
// compare; otherwise a bit from an earlier failure would still be set.
class NachweisTest : public NachweisUmgebung {};

}  // namespace

TEST_F(NachweisTest, LoadOfAClampFromItsSpan)
{
    TRohrbefestigungDaten D = Rohrdaten();
    D.Rohr.Rohrgewicht = 3.5;
    D.Daemmung.Gewicht = 0.5;
    D.Zusatzgewicht = 2.0;
    TRohrBefestigung* S = SchelleSetzen(T, 100.0, 2, D);
    // The span is set on the beam after the clamp is mounted, and from there it reaches the
    // clamp's own record, where the load is worked out anew. D gives no Last of its own.
    T->SetStuetzweite(2.5);
    // ((3.5 + 0.5) kg/m * 2.5 m + 2 kg) * 10 N/kg
    EXPECT_DOUBLE_EQ(S->GetDaten().Last, 120.0);
    EXPECT_DOUBLE_EQ(S->GetDaten().Stuetzweite, 2.5);

    double Min = 0, Max = 0;
    // With a null third argument only the mounted clamps count, so a single clamp gives the same
    // minimum and maximum.
    B.GetStuetzweiten(Min, Max, nullptr);
    EXPECT_DOUBLE_EQ(Min, 2.5);
    EXPECT_DOUBLE_EQ(Max, 2.5);
    TRohrbefestigungDaten Extra{};
    Extra.Stuetzweite = 3.5;
    // The extra record widens the range to 2.5 to 3.5 m without being mounted, which is why
    // GetMaxStuetzweite below still gives 2.5.
    B.GetStuetzweiten(Min, Max, &Extra);
    EXPECT_DOUBLE_EQ(Min, 2.5);
    EXPECT_DOUBLE_EQ(Max, 3.5);
    EXPECT_DOUBLE_EQ(B.GetMaxStuetzweite(), 2.5);
}

TEST_F(NachweisTest, SpansWithoutClamps)
{
    double Min = 0, Max = 0;
    // Without a clamp there is no span to report, and -1 marks this in both results.
    // GetMaxStuetzweite answers the same situation with 0 instead, so callers cannot use one test
    // for both.
    B.GetStuetzweiten(Min, Max, nullptr);
    EXPECT_EQ(Min, -1.0);
    EXPECT_EQ(Max, -1.0);
    TRohrbefestigungDaten Extra{};
    Extra.Stuetzweite = 3.5;
    // The extra record must replace the -1 marks in both results. A plain minimum over -1 and 3.5
    // would leave Min at -1.
    B.GetStuetzweiten(Min, Max, &Extra);
    EXPECT_EQ(Min, 3.5);
    EXPECT_EQ(Max, 3.5);
    EXPECT_EQ(B.GetMaxStuetzweite(), 0.0);
}

// Each case changes a passing clamp; NachweisOK stops at the first failure,
// so exactly one bit is expected (none for a passing case).
TEST_F(NachweisTest, CheckTableWithBits)
{
    // Aendern edits a fresh default record before it is mounted. Bit is a bit position and not a
    // mask: 6 stands for an expected status of 1 << 6 = 64.
    struct Fall {
        const char* Name;
        std::function<void(TRohrbefestigungDaten&)> Aendern;
        int Bit;  // -1: passes
    };
    // Comparisons such as greater or less with NaN are false, so a check that only asks whether
    // the value exceeds its limit would let it pass. The two cases using it demand a failure.
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    // The limits belong to the permitted range: 800.0 N and 3.0 m pass, 800.5 N and 3.01 m fail.
    // Where two checks would fail, the expected bit also fixes the order in which NachweisOK runs
    // them, so reordering its checks breaks these cases.
    const std::vector<Fall> Faelle = {
        {"passes", [](TRohrbefestigungDaten&) {}, -1},
        {"screw does not fit the rail", [](TRohrbefestigungDaten& D) { D.Schraube.Profile[1].Hoehe = 21; }, 1},
        {"insulation thicker than the screw reaches into the beam: the collision is reported",
         [](TRohrbefestigungDaten& D) {
             // The clamp ring sits 20 mm off the rail, the length of the screw. Insulation of 21
             // mm therefore reaches 1 mm into the beam, and the collision check, bit 0, answers
             // before the insulation check, bit 4, is asked.
             D.Daemmung.Vorhanden = true;
             D.Daemmung.Daemmdicke = 21;
         },
         0},
        {"insulation as thick as the screw",
         [](TRohrbefestigungDaten& D) {
             // At 20 mm the insulation just touches the rail, and touching does not count as a
             // collision.
             D.Daemmung.Vorhanden = true;
             D.Daemmung.Daemmdicke = 20;
         },
         -1},
        {"load above the clamp", [](TRohrbefestigungDaten& D) { D.Last = 800.5; }, 6},
        {"load equal to the clamp", [](TRohrbefestigungDaten& D) { D.Last = 800.0; }, -1},
        {"load not a number", [&](TRohrbefestigungDaten& D) { D.Last = NaN; }, 6},
        {"span above the catalogue span", [](TRohrbefestigungDaten& D) { D.Stuetzweite = 3.01; }, 5},
        {"span equal to the catalogue span", [](TRohrbefestigungDaten& D) { D.Stuetzweite = 3.0; }, -1},
        {"negative span", [](TRohrbefestigungDaten& D) { D.Stuetzweite = -0.1; }, 5},
        {"span not a number", [&](TRohrbefestigungDaten& D) { D.Stuetzweite = NaN; }, 5},
        {"screw misfit and overload: the screw is reported",
         [](TRohrbefestigungDaten& D) {
             // Both the fit and the load of 5000 N against 800 N are wrong here. Bit 1 alone shows
             // that the fit is checked before the load.
             D.Schraube.Profile[1].Breite = 27;
             D.Last = 5000.0;
         },
         1},
        {"pipe reaching into the ceiling zone", [](TRohrbefestigungDaten& D) { D.Schraube.Laenge_L2_mm = 180; }, 0},
    };
    for (const Fall& f : Faelle) {
        SCOPED_TRACE(f.Name);
        TRohrbefestigungDaten D = Rohrdaten();
        f.Aendern(D);
        TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2, D);
        NachweisStatusLeeren();
        EXPECT_EQ(S->NachweisOK(), f.Bit < 0);
        // Comparing the whole status word, and not just one bit, also proves that no other check
        // has reported.
        EXPECT_EQ(NachweisStatus, f.Bit < 0 ? 0 : (1u << f.Bit));
        // The clamp must go before the next round, because the next one is set at the same 300 mm
        // and would collide with it, hiding the expected bit behind bit 0.
        delete S;
    }
}

TEST_F(NachweisTest, InsulationAgainstTheScrewLength)
{
    TRohrbefestigungDaten D = Rohrdaten();
    D.Daemmung.Vorhanden = true;
    D.Daemmung.Daemmdicke = 21;
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2, D);
    NachweisStatusLeeren();
    // DaemmungOK is called directly, since NachweisOK would stop at the collision and never show
    // bit 4 for this thickness.
    EXPECT_FALSE(S->DaemmungOK());
    EXPECT_EQ(NachweisStatus, 1u << 4);
    D.Daemmung.Daemmdicke = 20;
    S->SetDaten(D);
    EXPECT_TRUE(S->DaemmungOK());
    D.Daemmung.Vorhanden = false;
    // A thickness of 500 mm passes because it has no effect while no insulation is present.
    D.Daemmung.Daemmdicke = 500;
    S->SetDaten(D);
    EXPECT_TRUE(S->DaemmungOK());
}

TEST_F(NachweisTest, ClampsOnTheSameBeamCollide)
{
    TRohrBefestigung* A = SchelleSetzen(T, 100.0, 2);
    // Each clamp reaches 60 / 2 + 2 = 32 mm to either side, so the first covers 68 to 132 and the
    // second 98 to 162. At 200 the second starts at 168 and is clear.
    TRohrBefestigung* Bn = SchelleSetzen(T, 130.0, 2);
    NachweisStatusLeeren();
    EXPECT_FALSE(A->KollisionFrei());
    EXPECT_EQ(NachweisStatus, 1u << 0);
    // Far enough apart they pass; clamps on the other side do not count.
    Bn->SetAbstandAbs(200.0);
    // This clamp shares X 100 with the first one, so nothing but the side of the beam keeps the
    // two from colliding.
    TRohrBefestigung* C = SchelleSetzen(T, 100.0, 3);
    B.Invalidate();
    NachweisStatusLeeren();
    EXPECT_TRUE(A->KollisionFrei());
    EXPECT_TRUE(C->KollisionFrei());
    EXPECT_EQ(NachweisStatus, 0u);
}

TEST_F(NachweisTest, SlidingElementAgainstTheRailMask)
{
    // A rail open on both sides is always mask 3: a screw without sliding
    // element above fails with bit 2.
    T->GetSchieneDaten().Doppelseitig_offen = true;
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2);
    NachweisStatusLeeren();
    EXPECT_FALSE(S->SchiebeelementOK());
    // The mask is kept in the rail's own record and follows the rail and its clamps: 3 here, 2 and
    // 12 in the cases below.
    EXPECT_EQ(T->GetSchieneDaten().Flags, 3);
    EXPECT_EQ(NachweisStatus, 1u << 2);
    // An open rail would keep the mask at 3 whatever the clamps are, so it is closed again before
    // the sliding elements are tried.
    T->GetSchieneDaten().Doppelseitig_offen = false;
    delete S;

    // Sliding elements on both sides give mask 2: the one above fails with bit 3.
    TRohrbefestigungDaten Gleit = Rohrdaten();
    Gleit.Schraube.Schiebeelement = true;
    TRohrBefestigung* Oben = SchelleSetzen(T, 300.0, 2, Gleit);
    TRohrBefestigung* Unten = SchelleSetzen(T, 600.0, 3, Gleit);
    NachweisStatusLeeren();
    EXPECT_FALSE(Oben->SchiebeelementOK());
    EXPECT_EQ(T->GetSchieneDaten().Flags, 2);
    EXPECT_EQ(NachweisStatus, 1u << 3);
    // Under the same mask 2 the clamp below passes, so the verdict depends on the side as well as
    // on the screw.
    EXPECT_TRUE(Unten->SchiebeelementOK());
    delete Oben;
    delete Unten;

    // A clamp not (yet) on the beam: mask 12 lets every screw pass.
    auto* Lose = new TRohrBefestigung(QStringLiteral("lose"), nullptr, 300.0, 2, T);
    Lose->SetDaten(Rohrdaten());
    EXPECT_TRUE(Lose->SchiebeelementOK());
    EXPECT_EQ(T->GetSchieneDaten().Flags, 12);
    delete Lose;
}

TEST_F(NachweisTest, ScrewsThatNoLongerFitAreCounted)
{
    SchelleSetzen(T, 100.0, 2);
    SchelleSetzen(T, 300.0, 3);
    EXPECT_EQ(T->CountUnpassendeSchrauben(), 0);
    // The rail is changed under the mounted clamps, as happens when another rail is chosen, and
    // both screws stop fitting at once.
    T->GetSchieneDaten().Breite = 27;
    T->GetSchieneDaten().Hoehe = 18;
    NachweisStatusLeeren();
    EXPECT_EQ(T->CountUnpassendeSchrauben(), 2);
    // Two misfits set the same bit, so the number of screws can only be learned from the return
    // value.
    EXPECT_EQ(NachweisStatus, 1u << 1);
    // This profile entry has the rail's new width of 27, yet the screw was counted as a misfit: an
    // equal width here is not enough.
    EXPECT_EQ(int(T->GetSchelle(0)->GetDaten().Schraube.Profile[0].Breite), 27);
}

TEST_F(NachweisTest, LoadStatusText)
{
    TRohrbefestigungDaten D = Rohrdaten();
    D.Last = 120.0;
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2, D);
    auto St = S->GetStatusText();
    ASSERT_EQ(St->Count(), 3);
    // The second image carries the verdict: 157 for a passed check, 156 for a failed one, as the
    // next test shows.
    EXPECT_EQ(St->Captions[0], QStringLiteral("<FONT color=\"#0000FF\"><IMG src=\"idx:160\"> <IMG src=\"idx:157\"></FONT>"));
    // The percentage is taken from the smaller permitted load: 120 / 800 = 15 %, not 120 / 1000 =
    // 12 %.
    EXPECT_EQ(St->Values[0],
              QStringLiteral("T542<HR>T518:<IND x=\"140\"><b>120.00 N</b><BR>T519:<BR> T639:<IND x=\"140\"><b>"
                             "<FONT color=\"#008000\">1000.00 N</FONT></b><BR> T640:<IND x=\"140\"><b>"
                             "<FONT color=\"#008000\">800.00 N</FONT></b><HR><IND x=\"140\"><b>"
                             "<FONT color=\"#008000\">15.00 %</FONT></B>"));
    EXPECT_EQ(St->Captions[1], QStringLiteral("<FONT color=\"#0000FF\"><IMG src=\"idx:296\"> <IMG src=\"idx:157\"></FONT>"));
    EXPECT_EQ(St->Values[1],
              QStringLiteral("<IMG src=\"idx:296\"> T543<HR>T544:<IND x=\"150\"><B><FONT color=\"#008000\">T546</FONT>"
                             "</B><BR>T810:<IND x=\"150\"><B><FONT color=\"#008000\">T547</FONT></B><BR>"
                             "T870:<IND x=\"150\"><B><FONT color=\"#008000\">T547</FONT></B><BR>"
                             "T811:<IND x=\"150\"><B><FONT color=\"#008000\">T547</FONT></B><HR>"
                             "T548:<IND x=\"150\"><B><FONT color=\"#008000\">T22</FONT></B>"));
    // The span of 2.00 m against the catalogue's 3.00 m gives the 66.67 % at the end of the text.
    EXPECT_TRUE(St->Values[2].startsWith(QStringLiteral("T550<HR>T518:<IND x=\"140\"><b>2.00 m</b><BR>")));
    EXPECT_TRUE(St->Values[2].endsWith(QStringLiteral("<FONT color=\"#008000\">66.67 %</FONT></B>")));
}

TEST_F(NachweisTest, StatusTextShowsNoPercentageOfNothing)
{
    TRohrbefestigungDaten D = Rohrdaten();
    // Both permitted values are zero and cannot serve as divisors, so the percentage stays blank
    // while its colour still gives the verdict. The load fails against 0 N and is red; a span of 0
    // m does not exceed 0 m and is green.
    D.Schraube.Zul_Zuglast_N = 0.0;
    D.Rohr.Stuetzeweite_Katalog_m = 0.0;
    D.Stuetzweite = 0.0;
    TRohrBefestigung* S = SchelleSetzen(T, 300.0, 2, D);
    auto St = S->GetStatusText();
    EXPECT_TRUE(St->Values[0].endsWith(QStringLiteral("<IND x=\"140\"><b><FONT color=\"#FF0000\"></FONT></B>")));
    EXPECT_TRUE(St->Values[2].endsWith(QStringLiteral("<IND x=\"140\"><b><FONT color=\"#008000\"></FONT></B>")));
    EXPECT_EQ(St->Captions[0], QStringLiteral("<FONT color=\"#0000FF\"><IMG src=\"idx:160\"> <IMG src=\"idx:156\"></FONT>"));
}

TEST_F(NachweisTest, PostChecksFromTheGoverningResult)
{
    auto R = Rahmen({200});
    // The two indices tie the frame's posts to entries of the route's result list, which is sized
    // and filled by hand here in place of a calculation.
    R->SetStielIndex1(0);
    R->SetStielIndex2(1);
    Trasse.Ergebnis.Stiele.resize(2);
    Trasse.Berechnet = true;

    TNachweisWerte W;
    R->GetStielNachweis(W);
    // The permitted deflection is the post length over 150: 650 / 150 is about 4.33 mm.
    EXPECT_DOUBLE_EQ(W.ZulDurchbiegung, 650.0 / 150.0);
    EXPECT_DOUBLE_EQ(W.ZulSpannung, 160.0);
    EXPECT_EQ(W.ZulLast1Laengs, 0.0);  // the rail carries no permitted loads
    NachweisStatusLeeren();
    // All loads are still zero, and zero against a permitted load of zero passes.
    EXPECT_TRUE(R->NachweisOK());

    // The larger magnitude of the two posts counts; compression beyond the
    // permitted 160 N/mm² fails like tension (before, -170 passed).
    Trasse.Ergebnis.Stiele[0].Ergebnis.MaxNormalspannung = 120.0;
    Trasse.Ergebnis.Stiele[1].Ergebnis.MaxNormalspannung = -170.0;
    R->GetStielNachweis(W);
    // The magnitude selects the post, |-170| over 120, but the value keeps its sign, so
    // compression stays recognisable.
    EXPECT_EQ(W.Normalspannung, -170.0);
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisOK());
    EXPECT_EQ(NachweisStatus, 1u << 11);
    Trasse.Ergebnis.Stiele[1].Ergebnis.MaxNormalspannung = -150.0;
    NachweisStatusLeeren();
    EXPECT_TRUE(R->NachweisOK());
    Trasse.Ergebnis.Stiele[1].Ergebnis.MaxBiegespannung = 161.0;
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisOK());
    EXPECT_EQ(NachweisStatus, 1u << 11);
    Trasse.Ergebnis.Stiele[1].Ergebnis.MaxBiegespannung = 0.0;

    // Normal and bending stress at one point add up: 80 + 100 = 180 > 160
    // fails although each alone passes (before, both passed one by one).
    Trasse.Ergebnis.Stiele[1].Ergebnis.MaxNormalspannung = 0.0;
    Trasse.Ergebnis.Stiele[0].Ergebnis.Massgebend.Normalspannung = 80.0;
    Trasse.Ergebnis.Stiele[0].Ergebnis.Massgebend.Biegespannung = 100.0;
    // The sum is entered by hand because no calculation runs that would form it from the two
    // stresses.
    Trasse.Ergebnis.Stiele[0].Ergebnis.Massgebend.KombinierteSpannung = 180.0;
    R->GetStielNachweis(W);
    EXPECT_DOUBLE_EQ(W.KombinierteSpannung, 180.0);
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisStielSpannung());
    // The stresses are reset because a stress failure, bit 11, would come before the connection's
    // bit 12 expected below.
    Trasse.Ergebnis.Stiele[0].Ergebnis.Massgebend = t_Massgebend{};
    Trasse.Ergebnis.Stiele[0].Ergebnis.MaxNormalspannung = 0.0;

    // A required angle without permitted loads: the status text hides the
    // connections while any positive connection load fails the check.
    Trasse.Ergebnis.Stiele[0].Ergebnis.Lager.resize(1);
    Trasse.Ergebnis.Stiele[0].Ergebnis.Lager[0].Normalkraft = 250.0;
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisOK());
    EXPECT_EQ(NachweisStatus, 1u << 12);
    EXPECT_EQ(R->GetStatusText()->Count(), 1);

    // With an angle article the permitted loads come from it, in kN.
    TWinkelDaten& Winkel = R->GetStielBefestigung()->GetWinkelDaten();
    Winkel.Vorhanden = true;
    // With this value the permitted loads come from the fields ending in Reib: 0.3 kN becomes 300
    // N along and 0.1 kN becomes 100 N across.
    Winkel.Schlussart = 1;
    Winkel.Zul_Last_laengs_Reib = 0.3;
    Winkel.Zul_Last_quer_Reib = 0.1;
    R->GetStielNachweis(W);
    EXPECT_DOUBLE_EQ(W.ZulLast1Laengs, 300.0);
    EXPECT_DOUBLE_EQ(W.ZulLast2Quer, 100.0);
    NachweisStatusLeeren();
    EXPECT_TRUE(R->NachweisOK());
    // The angle now present adds two entries for the connections to the single one for the post.
    EXPECT_EQ(R->GetStatusText()->Count(), 3);

    // Uplift loads the connection as much as tension: |-350| > 300 fails
    // (before, -350 passed) and the text shows the direction.
    Trasse.Ergebnis.Stiele[0].Ergebnis.Lager[0].Normalkraft = -350.0;
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisAnschluss1());
    EXPECT_TRUE(R->GetStatusText()->Values[1].contains("-350.00 N (T1098)"));
    // The moment at the attachment as a couple over the bolts' 80 mm:
    // 250 + 2000 * 20 / 80 = 750 N > 300 N (before, 250 N passed).
    Winkel.Sym_Achse = 80;
    Trasse.Ergebnis.Stiele[0].Ergebnis.Lager[0].Normalkraft = 250.0;
    Trasse.Ergebnis.Stiele[0].Ergebnis.Lager[0].Moment = 20.0;
    // The helper is checked on its own first, so that a wrong formula can be told apart from a
    // wrong use of it in the check below.
    EXPECT_DOUBLE_EQ(TBasicDoppelSymBefestigung::WirksameLaengslast(250.0, 20.0, 80.0), 750.0);
    NachweisStatusLeeren();
    EXPECT_FALSE(R->NachweisAnschluss1());
    EXPECT_EQ(NachweisStatus, 1u << 12);
    EXPECT_TRUE(R->GetStatusText()->Values[1].contains("M = 20.00 Nm:<IND x=\"140\">750.00 N"));
    Trasse.Ergebnis.Stiele[0].Ergebnis.Lager[0].Moment = 2.0;  // 250 + 50 = 300 N
    // Exactly 300 N against 300 N passes, so the limit is inclusive here too.
    EXPECT_TRUE(R->NachweisAnschluss1());

    // Post indices beyond the result give no values instead of a crash.
    R->SetStielIndex2(7);
    R->GetStielNachweis(W);
    EXPECT_EQ(W.Normalspannung, 0.0);
}
