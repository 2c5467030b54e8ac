// Switching the catalogue browser between families on the shipped catalogue,
// as a click in the catalogue bar does: the family's articles are read with
// their texts, the grid is filled (and its columns rebuilt when the group
// changes) and the page of the first article is built with its pictures.
// Goal: under 20 ms per switch.

#include "catalogue/KatalogSchema.h"
#include "catalogue/UDBModulKatalog.h"
#include "catalogue/ui/UKatalog.h"
#include "common/TYPEDEFQV.h"
#include "platform/KvDatabase.h"

#include <QApplication>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTemporaryDir>
#include "benchmarks/support/BenchMain.h"

#include <utility>
#include <vector>

namespace {

struct Umgebung {
    QTemporaryDir dir;
    std::unique_ptr<TDatModKat> dm;
    std::unique_ptr<TFormKatalog> form;
    std::vector<std::pair<int, int>> eintraege;
    Umgebung()
    {
        ProgrammPfad = QStringLiteral(KV_PROGRAM_DIR "/");
        KvDatabase::DefineAlias(QStringLiteral("KolvantiData"), QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"),
                                dir.filePath(QStringLiteral("KolvantiUser.db")), &KatalogSchema::CreateUserTables);
        dm = std::make_unique<TDatModKat>();
        form = std::make_unique<TFormKatalog>();
        form->PanelKatalog->resize(900, 600);
        for (int g = 0; g < KatalogGruppenAnzahl; ++g)
            for (int e = 0; e < int(KatalogGruppen()[std::size_t(g)].eintraege.size()); ++e)
                eintraege.emplace_back(g, e);
    }
};

Umgebung& umgebung()
{
    static Umgebung u;
    return u;
}

// Every item of the bar in turn (groups change on the way).
void BM_FamilieWechseln(benchmark::State& state)
{
    Umgebung& u = umgebung();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto [g, e] = u.eintraege[i++ % u.eintraege.size()];
        u.form->ShowGruppe(g, e);
        // the page's layout with its pictures, as showing it needs
        benchmark::DoNotOptimize(u.form->HTMLViewerKatalogseite->document()->size());
    }
}
BENCHMARK(BM_FamilieWechseln)->Unit(benchmark::kMillisecond);

// The largest family of the clamps and back to another clamp family.
void BM_FamilieWechselnSchellen(benchmark::State& state)
{
    Umgebung& u = umgebung();
    int e = 0;
    for (auto _ : state) {
        u.form->ShowGruppe(0, e);
        benchmark::DoNotOptimize(u.form->HTMLViewerKatalogseite->document()->size());
        e = e == 0 ? 11 : 0;
    }
}
BENCHMARK(BM_FamilieWechselnSchellen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rc = kvbench::Ausfuehren(argc, argv);
    umgebung().form.reset();
    umgebung().dm.reset();
    return rc;
}
