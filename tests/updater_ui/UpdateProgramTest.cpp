// The update program as a user meets it: started as main() starts it (the
// same start function, its program folder, fresh settings), driven through
// its windows against an update server on 127.0.0.1.

#include "tests/updater/Dateien.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/updater/HostileHttp.h"
#include "tests/updater/LoopbackHttp.h"
#include "tests/updater/SigningKeys.h"
#include "common/LanguageTextFile.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/TranslateIni.h"
#include "common/ui/KvCloseRequest.h"
#include "common/ui/MessageVarnikUi.h"
#include "common/ui/HelpWindow.h"
#include "platform/KvRegistry.h"
#include "updater/ConfigProxy.h"
#include "updater/NuvradoEngine.h"
#include "updater/NuvradoSign.h"
#include "updater/ui/NuvradoProgramm.h"
#include "updater/ui/UConfigProxy.h"
#include "updater/ui/UNuvrado.h"
#include "updater/ui/UNuvradoListe.h"
#include "updater/ui/USendUserData.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <memory>
#include <cstring>
#include <map>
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
    bool ListeAbbrechen = false; // cancels the list of optional components
    // The text of every notes window, as it was shown.
    QStringList Notizen;
    // Answers a window of the test's own first; true when it did.
    std::function<bool(QWidget*)> Eigene;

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
        if (Eigene && Eigene(w))
            return;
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
            Notizen << t->Memo1->toPlainText();
            t->BitBtnClose->click();
        } else if (auto* l = qobject_cast<TFormNuvradoListe*>(w)) {
            if (ListeAbbrechen)
                l->reject();
            else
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
        LoadMessageDialogTexts();
    }
};

// A main program on a thread of its own, as in another process: it listens
// for close requests under the title `titel` and answers each with
// `schliessen` (whether it closed).
class THauptprogramm {
public:
    THauptprogramm(const QString& titel, std::function<bool()> schliessen)
    {
        thread_.start();
        context_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &context_,
            [&]() {
                listener_ = new TCloseRequestListener([titel]() { return titel; },
                                                      [this, schliessen]() {
                                                          ++gefragt_;
                                                          return schliessen();
                                                      });
            },
            Qt::BlockingQueuedConnection);
    }
    ~THauptprogramm() { Beenden(); }
    THauptprogramm(const THauptprogramm&) = delete;
    THauptprogramm& operator=(const THauptprogramm&) = delete;
    void Beenden()
    {
        if (!thread_.isRunning())
            return;
        QMetaObject::invokeMethod(&context_, [this]() { delete listener_; }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    // How often it was asked to close.
    int Gefragt() const { return gefragt_; }

private:
    QThread thread_;
    QObject context_;
    TCloseRequestListener* listener_ = nullptr;
    std::atomic<int> gefragt_{0};
};

// In the started program's wizard: on to the information page, then the
// start button (the update runs inside its click).
void Weiter(TNuvradoProgramm& programm)
{
    TFormNuvrado* w = programm.Wizard();
    ASSERT_TRUE(w && w->isVisible());
    QTest::mouseClick(w->BitBtnWeiter_zu_SysInfo, Qt::LeftButton);
    ASSERT_EQ(w->PageControl->currentIndex(), 1);
    QTest::mouseClick(w->BitBtnstartNuvrado, Qt::LeftButton);
}

// Starts the update program and runs the update with the wizard's buttons
// (`bediener` answers its windows).
void Aktualisieren(TNuvradoProgramm& programm, TBediener& /*bediener*/)
{
    programm.Starten();
    Weiter(programm);
}

// A set made with the maker's tool, served with its control file by `http`
// under "/set"; returns the public key. `completeFrom`: the program folder
// that completes the folders replaced whole.
QString Veroeffentlichen(TLoopbackHttp& http, const QString& set, const QString& work,
                         const QString& completeFrom = QString())
{
    const QString key = work + QStringLiteral("/maker.key");
    QByteArray publicKey;
    EXPECT_EQ(kvupd::RunSignTool({QStringLiteral("keygen"), key}, &publicKey), 0);
    publicKey = publicKey.trimmed();
    const QString control = work + QStringLiteral("/KOLVANTI3.inf");
    QStringList sign{QStringLiteral("sign")};
    if (!completeFrom.isEmpty())
        sign << QStringLiteral("--complete-from") << completeFrom;
    QByteArray err;
    EXPECT_EQ(kvupd::RunSignTool(sign + QStringList{key, set, QStringLiteral("/set"), control}, nullptr, QString(), &err), 0)
        << err.toStdString();
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), Get(control));
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    QDirIterator it(set, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        http.Set(QStringLiteral("/set/") + QDir(set).relativeFilePath(it.filePath()), Get(it.filePath()));
    }
    return QString::fromLatin1(publicKey);
}

const QString SteuerdateiPfad = QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");

QByteArray Sha(const QByteArray& b)
{
    return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex();
}

// A copy of the shipped program folder below `work`.
QString Programmordner(const QTemporaryDir& work)
{
    const QString pf = work.filePath(QStringLiteral("Kolvanti"));
    EXPECT_TRUE(kvtest::KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), pf));
    return pf;
}

// The settings that point the update program at `server` with `key`.
void Einstellen(const QString& server, const QString& key)
{
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, server);
    reg.WriteStr(NuvradoSetting::UpdateKey, key);
}

