// Time per call of the calculation library's export on the two frames that
// the main program calculates most: a three-beam frame on two posts and a
// long continuous beam.

#include <benchmark/benchmark.h>

#include "tests/calc/CalcRahmen.h"
#include "calc/Calcuvar.h"

namespace {

void Rechne(benchmark::State& state, t_Gesamtbefestigung G) {
    for (auto _ : state) {
        BemessungskonzeptKolvanti(G);
        benchmark::DoNotOptimize(G.Traeger.front().Ergebnis.MaxDurchbiegung);
    }
}

void BM_DreiTraegerRahmen(benchmark::State& state) { Rechne(state, calctest::DreiTraegerRahmen()); }
void BM_LangerDurchlauftraeger(benchmark::State& state) { Rechne(state, calctest::LangerDurchlauftraeger()); }

}  // namespace

BENCHMARK(BM_DreiTraegerRahmen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LangerDurchlauftraeger)->Unit(benchmark::kMicrosecond);
