// New routes of every mounting type, made through the new-route path with
// the rail dialog on the shipped catalogue, calculated by the library and
// checked: their own weight passes every check.

#include "tests/support/NeueTrasseFixture.h"
#include "tests/support/NeueTrasseUmgebung.h"
#include "tests/catalogue/KatalogFixture.h"
#include "tests/fixings/StrukturUmgebung.h"
#include "catalogue/SchienenAuswahl.h"
#include "frame/KatalogOhneAnzeige.h"
#include "fixings/UBefestigungObj.h"
#include "catalogue/UDBModul.h"
#include "model/UInterfaces.h"
#include "fixings/UNachweisStatus.h"
#include "frame/UProjektObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UTraegerObj.h"
#include "frame/UTrasseBerechnung.h"
#include "frame/UTrasseDienste.h"
#include "frame/UZeichnungNeueTrasse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

class NeueTrasseStatik : public NeueTrasseFixture {
protected:
    static TNeueTrasseVorgaben Vorgaben()
    {
        return kvtest::NeueTrasseVorgaben();
    }

    // Calculates the route as a refresh does and runs every check.
    static bool Pruefen(TTrasse& T)
    {
        TBasicBefestigung* Root = TrassenWurzel(T);
        TTrasseRechner Rechner(*Root, T.GetMontageArt(), T.Ergebnis);
        Rechner.Berechnen();
        T.SetBerechnet(true);
        return Rechner.CheckStatus();
    }
};

TEST_F(NeueTrasseStatik, EveryDefaultRoutePassesItsChecksUnderItsOwnWeight)
{
    for (TMontageArt Art : {0, 1, 2, 3, 4, 5, 7, 8}) {
        SCOPED_TRACE(int(Art));
        TProjekt P(nullptr);
        TTrasse* T = NeueTrasseAnlegen(P, Art, QStringLiteral("T"), QString(), Vorgaben());
        ASSERT_NE(T, nullptr);
        bool OK = false;
        try {
            OK = Pruefen(*T);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_TRUE(OK);
        EXPECT_EQ(NachweisStatus, 0u);
    }
}

// The same routes with one pipe on the first beam so heavy that the beam's
// bending stress is 1.1 times its permitted stress by hand: the route fails
// the beam's stress check (bit 7) and, on a cantilever, its connection
// (bit 9), nothing else. The pipe hangs in the middle of a beam between two
// supports and 10 mm from the free end of a cantilever; reactions,
// deflections, post and rod stresses stay within their limits, as the hand
// values below show. A cantilever's connection takes its fixed-end moment,
// here the whole 1.1 * sigma * W, as a force couple over its angle's bolts:
// 2 M / s far beyond the permitted longitudinal load.
TEST_F(NeueTrasseStatik, AnOverloadedPipeFailsExactlyTheBeamStress)
{
    for (TMontageArt Art : {0, 1, 2, 3, 4, 5, 7, 8}) {
        SCOPED_TRACE(int(Art));
        TProjekt P(nullptr);
        TTrasse* T = NeueTrasseAnlegen(P, Art, QStringLiteral("T"), QString(), Vorgaben());
        TBasicBefestigung* Root = TrassenWurzel(*T);
        TTraeger* B = Root->GetTraeger(0);
        const TSchieneDaten& S = B->GetSchieneDaten();
        // hand values of the catalogue's 41/41 rail 71442: W = 3608.3 mm³,
        // I = 80424 mm⁴, 5.613 kg per 2 m, so q = 28.06 N/m
        const double W = S.Widerstandsmoment_Y, I = S.Traegheitsmoment_Y, E = S.E_Modul;
        const double q = S.Eigengewicht_m * 10.0 / (S.Laenge_mm / 1000.0);
        ASSERT_NEAR(W, 3608.3, 0.1);
        ASSERT_NEAR(q, 28.06, 0.01);
        const double Mzul = 1.1 * S.Zulaessige_spanung_zug * W / 1000.0;  // N·m
        const bool Kragarm = Art == 7 || Art == 8;
        const double a = std::max(Root->GetAuflagerAbstand(), 0.0);
        const double L = (S.Laenge - 2.0 * a) / 1000.0;  // m between the end supports
        double Last = 0.0, Reaktion = 0.0, Durchbiegung = 0.0, x = 0.0;
        if (Kragarm) {
            x = L - 0.010;  // 10 mm from the free end
            Last = (Mzul - q * L * L / 2.0) / x;
            Reaktion = Last + q * L;
            Durchbiegung = Last * 1e3 * std::pow(x * 1e3, 2) * (3.0 * L * 1e3 - x * 1e3) / (6.0 * E * I) / 1e3;
        } else {
            x = L / 2.0;
            Last = (Mzul - q * L * L / 8.0) / (L / 4.0);
            Reaktion = Last / 2.0 + q * L / 2.0;
            Durchbiegung = Last * std::pow(L * 1e3, 3) / (48.0 * E * I);
        }
        TNachweisWerte Zul;
        B->GetTraegerNachweis(Zul);
        if (B->GetBefestigung1() != nullptr) {
            EXPECT_LT(Reaktion, Zul.ZulLast1Quer);
        }
        EXPECT_LT(Durchbiegung, Zul.ZulDurchbiegung);

        TRohrbefestigungDaten D = Rohrdaten();
        D.Last = Last;
        D.Rohrschelle.Nutzlast_zentr_Zug = 1.0e5;  // a clamp strong enough
        D.Schraube.Zul_Zuglast_N = 1.0e5;
        SchelleSetzen(B, a + x * 1000.0, 2, D);
        EXPECT_FALSE(Pruefen(*T));
        if (Kragarm) {
            const TWinkelDaten& Wi = Supports<IBefWinkel>(B->GetBefestigung1())->GetWinkelDaten();
            const double s = bool(Wi.Vorhanden) ? double(int(Wi.Sym_Achse)) : double(int(S.Sym_Achse));
            EXPECT_GT(2000.0 * Mzul / s, Zul.ZulLast1Laengs);
            EXPECT_EQ(NachweisStatus, (1u << 7) | (1u << 9));
        } else {
            EXPECT_EQ(NachweisStatus, 1u << 7);
        }
        B->GetTraegerNachweis(Zul);
        EXPECT_NEAR(Zul.Biegespannung, 1.1 * Zul.ZulSpannung, 0.02 * Zul.ZulSpannung);
        EXPECT_NEAR(Zul.Last1Quer, Reaktion, 0.01 * Reaktion);
    }
}

}  // namespace
