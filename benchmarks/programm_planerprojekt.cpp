// The running program on projects as a planner makes them: routes of every
// offered mounting type, each beam carrying pipes with the clamp, screw and
// threaded pin that the pipe dialog chooses for the beam's rail, every route
// calculated. Each figure is shown next to a floor measured in the same run,
// so that a loaded machine shows in both:
//  - the assembly list generated for 100 routes, one click on the parts-list
//    view's generate button per route, timed from the number input's OK
//    (answered at once) until the list shows, against the same rows inserted
//    into the same table in one transaction (the whole clicks, the input
//    window included, as a counter);
//  - the print document of 10 routes written, laid out into pages and page 1
//    painted, as the print command and the preview do;
//  - a result page shown again on a tab click, against the first showing;
//  - the heap in use after each of 10 open/close cycles of 100 routes.
//
// A benchmark whose set-up fails ends the program with a non-zero code.

#include "benchmarks/support/BenchMain.h"
#include "benchmarks/support/ErsteSeite.h"
#include "benchmarks/support/ProgrammOrdner.h"

#include <benchmark/benchmark.h>

#include "catalogue/KatalogSchema.h"
#include "catalogue/UDBModul.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/KvApplication.h"
#include "fixings/RohrDialogOhneAnzeige.h"
#include "fixings/UBefestigungObj.h"
#include "fixings/URohrBefestigungObj.h"
#include "fixings/UTraegerObj.h"
#include "frame/UDruckProjekt.h"
#include "frame/UProjektObj.h"
#include "frame/UTrassenarten.h"
#include "frame/UTrasseDienste.h"
#include "frame/UTrasseObj.h"
#include "frame/ui/ProgrammStart.h"
#include "frame/ui/UGeometrie.h"
#include "frame/ui/UInputZahl.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UTrasse.h"
#include "frame/ui/UZeichnung.h"
#include "platform/KvDateTime.h"
#include "platform/KvError.h"
#include "preview/HTMLPreview.h"
#include "results/UErgebnisObj.h"
#include "results/UPrintObj.h"
#include "results/UStuecklisteData.h"
#include "results/ui/UErgebnis.h"
#include "results/ui/UStueckliste.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QToolButton>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

bool SetUpFehler = false;

void Fehler(benchmark::State& state, const std::string& text)
{
    SetUpFehler = true;
    state.SkipWithError(text.c_str());
}

using kvbench::KopiereOrdner;

// Pumps events until `fertig` holds or 20 s pass.
bool WarteBis(const std::function<bool()>& fertig)
{
    QElapsedTimer t;
    t.start();
    while (!fertig()) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The program started as main() starts it, in a copy of the program folder,
// with settings of a user who chose the language and looked for updates.
class Programm {
public:
    Programm()
    {
        qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(einstellungen_.path()));
        ordner_ = dir_.path() + QStringLiteral("/Kolvanti");
        if (!KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), ordner_))
            return;
        TRegistryAdvanced(KvReg::Allgemein).WriteInt(QStringLiteral("Sprache"), 0);
        TRegistryAdvanced(KvReg::Nuvrado).WriteDateTimeValue(QStringLiteral("LastTry"), Now());
        programm_ = std::make_unique<TKolvantiProgramm>(ordner_);
        gestartet_ = programm_->Starten() == 0 && MainForm && FormZeichnung;
    }
    bool Gestartet() const { return gestartet_; }
    QString Ordner() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QTemporaryDir einstellungen_;
    QString ordner_;
    std::unique_ptr<TKolvantiProgramm> programm_;
    bool gestartet_ = false;
};

// The program of every benchmark, ended before the application object.
std::unique_ptr<Programm> DasProgramm;

Programm& LaufendesProgramm()
{
    if (!DasProgramm)
        DasProgramm = std::make_unique<Programm>();
    return *DasProgramm;
}

void Aktivieren(TTrasse* t)
{
    try {
        FormZeichnung->GetProjekt()->SetTrasseAktiv(t);
    } catch (const EKolvanti&) {
        // the route page takes the route afterwards
    }
}

