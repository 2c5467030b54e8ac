// Reading a large project text file through the INI class: every key of
// every section once, as the project loader does.
#include "common/LoadSaveIni.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Writes sections Rohr0, Rohr1 and so on with the same keys in each; key 3 becomes "Wert3=3,25",
// with a decimal comma. Returns an empty path if the file cannot be opened. The file is closed,
// and so flushed, when `f` goes out of scope, before the caller reads it.
QString MakeProject(const QTemporaryDir& dir, int sections, int keys)
{
    const QString path = dir.filePath(QStringLiteral("big.kvt"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    for (int s = 0; s < sections; ++s) {
        f.write("[Rohr" + QByteArray::number(s) + "]\r\n");
        for (int k = 0; k < keys; ++k)
            f.write("Wert" + QByteArray::number(k) + "=" + QByteArray::number(k) + ",25\r\n");
    }
    return path;
}

void BM_ReadWholeProject(benchmark::State& state)
{
    const int sections = static_cast<int>(state.range(0));
    const int keys = 40;
    QTemporaryDir dir;
    const QString path = MakeProject(dir, sections, keys);
    for (auto _ : state) {
        // Built inside the loop so that opening the file counts in each pass.
        const TLoadSaveIni ini(path);
        double sum = 0;
        for (int s = 0; s < sections; ++s) {
            const QString section = QStringLiteral("Rohr") + QString::number(s);
            for (int k = 0; k < keys; ++k)
                sum += ini.ReadFloat(section, QStringLiteral("Wert") + QString::number(k), 0.0);
        }
        benchmark::DoNotOptimize(sum);
    }
    // One item is one key read: 50 sections make 2000 items per pass, 500 make 20000.
    state.SetItemsProcessed(state.iterations() * sections * keys);
}
BENCHMARK(BM_ReadWholeProject)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