// The section of file N of a control file: `url`, target folder `dir`, and
// the size and checksum of `inhalt`.
QByteArray Dateiabschnitt(int n, const QString& url, const QByteArray& dir, const QByteArray& inhalt,
                          const QByteArray& descr)
{
    return "[file" + QByteArray::number(n) + "]\nurl=" + url.toUtf8() + "\ntargetdir=" + dir + "\nnewsize="
        + QByteArray::number(inhalt.size()) + "\nnewchecksum=" + Sha(inhalt) + "\ndescr=" + descr
        + "\ndate=02.12.2026\ntime=10:00\n";
}

// Runs the update program on `pf` to its end, its windows answered by
// `bediener`; the program stays for what a test checks afterwards.
std::unique_ptr<TNuvradoProgramm> BisZumEnde(const QString& pf, TBediener& bediener)
{
    auto programm = std::make_unique<TNuvradoProgramm>(QStringList{QStringLiteral("Starten")}, pf);
    Aktualisieren(*programm, bediener);
    EXPECT_TRUE(WarteBis([&] { return !programm->Wizard()->isVisible(); }));
    return programm;
}

// A control file (unsigned) of the given file sections.
QByteArray Steuerdatei(const QByteArray& abschnitte, int count)
{
    return "[update]\ndate=02.12.2026\n[files]\ncount=" + QByteArray::number(count) + "\n" + abschnitte;
}

// Calls `schritt` every 20 ms while the update runs (it runs inside the
// start button's click), until it returns true.
class TWache : public QObject {
public:
    explicit TWache(std::function<bool()> schritt) : schritt_(std::move(schritt))
    {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (!fertig_ && schritt_())
                fertig_ = true;
        });
        timer_.start(20);
    }
    bool Fertig() const { return fertig_; }

private:
    std::function<bool()> schritt_;
    QTimer timer_;
    bool fertig_ = false;
};

// A tmpfs mounted at `mountPoint` (inside the child's own mount namespace)
// with the mount options `options`, unmounted when it goes.
struct TTmpfs {
    QByteArray Ort;
    bool Eingehaengt = false;
    TTmpfs(const QByteArray& mountPoint, const char* options) : Ort(mountPoint)
    {
        Eingehaengt = ::mount("tmpfs", Ort.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options) == 0;
        EXPECT_TRUE(Eingehaengt) << std::strerror(errno);
    }
    ~TTmpfs()
    {
        if (Eingehaengt)
            ::umount2(Ort.constData(), MNT_DETACH);
    }
    TTmpfs(const TTmpfs&) = delete;
    TTmpfs& operator=(const TTmpfs&) = delete;
};

// A run of the update program on a copy of the shipped program folder
// against a server on 127.0.0.1 that takes the system data, with the key of
// `keys` set.
class UpdateRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        pf = Programmordner(work);
        http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
        Einstellen(http.Base(), keys.Public());
    }
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    QString pf;
    const TSigningKeys keys;
    TLoopbackHttp http;
};

} // namespace

// The maker's set, made with the signing tool, installs through the update
// program started as its main() starts it, in a copy of the shipped program
// folder; a new executable of the set keeps its execute bit. The set's new
// report template comes with the rest of HTML/, which the tool added from
// the program folder: the folder replaced whole loses no template.
TEST(UpdateProgram, ASignedSetInstallsThroughTheRealUpdateProgram)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = Programmordner(work);
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/KolvantiExtra", "#!/bin/sh\necho extra\n");
    ASSERT_TRUE(QFile::setPermissions(set + "/KolvantiExtra", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                 | QFileDevice::ExeOwner));
    Put(set + "/HTML/neu.htm", "<p>neu</p>");
    Put(set + "/Update.txt", "Neu in dieser Fassung");
    TLoopbackHttp http;
    const QString publicKey = Veroeffentlichen(http, set, work.path(), QStringLiteral(KV_PROGRAM_DIR));
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, publicKey);
    const QStringList templates = QDir(pf + "/HTML").entryList(QDir::Files);
    ASSERT_TRUE(templates.contains(QStringLiteral("Body.tpl.htm")));

    TBediener bediener;
    const auto programm = BisZumEnde(pf, bediener);
    EXPECT_EQ(programm->Wizard()->result(), QDialog::Accepted);
    EXPECT_EQ(Get(pf + "/KolvantiExtra"), "#!/bin/sh\necho extra\n");
    EXPECT_TRUE(QFileInfo(pf + "/KolvantiExtra").isExecutable());
    QStringList expected = templates;
    expected << QStringLiteral("neu.htm");
    expected.sort();
    EXPECT_EQ(QDir(pf + "/HTML").entryList(QDir::Files, QDir::Name), expected);
    EXPECT_EQ(Get(pf + "/HTML/Body.tpl.htm"), Get(QStringLiteral(KV_PROGRAM_DIR "/HTML/Body.tpl.htm")));
    EXPECT_EQ(bediener.Notizen, QStringList{QStringLiteral("Neu in dieser Fassung")});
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
    reg.WriteStr(NuvradoSetting::UpdateKey, TSigningKeys().Public());
    const QStringList before = Snapshot(pf);

    // The main program's title holds the main caption and the stored
    // caption alike; its user cancels the save question.
    TRegistryAdvanced(KvReg::Allgemein).WriteStr(QStringLiteral("AppCaption"), QStringLiteral("Kolvanti Projekt"));
    THauptprogramm haupt(ProgrammCaption + QStringLiteral(" - Kolvanti Projekt"), []() { return false; });

    TBediener bediener;
    bediener.Antwort = QStringLiteral("OK");
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    Aktualisieren(programm, bediener);
    haupt.Beenden();
    TRegistryAdvanced(KvReg::Allgemein).DeleteValue(QStringLiteral("AppCaption"));
    const int asked = haupt.Gefragt();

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
    const TTmpfs tmpfs(mountPoint, "size=1m,mode=0755");
    ASSERT_TRUE(tmpfs.Eingehaengt);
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
    const QStringList voll = bediener.Meldungen.filter(TranslatedText(1554));
    ASSERT_EQ(voll.size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(voll[0].contains(TranslatedText(1556)));
    // the cause in the program's words, not "Unknown error"
    EXPECT_TRUE(voll[0].contains(TranslatedText(1607))) << voll[0].toStdString();
    for (const QString& m : bediener.Meldungen)
        EXPECT_FALSE(m.startsWith(TranslatedText(259))) << m.toStdString();
}

