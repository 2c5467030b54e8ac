// The anchors of the single fixings carry what their members' own checks put
// on them: the wall rail's anchors the couple of the wall rail's check, the
// wall bracket's anchors the fixed-end moment over the angle's bolt lever
// that its connection check takes. Routes of the new-route path on the
// shipped catalogue, calculated with the real library; every expected value
// is worked by hand.

#include "tests/ergebnisquelle/NeueTrasseBericht.h"
#include "catalogue/UAnkerPool.h"
#include "fixings/UEinzelBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UDruckProjekt.h"
#include "frame/UTrasseErgebnisQuelle.h"
#include "model/UInterfaces.h"
#include "results/UErgebnisObj.h"

#include "tests/ergebnisquelle/HandRouten.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using AnkerLasten = kvtest::NeueTrasseBericht;

// The printed anchor part's tension row: "N", the anchor's largest tension
// and its design resistance, in kN with two decimals.
QString Zugzeile(double N)
{
    return QStringLiteral("<td class=\"text\">N</td><td>") + ErgebnisZahl(N / 1000.0, 2) + QStringLiteral("</td>");
}

// The wall rail of the hand route (600 mm, 41 mm high, anchors 60 mm in from
// each end: spacing s = 480 mm) with its beam at mid-height and 1000 N on
// the beam, no self weight. At the beam's end V = 1000 N and M = -P x. The
// wall rail's check takes the couple C = |M| + V h / 2 (the shear acts at the
// rail's front face, h / 2 = 20.5 mm in front of its axis); the anchors take
// it as a pair of forces C / s:
// - pipe 300 mm from the rail: C = 300 000 + 20 500 = 320 500 N·mm,
//   320 500 / 480 = 667.71 N per anchor (the end moment alone: 625.00 N);
// - pipe 50 mm from the rail: C = 50 000 + 20 500 = 70 500 N·mm,
//   70 500 / 480 = 146.88 N (the end moment alone: 104.17 N, 71 %).
// Along the wall each anchor takes the shear, 1000 N.
TEST_F(AnkerLasten, TheWallRailsAnchorsTakeTheCoupleOfTheWallRailsCheck)
{
    struct Fall {
        double x, Anker, AnkerOhneQuerkraft;
    };
    for (const Fall& f : {Fall{300.0, 667.71, 625.00}, Fall{50.0, 146.88, 104.17}}) {
        SCOPED_TRACE(f.x);
        TTrasse& Tr = Neu(TMontageArt(7));
        auto& F = dynamic_cast<TSchieneSchieneDirekt&>(*TrassenWurzel(Tr));
        TTraeger* B = kvtest::WandschieneVonHand(F);
        TRohrbefestigungDaten D = Rohrdaten();
        D.Rohr.Wassergefuellt = false;
        D.Last = 1000.0;
        SchelleSetzen(B, f.x, 3, D);
        Rechnen(Tr);
        ASSERT_EQ(Tr.Ergebnis.Traeger.size(), 1u);
        ASSERT_EQ(Tr.Ergebnis.Traeger[0].Punktlasten.size(), 1u);
        ASSERT_NEAR(Tr.Ergebnis.Traeger[0].Punktlasten[0].Position, f.x, 0.5);

        // the wall rail's own check
        EXPECT_NEAR(F.Wandschiene().Ankerkraft, f.Anker, 0.05);
        // the anchors
        TAnker* A = TrassenAnker(Tr);
        ASSERT_NE(A, nullptr);
        EXPECT_EQ(A->Pool->GetAbstand(), 480);
        EXPECT_NEAR(A->NMax(0), f.Anker, 0.05);
        EXPECT_GT(A->NMax(0), f.AnkerOhneQuerkraft + 10.0);
        EXPECT_NEAR(A->VMax(0), 1000.0, 0.05);

        // the printed anchor part shows that tension
        TTrasseErgebnisQuelle Q(Tr);
        THTMLErgebnis E(Q, Q.TrassenIndex());
        E.Druck = true;
        E.SetTraeger(0);
        const QString S = E.HtmlBefestigung()->Text();
        EXPECT_TRUE(S.contains(Zugzeile(f.Anker))) << S.toStdString();
    }
}

// The wall bracket (type 8) of 600 mm without self weight with 1000 N at
// 500 mm: at the wall V = 1000 N, M = -500 N·m. Its angle (79655) has legs
// of 100 mm (Hoehe, Laenge_mm); its bolt holes are 80 mm apart (Sym_Achse,
// 10 mm from each end of a leg; asymmetric: ASym_Abstand 20 mm and
// 20 + ASym_Achse 60 = 80 mm from the heel). A couple through the leg is
// taken by the outer bolt in tension against the other row or the heel in
// compression: the lever is 80 mm for the bolts to the beam and for the
// anchors to the wall alike, within the leg. 2 (h + ASym_Achse / 2 +
// ASym_Abstand) = 2 (41 + 30 + 20) = 182 mm reaches 82 mm beyond the leg.
// - anchor: N = 500 000 / 80 = 6250 N (with 182 mm: 2747 N);
// - connection: |N| + 2 |M| / s = 2 * 500 000 / 80 = 12 500 N, the tension
//   of both anchors together on the same lever.
TEST_F(AnkerLasten, TheBracketsAnchorsTakeTheMomentOverTheAnglesBoltLever)
{
    TTrasse& Tr = Neu(TMontageArt(8));
    TBasicBefestigung& F = *TrassenWurzel(Tr);
    TTraeger* B = F.GetTraeger(0);
    ASSERT_TRUE(B->IstKragarm());
    B->GetSchieneDaten().Laenge = 600;
    B->GetSchieneDaten().Eigengewicht_m = 0.0;
    const TWinkelDaten& W = Supports<IBefWinkel>(B->GetBefestigung1())->GetWinkelDaten();
    ASSERT_TRUE(bool(W.Vorhanden));
    ASSERT_EQ(W.ArtNr.Text(), QStringLiteral("79655"));
    ASSERT_EQ(int(W.Sym_Achse), 80);
    ASSERT_EQ(int(W.ASym_Abstand) + int(W.ASym_Achse), 80);
    ASSERT_TRUE(W.Anordnung == 2 || W.Anordnung == 6) << int(W.Anordnung);
    TRohrbefestigungDaten D = Rohrdaten();
    D.Rohr.Wassergefuellt = false;
    D.Last = 1000.0;
    SchelleSetzen(B, 500.0, 3, D);
    Rechnen(Tr);
    ASSERT_NEAR(Tr.Ergebnis.Traeger.at(0).Punktlasten.at(0).Position, 500.0, 0.5);

    const TAnschlussUrteil U = B->Anschluss1Urteil();
    EXPECT_NEAR(U.M, -500.0, 0.01);
    EXPECT_NEAR(U.Hebelarm, 80.0, 1e-9);
    EXPECT_NEAR(U.Laengs.Wert, 12500.0, 0.1);

    TAnker* A = TrassenAnker(Tr);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->Pool->GetAbstand(), 80);
    EXPECT_NEAR(A->NMax(0), 6250.0, 0.1);
    EXPECT_NEAR(2.0 * A->NMax(0), U.Laengs.Wert, 0.1);

    TTrasseErgebnisQuelle Q(Tr);
    THTMLErgebnis E(Q, Q.TrassenIndex());
    E.Druck = true;
    E.SetTraeger(0);
    EXPECT_TRUE(E.HtmlBefestigung()->Text().contains(Zugzeile(6250.0)));
}

}  // namespace
