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
