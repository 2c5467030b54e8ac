// The print run of a project of ten routes: writing the print document
// (every member's pages with their diagrams, the fixing pages with the
// anchor check, the cover pages with the route's drawing) and laying it out
// into pages as the preview does, apart and together. The goal for both
// together is below half a second.

#include "benchmarks/support/ErsteSeite.h"
#include "calc/Calcuvar.h"
#include "catalogue/UAnkerPool.h"
#include "common/TYPEDEFQV.h"
#include "preview/HTMLPreview.h"
#include "results/UErgebnisObj.h"
#include "results/UPrintObj.h"
#include "frame/UTrasseBerechnung.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Creates the application once and leaves it undeleted. An existing QT_QPA_PLATFORM wins, since
// setenv is told not to overwrite.
void EnsureApplication()
{
    if (!QGuiApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static because QGuiApplication keeps a reference to argc and the argv pointers for as
        // long as it lives.
        static int argc = 1;
        static char name[] = "bench_print_document";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
}

// Only Laenge differs between the rails made here: 1200 for the beams and 1000 for the posts.
TSchieneDaten Schiene(int Laenge)
{
    TSchieneDaten s;
    s.Bezeichnung.SetText(QStringLiteral("Montageschiene 41/41"));
    s.Laenge_mm = 6000;
    s.Laenge = Laenge;
    s.Eigengewicht_m = 9.6;
    s.Traegheitsmoment_Y = 90000.0;
    s.Traegheitsmoment_Z = 100000.0;
    s.Widerstandsmoment_Y = 4000.0;
    s.Widerstandsmoment_Z = 4800.0;
    s.Flaeche_A = 300.0;
    s.E_Modul = 210000.0;
    s.Schub_Modul_G = 81000.0;
    s.Zulaessige_spanung_zug = 160.0;
    s.Zulaessige_spannung_druck = 140.0;
    return s;
}

// The height is set after the conversion, so 41.3 replaces whatever SchieneQuerschnitt put there.
t_Querschnitt Querschnitt(const TSchieneDaten& s)
{
    t_Querschnitt q = TTrasseRechner::SchieneQuerschnitt(s);
    q.Hoehe = 41.3;
    return q;
}

// A route of two posts of 1000 mm and two beams of 1200 mm, each beam
// carrying four pipes, calculated; with the drawing of the route, its
// anchor and the clamps of its cover page.
class Trasse : public IErgebnisQuelle {
public:
    // Builds the frame, calculates it, then fills what the report asks for besides the results.
    // FSchiene can be used at once because its default initialiser runs before this body.
    Trasse(int Index, TAnker* A) : FIndex(Index), FAnker(A)
    {
        const t_Querschnitt rail = Querschnitt(FSchiene);
        G.StatischesSystem = 0;
        G.Stiele.resize(2);
        for (std::size_t i = 0; i < 2; ++i) {
            G.Stiele[i].Laenge = 1000.0;
            G.Stiele[i].Querschnitt = rail;
            // The first post gets Links = 1, the second 0.
            G.Stiele[i].Links = i == 0 ? 1 : 0;
            G.Stiele[i].Lager = {{0, 0.0}};
        }
        for (double hoehe : {300.0, 700.0}) {
            t_Traeger T;
            T.Laenge = 1200.0;
            T.Querschnitt = rail;
            T.Typ = 3;
            T.Position = hoehe;
            // The loads stand at 150, 450, 750 and 1050 mm, all within the 1200 mm beam. Their
            // sizes rise from 400 to 700, plus 10 per route index: the route with index 2 has 420,
            // 520, 620 and 720, so the routes do not all give the same figures.
            for (int k = 0; k < 4; ++k)
                T.Punktlasten.push_back({150.0 + k * 300.0, 400.0 + 100.0 * k + 10.0 * Index, 0, 0.0});
            // The line load runs over the whole beam, from 0 to 1200.
            T.Streckenlasten = {{0.0, 1200.0, 16.0}};
            G.Traeger.push_back(T);
        }
        // Writes the results into G itself, so it must run after the last post and beam are added
        // and before Ergebnis() hands G out.
        BemessungskonzeptKolvanti(G);
        FWinkel.Bezeichnung.SetText(QStringLiteral("Winkelverbinder 90\xb0 41"));
        // The entries point at the member FWinkel. A copied or moved Trasse would still point into
        // the old object, which is why Projekt holds the routes by unique_ptr.
        FAnschluesse = {{&FWinkel, nullptr, 4500.0, 3500.0, 300.0, 500.0, {}},
                        {&FWinkel, nullptr, 4500.0, 3500.0, 320.0, 480.0, {}}};
        // a drawing of the route's size on the screen
        FBild = QImage(900, 700, QImage::Format_RGB32);
        FBild.fill(Qt::white);
        // The painter ends with the constructor, before TrassenBild() can hand out a copy of the
        // picture.
        QPainter p(&FBild);
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(100, 50, 40, 600);
        p.drawRect(760, 50, 40, 600);
        p.drawRect(100, 200, 700, 40);
        p.drawRect(100, 480, 700, 40);
        // The circles rest just above the beams: centre 160 plus radius 35 gives 195 against a
        // beam top of 200, and 475 against 480 for the lower one.
        for (int k = 0; k < 4; ++k) {
            p.drawEllipse(QPoint(200 + 160 * k, 160), 35, 35);
            p.drawEllipse(QPoint(200 + 160 * k, 440), 35, 35);
        }
        FDeckblatt.Nr = QStringLiteral("4711");
        FDeckblatt.Bezeichnung = QStringLiteral("Klinikum Nord");
        FDeckblatt.TrasseBezeichnung = QStringLiteral("Trasse %1").arg(Index + 1);
        // The cover page repeats the clamp positions and the loads 400 to 700 of the calculated
        // beams, without the share that depends on the route index. The flag k % 2 == 0 is set for
        // the first and third pipe.
        for (int t = 0; t < 2; ++t) {
            std::vector<TDeckblattRohr> rohre;
            for (int k = 0; k < 4; ++k)
                rohre.push_back({QStringLiteral("Stahlrohr DN 50"), 60.3, k % 2 == 0, 400.0 + 100.0 * k, 3.0, 150.0 + 300 * k});
            FDeckblatt.Traeger.push_back(rohre);
        }
    }

    const t_Gesamtbefestigung& Ergebnis() const override { return G; }
    int TrassenIndex() const override { return FIndex; }
    const TSchieneDaten* TraegerSchiene(int) const override { return &FSchiene; }
    std::vector<TAnschlussNachweis> TraegerAnschluesse(int) const override { return FAnschluesse; }
    bool TraegerHatZwischenauflager(int) const override { return false; }
    const TSchieneDaten* StielSchiene() const override { return &FStiel; }
    const TGewindestabDaten* StielGewindestab() const override { return nullptr; }
    std::vector<TAnschlussNachweis> StielAnschluesse(int) const override { return {FAnschluesse.front()}; }
    // Fixed figures, not derived from G and the same for every beam. They agree with each other:
    // 1200 mm times 1/200 gives the deflection limit of 6.
    TTraegerUrteil TraegerUrteil(int) const override
    {
        TTraegerUrteil U;
        U.Spannung = Nachweis(80.0, 160.0);
        U.Durchbiegung = Nachweis(2.0, 6.0);
        U.Stuetzweite = 1200.0;
        U.Grenze = 1.0 / 200;
        return U;
    }
    // Fixed as well; the third value is the first minus the second, -5 - 40 = -45.
    TStielUrteil StielUrteil(int) const override
    {
        return {Nachweis(-5.0, 160.0), Nachweis(40.0, 160.0), Nachweis(-45.0, 160.0)};
    }
    TKnickUrteil StielKnickUrteil() const override { return {}; }
    // This route has no wall rail and no intermediate supports. The answers from here to
    // ZwischenauflagerGewindestab must agree on that: a change to one of them needs the others
    // changed too.
    std::optional<TWandschieneUrteil> Wandschiene() const override { return std::nullopt; }
    double AuflagerAbstand() const override { return 0.0; }
    std::vector<int> ZwischenauflagerListe() const override { return {}; }
    bool HatZwischenauflagerInterface() const override { return false; }
    bool ZwischenauflagerAnGewindestab() const override { return false; }
    const TGewindestabDaten* ZwischenauflagerGewindestab() const override { return nullptr; }
    double DurchbiegSchiene() const override { return 1.0 / 200; }
    double DurchbiegKonsole() const override { return 1.0 / 150; }
    QImage TrassenBild() const override { return FBild; }
    TAnker* Anker() const override { return FAnker; }
    TDeckblattDaten Deckblatt() const override { return FDeckblatt; }

private:
    t_Gesamtbefestigung G;
    int FIndex;
    TAnker* FAnker;
    TSchieneDaten FSchiene = Schiene(1200);
    TSchieneDaten FStiel = Schiene(1000);
    TWinkelDaten FWinkel;
    std::vector<TAnschlussNachweis> FAnschluesse;
    QImage FBild;
    TDeckblattDaten FDeckblatt;
};

// Ten routes that share one anchor and one pool. Building them runs the frame calculation ten
// times, so the benchmarks create the project before their timed loops.
class Projekt : public IDruckProjekt {
public:
    Projekt()
    {
        auto a = std::make_unique<TAnker>();
        a->ArtNr = QStringLiteral("A1");
        a->Bezeichnung = QStringLiteral("Bolzenanker M8x75/10");
        a->N_Rks_kN = 15;
        a->Gamma_Ms_N = 1.5;
        a->N_Rkp_kN = 9;
        a->Gamma_Mp = 1.5;
        a->N0_Rkc_kN = 12;
        a->Gamma_Mc = 1.5;
        a->H_eff_mm = 60;
        a->V_Rks_kN = 11;
        a->Gamma_Ms_Q = 1.25;
        a->K = 1;
        a->Gamma_Mcp = 1.5;
        // The pool takes over the anchor; the raw pointer it returns is what the routes keep.
        TAnker* anker = Pool.Add(std::move(a));
        Pool.SetAnkertyp(1);
        Pool.SetAbstand(100);
        Pool.SetN(0, 800.0);
        Pool.SetM(0, 40.0);
        Pool.SetN(1, 700.0);
        Pool.SetM(1, 35.0);
        for (int i = 0; i < 10; ++i)
            Trassen.push_back(std::make_unique<Trasse>(i, anker));
    }
    int TrassenCount() const override { return int(Trassen.size()); }
    // Gives every route the same print choice, DruckDaten. The names count from 1, so index 0 is
    // "Trasse 1", as on its cover page.
    std::unique_ptr<TPrintOption> CreatePrintOptions() override
    {
        auto o = std::make_unique<TPrintOption>(TrassenCount());
        for (int i = 0; i < TrassenCount(); ++i)
            o->SetPrintOptions(i, {QStringLiteral("Trasse %1").arg(i + 1), DruckDaten});
        return o;
    }
    QString FileName() const override { return QStringLiteral("/home/planer/Projekte/Klinikum Nord.kvt"); }
    TPrevievHeaderList Kopfwerte(int) const override
    {
        return {QStringLiteral("4711"), QStringLiteral("Klinikum Nord"), QStringLiteral("BA 2"), QString(),
                QStringLiteral("M. Muster")};
    }
    // Nothing to switch: ErgebnisQuelle() picks the route by its index alone.
    void SetActiveTrasse(int) override {}
    // at() throws on an index out of range. The reference stays valid while the project lives.
    const IErgebnisQuelle& ErgebnisQuelle(int Index) const override { return *Trassen.at(std::size_t(Index)); }

    // Declared before the routes so that it is destroyed after them; their anchor pointers thus
    // never outlast the anchor.
    TAnkerPool Pool;
    std::vector<std::unique_ptr<Trasse>> Trassen;
};

// A program folder with the shipped templates.
struct Programmordner {
    QTemporaryDir dir;
    Programmordner()
    {
        EnsureApplication();
        // Sets the program folder, so it has to come before the calls of GetHtmlDir() below.
        InitTypeDefQV(dir.path());
        QDir().mkpath(THTMLErgebnis::GetHtmlDir());
        const QDir vorlagen(QStringLiteral(KV_SOURCE_DIR "/data/HTML"));
        // Copies plain files only, without subfolders. The name is appended directly, which relies
        // on GetHtmlDir() ending in a separator.
        for (const QString& name : vorlagen.entryList(QDir::Files))
            QFile::copy(vorlagen.filePath(name), THTMLErgebnis::GetHtmlDir() + name);
        // The writers are set on the class, not on an object, so this one registration serves all
        // the benchmarks here.
        THTMLErgebnis::SetSeitenSchreiber(ErgebnistypBefestigung, [](THTMLErgebnis& e) { return e.HtmlBefestigung(); });
        THTMLErgebnis::SetSeitenSchreiber(ErgebnistypDeckblatt, [](THTMLErgebnis& e) { return e.HtmlDeckblatt(); });
    }
};

// Prepared at the first call and shared from then on. Each benchmark calls it before building its
// project, because writing and reading the document both need the folder.
Programmordner& Ordner()
{
    static Programmordner ordner;
    return ordner;
}

// The sheet of the preview's printer: A4 at 1200 dpi.
const kvpreview::TPrinterMetrics kA4 = kvpreview::TPrinterMetrics::Paper(210, 297, 1200);

// The preview's work until it shows: the layout and the first page painted
// at 100 %.
int LayOut()
{
    // A new viewer per call, so that loading print.htm is timed along with the layout.
    // WritePrintFile must have written the file before; the result is the number of pages.
    THTMLPreview viewer(QStringLiteral(KV_SOURCE_DIR "/data/"));
    viewer.LoadHtmlFile(THTMLErgebnis::GetHtmlDir() + QStringLiteral("print.htm"));
    return kvbench::LayOutAndPaintFirstPage(viewer, kA4);
}

void BM_PrintDocument(benchmark::State& state)
{
    // Folder, project and options are made ahead of the loop, which leaves only the writing in the
    // measured time. Each pass writes the document anew.
    Ordner();
    Projekt projekt;
    const auto options = projekt.CreatePrintOptions();
    for (auto _ : state)
        WritePrintFile(projekt, *options);
    // Clears the shared folder's result files, so that the next benchmark does not start with
    // them.
    THTMLErgebnis::DeleteResultFiles();
}
BENCHMARK(BM_PrintDocument)->Unit(benchmark::kMillisecond);

void BM_LayOutPrintDocument(benchmark::State& state)
{
    Ordner();
    Projekt projekt;
    // Written once, outside the loop: the passes lay out the same document again and again.
    WritePrintFile(projekt, *projekt.CreatePrintOptions());
    int pages = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pages = LayOut());
    state.counters["pages"] = pages;
    THTMLErgebnis::DeleteResultFiles();
}
BENCHMARK(BM_LayOutPrintDocument)->Unit(benchmark::kMillisecond);

// What the user waits for between choosing and seeing the preview.
void BM_PrintDocumentAndLayOut(benchmark::State& state)
{
    Ordner();
    Projekt projekt;
    const auto options = projekt.CreatePrintOptions();
    int pages = 0;
    for (auto _ : state) {
        // The order matters: LayOut() reads the print.htm that this call has just written.
        WritePrintFile(projekt, *options);
        benchmark::DoNotOptimize(pages = LayOut());
    }
    state.counters["pages"] = pages;
    THTMLErgebnis::DeleteResultFiles();
}
BENCHMARK(BM_PrintDocumentAndLayOut)->Unit(benchmark::kMillisecond);

} // namespace


