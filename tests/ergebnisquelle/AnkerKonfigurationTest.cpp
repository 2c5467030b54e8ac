// The anchor pool configured from a route: the arrangement and its geometry
// from the default fixings of every mounting type on the shipped catalogue,
// and the loads of the anchor points from a hand-made governing result.

#include "tests/support/NeueTrasseFixture.h"
#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "catalogue/SchienenAuswahl.h"
#include "base/Sprachauswahl.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UDBModul.h"
#include "frame/KatalogOhneAnzeige.h"
#include "frame/UAnkerKonfiguration.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UZeichnungNeueTrasse.h"
#include "model/UInterfaces.h"
#include "platform/KvError.h"

#include <gtest/gtest.h>

namespace {

class AnkerKonfiguration : public NeueTrasseFixture {
protected:
    TAnkerPool Pool;
};

t_array_Double_Point Kurve(std::initializer_list<std::pair<double, double>> Punkte)
{
    t_array_Double_Point k;
    for (auto [x, y] : Punkte)
        k.push_back({x, y});
    return k;
}

// One beam of 1000 mm: shear 100 N up to a support at 500 mm, then -300 N;
// moment 0, 50 N·m at the support, 0 again.
t_Gesamtbefestigung Balken()
{
    t_Gesamtbefestigung E;
    E.Traeger.resize(1);
    t_Ergebnis& R = E.Traeger[0].Ergebnis;
    R.Querkraft = Kurve({{0, 100}, {499.9995, 100}, {500.0005, -300}, {1000, -300}});
    R.Moment = Kurve({{0, 0}, {499.9995, 50}, {500.0005, 50}, {1000, 0}});
    R.Normalkraft = Kurve({{0, 40}, {1000, 40}});
    return E;
}

// The geometry by kind of fixing, read back from the records of the new
// route's own fixing.
TEST_F(AnkerKonfiguration, TheArrangementFollowsTheFixingsConnection)
{
    {
        SCOPED_TRACE("rail frame with angles");
        TBasicBefestigung& F = Neu(0);
        const TSchieneDaten& S = Supports<IBefSchiene>(&F)->GetSchieneDaten();
        const TWinkelDaten& W =
            Supports<IBefWinkel>(Supports<IBefestigung1>(&F)->GetBefestigung1())->GetWinkelDaten();
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        const bool sym = W.Anordnung == 1 || W.Anordnung == 4;
        EXPECT_EQ(Pool.GetAnkertyp(), sym ? 0 : 1);
        EXPECT_EQ(Pool.GetSchienenhoehe(), int(S.Hoehe));
        const int symAchse = bool(W.Vorhanden) ? int(W.Sym_Achse) : int(S.Sym_Achse);
        const int asymAchse = bool(W.Vorhanden) ? int(W.ASym_Achse) : int(S.ASym_Achse);
        const int asymAbstand = bool(W.Vorhanden) ? int(W.ASym_Abstand) : int(S.ASym_Abstand);
        const int klemm = bool(W.Vorhanden) ? int(W.Klemmdicke) : int(S.Klemmdicke);
        if (sym) {
            EXPECT_EQ(Pool.GetAbstand(), symAchse);
        } else {
            EXPECT_EQ(Pool.GetAbstand(), asymAchse);
            EXPECT_EQ(Pool.GetAchsabstand(), asymAbstand);
        }
        EXPECT_EQ(Pool.GetKlemmdicke(), klemm);
        EXPECT_GT(Pool.GetKlemmdicke(), 0);
    }
    {
        SCOPED_TRACE("threaded-rod frame");
        TBasicBefestigung& F = Neu(3);
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        EXPECT_EQ(Pool.GetAnkertyp(), 2);
        EXPECT_EQ(Pool.GetGewinde(), int(Supports<IBefGewindestab>(&F)->GetGewindestabDaten().Gewinde_M));
        EXPECT_GT(Pool.GetGewinde(), 0);
    }
    {
        SCOPED_TRACE("direct frame");
        TBasicBefestigung& F = Neu(5);
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        EXPECT_EQ(Pool.GetAnkertyp(), 3);
        EXPECT_EQ(Pool.GetKlemmdicke(), int(F.GetTraeger(0)->GetSchieneDaten().Klemmdicke));
    }
    {
        SCOPED_TRACE("wall rail");
        TBasicBefestigung& F = Neu(7);
        const TSchieneDaten& S = Supports<IBefSchiene>(&F)->GetSchieneDaten();
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        EXPECT_EQ(Pool.GetAnkertyp(), 0);
        EXPECT_EQ(Pool.GetAbstand(), int(S.Laenge) - 120);
    }
    {
        SCOPED_TRACE("wall bracket: its beam's angle");
        TBasicBefestigung& F = Neu(8);
        TWinkelDaten& W = Supports<IBefWinkel>(F.GetTraeger(0)->GetBefestigung1())->GetWinkelDaten();
        const TSchieneDaten& S = F.GetTraeger(0)->GetSchieneDaten();
        W.Vorhanden = true;
        W.Sym_Achse = 80;
        W.ASym_Achse = 30;
        W.ASym_Abstand = 15;
        W.Klemmdicke = 6;
        W.Anordnung = 1;
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        EXPECT_EQ(Pool.GetAnkertyp(), 0);
        EXPECT_EQ(Pool.GetAbstand(), 80);
        EXPECT_EQ(Pool.GetKlemmdicke(), 6);
        W.Anordnung = 3;
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        EXPECT_EQ(Pool.GetAnkertyp(), 1);
        EXPECT_EQ(Pool.GetAbstand(), 30);
        EXPECT_EQ(Pool.GetAchsabstand(), 0);
        // the angle's bolt spacing, the lever of its connection check too
        // (not 2 · (h + 30 / 2 + 15), which reaches beyond the angle's leg)
        W.Anordnung = 2;
        AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
        EXPECT_EQ(Pool.GetAbstand(), 80);
        EXPECT_EQ(Pool.GetAchsabstand(), 0);
        EXPECT_NE(Pool.GetAbstand(), 2 * (int(S.Hoehe) + 15 + 15));
        // an angle without an arrangement (no article chosen) gives no
        // anchor layout: refused with the page's message, the pool as it was
        W.Anordnung = 0;
        try {
            AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
            ADD_FAILURE() << "no error";
        } catch (const EAnkerLage& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), GetText(1742) + QLatin1Char(' ') + GetText(1743));
        }
        EXPECT_EQ(Pool.GetAbstand(), 80);
        EXPECT_FALSE(AnkerLageFehler(F).isEmpty());
        // an arrangement the checks do not know is an error of its own
        W.Anordnung = 7;
        try {
            AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{});
            ADD_FAILURE() << "no error";
        } catch (const EAnkerLage&) {
            ADD_FAILURE() << "taken for a missing arrangement";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "TFormAnker.InitAnkerPool Logik-Fehler");
        }
        // a symmetric angle whose spacing is 0 gives no layout either
        W.Anordnung = 1;
        W.Sym_Achse = 0;
        EXPECT_THROW(AnkerPoolKonfigurieren(Pool, F, t_Gesamtbefestigung{}), EAnkerLage);
        W.Sym_Achse = 80;
        EXPECT_TRUE(AnkerLageFehler(F).isEmpty());
    }
}

