// The catalogue queries behind the pipe dialog's size list and the rail
// dialog's rail list, on the shipped catalogue: each opens, reads all rows
// and fills a record from one of them. Goal: well under 10 ms per list.

#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"
#include "platform/KvDataset.h"
#include "catalogue/UDBModul.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Pairs the shipped catalogue with a user database in a temporary folder, which is removed when
// this object is destroyed at the end of the process.
struct Alias {
    QTemporaryDir dir;
    Alias()
    {
        KvDatabase::DefineAlias(QStringLiteral("KolvantiData"), QStringLiteral(KV_PROGRAM_DIR "/Data/Kolvanti.db"),
                                dir.filePath(QStringLiteral("KolvantiUser.db")), &KatalogSchema::CreateUserTables);
    }
};

// The static is built at the first call, so the alias is defined once and both benchmarks share
// it. Each must call this before it opens a query by the alias name.
Alias& alias()
{
    static Alias a;
    return a;
}

// Times the detail query of a master and detail pair. Nothing here sets :HerstellerD: it takes its
// value from the column of that name in the current row of `makers`. `makers` is opened once and
// never moved, so every pass lists the pipes of the same manufacturer.
void BM_PipeSizeList(benchmark::State& state)
{
    alias();
    TKvQuery makers, pipes;
    makers.SetDatabaseName(QStringLiteral("KolvantiData"));
    // The column alias HerstellerD must stay equal to the parameter name in the pipes query, or
    // the link between the two is lost. ArtNr is cast to Char because the text table is compared
    // by a character key.
    makers.SetSQL({QStringLiteral("Select Distinct Lg.Text as HerstellerLg, Rohre.Hersteller as HerstellerD"),
                   QStringLiteral("From \"LGArt_D\" Lg, \"Rohre\" Rohre"),
                   QStringLiteral("Where (Rohre.Activ = True) AND  (Rohre.Available_in_d = True) and"),
                   QStringLiteral(" (Lg.ArtNrArt = 5) AND (Lg.ArtNr = Cast(Rohre.ArtNr as Char(10)))")});
    makers.Open();
    pipes.SetDatabaseName(QStringLiteral("KolvantiData"));
    pipes.SetMaster(&makers);
    pipes.SetSQL({QStringLiteral("Select Lg.Text as HerstellerLG, Rohre.*"), QStringLiteral("From \"LGArt_D\" Lg, \"Rohre\" Rohre"),
                  QStringLiteral("Where (Rohre.Hersteller=:HerstellerD) AND (Rohre.Activ = True) AND"),
                  QStringLiteral("   (Rohre.Available_in_d = True) and (Lg.ArtNrArt = 5) AND"),
                  QStringLiteral("(Lg.ArtNr = Cast(Rohre.ArtNr as Char(10)))"),
                  QStringLiteral("order by Rohre.SortNr, Rohre.Innendurchmesser_mm")});
    // Closing first makes each pass run the query again instead of reading rows that are already
    // open. The sum goes to DoNotOptimize so that the field reads cannot be dropped.
    for (auto _ : state) {
        pipes.Close();
        pipes.Open();
        double sum = 0;
        for (pipes.First(); !pipes.Eof(); pipes.Next())
            sum += pipes.FieldByName(QStringLiteral("Aussendurchmesser_mm")).AsFloat();
        benchmark::DoNotOptimize(sum);
    }
    // Read after the loop, while the query of the last pass is still open.
    state.counters["rows"] = pipes.RecordCount();
}
BENCHMARK(BM_PipeSizeList)->Unit(benchmark::kMillisecond);

// Times reopening the rail list, finding one article and filling its record. The text table is
// joined twice: Lg gives the text of the rail's family (ArtNrArt 4), Lg2 that of the rail itself
// (ArtNrArt 1).
void BM_RailList(benchmark::State& state)
{
    alias();
    TDatMod dm;
    dm.SetSprache(QStringLiteral("D"));
    dm.QuerySchiene->SetSQL(
        {QStringLiteral("Select Lg2.Text as Bezeichnung, Montageschiene.*,"),
         QStringLiteral("       Lg.Text as Beschreibung, Familie.SortNr as FamSortNr,"),
         QStringLiteral("       Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, "
                        "Material.Zulaessige_spannung_druck"),
         QStringLiteral("From \"LGArt_D\" Lg, \"LGArt_D\" Lg2, \"Montageschiene\" Montageschiene, \"Material\" Material, "
                        "\"Familie\" Familie"),
         QStringLiteral("WHERE"), QStringLiteral("(Familie.Familien_Index = Montageschiene.Familien_Index) AND"),
         QStringLiteral("(Lg.ArtNrArt = 4) AND"), QStringLiteral("(Lg.ArtNr = Cast(Montageschiene.Familien_Index as Char(10))) AND"),
         QStringLiteral("(Lg2.ArtNrArt = 1) AND"), QStringLiteral("(Lg2.ArtNr = Montageschiene.ArtNr) AND"),
         QStringLiteral("(Montageschiene.Activ=True) AND"), QStringLiteral("(Montageschiene.Available_in_d = True) and"),
         QStringLiteral("(Montageschiene.MaterialNr = Material.Matrial_Nr) AND"), QStringLiteral("(Schiene_ohne_Befestigung = True) AND"),
         QStringLiteral("(Laenge_mm >= 0)"),
         QStringLiteral("ORDER BY Familie.SortNr, Montageschiene.Familien_Index, Montageschiene.SortNr, Lg2.Text")});
    // One record serves all passes, so its construction is not timed.
    TSchieneDaten rail{};
    for (auto _ : state) {
        dm.QuerySchiene->Close();
        dm.QuerySchiene->Open();
        // GetSchiene is given no row, so Locate has to place the query on the article first.
        dm.QuerySchiene->Locate(QStringLiteral("ArtNr"), {QStringLiteral("71443")});
        dm.GetSchiene(rail);
        benchmark::DoNotOptimize(rail);
    }
    state.counters["rows"] = dm.QuerySchiene->RecordCount();
}
BENCHMARK(BM_RailList)->Unit(benchmark::kMillisecond);

} // namespace
