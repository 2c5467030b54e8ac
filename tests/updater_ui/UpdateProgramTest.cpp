// The update program as a user meets it: started as main() starts it (the
// same start function, its program folder, fresh settings), driven through
// its windows against an update server on 127.0.0.1.

#include "tests/updater/Dateien.h"
#include "tests/support/LaufendesProgramm.h"
#include "tests/updater/LoopbackHttp.h"
#include "tests/updater/SigningKeys.h"
#include "common/NuvradoTools.h"
#include "common/RegistryAdvanced.h"
#include "common/TYPEDEFQV.h"
#include "common/ui/KvCloseRequest.h"
#include "common/ui/MessageVarnikUi.h"
#include "common/ui/HelpWindow.h"
#include "platform/KvRegistry.h"
#include "updater/ConfigProxy.h"
#include "updater/NuvradoEngine.h"
#include "updater/ui/NuvradoProgramm.h"
#include "updater/ui/UConfigProxy.h"
#include "updater/ui/UNuvrado.h"
#include "updater/ui/UNuvradoListe.h"
#include "updater/ui/USendUserData.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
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

// A copy of the shipped program folder in `work`; its path.
QString ProgrammordnerKopie(const QTemporaryDir& work)
{
    const QString pf = work.filePath(QStringLiteral("Kolvanti"));
    EXPECT_TRUE(kvtest::KopiereOrdner(QStringLiteral(KV_PROGRAM_DIR), pf));
    return pf;
}

// Starts the update program for `pf` as main() does and runs the update
// until its wizard has closed; the program, for a look at how it ended.
std::unique_ptr<TNuvradoProgramm> Durchlaufen(const QString& pf, TBediener& bediener)
{
    auto programm = std::make_unique<TNuvradoProgramm>(QStringList{QStringLiteral("Starten")}, pf);
    Aktualisieren(*programm, bediener);
    EXPECT_TRUE(WarteBis([&] { return !programm->Wizard()->isVisible(); }));
    return programm;
}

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
    const QString pf = ProgrammordnerKopie(work);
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
    const auto programm = Durchlaufen(pf, bediener);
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
    const QString pf = ProgrammordnerKopie(work);
    const QByteArray adressen = Get(pf + "/Data/KolvantiUser.db");
    ASSERT_NE(adressen, "<missing>");
    const QStringList templates = QDir(pf + "/HTML").entryList(QDir::Files, QDir::Name);
    ASSERT_GT(templates.size(), 20);
    TBediener bediener;
    const auto programm = Durchlaufen(pf, bediener);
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
    const QString pf = ProgrammordnerKopie(work);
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
    const auto programm = Durchlaufen(pf, bediener);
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
    const QString pf = ProgrammordnerKopie(work);
    Put(pf + "/Update.txt", "Neu in 3.0");
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/Help/neu.htm", "<p>neu</p>");
    TLoopbackHttp http;
    const QString publicKey = Veroeffentlichen(http, set, work.path());
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ServerUrl, http.Base());
    reg.WriteStr(NuvradoSetting::UpdateKey, publicKey);

    TBediener bediener;
    const auto programm = Durchlaufen(pf, bediener);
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
    const QString pf = ProgrammordnerKopie(work);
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
    const QString pf = ProgrammordnerKopie(work);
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