TEST_F(AnkerKonfiguration, LoadsComeFromThePostsTheBeamEndsOrTheBracket)
{
    // a one-level frame with posts: each point takes its post's values at row 0
    TBasicBefestigung& R = Neu(2);
    t_Gesamtbefestigung E = Balken();
    E.Stiele.resize(2);
    E.Stiele[0].Ergebnis.Normalkraft = Kurve({{0, 700}, {650, 690}});
    E.Stiele[0].Ergebnis.Moment = Kurve({{0, 4}, {650, 0}});
    E.Stiele[1].Ergebnis.Normalkraft = Kurve({{0, 900}, {650, 890}});
    E.Stiele[1].Ergebnis.Moment = Kurve({{0, -6}, {650, 0}});
    auto* rahmen = Supports<IRahmen>(&R);
    rahmen->SetStielIndex1(1);
    rahmen->SetStielIndex2(0);
    AnkerPoolKonfigurieren(Pool, R, E);
    EXPECT_DOUBLE_EQ(Pool.GetN(0), 900);
    EXPECT_DOUBLE_EQ(Pool.GetM(0), -6);
    EXPECT_DOUBLE_EQ(Pool.GetN(1), 700);
    EXPECT_DOUBLE_EQ(Pool.GetM(1), 4);
    EXPECT_DOUBLE_EQ(Pool.GetV(0), 0);
    // the rail frame's intermediate rod hangs on an anchor of its own: the
    // frame's anchor takes nothing there
    ASSERT_TRUE(Supports<IZwischenauflager>(&R)->HatZwischenauflager());
    Supports<IZwischenauflager>(&R)->GetZwischenauflager()->GetPositionen() = {0, 500};
    AnkerPoolKonfigurieren(Pool, R, E);
    EXPECT_DOUBLE_EQ(Pool.GetN(2), 0);
    EXPECT_DOUBLE_EQ(Pool.GetN(3), 0);
    // a rod frame's intermediate rod at 500 mm hangs on the frame's kind of
    // anchor: without a support row, the jump of the shear line,
    // -300 - 100 = -400 N
    TBasicBefestigung& G = Neu(4);
    ASSERT_TRUE(Supports<IZwischenauflager>(&G)->HatZwischenauflager());
    Supports<IZwischenauflager>(&G)->GetZwischenauflager()->GetPositionen() = {0, 500};
    AnkerPoolKonfigurieren(Pool, G, E);
    EXPECT_DOUBLE_EQ(Pool.GetN(2), 0);
    EXPECT_DOUBLE_EQ(Pool.GetN(3), -400);
    EXPECT_DOUBLE_EQ(Pool.GetM(3), 50);

    // a frame without posts: the beam's two ends
    TBasicBefestigung& D = Neu(5);
    AnkerPoolKonfigurieren(Pool, D, Balken());
    EXPECT_DOUBLE_EQ(Pool.GetN(0), 100);
    EXPECT_DOUBLE_EQ(Pool.GetN(1), 300);
    EXPECT_DOUBLE_EQ(Pool.GetM(0), 0);
    EXPECT_DOUBLE_EQ(Pool.GetN(3), 0) << "the earlier route's support is gone";

    // a single fixing: normal force, shear and moment at the wall
    TBasicBefestigung& K = Neu(8);
    t_Gesamtbefestigung EK;
    EK.Traeger.resize(1);
    EK.Traeger[0].Ergebnis.Normalkraft = Kurve({{0, 0}, {300, 0}});
    EK.Traeger[0].Ergebnis.Querkraft = Kurve({{0, 250}, {300, 0}});
    EK.Traeger[0].Ergebnis.Moment = Kurve({{0, -37.5}, {300, 0}});
    AnkerPoolKonfigurieren(Pool, K, EK);
    EXPECT_DOUBLE_EQ(Pool.GetN(0), 0);
    EXPECT_DOUBLE_EQ(Pool.GetV(0), 250);
    EXPECT_DOUBLE_EQ(Pool.GetM(0), -37.5);
    // an uncalculated route loads nothing
    AnkerPoolKonfigurieren(Pool, K, t_Gesamtbefestigung{});
    EXPECT_DOUBLE_EQ(Pool.GetV(0), 0);
}

}  // namespace

