// The maker's tool: a key pair and a signed update set made with it install
// through the update engine and the installation.

#include "tests/updater/Dateien.h"
#include "tests/updater/LoopbackHttp.h"
#include "updater/NuvradoEngine.h"
#include "updater/NuvradoInstall.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using kvupd::Get;
using kvupd::Put;

} // namespace

TEST(SignTool, ASetMadeWithTheToolInstallsThroughTheEngine)
{
    QTemporaryDir work;
    const QString key = work.filePath(QStringLiteral("maker.key"));
    QByteArray publicKey;
    ASSERT_EQ(kvupd::RunSignTool({QStringLiteral("keygen"), key}, &publicKey), 0);
    publicKey = publicKey.trimmed();
    EXPECT_EQ(QByteArray::fromBase64(publicKey).size(), 32);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(key).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // an existing key is never replaced
    const QByteArray secret = Get(key);
    EXPECT_NE(kvupd::RunSignTool({QStringLiteral("keygen"), key}), 0);
    EXPECT_EQ(Get(key), secret);

    // The set: a program (executable), a table, a help page with a blank.
    const QString set = work.filePath(QStringLiteral("set"));
    Put(set + "/Kolvanti", "#!/bin/sh\necho new\n");
    ASSERT_TRUE(QFile::setPermissions(set + "/Kolvanti", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                            | QFileDevice::ExeOwner));
    Put(set + "/Data/Rohre.DB", "new table");
    Put(set + "/Help/a b.htm", "<p>new</p>");
    const QString control = work.filePath(QStringLiteral("KOLVANTI3.inf"));
    ASSERT_EQ(kvupd::RunSignTool({QStringLiteral("sign"), key, set, QStringLiteral("/set"), control}), 0);
    const QByteArray text = Get(control);
    EXPECT_TRUE(text.contains("count=3\n"));
    EXPECT_TRUE(text.contains("newsize=19\n"));

    TLoopbackHttp http;
    http.Set(QStringLiteral("/set/Kolvanti"), Get(set + "/Kolvanti"));
    http.Set(QStringLiteral("/set/Data/Rohre.DB"), "new table");
    http.Set(QStringLiteral("/set/Help/a%20b.htm"), "<p>new</p>");
    QByteArray crlf = text;
    crlf.replace("\n", "\r\n");
    // Served as written and with CR LF line ends: the signed text is the same.
    for (const QByteArray& served : {text, crlf}) {
        http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), served);
        QTemporaryDir program;
        const QString pf = program.path() + QLatin1Char('/');
        Put(pf + "Data/Rohre.DB", "old table");
        TWebUpdateEngine engine;
        engine.Url = http.Base() + QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");
        engine.DownloadFolder = DownloadFolder(pf);
        engine.PublicKey = QString::fromLatin1(publicKey);
        QStringList statuses;
        engine.OnStatus = [&](const QString& t, int, int s) { statuses << QStringLiteral("%1 %2").arg(s).arg(t); };
        ASSERT_TRUE(engine.DoUpdate()) << statuses.join(QLatin1Char('\n')).toStdString();
        QString error;
        ASSERT_TRUE(InstallDownloadedUpdate(pf, {}, error)) << error.toStdString();
        EXPECT_EQ(Get(pf + "Data/Rohre.DB"), "new table");
        EXPECT_EQ(Get(pf + "Help/a b.htm"), "<p>new</p>");
        EXPECT_EQ(Get(pf + "Kolvanti"), "#!/bin/sh\necho new\n");
        ASSERT_EQ(::stat(QFile::encodeName(pf + "Kolvanti").constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0755u);
    }

    // A changed byte anywhere in the signed text is refused.
    QByteArray tampered = text;
    tampered.replace("newsize=19", "newsize=20");
    http.Set(QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf"), tampered);
    QTemporaryDir program;
    TWebUpdateEngine engine;
    engine.Url = http.Base() + QStringLiteral("/Update/Kolvanti3A/KOLVANTI3.inf");
    engine.DownloadFolder = DownloadFolder(program.path());
    engine.PublicKey = QString::fromLatin1(publicKey);
    EXPECT_FALSE(engine.DoUpdate());
    EXPECT_EQ(engine.ErrorCode(), NuvradoFehler::Signatur);
}

// The set and the key named relative to the current folder, as a maker types
// them: each file is found below the set, and its URL and target folder are
// its path inside the set.
TEST(SignTool, ASetNamedRelativeToTheCurrentFolderIsSigned)
{
    QTemporaryDir work;
    ASSERT_EQ(kvupd::RunSignTool({QStringLiteral("keygen"), QStringLiteral("maker.key")}, nullptr, work.path()), 0);
    Put(work.filePath(QStringLiteral("set/Kolvanti")), "#!/bin/sh\n");
    Put(work.filePath(QStringLiteral("set/Data/Rohre.DB")), "t");
    for (const char* folder : {"set", "./set", "set/"}) {
        QByteArray err;
        QFile::remove(work.filePath(QStringLiteral("KOLVANTI3.inf")));
        ASSERT_EQ(kvupd::RunSignTool({QStringLiteral("sign"), QStringLiteral("maker.key"), QString::fromLatin1(folder),
                                      QStringLiteral("/Update/Kolvanti3A/files"), QStringLiteral("KOLVANTI3.inf")},
                                     nullptr, work.path(), &err),
                  0)
            << folder << ": " << err.toStdString();
        const QByteArray text = Get(work.filePath(QStringLiteral("KOLVANTI3.inf")));
        EXPECT_TRUE(text.contains("count=2\n")) << text.toStdString();
        // sha256sum of the one byte "t"
        EXPECT_TRUE(text.contains("[file1]\nurl=/Update/Kolvanti3A/files/Data/Rohre.DB\ntargetdir=Data\nnewsize=1\n"
                                  "newchecksum=e3b98a4da31a127d4bde6e43033f66ba274cab0eb7eb1c70ec41402bf6273dd8\n"))
            << text.toStdString();
        EXPECT_TRUE(text.contains("[file2]\nurl=/Update/Kolvanti3A/files/Kolvanti\ntargetdir=\nnewsize=10\n"))
            << text.toStdString();
    }
}

