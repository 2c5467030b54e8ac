// The pipe dialog on the shipped catalogue: loading it for a clamp (every
// list, the results, the hints) and one change of pipe size (pipe, insulation,
// clamp, screw and threaded-pin lists refilled, results and hints anew).
// Goal: under 20 ms each.

#include "catalogue/KatalogSchema.h"
#include "catalogue/RohrAuswahl.h"
#include "catalogue/UDBModul.h"
#include "platform/KvDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Katalog {
    QTemporaryDir dir;
    std::unique_ptr<TDatMod> dm;
    Katalog()
    {
        KvDatabase::DefineAlias(QStringLiteral("KolvantiData"), QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"),
                                dir.filePath(QStringLiteral("KolvantiUser.db")), &KatalogSchema::CreateUserTables);
        dm = std::make_unique<TDatMod>();
        dm->SetSprache(QStringLiteral("D"));
        DatMod = dm.get();
        KatalogAuswahl::SetLand(1);
    }
};

Katalog& katalog()
{
    static Katalog k;
    return k;
}

// A clamp as the dialog leaves it: steel DN 50, water, insulated, on a 41/41
// rail of a beam whose openings take every screw.
TRohrbefestigungDaten schelle(TRohrAuswahl& a)
{
    TRohrbefestigungDaten d = DefaultRohrbefestigung;
    d.Schraube.Profile[0].Breite = 41;
    d.Schraube.Profile[0].Hoehe = 41;
    d.Rohr.Hersteller.SetText(QStringLiteral("Stahl EN 10255"));
    d.Rohr.ArtNr = 100006;
    d.Rohr.Wassergefuellt = true;
    a.Init(d, {true, 12, 1.5}, 3);
    a.DaemmungWaehlen(1);
    a.GetRohrDaten(d);
    return d;
}

void BM_PipeDialogOpenOnAClamp(benchmark::State& state)
{
    katalog();
    TRohrAuswahl a;
    const TRohrbefestigungDaten d = schelle(a);
    const TRohrKontext k{true, 12, 1.5};
    for (auto _ : state) {
        a.Init(d, k, 3);
        benchmark::DoNotOptimize(a.LastText());
    }
    state.counters["clamps"] = a.Schellen().Items.size();
    state.counters["screws"] = a.Schrauben().Items.size();
}
BENCHMARK(BM_PipeDialogOpenOnAClamp)->Unit(benchmark::kMillisecond);

void BM_PipeDialogChangeOfPipeSize(benchmark::State& state)
{
    katalog();
    TRohrAuswahl a;
    const TRohrbefestigungDaten d = schelle(a);
    a.Init(d, {true, 12, 1.5}, 3);
    const int n = int(a.Rohre().Items.size());
    int i = 0;
    for (auto _ : state) {
        i = (i + 1) % n;
        a.RohrgroesseWaehlen(i);
        benchmark::DoNotOptimize(a.LastText());
    }
    state.counters["sizes"] = n;
}
BENCHMARK(BM_PipeDialogChangeOfPipeSize)->Unit(benchmark::kMillisecond);

} // namespace
