// A full refresh of a route: a suspended three-level frame with 25 pipe
// clamps per beam and two intermediate supports, calculated by the library
// over its 8 load cases with the support iteration, then every object's
// checks and the route's status text.

#include "tests/support/Profilschiene.h"
#include "common/TypeDefXH.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/URahmenObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "model/UStatusText.h"
#include "fixings/UTraegerObj.h"
#include "frame/UTrasseBerechnung.h"

#include <benchmark/benchmark.h>

namespace {

// Joins the frame to the calculation: the frame's objects reach through GetErgebnis the same
// record that is handed to TTrasseRechner. It is declared before the frame in the benchmark and so
// outlives it.
class Route : public ITrasseKontext {
public:
    t_Gesamtbefestigung Ergebnis;
    double GetDurchbiegKonsole() const override { return 1.0 / 150.0; }
    double GetDurchbiegSchiene() const override { return 0.005; }
    const t_Gesamtbefestigung* GetErgebnis() const override { return &Ergebnis; }
};

// The suspended frame with its intermediate supports under every level.
class Rahmen : public TSchieneDoppelHaengend {
public:
    explicit Rahmen(ITrasseKontext* Trasse)
        : TSchieneDoppelHaengend(QStringLiteral("Rahmen"), nullptr, Koord(150.0, 50.0), 2000.0, 3, Trasse)
    {
    }
    // Always true, so the supports take part whatever the base class would decide. The pointer
    // returned below stays owned by the base class's member.
    bool HatZwischenauflager() override { return true; }
    TBasicZwischenauflager* GetZwischenauflager() override { return Zwischenauflager.get(); }
};


void BM_RouteRefresh(benchmark::State& state)
{
    Route R;
    Rahmen F(&R);
    F.GetSchieneDaten() = Profilschiene(800, 12.0);
    for (int Ebene = 0; Ebene < 3; ++Ebene) {
        // The second argument runs 200, 400, 600 over the three levels.
        TTraeger* T = F.AddTraeger(QStringLiteral("Ebene %1").arg(Ebene + 1), 200 + 200 * Ebene, 1, nullptr, nullptr);
        T->GetSchieneDaten() = Profilschiene(2000, 12.0);
        // Both ends get the same bracket values. The cast result is used directly, so each
        // connection has to provide IBefWinkel.
        for (TBefestigungAnschluss* A : {T->GetBefestigung1(), T->GetBefestigung2()}) {
            TWinkelDaten& W = Supports<IBefWinkel>(A)->GetWinkelDaten();
            W.Vorhanden = true;
            W.Erforderlich = true;
            W.Zul_Last_laengs_vers = 2.0;
            W.Zul_Last_quervers = 4.0;
            W.Passend_zu[3].Breite = 41;
            W.Passend_zu[3].Hoehe = 41;
        }
        // The clamps stand 76 apart from 40 on; with 25 of them the last is at 40 + 76 * 24 =
        // 1864, still below the 2000 given to the beam's rail.
        for (int i = 0; i < MaxSchellen; ++i) {
            auto* S = new TRohrBefestigung(QStringLiteral("Rohr"), nullptr, 40.0 + 76.0 * i, 2, T);
            TRohrbefestigungDaten D{};
            D.Rohr.Wassergefuellt = (i % 2) == 0;
            D.Rohr.Wassergewicht = 1.5;
            D.Rohr.Stuetzeweite_Katalog_m = 3.0;
            D.Stuetzweite = 2.0;
            // Loads rise from 80 by 1 per clamp and every second pipe is filled with water, so
            // neighbouring clamps never carry equal data.
            D.Last = 80.0 + i;
            S->SetDaten(D);
            T->AddSchelle(S);
        }
    }
    F.GetZwischenauflager()->GetPositionen() = {700, 1400};

    // Built once outside the loop, so its construction is not timed and each pass recalculates the
    // same frame into the same record.
    TTrasseRechner Rechner(F, 0, R.Ergebnis);
    for (auto _ : state) {
        Rechner.Aktualisieren({});
        // Has to follow the calculation, since the flag tells whether the result now holds posts.
        auto Status = GetTrasseStatusHtml(!R.Ergebnis.Stiele.empty());
        benchmark::DoNotOptimize(Status->Count());
    }
}
BENCHMARK(BM_RouteRefresh)->Unit(benchmark::kMillisecond);

}  // namespace