// A pipe on a beam as the pipe dialog offers it for the beam's rail: the
// pipe's maker and article, water-filled, with the dialog's clamp, screw
// and threaded pin.
void Rohr(TTraeger& traeger, int nr, const QString& hersteller, int artNr, std::uint8_t seite)
{
    TRohrbefestigungDaten d = DefaultRohrbefestigung;
    d.Schraube.Profile[0].Breite = traeger.GetSchieneDaten().Breite;
    d.Schraube.Profile[0].Hoehe = traeger.GetSchieneDaten().Hoehe;
    d.Wachstumsrichtung = seite;
    d.Rohr.Hersteller.SetText(hersteller);
    d.Rohr.ArtNr = artNr;
    d.Rohr.Wassergefuellt = true;
    d = RohrDatenOhneAnzeige(d, &traeger, seite);
    auto* s = new TRohrBefestigung(QStringLiteral("Rohr %1").arg(nr), traeger.GetCanvas(), 150 + 250 * nr, seite,
                                   &traeger);
    if (!traeger.AddSchelle(s)) {
        delete s;
        return;
    }
    s->SetDaten(d);
    s->PositionKorrigieren();
}

// Adds `anzahl` routes to the open project, cycling through the offered
// mounting types; every beam carries a steel DN 50, a steel DN 80 and a
// copper pipe. Each route is refreshed (calculated, checked, lists, anchor).
// Returns the number of routes that have pipes.
int PlanerTrassen(int anzahl)
{
    const auto arten = AngeboteneTrassenarten();
    int mitRohren = 0;
    for (int i = 0; i < anzahl; ++i) {
        const TMontageArt art = *arten[std::size_t(i) % arten.size()]->Code;
        try {
            FormZeichnung->NewTrasse(art, QStringLiteral("Trasse %1").arg(i + 1), QStringLiteral("Abschnitt"));
        } catch (const EKolvanti&) {
        }
        TProjekt* p = FormZeichnung->GetProjekt();
        TTrasse* t = p && p->TrassenCount() > 0 ? p->GetTrasse(p->TrassenCount() - 1) : nullptr;
        TBasicBefestigung* w = t ? TrassenWurzel(*t) : nullptr;
        if (!w)
            continue;
        int rohre = 0;
        for (TTraeger* tr : w->GetTraegerListe()) {
            Rohr(*tr, 0, QStringLiteral("Stahl EN 10255"), 100006, 2);
            Rohr(*tr, 1, QStringLiteral("Stahl EN 10255"), 100008, 2);
            Rohr(*tr, 2, QStringLiteral("Kupfer EN 1057"), 200005, 2);
            rohre += tr->SchellenCount();
        }
        if (const auto& aktualisieren = TrasseDienste().Aktualisieren)
            aktualisieren(*t);
        if (rohre > 0)
            ++mitRohren;
    }
    return mitRohren;
}

// The two projects of the benchmarks, made once in the program's first
// project: 10 planner routes saved as zehn.kvt, 90 more and all 100 saved as
// hundert.kvt; the project is then closed.
bool PlanerProjekte(const QString& ordner)
{
    static int ergebnis = -1;
    if (ergebnis < 0) {
        ergebnis = 0;
        if (!FormZeichnung->GetProjekt() || PlanerTrassen(10) != 10)
            return false;
        MainForm->FileName = ordner + QStringLiteral("/zehn.kvt");
        if (!MainForm->SaveProject() || PlanerTrassen(90) != 90)
            return false;
        MainForm->FileName = ordner + QStringLiteral("/hundert.kvt");
        if (!MainForm->SaveProject())
            return false;
        FormZeichnung->ProjektFreigeben();
        ergebnis = 1;
    }
    return ergebnis == 1;
}

bool ProjektOeffnen(const QString& datei);

