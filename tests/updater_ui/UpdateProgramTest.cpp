// The update program as a user meets it: started as main() starts it (the
// same start function, its program folder, fresh settings), driven through
// its windows against an update server on 127.0.0.1.

#include "tests/updater/Dateien.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/updater/LoopbackHttp.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/KvCloseRequest.h"
#include "common/ui/MessageVarnikUi.h"
#include "updater/NuvradoEngine.h"
#include "updater/ui/NuvradoProgramm.h"
#include "updater/ui/UNuvrado.h"
#include "updater/ui/UNuvradoListe.h"
#include "updater/ui/USendUserData.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QThread>

#include <cerrno>
#include <memory>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using kvupd::Get;
using kvupd::Put;
using kvupd::Snapshot;

using kvtest::WarteBis;

// Answers the update program's windows as a user would: confirms the
// system data, closes the notes, keeps the offered components, and answers
// each message box with `answer` (its button name) after noting its text.
class TBediener : public QObject {
public:
    QStringList Meldungen;
    QString Antwort = QStringLiteral("No");

    TBediener() : level_(QThread::currentThread()->loopLevel())
    {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, [this] { Schritt(); });
        timer_.start();
    }

private:
    void Schritt()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == answered_ || QThread::currentThread()->loopLevel() <= level_)
            return;
        answered_ = w;
        // Answered from the event loop, not from the timer's own call: a
        // window that the answer opens is then answered by the next tick.
        QTimer::singleShot(0, w, [this, w] { Beantworten(w); });
    }

    void Beantworten(QWidget* w)
    {
        if (auto* m = qobject_cast<TMessageForm*>(w)) {
            QStringList texts;
            for (const QLabel* l : m->findChildren<QLabel*>())
                if (!l->text().isEmpty())
                    texts << l->text();
            Meldungen << texts.join(QLatin1Char(' '));
            QAbstractButton* b = m->Button(Antwort);
            (b ? b : m->DefaultButton())->click();
        } else if (auto* d = qobject_cast<TFormSendUserData*>(w)) {
            d->EditEMail->setText(QStringLiteral("planer@example.de"));
            d->BitBtnSendOK->click();
        } else if (auto* t = qobject_cast<TFormTextShow*>(w)) {
            t->BitBtnClose->click();
        } else if (auto* l = qobject_cast<TFormNuvradoListe*>(w)) {
            l->accept();
        } else {
            ADD_FAILURE() << "unexpected window: " << w->metaObject()->className();
            w->close();
        }
    }
    QTimer timer_;
    int level_ = 0;
    QPointer<QWidget> answered_;
};

// The settings and globals the program's start changes, put back afterwards.
struct TProgrammUmgebung {
    QString pfad = ProgrammPfad;
    QString ordner = QDir::currentPath(); // the update makes the program folder current
    ~TProgrammUmgebung()
    {
        QDir::setCurrent(ordner);
        InitTypeDefQV(pfad);
        TRegistryAdvanced reg(KvReg::Nuvrado);
        reg.WriteStr(NuvradoSetting::ServerUrl, QString());
        reg.WriteStr(NuvradoSetting::UpdateKey, QString());
        reg.DeleteValue(QStringLiteral("LastDate"));
    }
};

// Starts the update program and runs the update with the wizard's buttons
// (the update runs inside the start button's click, `bediener` answers).
void Aktualisieren(TNuvradoProgramm& programm, TBediener& /*bediener*/)
{
    programm.Starten();
    TFormNuvrado* w = programm.Wizard();
    ASSERT_TRUE(w && w->isVisible());
    QTest::mouseClick(w->BitBtnWeiter_zu_SysInfo, Qt::LeftButton);
    ASSERT_EQ(w->PageControl->currentIndex(), 1);
    QTest::mouseClick(w->BitBtnstartNuvrado, Qt::LeftButton);
}

// A set made with the maker's tool, served with its control file by `http`
// under "/set"; returns the public key.
QString Veroeffentlichen(TLoopbackHttp& http, const QString& set, const QString& work)
{
    const QString key = work + QStringLiteral("/maker.key");
    QByteArray publicKey;
    EXPECT_EQ(kvupd::RunSignTool({QStringLiteral("keygen"), key}, &publicKey), 0);
    publicKey = publicKey.trimmed();
    const QString control = work + QStringLiteral("/KOLVANTI3.inf");
    EXPECT_EQ(kvupd::RunSignTool({QStringLiteral("sign"), key, set, QStringLiteral("/set"), control}), 0);
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), Get(control));
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    QDirIterator it(set, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        http.Set(QStringLiteral("/set/") + QDir(set).relativeFilePath(it.filePath()), Get(it.filePath()));
    }
    return QString::fromLatin1(publicKey);
}

} // namespace

// The maker's set, made with the signing tool, installs through the update
// program started as its main() starts it, in a copy of the shipped program
// folder; a new executable of the set keeps its execute bit.
TEST(UpdateProgram, ASignedSetInstallsThroughTheRealUpdateProgram)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = work.filePath(QStringLiteral("Kolvanti"));
    ASSERT_TRUE(kvtest::KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), pf));
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/KolvantiExtra", "#!/bin/sh\necho extra\n");
    ASSERT_TRUE(QFile::setPermissions(set + "/KolvantiExtra", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner));
    Put(set + "/HTML/neu.htm", "<p>neu</p>");
    Put(set + "/Update.txt", "Neu in dieser Fassung");
    TLoopbackHttp http;
    const QString publicKey = Veroeffentlichen(http, set, work.path());
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, publicKey);

    TBediener bediener;
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    Aktualisieren(programm, bediener);
    ASSERT_TRUE(WarteBis([&] { return !programm.Wizard()->isVisible(); }));
    EXPECT_EQ(programm.Wizard()->result(), QDialog::Accepted);
    EXPECT_EQ(Get(pf + "/KolvantiExtra"), "#!/bin/sh\necho extra\n");
    EXPECT_TRUE(QFileInfo(pf + "/KolvantiExtra").isExecutable());
    EXPECT_EQ(QDir(pf + "/HTML").entryList(QDir::Files), QStringList{QStringLiteral("neu.htm")});
    EXPECT_FALSE(QFileInfo::exists(pf + "/Update"));
    // complete: the date of the set is kept, and the restart is offered
    EXPECT_FALSE(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("LastDate")).isEmpty());
    ASSERT_FALSE(bediener.Meldungen.isEmpty());
    EXPECT_TRUE(bediener.Meldungen.last().startsWith(TranslatedText(259))) << bediener.Meldungen.join('\n').toStdString();
}