// The user's own tables never go into a set: the tool refuses the set, says
// which file and why, and writes no control file. The same name outside
// Data/ is an ordinary file.
TEST(SignTool, RefusesASetThatHoldsTheUsersOwnTables)
{
    QTemporaryDir work;
    ASSERT_EQ(kvupd::RunSignTool({QStringLiteral("keygen"), QStringLiteral("maker.key")}, nullptr, work.path()), 0);
    const struct {
        const char* file;
        bool refused;
    } cases[] = {
        {"Data/KolvantiUser.db", true},     {"data/kolvantiuser.DB", true},  {"Data/KolvantiUser.db-wal", true},
        {"Data/KolvantiUser.db-shm", true}, {"Help/KolvantiUser.db", false},
    };
    for (const auto& c : cases) {
        QDir(work.filePath(QStringLiteral("set"))).removeRecursively();
        QFile::remove(work.filePath(QStringLiteral("KOLVANTI3.inf")));
        Put(work.filePath(QStringLiteral("set/Data/Kolvanti.db")), "catalogue");
        Put(work.filePath(QStringLiteral("set/") + QString::fromLatin1(c.file)), "addresses");
        QByteArray err;
        const int rc = kvupd::RunSignTool({QStringLiteral("sign"), QStringLiteral("maker.key"), QStringLiteral("set"),
                                           QStringLiteral("/f"), QStringLiteral("KOLVANTI3.inf")},
                                          nullptr, work.path(), &err);
        EXPECT_EQ(rc != 0, c.refused) << c.file << ": " << err.toStdString();
        EXPECT_EQ(QFileInfo::exists(work.filePath(QStringLiteral("KOLVANTI3.inf"))), !c.refused) << c.file;
        if (c.refused) {
            EXPECT_TRUE(err.contains(c.file)) << err.toStdString();
            EXPECT_TRUE(err.contains("never part of an update")) << err.toStdString();
        }
    }
}

// A set that holds part of a folder that an update replaces whole would
// delete the rest of it: without a program folder to complete it from the
// tool refuses and says why; with --complete-from it adds the files the set
// lacks (the set's own files stay as the maker made them) and signs the
// complete folder.
TEST(SignTool, AFolderReplacedWholeIsShippedCompleteOrRefused)
{
    QTemporaryDir work;
    ASSERT_EQ(kvupd::RunSignTool({QStringLiteral("keygen"), QStringLiteral("maker.key")}, nullptr, work.path()), 0);
    const QString program = work.filePath(QStringLiteral("program"));
    Put(program + "/HTML/Kolvanti.css", "old css");
    Put(program + "/HTML/Body.tpl.htm", "body");
    Put(program + "/HTML/sub/Page.tpl.htm", "page");
    Put(program + "/image1/logo.png", "logo");
    Put(work.filePath(QStringLiteral("set/HTML/Kolvanti.css")), "new css");
    Put(work.filePath(QStringLiteral("set/Kolvanti")), "exe");
    const QStringList sign{QStringLiteral("maker.key"), QStringLiteral("set"), QStringLiteral("/f"),
                           QStringLiteral("KOLVANTI3.inf")};

    QByteArray err;
    EXPECT_NE(kvupd::RunSignTool(QStringList{QStringLiteral("sign")} + sign, nullptr, work.path(), &err), 0);
    EXPECT_TRUE(err.contains("replaces the folder HTML of the program folder whole")) << err.toStdString();
    EXPECT_TRUE(err.contains("--complete-from")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("KOLVANTI3.inf"))));

    // a program folder without the folder cannot complete it
    Put(work.filePath(QStringLiteral("empty/Kolvanti")), "exe");
    EXPECT_NE(kvupd::RunSignTool(QStringList{QStringLiteral("sign"), QStringLiteral("--complete-from"),
                                             QStringLiteral("empty")} + sign,
                                 nullptr, work.path(), &err),
              0);
    EXPECT_TRUE(err.contains("no folder to complete it from")) << err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("KOLVANTI3.inf"))));

    ASSERT_EQ(kvupd::RunSignTool(QStringList{QStringLiteral("sign"), QStringLiteral("--complete-from"),
                                             QStringLiteral("program")} + sign,
                                 nullptr, work.path(), &err),
              0)
        << err.toStdString();
    EXPECT_EQ(Get(work.filePath(QStringLiteral("set/HTML/Kolvanti.css"))), "new css");
    EXPECT_EQ(Get(work.filePath(QStringLiteral("set/HTML/Body.tpl.htm"))), "body");
    EXPECT_EQ(Get(work.filePath(QStringLiteral("set/HTML/sub/Page.tpl.htm"))), "page");
    EXPECT_FALSE(QFileInfo::exists(work.filePath(QStringLiteral("set/image1")))) << "a folder the set leaves out stays out";
    const QByteArray text = Get(work.filePath(QStringLiteral("KOLVANTI3.inf")));
    EXPECT_TRUE(text.contains("count=4\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("url=/f/HTML/sub/Page.tpl.htm\ntargetdir=HTML/sub\n")) << text.toStdString();
    EXPECT_TRUE(err.contains("added HTML/Body.tpl.htm")) << err.toStdString();
}
