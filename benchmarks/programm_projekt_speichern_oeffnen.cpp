// Saving and opening projects as a planner makes them, in the program started
// as main() starts it: routes of every offered mounting type with steel pipes
// on their beams, intermediate supports and generated order lists. Each
// figure is shown next to its floor, measured in the same run:
//  - saving 1000 routes through the main window's save (text file and
//    companion, checksums, lock, synced) against writing and syncing the
//    same bytes into two files; goal: within 20 times the floor;
//  - opening 100 routes through the main window's open path (read, routes
//    created and calculated, the first route shown, pending events run)
//    against reading the same bytes; goal: under 50 ms.

#include "benchmarks/support/BenchMain.h"
#include "benchmarks/support/ProgrammOrdner.h"

#include <benchmark/benchmark.h>

#include "tests/support/PlanerProjekt.h"

#include "platform/KvDateTime.h"
#include "common/RegistryAdvanced.h"
#include "common/ui/KvApplication.h"
#include "frame/UProjektObj.h"
#include "frame/ui/ProgrammStart.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UZeichnung.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using kvbench::KopiereOrdner;

// The running program with settings of a user who chose the language and
// looked for updates today (no dialog after the splash), started once.
struct Programm {
    QTemporaryDir ordner;
    QTemporaryDir einstellungen;
    std::unique_ptr<TKolvantiProgramm> programm;
    bool laeuft = false;
    Programm()
    {
        qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(einstellungen.path()));
        const QString folder = ordner.path() + QStringLiteral("/Kolvanti");
        if (!KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), folder))
            return;
        TRegistryAdvanced(KvReg::Allgemein).WriteInt(QStringLiteral("Sprache"), 0);
        TRegistryAdvanced(KvReg::Nuvrado).WriteDateTimeValue(QStringLiteral("LastTry"), Now());
        programm = std::make_unique<TKolvantiProgramm>(folder);
        laeuft = programm->Starten() == 0;
    }
    QString Datei(const QString& name) const { return ordner.filePath(name); }
};

Programm& Laufend()
{
    static Programm p;
    return p;
}

// A new project in the drawing window with `n` planner's routes, the mounting
// types in turn.
void PlanerProjekt(int n)
{
    FormZeichnung->ProjektFreigeben();
    FormZeichnung->SetProjekt(std::make_unique<TProjekt>(FormZeichnung->ImageCanvas()));
    TProjekt& p = *FormZeichnung->GetProjekt();
    for (int i = 0; i < n; ++i)
        kvtest::PlanerTrasse(p, kvtest::AngeboteneMontagearten[std::size_t(i) % kvtest::AngeboteneMontagearten.size()], i);
}

QByteArray Lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes and syncs `bytes` into a new file: the least any safe save does.
bool SchreibenUndSyncen(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

constexpr int SpeichernTrassen = 1000;
constexpr int OeffnenTrassen = 100;

void BM_Speichern1000Trassen(benchmark::State& state)
{
    Programm& u = Laufend();
    if (!u.laeuft) {
        state.SkipWithError("the program did not start");
        return;
    }
    PlanerProjekt(SpeichernTrassen);
    const QString datei = u.Datei(QStringLiteral("tausend.kvt"));
    for (auto _ : state) {
        MainForm->FileName = datei;
        if (!MainForm->SaveProject()) {
            state.SkipWithError("the save did not run");
            return;
        }
    }
    state.counters["routes"] = FormZeichnung->ProjektTrassenAnzahl();
    state.counters["bytes"] = double(QFileInfo(datei).size() + QFileInfo(u.Datei(QStringLiteral("tausend.kvb"))).size());
}

// The floor of the save: the bytes the save above wrote, written and synced
// into two files.
void BM_Speichern1000TrassenBoden(benchmark::State& state)
{
    Programm& u = Laufend();
    const QByteArray text = Lesen(u.Datei(QStringLiteral("tausend.kvt")));
    const QByteArray begleit = Lesen(u.Datei(QStringLiteral("tausend.kvb")));
    if (!u.laeuft || text.isEmpty() || begleit.isEmpty()) {
        state.SkipWithError("the save of 1000 routes did not run first");
        return;
    }
    for (auto _ : state) {
        if (!SchreibenUndSyncen(u.Datei(QStringLiteral("boden.kvt")), text)
            || !SchreibenUndSyncen(u.Datei(QStringLiteral("boden.kvb")), begleit)) {
            state.SkipWithError("the floor's files could not be written");
            return;
        }
    }
    state.counters["bytes"] = double(text.size() + begleit.size());
}

void BM_Oeffnen100Trassen(benchmark::State& state)
{
    Programm& u = Laufend();
    if (!u.laeuft) {
        state.SkipWithError("the program did not start");
        return;
    }
    const QString datei = u.Datei(QStringLiteral("hundert.kvt"));
    PlanerProjekt(OeffnenTrassen);
    MainForm->FileName = datei;
    MainForm->SaveProject();
    for (auto _ : state) {
        state.PauseTiming();
        FormZeichnung->ProjektFreigeben();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        MainForm->FileName = datei;
        if (!MainForm->LoadProject()) {
            state.SkipWithError("the project did not open");
            return;
        }
        MainForm->ShowProject();
        QCoreApplication::processEvents();
    }
    state.counters["routes"] = FormZeichnung->ProjektTrassenAnzahl();
    int unberechnet = 0;
    for (int i = 0; i < FormZeichnung->GetProjekt()->TrassenCount(); ++i)
        unberechnet += !FormZeichnung->GetProjekt()->GetTrasse(i)->GetBerechnungsfehler().isEmpty();
    state.counters["not_calculated"] = unberechnet;
}

// The floor of the open: reading the same two files.
void BM_Oeffnen100TrassenBoden(benchmark::State& state)
{
    Programm& u = Laufend();
    const QString datei = u.Datei(QStringLiteral("hundert.kvt"));
    if (!QFileInfo::exists(datei)) {
        state.SkipWithError("the open of 100 routes did not run first");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lesen(datei));
        benchmark::DoNotOptimize(Lesen(u.Datei(QStringLiteral("hundert.kvb"))));
    }
}

} // namespace

BENCHMARK(BM_Speichern1000Trassen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Speichern1000TrassenBoden)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Oeffnen100Trassen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Oeffnen100TrassenBoden)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    const kvbench::ProgrammUmgebung umgebung;
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti"));
    // A window that waits for an answer would stop the measurement for
    // good: it is closed, and what it said ends the program as a failure.
    QTimer wache;
    QObject::connect(&wache, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            QString text;
            for (QLabel* l : w->findChildren<QLabel*>())
                text += l->text() + QLatin1Char(' ');
            std::fprintf(stderr, "unexpected window %s: %s\n", w->metaObject()->className(), qPrintable(text));
            std::fflush(stderr);
            std::_Exit(2);
        }
    });
    wache.start(2000);
    const int rc = kvbench::Ausfuehren(argc, argv);
    // a set-up failure ends the program non-zero
    const bool lief = Laufend().laeuft;
    // the program ends while the application still exists
    if (MainForm)
        MainForm->hide();
    Laufend().programm.reset();
    return (rc != 0 || !lief) ? 1 : 0;
}