// A main program whose user cancels the save question stays open: it is
// asked once, and the update neither downloads nor installs, and says why.
TEST(UpdateProgram, AMainProgramThatStaysOpenStopsTheUpdate)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = work.filePath(QStringLiteral("Kolvanti"));
    ASSERT_TRUE(kvtest::KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), pf));
    TLoopbackHttp http;
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    const QStringList before = Snapshot(pf);

    // The main program's side on a thread of its own, as in another process:
    // its title holds the main caption and the stored caption alike.
    QThread thread;
    thread.start();
    QObject context;
    context.moveToThread(&thread);
    int asked = 0;
    TCloseRequestListener* listener = nullptr;
    TRegistryAdvanced(KvReg::Allgemein).WriteStr(QStringLiteral("AppCaption"), QStringLiteral("Kolvanti Projekt"));
    QMetaObject::invokeMethod(
        &context,
        [&]() {
            listener = new TCloseRequestListener([]() { return ProgrammCaption + QStringLiteral(" - Kolvanti Projekt"); },
                                                 [&]() {
                                                     ++asked;
                                                     return false; // save question cancelled
                                                 });
        },
        Qt::BlockingQueuedConnection);

    TBediener bediener;
    bediener.Antwort = QStringLiteral("OK");
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    Aktualisieren(programm, bediener);
    QMetaObject::invokeMethod(&context, [&]() { delete listener; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    TRegistryAdvanced(KvReg::Allgemein).DeleteValue(QStringLiteral("AppCaption"));

    EXPECT_EQ(asked, 1);
    ASSERT_EQ(bediener.Meldungen.size(), 1);
    EXPECT_TRUE(bediener.Meldungen[0].startsWith(TranslatedText(1560))) << bediener.Meldungen[0].toStdString();
    EXPECT_TRUE(http.Requests().filter(QStringLiteral("KOLVANTI3.inf")).isEmpty());
    EXPECT_EQ(programm.Wizard()->PageControl->currentIndex(), 1);
    EXPECT_EQ(Snapshot(pf), before);
}

// A full disk during the download: nothing is installed, the program folder
// is byte for byte as before, and the message says the disk is the cause.
// Runs inside its own mount namespace (and a user namespace when not root),
// which the test below starts, and mounts a small tmpfs there for the
// program folder.
TEST(UpdateProgramFullDisk, DISABLED_InsideANamespace)
{
    const QByteArray mountPoint = qgetenv("KV_UPDATE_TMPFS");
    ASSERT_FALSE(mountPoint.isEmpty());
    ASSERT_EQ(::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m,mode=0755"), 0)
        << std::strerror(errno);
    const std::unique_ptr<const char, void (*)(const char*)> aushaengen(
        mountPoint.constData(), [](const char* m) { ::umount2(m, MNT_DETACH); });
    TProgrammUmgebung umgebung;
    const QString pf = QFile::decodeName(mountPoint) + QStringLiteral("/Kolvanti");
    // A small program folder: the texts, a program and a table.
    Put(pf + "/Translate.ini", Get(QStringLiteral(KV_PROGRAM_DIR "/Translate.ini")));
    Put(pf + "/Kolvanti", "#!/bin/sh\necho old\n");
    ASSERT_TRUE(QFile::setPermissions(pf + "/Kolvanti", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                           | QFileDevice::ExeOwner));
    Put(pf + "/Data/Rohre.DB", QByteArray(100000, 'o'));
    QTemporaryDir work;
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/Data/Rohre.DB", QByteArray(400000, 'n'));
    Put(set + "/Kolvanti", QByteArray(900000, 'k'));
    TLoopbackHttp http;
    const QString publicKey = Veroeffentlichen(http, set, work.path());
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, publicKey);
    const QStringList before = Snapshot(pf);

    TBediener bediener;
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    Aktualisieren(programm, bediener);
    ASSERT_TRUE(WarteBis([&] { return !programm.Wizard()->isVisible(); }));
    EXPECT_EQ(Snapshot(pf), before);
    EXPECT_TRUE(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("LastDate")).isEmpty());
    ASSERT_FALSE(bediener.Meldungen.filter(TranslatedText(1554)).isEmpty()) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_FALSE(bediener.Meldungen.filter(TranslatedText(1556)).isEmpty());
    for (const QString& m : bediener.Meldungen)
        EXPECT_FALSE(m.startsWith(TranslatedText(259))) << m.toStdString();
}

TEST(UpdateProgramFullDisk, NothingIsInstalledAndTheProgramFolderStaysAsItWas)
{
    QTemporaryDir mountPoint;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_UPDATE_TMPFS"), mountPoint.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(QDir::tempPath());
    // the test program, started with KV_UPDATE_TMPFS, puts itself into a
    // mount namespace of its own (tests/updater_ui/main.cpp)
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=UpdateProgramFullDisk.DISABLED_InsideANamespace")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}