namespace {

// Runs the disabled test `test` of this program in a child process with
// KV_UPDATE_TMPFS set, which puts itself into a mount namespace of its own
// (tests/updater_ui/main.cpp); it must pass there.
void ImEigenenNamensraum(const char* test)
{
    QTemporaryDir mountPoint;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KV_UPDATE_TMPFS"), mountPoint.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.setWorkingDirectory(QDir::tempPath());
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=") + QLatin1String(test)});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray out = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

} // namespace

TEST(UpdateProgramFullDisk, NothingIsInstalledAndTheProgramFolderStaysAsItWas)
{
    ImEigenenNamensraum("UpdateProgramFullDisk.DISABLED_InsideANamespace");
}

// A read-only program folder: the update program says that it cannot store
// the update because the folder is write-protected (not that a file is
// missing), before it closes the main program, and changes nothing.
TEST(UpdateProgramReadOnly, DISABLED_InsideANamespace)
{
    const QByteArray mountPoint = qgetenv("KV_UPDATE_TMPFS");
    ASSERT_FALSE(mountPoint.isEmpty());
    const TTmpfs tmpfs(mountPoint, "size=4m,mode=0755");
    ASSERT_TRUE(tmpfs.Eingehaengt);
    TProgrammUmgebung umgebung;
    const QString pf = QFile::decodeName(mountPoint) + QStringLiteral("/Kolvanti");
    Put(pf + "/Translate.ini", Get(QStringLiteral(KV_PROGRAM_DIR "/Translate.ini")));
    Put(pf + "/Kolvanti", "#!/bin/sh\necho old\n");
    Put(pf + "/Data/Rohre.DB", "old table");
    ASSERT_EQ(::mount(nullptr, mountPoint.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr), 0)
        << std::strerror(errno);
    const TSigningKeys keys;
    TLoopbackHttp http;
    http.Set(SteuerdateiPfad,
             keys.Signed(Steuerdatei(Dateiabschnitt(1, QStringLiteral("/set/Rohre.DB"), "Data", "new table", "T,0,0,"), 1)));
    http.Set(QStringLiteral("/set/Rohre.DB"), "new table");
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    Einstellen(http.Base(), keys.Public());
    const QStringList before = Snapshot(pf);

    TBediener bediener;
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    Aktualisieren(programm, bediener);
    ASSERT_EQ(bediener.Meldungen.size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(bediener.Meldungen[0].startsWith(TranslatedText(1554))) << bediener.Meldungen[0].toStdString();
    EXPECT_TRUE(bediener.Meldungen[0].contains(TranslatedText(1608))) << bediener.Meldungen[0].toStdString();
    EXPECT_FALSE(bediener.Meldungen[0].contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
    EXPECT_TRUE(http.Requests().isEmpty());
    EXPECT_EQ(Snapshot(pf), before);
}

TEST(UpdateProgramReadOnly, TheMessageSaysTheFolderIsWriteProtected)
{
    ImEigenenNamensraum("UpdateProgramReadOnly.DISABLED_InsideANamespace");
}

// A control file without the maker's signature and with a "count" of
// 2147483647 under [files]: the update program refuses it at once because
// of its signature, fetches no file, and the program folder stays as it was.
TEST_F(UpdateRun, AnUnsignedControlFileWithAnEndlessCountIsRefusedAtOnce)
{
    http.Set(SteuerdateiPfad, "[update]\nsignature=AAAA\ndate=02.12.2026\n[files]\ncount=2147483647\n"
                                  + Dateiabschnitt(1, QStringLiteral("/set/KolvantiExtra"), "", "good", "Extra,0,0,"));
    http.Set(QStringLiteral("/set/KolvantiExtra"), "good");
    const QStringList before = Snapshot(pf);

    TBediener bediener;
    BisZumEnde(pf, bediener);
    EXPECT_EQ(bediener.Meldungen.filter(TranslatedText(1551)).size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(http.Requests().filter(QStringLiteral("/set/")).isEmpty());
    EXPECT_EQ(Snapshot(pf), before);
}

// Cancel in the list of optional components: nothing is downloaded or
// installed, the wizard says the update was cancelled (never that it is
// complete), and the date of the last update stays, so that the files are
// offered again next time.
TEST_F(UpdateRun, ACancelledChoiceOfComponentsInstallsNothingAndKeepsTheLastDate)
{
    http.Set(SteuerdateiPfad,
             keys.Signed(Steuerdatei(Dateiabschnitt(1, QStringLiteral("/set/KolvantiExtra"), "", "extra", "Extra,0,0,")
                                         + Dateiabschnitt(2, QStringLiteral("/set/Hilfe.htm"), "Help", "hilfe",
                                                          "Hilfe,3,0,Help/Hilfe.htm"),
                                     2)));
    http.Set(QStringLiteral("/set/KolvantiExtra"), "extra");
    http.Set(QStringLiteral("/set/Hilfe.htm"), "hilfe");
    TRegistryAdvanced(KvReg::Nuvrado).WriteStr(QStringLiteral("LastDate"), QStringLiteral("01.12.2026 09:00"));
    const QStringList before = Snapshot(pf);

    TBediener bediener;
    bediener.ListeAbbrechen = true;
    EXPECT_EQ(BisZumEnde(pf, bediener)->Wizard()->result(), QDialog::Rejected);
    EXPECT_TRUE(http.Requests().filter(QStringLiteral("/set/")).isEmpty()) << http.Requests().join(' ').toStdString();
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("LastDate")), QStringLiteral("01.12.2026 09:00"));
    const QStringList abgebrochen = bediener.Meldungen.filter(TranslatedText(1558));
    ASSERT_EQ(abgebrochen.size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(abgebrochen[0].contains(TranslatedText(1556)));
    for (const QString& m : bediener.Meldungen)
        EXPECT_FALSE(m.startsWith(TranslatedText(259))) << m.toStdString();
    EXPECT_EQ(Snapshot(pf), before);
}

// A corrected set signed thirty seconds after the one installed, in the
// same minute, is offered and installed. The first run finds a lock left by
// a run that ended without removing it (its process is gone) and goes on.
TEST_F(UpdateRun, ASetSignedLaterInTheSameMinuteIsInstalled)
{
    const QString set = work.filePath(QStringLiteral("set"));
    const auto veroeffentlichen = [&](const QByteArray& seite, const QTime& zeit) {
        Put(set + "/HTML/neu.htm", seite);
        QString error;
        const QByteArray control =
            MakeSignedControlFile(set, QStringLiteral("/set"), keys.keys.Secret, QDateTime(QDate(2026, 12, 2), zeit), error);
        ASSERT_FALSE(control.isEmpty()) << error.toStdString();
        http.Set(SteuerdateiPfad, control);
        http.Set(QStringLiteral("/set/HTML/neu.htm"), seite);
    };
    const auto aktualisieren = [&]() {
        TBediener bediener;
        EXPECT_EQ(BisZumEnde(pf, bediener)->Wizard()->result(), QDialog::Accepted);
        return bediener.Meldungen;
    };
    // The lock of a run whose process has ended: a real lock file with the
    // number of a process that is gone.
    {
        QProcess kurz;
        kurz.start(QStringLiteral("true"), {});
        ASSERT_TRUE(kurz.waitForStarted());
        const qint64 pid = kurz.processId();
        ASSERT_TRUE(kurz.waitForFinished());
        QLockFile muster(pf + QStringLiteral("/Muster.lock"));
        ASSERT_TRUE(muster.tryLock(0));
        QByteArray inhalt = Get(pf + QStringLiteral("/Muster.lock"));
        muster.unlock();
        inhalt = QByteArray::number(pid) + inhalt.mid(inhalt.indexOf('\n'));
        Put(pf + QStringLiteral("/Nuvrado.lock"), inhalt);
    }

    veroeffentlichen("<p>eins</p>", QTime(10, 0, 5));
    QStringList meldungen = aktualisieren();
    EXPECT_EQ(Get(pf + "/HTML/neu.htm"), "<p>eins</p>") << meldungen.join('\n').toStdString();
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("LastDate")), QStringLiteral("02.12.2026 10:00:05"));
    EXPECT_FALSE(QFileInfo::exists(pf + QStringLiteral("/Nuvrado.lock")));

    veroeffentlichen("<p>zwei</p>", QTime(10, 0, 35));
    meldungen = aktualisieren();
    EXPECT_EQ(Get(pf + "/HTML/neu.htm"), "<p>zwei</p>") << meldungen.join('\n').toStdString();
    EXPECT_TRUE(meldungen.filter(TranslatedText(261)).isEmpty()) << meldungen.join('\n').toStdString();
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(QStringLiteral("LastDate")), QStringLiteral("02.12.2026 10:00:35"));
}

