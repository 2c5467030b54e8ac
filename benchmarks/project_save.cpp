// Saving a project of 1000 routes: every mounting type in turn, each route
// with its real fixing structure and parts lists, written as text file and
// companion. Goal: well under half a second.

#include "common/TYPEDEFQV.h"
#include "frame/UProjektObj.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The route number alone fixes the type through i % 6, so equal counts always give equal projects:
// route 8 takes arten[2] = 4 and shares the call of type 3, while 8 falls to the default branch.
void Route(TTrasse& t, int i)
{
    static const TMontageArt arten[] = {0, 3, 4, 5, 7, 8};
    const TMontageArt art = arten[i % 6];
    t.SetMontageArt(art);
    switch (art) {
    case 0: t.CreateSchieneDoppelHaengend(QStringLiteral("R"), Koord(0, 0), 1000, 600, 0); break;
    case 3:
    case 4: t.CreateGewindestabDoppel(QStringLiteral("G"), Koord(0, 0), 1000, 400); break;
    case 5: t.CreateDirektDoppel(QStringLiteral("D"), Koord(0, 0), 1000); break;
    case 7: t.CreateSchieneSchieneDirekt(QStringLiteral("S"), Koord(0, 0), 800, 0); break;
    default: t.CreateSchieneEinzelHorizontal(QStringLiteral("E"), Koord(0, 0), 0); break;
    }
}

void BM_SaveProject(benchmark::State& state)
{
    // QCoreApplication keeps references to argc and argv, so they must live as long as it does.
    // The library may enter this function several times, and the static pointer creates the one
    // permitted application just once.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    QTemporaryDir dir;
    qputenv("KOLVANTI_SETTINGS_DIR", dir.filePath(QStringLiteral("settings")).toLocal8Bit());
    InitTypeDefQV(dir.path());
    TrasseDiensteEinrichten();
    // Empty functions stand in for both services, so calls to them add nothing to the measured
    // time.
    ProjektDienste().Protokoll = [](const QString&) {};
    ProjektDienste().TrassenSeite = [](const TProjektData*) {};

    TProjekt p(nullptr);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i)
        Route(*p.AddTrasse(QStringLiteral("Trasse %1").arg(i), QStringLiteral("Abschnitt %1").arg(i % 7)), i);
    const QString file = dir.filePath(QStringLiteral("gross.kvt"));
    // The routes already exist here, so only saving is timed; later passes write to the same file
    // name again.
    for (auto _ : state)
        p.SaveToFile(file);
    state.counters["routes"] = n;
}

} // namespace

// Wall-clock time also counts waiting for the disk, which CPU time would leave out.
BENCHMARK(BM_SaveProject)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
