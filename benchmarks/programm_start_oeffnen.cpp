// The running program's speed, measured as the user meets it:
//  - opening a project of 100 routes through the main window's open path
//    (file read, routes created and calculated, progress window, first route
//    active), inside the program started as main() starts it;
//  - the time from starting the program's process to a usable main window,
//    next to a bare Qt main window started the same way. "Usable" is the
//    moment the window answers a close request: its event loop runs and the
//    start is over.

#include "benchmarks/support/BenchMain.h"
#include "benchmarks/support/ProgrammOrdner.h"

#include "platform/KvDateTime.h"
#include "common/RegistryAdvanced.h"
#include "common/ui/KvApplication.h"
#include "common/ui/KvCloseRequest.h"
#include "frame/UProjektObj.h"
#include "frame/ui/ProgrammStart.h"
#include "frame/ui/UMain.h"
#include "frame/ui/UZeichnung.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <cstring>
#include <memory>

namespace {

using kvbench::KopiereOrdner;

// Settings of a user who chose the language and looked for updates today:
// no dialog after the splash.
void StilleEinstellungen()
{
    TRegistryAdvanced(KvReg::Allgemein).WriteInt(QStringLiteral("Sprache"), 0);
    TRegistryAdvanced(KvReg::Nuvrado).WriteDateTimeValue(QStringLiteral("LastTry"), Now());
}

struct Umgebung {
    QTemporaryDir ordner;
    QTemporaryDir einstellungen;
    QString programm;
    Umgebung()
    {
        qputenv("KOLVANTI_SETTINGS_DIR", QFile::encodeName(einstellungen.path()));
        programm = ordner.path() + QStringLiteral("/Kolvanti");
        KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), programm);
        StilleEinstellungen();
    }
};

void BM_Oeffnen100Trassen(benchmark::State& state)
{
    Umgebung u;
    TKolvantiProgramm programm(u.programm);
    if (programm.Starten() != 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    const QString datei = u.ordner.path() + QStringLiteral("/hundert.kvt");
    // the routes the route-type dialog makes with its preselected type
    for (int i = 0; i < 100; ++i)
        FormZeichnung->NewTrasse(0, QStringLiteral("Trasse %1").arg(i + 1), QString());
    MainForm->FileName = datei;
    MainForm->SaveProject();
    for (auto _ : state) {
        state.PauseTiming();
        FormZeichnung->ProjektFreigeben();
        state.ResumeTiming();
        MainForm->FileName = datei;
        MainForm->LoadProject();
        benchmark::DoNotOptimize(FormZeichnung->GetProjekt());
    }
    state.counters["Trassen"] = FormZeichnung->ProjektTrassenAnzahl();
    FormZeichnung->ProjektFreigeben();
    MainForm->hide();
}

// Whether a main window whose title holds `titel` answers on its close-request
// socket: its event loop runs, the start is over.
bool Antwortet(const QString& titel)
{
    const QDir folder(CloseRequestFolder());
    for (const QString& name : folder.entryList(QDir::System | QDir::Files | QDir::Hidden)) {
        QLocalSocket s;
        s.connectToServer(folder.filePath(name));
        if (!s.waitForConnected(100))
            continue;
        s.write("TITLE\n");
        s.flush();
        while (!s.canReadLine() && s.waitForReadyRead(2000)) {
        }
        if (s.canReadLine() && QString::fromUtf8(s.readLine()).contains(titel))
            return true;
    }
    return false;
}

// Time from the process start to the moment its main window answers (the
// program is then asked to close, untimed).
double StartBisBedienbar(const QString& programm, const QStringList& args, const QString& titel, const QString& ordner)
{
    QProcess p;
    p.setWorkingDirectory(ordner);
    QElapsedTimer t;
    t.start();
    p.start(programm, args);
    double ms = -1;
    while (t.elapsed() < 30000 && p.state() != QProcess::NotRunning) {
        if (Antwortet(titel)) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    SendCloseRequests([&] { return QStringList{titel}; }, 2000);
    if (!p.waitForFinished(10000))
        p.kill();
    return ms;
}

void BM_StartBisBedienbar(benchmark::State& state, bool bare)
{
    Umgebung u;
    const QString titel = QUuid::createUuid().toString(QUuid::WithoutBraces);
    for (auto _ : state) {
        double ms;
        if (bare) {
            ms = StartBisBedienbar(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window"), titel}, titel,
                                   u.programm);
        } else {
            ms = StartBisBedienbar(u.programm + QStringLiteral("/Kolvanti"), {}, QStringLiteral("Kolvanti"), u.programm);
        }
        if (ms < 0) {
            state.SkipWithError("no usable main window");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartKolvanti(benchmark::State& state) { BM_StartBisBedienbar(state, false); }
void BM_StartQtHauptfenster(benchmark::State& state) { BM_StartBisBedienbar(state, true); }

// The bare Qt main window as a program of its own: shows the window, listens
// for the close request and ends on it.
int BareWindow(int argc, char** argv, const QString& titel)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(titel);
    w.resize(795, 585);
    TCloseRequestListener listener([&] { return w.windowTitle(); }, [&] { return w.close(); });
    w.show();
    return app.exec();
}

} // namespace

BENCHMARK(BM_Oeffnen100Trassen)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartQtHauptfenster)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_StartKolvanti)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--bare-window") == 0)
        return BareWindow(argc, argv, QString::fromLocal8Bit(argv[2]));
    const kvbench::ProgrammUmgebung umgebung;
    TKvApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kolvanti"));
    return kvbench::Ausfuehren(argc, argv);
}