// A second update program started while one downloads: it says that an
// update is running and does nothing (the first one's download folder stays
// and the control file is fetched once); the first is then cancelled.
TEST_F(UpdateRun, ASecondRunWhileOneRunsSaysSoAndDoesNothing)
{
    THostileHttp tropfen(THostileHttp::Art::Tropfen); // one byte a second
    http.Set(SteuerdateiPfad, keys.Signed(Steuerdatei(
                                  Dateiabschnitt(1, tropfen.Base() + QStringLiteral("/KolvantiExtra"), "", "good", "Extra,0,0,"), 1)));
    const QStringList before = Snapshot(pf);
    const QString teil = pf + QStringLiteral("/Update/KolvantiExtra.part");

    TBediener bediener;
    TNuvradoProgramm erster({QStringLiteral("Starten")}, pf);
    int zweiterSeite = -1;
    bool zweiterSichtbar = false;
    bool teilBlieb = false;
    QStringList zweiterSagte;
    TWache wache([&] {
        if (!QFileInfo::exists(teil))
            return false;
        const qsizetype vorher = bediener.Meldungen.size();
        TNuvradoProgramm zweiter({QStringLiteral("Starten")}, pf);
        zweiter.Starten();
        Weiter(zweiter);
        zweiterSagte = bediener.Meldungen.mid(vorher);
        zweiterSeite = zweiter.Wizard()->PageControl->currentIndex();
        zweiterSichtbar = zweiter.Wizard()->isVisible();
        teilBlieb = QFileInfo::exists(teil);
        zweiter.Wizard()->hide();
        erster.Wizard()->BitBtnCancel->click();
        return true;
    });
    Aktualisieren(erster, bediener);
    ASSERT_TRUE(WarteBis([&] { return !erster.Wizard()->isVisible(); }));
    ASSERT_TRUE(wache.Fertig());
    ASSERT_EQ(zweiterSagte.size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(zweiterSagte[0].startsWith(TranslatedText(1603))) << zweiterSagte[0].toStdString();
    EXPECT_EQ(zweiterSeite, 1);
    EXPECT_TRUE(zweiterSichtbar);
    EXPECT_TRUE(teilBlieb);
    EXPECT_EQ(http.Requests().filter(QStringLiteral("KOLVANTI3.inf")).size(), 1);
    EXPECT_EQ(http.Requests().filter(QStringLiteral("Nuvrado.asp")).size(), 1);
    // the first run, cancelled, says so and leaves the folder as it was
    EXPECT_EQ(bediener.Meldungen.filter(TranslatedText(1558)).size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_EQ(Snapshot(pf), before);
}

// Closing the wizard window during the download is Cancel: the window stays
// until the run has stopped, says that nothing was installed and offers to
// start the main program that was closed for the update; only then does
// the program end.
TEST_F(UpdateRun, ClosingTheWindowDuringTheDownloadIsCancel)
{
    THostileHttp tropfen(THostileHttp::Art::Tropfen);
    http.Set(SteuerdateiPfad, keys.Signed(Steuerdatei(
                                  Dateiabschnitt(1, tropfen.Base() + QStringLiteral("/KolvantiExtra"), "", "good", "Extra,0,0,"), 1)));
    const QStringList before = Snapshot(pf);

    TBediener bediener;
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    programm.Starten();
    THauptprogramm haupt(ProgrammCaption, []() { return true; });
    TFormNuvrado* w = programm.Wizard();
    QStringList gesagtBeimEnde;
    bool beendet = false;
    QObject::connect(w, &QDialog::finished, w, [&] {
        beendet = true;
        gesagtBeimEnde = bediener.Meldungen;
    });
    bool schliessenAbgelehnt = false;
    TWache wache([&] {
        if (!QFileInfo::exists(pf + QStringLiteral("/Update/KolvantiExtra.part")))
            return false;
        // as the window manager's close button does
        schliessenAbgelehnt = !w->close();
        return true;
    });
    Weiter(programm);
    ASSERT_TRUE(WarteBis([&] { return beendet; }));
    haupt.Beenden();
    ASSERT_TRUE(wache.Fertig());
    EXPECT_TRUE(schliessenAbgelehnt);
    EXPECT_EQ(haupt.Gefragt(), 1);
    EXPECT_EQ(w->result(), QDialog::Rejected);
    const QStringList abgebrochen = gesagtBeimEnde.filter(TranslatedText(1558));
    ASSERT_EQ(abgebrochen.size(), 1) << gesagtBeimEnde.join('\n').toStdString();
    EXPECT_TRUE(abgebrochen[0].contains(TranslatedText(1556)));
    EXPECT_EQ(gesagtBeimEnde.filter(TranslatedText(1559)).size(), 1) << gesagtBeimEnde.join('\n').toStdString();
    EXPECT_TRUE(gesagtBeimEnde.filter(TranslatedText(262)).isEmpty());
    EXPECT_EQ(Snapshot(pf), before);
}

// Without the maker's key the update program says that no key is set (not
// that a signature is wrong), and neither closes the main program nor asks
// the server for the control file.
TEST_F(UpdateRun, WithoutAKeyTheMessageSaysSoAndTheMainProgramStays)
{
    Einstellen(http.Base(), QString());

    TBediener bediener;
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    programm.Starten();
    THauptprogramm haupt(ProgrammCaption, []() { return true; });
    Weiter(programm);
    haupt.Beenden();
    ASSERT_EQ(bediener.Meldungen.size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(bediener.Meldungen[0].startsWith(TranslatedText(1602))) << bediener.Meldungen[0].toStdString();
    EXPECT_TRUE(bediener.Meldungen[0].contains(TranslatedText(1556)));
    EXPECT_EQ(haupt.Gefragt(), 0);
    EXPECT_TRUE(http.Requests().filter(QStringLiteral("KOLVANTI3.inf")).isEmpty());
    EXPECT_EQ(programm.Wizard()->PageControl->currentIndex(), 1);
}

// Each failure names its cause, and the whole message is in the program's
// language: German and English texts (Translate.ini of that language in the
// program folder), for a wrong checksum, a file redirected to another server
// and a control file larger than allowed (1 MiB = 1048576 bytes).
TEST(UpdateProgram, EachFailureIsSaidInTheProgramsLanguage)
{
    for (const char* sprache : {"D", "GB"}) {
        const std::map<int, QString> texte =
            ReadLanguageTextFile(QStringLiteral(KV_SOURCE_DIR "/data/texts/LG01_%1.txt").arg(QLatin1String(sprache))).texts;
        const auto L = [&](int nr) { return texte.at(nr); };
        const TSigningKeys keys;
        TLoopbackHttp http;
        const QString fremd = QStringLiteral("http://127.0.0.2:%1/weg").arg(QUrl(http.Base()).port());
        const struct {
            const char* was;
            QByteArray steuerdatei;
            QString meldung;
        } faelle[] = {
            {"wrong checksum",
             keys.Signed(Steuerdatei(Dateiabschnitt(1, QStringLiteral("/set/KolvantiExtra"), "", "gut", "Extra,0,0,"), 1)),
             L(1552) + QStringLiteral("\n\nKolvantiExtra: ") + L(1613) + QStringLiteral("\n\n") + L(1556)},
            {"redirect to another server",
             keys.Signed(Steuerdatei(Dateiabschnitt(1, QStringLiteral("/set/weg"), "", "gut", "Extra,0,0,"), 1)),
             L(1600) + QStringLiteral("\n\nweg: ") + L(1604) + QLatin1Char(' ') + fremd + QStringLiteral("\n\n") + L(1556)},
            {"oversized control file", QByteArray((1 << 20) + 1, '#'),
             L(1601) + QStringLiteral("\n\n") + http.Base() + SteuerdateiPfad + QStringLiteral(": ") + L(1605)
                 + QStringLiteral(" 1048576\n\n") + L(1556)},
        };
        http.Set(QStringLiteral("/set/KolvantiExtra"), "bad"); // as long as "gut", another checksum
        http.Umleiten(QStringLiteral("/set/weg"), fremd.toLatin1());
        http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(sprache) + ": " + f.was);
            TProgrammUmgebung umgebung;
            QTemporaryDir work;
            const QString pf = Programmordner(work);
            ASSERT_TRUE(QFile::remove(pf + QStringLiteral("/Translate.ini")));
            WriteTranslateIniFile(pf + QStringLiteral("/Translate.ini"), [&](int nr) { return L(nr); });
            http.Set(SteuerdateiPfad, f.steuerdatei);
            Einstellen(http.Base(), keys.Public());
            const QStringList before = Snapshot(pf);
            TBediener bediener;
            BisZumEnde(pf, bediener);
            // the main program was not found (said in the same language), then the failure
            ASSERT_EQ(bediener.Meldungen.size(), 2) << bediener.Meldungen.join('\n').toStdString();
            EXPECT_TRUE(bediener.Meldungen[0].startsWith(L(266))) << bediener.Meldungen[0].toStdString();
            EXPECT_EQ(bediener.Meldungen[1], f.meldung);
            EXPECT_EQ(Snapshot(pf), before);
        }
    }
}

namespace {

// The README's section that starts with the heading `heading`, up to the
// next heading of level two.
QString ReadmeAbschnitt(const QString& heading)
{
    const QString readme = QString::fromUtf8(Get(QStringLiteral(KV_SOURCE_DIR "/README.md")));
    const qsizetype from = readme.indexOf(heading);
    if (from < 0)
        return QString();
    const qsizetype to = readme.indexOf(QStringLiteral("\n## "), from);
    return readme.mid(from, to < 0 ? -1 : to - from);
}

// Runs a command line as a maker types it, in `folder`; its exit code (-1
// when it did not end within 60 s), its output in `out`, its errors in `err`.
int Befehl(const QString& line, const QString& folder, QByteArray* out = nullptr, QByteArray* err = nullptr)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), line});
    if (!p.waitForFinished(60000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The machine file of the settings folder, removed again at the end.
struct TMaschinenDatei {
    const QString pfad = KvSettingsFilePath(KvRootKey::LocalMachine);
    ~TMaschinenDatei() { QFile::remove(pfad); }
};

} // namespace

// A maker who follows README "Publishing an update" step by step, with its
// commands as they stand, typed in a folder of their own (the key, the set
// and the control file named relative to it), and an administrator who
// writes the machine file as shown there, publish a set that the real update
// program installs: the new program and catalogue, the changed style sheet
// with every other template of HTML/, the user's address book untouched, the
// notes shown, the old catalogue kept in one trash folder.
TEST(UpdateProgram, TheReadmesPublishingStepsInstallASet)
{
    TProgrammUmgebung umgebung;
    TMaschinenDatei maschine;
    const QString readme = ReadmeAbschnitt(QStringLiteral("### Publishing an update"));
    ASSERT_FALSE(readme.isEmpty());
    QStringList befehle;
    static const QRegularExpression code(QStringLiteral("`(build/tools/NuvradoSign [^`]+)`"));
    for (auto it = code.globalMatch(readme); it.hasNext();)
        befehle << it.next().captured(1);
    ASSERT_EQ(befehle.size(), 2) << befehle.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(befehle[0].startsWith(QLatin1String("build/tools/NuvradoSign keygen ")));
    ASSERT_TRUE(befehle[1].startsWith(QLatin1String("build/tools/NuvradoSign sign ")));
    const QStringList signArgs = befehle[1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString kontrollDatei = signArgs.last();
    const QString urlBasis = signArgs[signArgs.size() - 2];
    ASSERT_TRUE(urlBasis.startsWith(QLatin1Char('/')));
    ASSERT_TRUE(readme.contains(QStringLiteral("`/Update/Kolvanti3A/") + kontrollDatei + QLatin1Char('`')));
    ASSERT_TRUE(readme.contains(QStringLiteral("/update/Nuvrado.asp")));
    ASSERT_TRUE(readme.contains(QStringLiteral("`machine.json` in `KOLVANTI_SETTINGS_DIR`")));

    // The maker's folder, with the build beside it: the tool and the program
    // folder of the version being published.
    QTemporaryDir work;
    ASSERT_TRUE(QDir().mkpath(work.filePath(QStringLiteral("build/tools"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(KV_SIGN_TOOL), work.filePath(QStringLiteral("build/tools/NuvradoSign"))));
    ASSERT_TRUE(QFile::link(QStringLiteral(KV_PROGRAM_DIR), work.filePath(QStringLiteral("build/Kolvanti"))));

    // 1. The key pair.
    QByteArray publicKey;
    QByteArray err;
    ASSERT_EQ(Befehl(befehle[0], work.path(), &publicKey, &err), 0) << err.toStdString();
    publicKey = publicKey.trimmed();
    ASSERT_EQ(QByteArray::fromBase64(publicKey).size(), 32);

    // 2. The machine file as the README shows it, with the printed key and
    //    the server's address.
    const qsizetype json = readme.indexOf(QStringLiteral("```json"));
    ASSERT_GE(json, 0);
    const qsizetype jsonEnd = readme.indexOf(QStringLiteral("```"), json + 7);
    QString machine = readme.mid(json + 7, jsonEnd - json - 7);
    TLoopbackHttp http;
    ASSERT_TRUE(machine.contains(QStringLiteral("<the public key that keygen printed>")));
    machine.replace(QStringLiteral("<the public key that keygen printed>"), QString::fromLatin1(publicKey));
    machine.replace(QStringLiteral("https://update.example.com"), http.Base());
    Put(maschine.pfad, machine.toUtf8());
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.DeleteValue(NuvradoSetting::ServerUrl);
    reg.DeleteValue(NuvradoSetting::UpdateKey);

    // 3. The set and its control file.
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/Kolvanti", "#!/bin/sh\necho 3.1\n");
    ASSERT_TRUE(QFile::setPermissions(set + "/Kolvanti", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner));
    Put(set + "/Data/Kolvanti.db", "catalogue 3.1");
    Put(set + "/HTML/Kolvanti.css", "body { color: black }");
    Put(set + "/Update.txt", "Neu in 3.1");
    ASSERT_EQ(Befehl(befehle[1], work.path(), nullptr, &err), 0) << err.toStdString();

    // 4. The upload.
    http.Set(QStringLiteral("/Update/Kolvanti3A/") + kontrollDatei, Get(work.filePath(kontrollDatei)));
    http.Set(QStringLiteral("/update/Nuvrado.asp"), QByteArray());
    QDirIterator it(set, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        http.Set(urlBasis + QLatin1Char('/') + QDir(set).relativeFilePath(it.filePath()), Get(it.filePath()));
    }

    // The planner's program folder and update.
    const QString pf = Programmordner(work);
    const QByteArray adressen = Get(pf + "/Data/KolvantiUser.db");
    ASSERT_NE(adressen, "<missing>");
    const QStringList templates = QDir(pf + "/HTML").entryList(QDir::Files, QDir::Name);
    ASSERT_GT(templates.size(), 20);
    TBediener bediener;
    const auto programm = BisZumEnde(pf, bediener);
    EXPECT_EQ(programm->Wizard()->result(), QDialog::Accepted);
    EXPECT_EQ(Get(pf + "/Kolvanti"), "#!/bin/sh\necho 3.1\n");
    EXPECT_TRUE(QFileInfo(pf + "/Kolvanti").isExecutable());
    EXPECT_EQ(Get(pf + "/Data/Kolvanti.db"), "catalogue 3.1");
    EXPECT_EQ(Get(pf + "/Data/KolvantiUser.db"), adressen);
    EXPECT_EQ(QDir(pf + "/HTML").entryList(QDir::Files, QDir::Name), templates);
    EXPECT_EQ(Get(pf + "/HTML/Kolvanti.css"), "body { color: black }");
    EXPECT_EQ(Get(pf + "/HTML/Body.tpl.htm"), Get(QStringLiteral(KV_PROGRAM_DIR "/HTML/Body.tpl.htm")));
    EXPECT_EQ(bediener.Notizen, QStringList{QStringLiteral("Neu in 3.1")});
    const QStringList trash = QDir(pf + "/Trash").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(trash.size(), 1);
    EXPECT_EQ(QDir(pf + "/Trash/" + trash[0]).entryList(QDir::Files), QStringList{QStringLiteral("Kolvanti.db")});
    EXPECT_FALSE(http.Requests().filter(QStringLiteral("/update/Nuvrado.asp?ProgModul=KOLVANTI&")).isEmpty());
    EXPECT_TRUE(bediener.Meldungen.filter(TranslatedText(1096)).isEmpty()) << bediener.Meldungen.join('\n').toStdString();
    ASSERT_FALSE(bediener.Meldungen.isEmpty());
    EXPECT_TRUE(bediener.Meldungen.last().startsWith(TranslatedText(259))) << bediener.Meldungen.join('\n').toStdString();
}

// A set that holds the user's own tables (signed by hand, as another tool
// might make it) installs its other files and leaves the address book and
// its log in the program folder as they were.
TEST(UpdateProgram, TheUsersOwnTablesStayThroughAnUpdate)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = Programmordner(work);
    Put(pf + "/Data/KolvantiUser.db-wal", "log");
    const QByteArray adressen = Get(pf + "/Data/KolvantiUser.db");
    ASSERT_NE(adressen, "<missing>");
    const TSigningKeys keys;
    const auto sha = [](const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex(); };
    TLoopbackHttp http;
    http.Set(QStringLiteral("/f/KolvantiUser.db"), "empty book");
    http.Set(QStringLiteral("/f/KolvantiUser.db-wal"), "other log");
    http.Set(QStringLiteral("/f/Neu.txt"), "neu");
    const QByteArray control = "[update]\ndate=01.12.2026\n[files]\ncount=3\n"
                               "[file1]\nurl=/f/KolvantiUser.db\ntargetdir=Data\nnewsize=10\ndescr=Data,0,0,\nnewchecksum="
        + sha("empty book") + "\n[file2]\nurl=/f/KolvantiUser.db-wal\ntargetdir=Data\nnewsize=9\ndescr=Data,0,0,\nnewchecksum="
        + sha("other log") + "\n[file3]\nurl=/f/Neu.txt\ntargetdir=Data\nnewsize=3\ndescr=Data,0,0,\nnewchecksum="
        + sha("neu") + "\n";
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), keys.Signed(control));
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, keys.Public());

    TBediener bediener;
    const auto programm = BisZumEnde(pf, bediener);
    EXPECT_EQ(programm->Wizard()->result(), QDialog::Accepted);
    EXPECT_EQ(Get(pf + "/Data/Neu.txt"), "neu");
    EXPECT_EQ(Get(pf + "/Data/KolvantiUser.db"), adressen);
    EXPECT_EQ(Get(pf + "/Data/KolvantiUser.db-wal"), "log");
    EXPECT_FALSE(QFileInfo::exists(pf + "/Trash"));
}