// The running program with its planner projects and the project `name`
// (zehn.kvt or hundert.kvt) open; false after a set-up error, reported.
bool Vorbereitet(benchmark::State& state, const QString& name)
{
    Programm& prog = LaufendesProgramm();
    if (!prog.Gestartet()) {
        Fehler(state, "the program did not start");
        return false;
    }
    if (!PlanerProjekte(prog.Ordner())) {
        Fehler(state, "the planner projects could not be made");
        return false;
    }
    if (!ProjektOeffnen(prog.Ordner() + QLatin1Char('/') + name)) {
        Fehler(state, ("the project " + name + " did not open").toStdString());
        return false;
    }
    return true;
}

bool ProjektOeffnen(const QString& datei)
{
    FormZeichnung->ProjektFreigeben();
    MainForm->FileName = datei;
    return MainForm->LoadProject() && FormZeichnung->GetProjekt();
}

// Answers the number input of the generate button with OK as soon as it
// shows: a click queued to run inside its own event loop. `Ok` starts when
// OK is clicked.
class ZahlEingabeOk : public QObject {
public:
    ZahlEingabeOk() { qApp->installEventFilter(this); }
    ~ZahlEingabeOk() override { qApp->removeEventFilter(this); }
    int Antworten = 0;
    QElapsedTimer Ok;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            if (auto* d = qobject_cast<TFormInputZahl*>(o)) {
                ++Antworten;
                QPointer<QPushButton> ok = d->ButtonOK;
                QMetaObject::invokeMethod(
                    this,
                    [this, ok] {
                        Ok.start();
                        if (ok)
                            ok->click();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

TFormStueckliste* StuecklistenAnsicht(int Typ)
{
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetStueliTrasse);
    if (!WarteBis([] { return !FormStueckliste.isNull(); }))
        return nullptr;
    FormTrasse->TabControlStueckliste->setCurrentIndex(Typ);
    FormStueckliste->ShowStueckliste(Typ);
    return FormStueckliste;
}

// The rows of every route's assembly list inserted into the assembly table
// of a new user file, in one transaction.
double BodenEineTransaktion(const QString& ordner)
{
    const QString name = QStringLiteral("boden");
    double ms = 0;
    {
        QFile::remove(ordner + QStringLiteral("/boden.db"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(ordner + QStringLiteral("/boden.db"));
        if (!db.open())
            return -1;
        KatalogSchema::CreateUserTables(db);
        TProjekt* p = FormZeichnung->GetProjekt();
        std::vector<TStuecklisteArtikel> zeilen;
        for (int i = 0; i < p->TrassenCount(); ++i)
            if (TStuecklisteData* l = TrassenStueckliste(*p->GetTrasse(i), false))
                zeilen.insert(zeilen.end(), l->GetArtikelListe().begin(), l->GetArtikelListe().end());
        QElapsedTimer t;
        t.start();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("INSERT INTO StueliMontage (Nr, ArtNr, ArtNrArt, ParentNr, Bezeichnung, Stueckzahl, "
                                 "StueckzahlGesamt, Hint, Icon, Typ, ArtikelTyp, Laenge_mm, SortNr, StueckProPckg) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const TStuecklisteArtikel& a : zeilen) {
            q.addBindValue(a.SatzNr);
            q.addBindValue(a.ArtNr);
            q.addBindValue(int(a.ArtNrArt));
            q.addBindValue(a.ParentNr);
            q.addBindValue(a.Bezeichnung);
            q.addBindValue(QString::number(a.Stueckzahl));
            q.addBindValue(a.Stueckzahl);
            q.addBindValue(a.Hint);
            q.addBindValue(a.Icon);
            q.addBindValue(a.Typ);
            q.addBindValue(a.ArtikelTyp);
            q.addBindValue(a.Laenge);
            q.addBindValue(a.SatzNr);
            q.addBindValue(a.StueckProPckg);
            if (!q.exec())
                return -1;
        }
        if (!db.commit())
            return -1;
        ms = double(t.nsecsElapsed()) / 1e6;
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

void BM_MontagelisteGenerieren100Trassen(benchmark::State& state)
{
    if (!Vorbereitet(state, QStringLiteral("hundert.kvt")))
        return;
    TProjekt* p = FormZeichnung->GetProjekt();
    ZahlEingabeOk antwort;
    std::vector<double> boden;
    int zeilen = 0;
    double mitEingabeMs = 0;
    for (auto _ : state) {
        double ms = 0;
        zeilen = 0;
        for (int i = 0; i < p->TrassenCount(); ++i) {
            Aktivieren(p->GetTrasse(i));
            TFormStueckliste* ansicht = StuecklistenAnsicht(StuecklisteMontage);
            if (!ansicht)
                return Fehler(state, "the parts-list view did not show");
            // the window shows the chosen route before the user can click
            // the button: its repaint is not part of the click
            QCoreApplication::processEvents();
            const int vorher = antwort.Antworten;
            QElapsedTimer t;
            t.start();
            ansicht->ToolButtonGenerate->click();
            // the user waits from the number's OK until the list shows
            ms += double(antwort.Ok.nsecsElapsed()) / 1e6;
            mitEingabeMs += double(t.nsecsElapsed()) / 1e6;
            TStuecklisteData* l = TrassenStueckliste(*p->GetTrasse(i), false);
            if (antwort.Antworten != vorher + 1 || !l || !l->GetVorhanden() || !l->GetInTabelle())
                return Fehler(state, "the generate button did not generate the list");
            if (ansicht->TableStueli->RecordCount() != l->Count())
                return Fehler(state, "the table does not hold the generated rows");
            zeilen += l->Count();
        }
        state.SetIterationTime(ms / 1000.0);
        const double b = BodenEineTransaktion(LaufendesProgramm().Ordner());
        if (b < 0)
            return Fehler(state, "the floor could not be measured");
        boden.push_back(b);
    }
    // where a click's time goes, untimed: the generation into the view's
    // table alone, and the view showing the list
    double generierenMs = 0, zeigenMs = 0;
    for (int i = 0; i < p->TrassenCount(); ++i) {
        Aktivieren(p->GetTrasse(i));
        TFormStueckliste* ansicht = StuecklistenAnsicht(StuecklisteMontage);
        TStuecklisteData* l = TrassenStueckliste(*p->GetTrasse(i), false);
        if (!ansicht || !l)
            return Fehler(state, "the parts-list view did not show");
        QElapsedTimer t;
        t.start();
        l->Generate(ansicht->TableStueli);
        generierenMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        ansicht->ShowStueckliste(StuecklisteMontage);
        zeigenMs += double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["Klicks_mit_Eingabe_ms"] = mitEingabeMs / double(state.iterations());
    state.counters["davon_Generate_ms"] = generierenMs;
    state.counters["davon_Anzeige_ms"] = zeigenMs;
    std::sort(boden.begin(), boden.end());
    state.counters["Trassen"] = p->TrassenCount();
    state.counters["Zeilen"] = zeilen;
    state.counters["Boden_ms"] = boden.empty() ? 0.0 : boden[boden.size() / 2];
}

// --- print -----------------------------------------------------------------------------

const kvpreview::TPrinterMetrics kA4 = kvpreview::TPrinterMetrics::Paper(210, 297, 1200);

// Writes the print document of every route (data pages, both lists) and the
// project's order list, lays it out and paints page 1.
int DruckenUndSeite1(double& schreibenMs)
{
    QElapsedTimer t;
    t.start();
    TProjekt* p = FormZeichnung->GetProjekt();
    TDruckProjekt druck(*p);
    TPrintOption optionen(p->TrassenCount());
    for (int i = 0; i < p->TrassenCount(); ++i)
        optionen.SetPrintOptions(i, {p->GetTrasse(i)->GetCaption(), DruckDaten | DruckMontageliste | DruckBestellliste});
    optionen.ProjektOptions = DruckBestellliste;
    WritePrintFile(druck, optionen);
    schreibenMs += double(t.nsecsElapsed()) / 1e6;
    THTMLPreview viewer(ProgrammPfad);
    viewer.LoadHtmlFile(THTMLErgebnis::GetHtmlDir() + QStringLiteral("print.htm"));
    return kvbench::LayOutAndPaintFirstPage(viewer, kA4);
}

void BM_Drucken10Trassen(benchmark::State& state)
{
    if (!Vorbereitet(state, QStringLiteral("zehn.kvt")))
        return;
    int seiten = 0;
    double schreibenMs = 0;
    for (auto _ : state) {
        try {
            seiten = DruckenUndSeite1(schreibenMs);
        } catch (const std::exception& e) {
            return Fehler(state, e.what());
        }
    }
    if (seiten < 10)
        return Fehler(state, "the print document has fewer pages than routes");
    state.counters["Seiten"] = seiten;
    state.counters["Dokument_ms"] = schreibenMs / double(state.iterations());
}

// --- result view -------------------------------------------------------------------------

void BM_ErgebnisseiteErneutGezeigt(benchmark::State& state)
{
    if (!Vorbereitet(state, QStringLiteral("zehn.kvt")))
        return;
    TProjekt* p = FormZeichnung->GetProjekt();
    Aktivieren(p->GetTrasse(0));
    FormGeometrie->ShowPage(QStringLiteral("Trasse"));
    FormTrasse->PageControlTrasse->setCurrentWidget(FormTrasse->TabSheetErgebnis);
    QTabBar* typen = FormErgebnis->TabControlErgebnistyp;
    if (!WarteBis([&] { return typen->isVisible(); }))
        return Fehler(state, "the result view did not show");
    // the first showing of the two pages, untimed
    typen->setCurrentIndex(ErgebnistypGrafiken);
    typen->setCurrentIndex(ErgebnistypSystem);
    const QString system = FormErgebnis->AngezeigteSeite();
    if (!system.endsWith(QStringLiteral("_System.htm")))
        return Fehler(state, "the system page did not show");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        typen->setCurrentIndex(ErgebnistypGrafiken);
        typen->setCurrentIndex(ErgebnistypSystem);
        state.SetIterationTime(double(t.nsecsElapsed()) / 2e9);
        if (FormErgebnis->AngezeigteSeite() != system)
            return Fehler(state, "the tab click did not show the page again");
    }
}

// --- memory -----------------------------------------------------------------------------

// The heap in use, large blocks mapped apart included, once the event loop
// has run as it does between two commands of the user (objects whose
// deletion waits for it are gone then).
std::size_t HeapInUse()
{
    QEventLoop schleife;
    QTimer::singleShot(0, &schleife, &QEventLoop::quit);
    schleife.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

void BM_OeffnenSchliessen100TrassenSpeicher(benchmark::State& state)
{
    if (!Vorbereitet(state, QStringLiteral("hundert.kvt")))
        return;
    const QString datei = LaufendesProgramm().Ordner() + QStringLiteral("/hundert.kvt");
    FormZeichnung->ProjektFreigeben();
    constexpr int kZyklen = 10;
    std::vector<double> heap;
    for (auto _ : state) {
        heap.clear();
        for (int z = 0; z < kZyklen; ++z) {
            if (!ProjektOeffnen(datei))
                return Fehler(state, "the project of 100 routes did not open");
            FormZeichnung->ProjektFreigeben();
            heap.push_back(double(HeapInUse()));
        }
    }
    // the first two cycles fill the caches that stay (fonts, catalogue,
    // pictures); growth after them is what a longer session keeps adding
    state.counters["Zyklen"] = kZyklen;
    state.counters["Wachstum_kB_je_Zyklus"] = (heap.back() - heap[1]) / double(kZyklen - 2) / 1024.0;
    state.counters["Heap_MB"] = heap.back() / 1024.0 / 1024.0;
}

} // namespace

BENCHMARK(BM_MontagelisteGenerieren100Trassen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_Drucken10Trassen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ErgebnisseiteErneutGezeigt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);
BENCHMARK(BM_OeffnenSchliessen100TrassenSpeicher)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    const kvbench::ProgrammUmgebung umgebung;
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti"));
    const int rc = kvbench::Ausfuehren(argc, argv);
    if (MainForm)
        MainForm->hide();
    DasProgramm.reset();
    return (rc != 0 || SetUpFehler) ? 1 : 0;
}