namespace {

// Every new route with a pipe can be shown on the anchor page once it is
// calculated:
// the catalogue's anchors are configured and checked without an error.
TEST_F(AnkerKonfiguration, EveryNewRouteConfiguresThePool)
{
    TAnkerPool Katalog(TDatMod::GetDatabaseName());
    ASSERT_GT(Katalog.Count(), 0);
    for (TMontageArt Art : {0, 1, 2, 3, 4, 5, 7, 8}) {
        SCOPED_TRACE(int(Art));
        TBasicBefestigung& F = Neu(Art);
        // a pipe of 300 N a third along the first beam
        TTraeger* B = F.GetTraeger(0);
        TRohrbefestigungDaten D = Rohrdaten();
        D.Last = 300.0;
        SchelleSetzen(B, std::max(F.GetAuflagerAbstand(), 0.0) + B->GetSchieneDaten().Laenge / 3.0, 2, D);
        t_Gesamtbefestigung E;
        TTrasseRechner(F, Art, E).Berechnen();
        try {
            AnkerPoolKonfigurieren(Katalog, F, E);
            for (TAnker* a = Katalog.FindFirst(AnkerFilterGeeignet); a; a = Katalog.FindNext(AnkerFilterGeeignet))
                EXPECT_GE(a->MaxAusnutzung(), 0.0) << a->ArtNr.toStdString();
            EXPECT_GT(Katalog.Count(AnkerFilterGeeignet), 0);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

}  // namespace

namespace {

// A user's anchor stays while it fits; once the fixing's part has grown too
// thick for it, the pool chooses again and the fixing forgets it.
TEST_F(AnkerKonfiguration, AChoiceThatNoLongerFitsIsDroppedFromTheFixing)
{
    TAnkerPool Katalog(TDatMod::GetDatabaseName());
    TBasicBefestigung& F = Neu(2);
    TWinkelDaten& W = Supports<IBefWinkel>(Supports<IBefestigung1>(&F)->GetBefestigung1())->GetWinkelDaten();
    AnkerPoolKonfigurieren(Katalog, F, t_Gesamtbefestigung{});
    TAnker* a = Katalog.FindFirst(AnkerFilterGeeignet);
    ASSERT_NE(a, nullptr);
    Katalog.SetSelectedAnker(a->ArtNr);
    F.SetArtNrAnker(a->ArtNr);
    EXPECT_FALSE(AnkerWahlAbgleichen(Katalog, F));
    EXPECT_EQ(F.GetArtNrAnker(), a->ArtNr);

    // a clamping thickness beyond the anchor's usable length
    W.Vorhanden = true;
    W.Klemmdicke = a->Nutzlaenge;
    W.Durchgangsloch_max = 30;
    AnkerPoolKonfigurieren(Katalog, F, t_Gesamtbefestigung{});
    EXPECT_FALSE(a->IstGeeignet());
    EXPECT_TRUE(AnkerWahlAbgleichen(Katalog, F));
    EXPECT_TRUE(F.GetArtNrAnker().isEmpty());
    EXPECT_TRUE(Katalog.GetAutoSelect());
}

}  // namespace

namespace {

// A beam anchored directly (type 5) of 2000 mm: anchor points 60 mm in from
// each end, so a 1880 mm beam with supports at 600 and 1300 mm, spans 600,
// 700 and 580 mm. One water-filled pipe in the middle of every span, 1000 N
// full and 600 N empty; no self weight. By the three-moment equations with
// a central load P on a span l (load term 3 P l^2 / 8):
//   2 (l1 + l2) MB + l2 MC = -3/8 (P1 l1^2 + P2 l2^2)
//   l2 MB + 2 (l2 + l3) MC = -3/8 (P2 l2^2 + P3 l3^2)
// and the reactions RA = P1/2 + MB/l1, RB = P1/2 - MB/l1 + P2/2 + (MC - MB)/l2,
// RC = P2/2 - (MC - MB)/l2 + P3/2 - MC/l3, RD = P3/2 + MC/l3. Over the eight
// load cases each point has its own governing case:
//   RA 375.02 N (middle span emptied), RB 1213.87 N (third span emptied),
//   RC 1210.45 N (first span emptied), RD 376.14 N (middle span emptied);
// with every pipe full they are only 338.07, 1165.74, 1159.10, 337.09 N.
TEST_F(AnkerKonfiguration, EachAnchorPointTakesItsOwnGoverningReactionOverAllLoadCases)
{
    TBasicBefestigung& F = Neu(5);
    TTraeger* B = F.GetTraeger(0);
    B->GetSchieneDaten().Laenge = 2000;
    B->GetSchieneDaten().Eigengewicht_m = 0.0;
    F.Absolute_Masse_Berechnen();
    TBasicZwischenauflager* Z = Supports<IZwischenauflager>(&F)->GetZwischenauflager();
    ASSERT_NE(Z, nullptr);
    Z->GetPositionen() = {600, 1300};
    TRohrbefestigungDaten D = Rohrdaten();
    D.Rohr.Wassergefuellt = true;
    D.Rohr.Wassergewicht = 20.0;  // 20 kg/m over a 2 m span: 400 N of water
    D.Stuetzweite = 2.0;
    D.Last = 1000.0;
    for (double x : {300.0, 950.0, 1590.0})
        SchelleSetzen(B, 60.0 + x, 3, D);
    t_Gesamtbefestigung E;
    TTrasseRechner(F, 5, E).Berechnen();

    AnkerPoolKonfigurieren(Pool, F, E);
    EXPECT_NEAR(Pool.GetN(0), 375.02, 0.05);
    EXPECT_NEAR(Pool.GetN(1), 376.14, 0.05);
    EXPECT_NEAR(Pool.GetN(2), 1213.87, 0.05);
    EXPECT_NEAR(Pool.GetN(3), 1210.45, 0.05);
    EXPECT_NEAR(Pool.GetM(0), 0.0, 1e-6);  // hinged ends
    EXPECT_NEAR(Pool.GetM(1), 0.0, 1e-6);
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(Pool.GetV(k), 0.0) << k;
}

}  // namespace

namespace {

// The anchor in use at 127 %: a direct frame's end anchor (one anchor per
// point) loaded with 1.27 times its design tension resistance, the least of
// steel N_Rks / (1.5 gamma_Ms), pull-out N_Rkp / (1.5 gamma_Mp) and cone
// N0_Rkc / (1.5 gamma_Mc), worked from the anchor's catalogue values.
TEST_F(AnkerKonfiguration, TheAnchorInUseFailsAt127Percent)
{
    TAnkerPool Katalog(TDatMod::GetDatabaseName());
    TBasicBefestigung& F = Neu(5);
    AnkerPoolKonfigurieren(Katalog, F, t_Gesamtbefestigung{});
    TAnker* a = Katalog.FindFirst(AnkerFilterGeeignet);
    ASSERT_NE(a, nullptr);
    Katalog.SetSelectedAnker(a->ArtNr);
    const double NRd = std::min({a->N_Rks_kN * 1000.0 / (1.5 * a->Gamma_Ms_N),
                                 a->N_Rkp_kN * 1000.0 / (1.5 * a->Gamma_Mp),
                                 a->N0_Rkc_kN * 1000.0 / (1.5 * a->Gamma_Mc)});
    Katalog.SetN(0, 1.27 * NRd);
    EXPECT_NEAR(a->MaxAusnutzung(), 1.27, 1e-9);
    EXPECT_FALSE(AnkerInGebrauchBestanden(Katalog));
    Katalog.SetN(0, 0.99 * NRd);
    EXPECT_TRUE(AnkerInGebrauchBestanden(Katalog));
    // ten times its resistance with shear on the same point: the check
    // cannot be made ("Kein gleichzeitiger Nachweis ..."), which is not a pass
    Katalog.SetN(0, 10.0 * NRd);
    Katalog.SetV(0, 100.0);
    EXPECT_THROW(a->MaxAusnutzung(), EKolvanti);
    EXPECT_FALSE(AnkerInGebrauchBestanden(Katalog));
}

}  // namespace

namespace {

// A single-level rail frame (type 2) of 1000 mm without self weight with an
// intermediate rod at 500 mm and 1000 N in the middle of each field: the rod
// takes 11 P / 8 = 1375 N (two equal spans with central loads). The rod
// hangs on a ceiling anchor for its thread, chosen among the anchors for
// threaded rods; its utilisation is 1375 N over that anchor's design
// tension resistance, the least of N_Rks / (1.5 gamma_Ms),
// N_Rkp / (1.5 gamma_Mp) and N0_Rkc / (1.5 gamma_Mc). The frame's angle
// anchor no longer carries it.
TEST_F(AnkerKonfiguration, ARailFramesIntermediateRodHangsOnAnAnchorForItsThread)
{
    TAnkerPool Katalog(TDatMod::GetDatabaseName());
    TAnkerPool Stab(TDatMod::GetDatabaseName());
    TBasicBefestigung& F = SchienenrahmenMitStab();
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(Supports<IZwischenauflager>(&F)->GetZwischenauflager());
    ASSERT_NE(Z, nullptr);
    const t_Gesamtbefestigung& E = Trasse->Ergebnis;

    AnkerPoolKonfigurieren(Katalog, F, E);
    EXPECT_DOUBLE_EQ(Katalog.GetN(2), 0.0);  // before: 1375 N on the frame's anchor

    const TStabanker R = StabankerPruefen(Stab, F, E);
    ASSERT_TRUE(R.Vorhanden);
    ASSERT_FALSE(R.ArtNr.isEmpty());
    EXPECT_EQ(Stab.GetAnkertyp(), 2);
    EXPECT_EQ(Stab.GetGewinde(), int(Z->GetGewindestabDaten().Gewinde_M));
    EXPECT_NEAR(Stab.GetN(2), 1375.0, 0.5);
    TAnker* a = Stab.Items(Stab.IndexOf(R.ArtNr));
    EXPECT_TRUE(a->Gewindebefestigung);
    EXPECT_EQ(int(a->Anschlussgewinde), int(Z->GetGewindestabDaten().Gewinde_M));
    const double NRd = std::min({a->N_Rks_kN * 1000.0 / (1.5 * a->Gamma_Ms_N),
                                 a->N_Rkp_kN * 1000.0 / (1.5 * a->Gamma_Mp),
                                 a->N0_Rkc_kN * 1000.0 / (1.5 * a->Gamma_Mc)});
    EXPECT_NEAR(R.Ausnutzung, 1375.0 / NRd, 0.001);
    EXPECT_EQ(R.Bestanden(), 1375.0 / NRd <= 1.0);
}

}  // namespace