// Notes belong to the set that brings them: after a set without notes the
// notes window shows none, not the notes an earlier update left behind.
TEST(UpdateProgram, ASetWithoutNotesShowsNoOlderNotes)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = Programmordner(work);
    Put(pf + "/Update.txt", "Neu in 3.0");
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/Help/neu.htm", "<p>neu</p>");
    TLoopbackHttp http;
    const QString publicKey = Veroeffentlichen(http, set, work.path());
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, publicKey);

    TBediener bediener;
    const auto programm = BisZumEnde(pf, bediener);
    EXPECT_EQ(Get(pf + "/Help/neu.htm"), "<p>neu</p>");
    EXPECT_EQ(bediener.Notizen, QStringList{QString()});
}

// A stored proxy password whose key file cannot be read (a folder stands in
// its place): the proxy dialog says so and, when only the server changes,
// keeps the stored password, which reads again once the key is back; an
// update asks before it would go on without it, and No sends nothing.
TEST(UpdateProgram, AProxyPasswordThatCannotBeReadIsSaidAndKept)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = Programmordner(work);
    TLoopbackHttp http;
    http.Set(QStringLiteral("/update/Nuvrado.asp"), "ok");
    TRegistryAdvanced(KvReg::Nuvrado).WriteStr(NuvradoSetting::ServerUrl, http.Base());
    // each read opens the settings anew, as they change between the reads
    const auto stored = [](const QString& name) { return TRegistryAdvanced(KvReg::Nuvrado).ReadStr(name); };
    WriteProxySettings({QStringLiteral("127.0.0.1:1"), QStringLiteral("planer"), QStringLiteral("geheim")});
    const QString sealed = stored(NuvradoSetting::ProxyPassword);
    ASSERT_TRUE(sealed.startsWith(QLatin1String("sb1:")));
    const QString keyFile = ProxyKeyFilePath();
    const QByteArray key = Get(keyFile);
    ASSERT_TRUE(QFile::remove(keyFile));
    ASSERT_TRUE(QDir().mkpath(keyFile));
    const std::unique_ptr<const QString, void (*)(const QString*)> schluesselZurueck(&keyFile, [](const QString* f) {
        QDir(*f).removeRecursively();
    });

    TBediener bediener;
    QString feld = QStringLiteral("<not shown>");
    QString hinweis;
    bediener.Eigene = [&](QWidget* w) {
        auto* d = qobject_cast<TFormConfigProxy*>(w);
        if (!d)
            return false;
        feld = d->EditProxyPasswort->text();
        hinweis = d->LabelPasswortFehler->isVisible() ? d->LabelPasswortFehler->text() : QString();
        d->EditProxyName->setText(QStringLiteral("127.0.0.1:2"));
        d->ButtonOK->click();
        return true;
    };
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    programm.Starten();
    TFormNuvrado* w = programm.Wizard();
    QTest::mouseClick(w->ButtonConfigProxy, Qt::LeftButton);
    EXPECT_EQ(feld, QString());
    EXPECT_TRUE(hinweis.startsWith(TranslatedText(1685))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("proxy.key"))) << hinweis.toStdString();
    EXPECT_EQ(stored(NuvradoSetting::ProxyServer), QStringLiteral("127.0.0.1:2"));
    EXPECT_EQ(stored(NuvradoSetting::ProxyPassword), sealed);

    // The update asks; No starts nothing.
    QTest::mouseClick(w->BitBtnWeiter_zu_SysInfo, Qt::LeftButton);
    QTest::mouseClick(w->BitBtnstartNuvrado, Qt::LeftButton);
    ASSERT_EQ(bediener.Meldungen.size(), 1) << bediener.Meldungen.join('\n').toStdString();
    EXPECT_TRUE(bediener.Meldungen[0].startsWith(TranslatedText(1685))) << bediener.Meldungen[0].toStdString();
    EXPECT_TRUE(bediener.Meldungen[0].contains(TranslatedText(1687)));
    EXPECT_TRUE(http.Requests().isEmpty());
    EXPECT_EQ(w->PageControl->currentIndex(), 1);
    EXPECT_TRUE(w->isVisible());

    // The key back in place: the password reads as it was stored.
    ASSERT_TRUE(QDir(keyFile).removeRecursively());
    Put(keyFile, key);
    EXPECT_EQ(ReadProxySettings().Password, QStringLiteral("geheim"));
    WriteProxySettings({});
}

// The help window of the update program: its buttons in the program's
// language, the Contents button included ("Inhalt", text 453 in German).
TEST(UpdateProgram, TheHelpWindowsButtonsAreInTheProgramsLanguage)
{
    TProgrammUmgebung umgebung;
    QTemporaryDir work;
    const QString pf = Programmordner(work);
    TNuvradoProgramm programm({QStringLiteral("Starten")}, pf);
    programm.Starten();
    QTest::mouseClick(programm.Wizard()->BitBtnHelp, Qt::LeftButton);
    THelpWindow* help = HelpWindow();
    ASSERT_TRUE(WarteBis([&] { return help->isVisible(); }));
    auto* contents = help->findChild<QPushButton*>(QStringLiteral("ButtonContents"));
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->text(), QStringLiteral("Inhalt"));
    EXPECT_EQ(help->findChild<QPushButton*>(QStringLiteral("ButtonClose"))->text(), QStringLiteral("Schließen"));
    help->close();
    programm.Wizard()->reject();
}
