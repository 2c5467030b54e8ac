#include "updater/ConfigProxy.h"
#include "common/RegistryAdvanced.h"
#include "platform/KvExceptions.h"
#include "platform/KvRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <sys/stat.h>

#include <gtest/gtest.h>

TEST(ProxyPassword, RoundTripsAndNeverStoresTheClearText)
{
    const QString key = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    for (const QString& pw : {QStringLiteral("geheim"), QStringLiteral("ä ö ü € \u0001"), QString()}) {
        const QString sealed = EncryptSetting(pw, key);
        EXPECT_EQ(DecryptSetting(sealed, key), pw);
        if (!pw.isEmpty()) {
            EXPECT_FALSE(sealed.contains(pw));
        }
    }
    // A fresh nonce per call.
    EXPECT_NE(EncryptSetting(QStringLiteral("x"), key), EncryptSetting(QStringLiteral("x"), key));
    // Another key, a damaged text: unusable, never the clear text of another.
    const QString sealed = EncryptSetting(QStringLiteral("geheim"), key);
    EXPECT_EQ(DecryptSetting(sealed, QStringLiteral("FFFFFFFF-4E5F-6071-8293-A4B5C6D7E8F9")), QString());
    EXPECT_EQ(DecryptSetting(sealed.left(sealed.size() - 4), key), QString());
    EXPECT_EQ(DecryptSetting(QString(), key), QString());
    // A plain value as older installations stored it is read as it stands.
    EXPECT_EQ(DecryptSetting(QStringLiteral("plain"), key), QStringLiteral("plain"));
}

TEST(ProxyPassword, SettingsKeepHostUserAndSealedPassword)
{
    WriteProxySettings({QStringLiteral("proxy.example:3128"), QStringLiteral("hans"), QStringLiteral("pw1")});
    TRegistryAdvanced reg(KvReg::Nuvrado);
    EXPECT_EQ(reg.ReadStr(NuvradoSetting::ProxyServer), QStringLiteral("proxy.example:3128"));
    EXPECT_TRUE(reg.ReadStr(NuvradoSetting::ProxyPassword).startsWith(QLatin1String("sb1:")));
    const TProxySettings s = ReadProxySettings();
    EXPECT_EQ(s.User, QStringLiteral("hans"));
    EXPECT_EQ(s.Password, QStringLiteral("pw1"));

    WriteProxySettings({QString(), QString(), QString()});
    EXPECT_EQ(ReadProxySettings().Password, QString());
}

// The key that seals the password never stands in the settings file: the
// settings file alone gives no password back.
TEST(ProxyPassword, TheKeyLivesInAFileOfItsOwnNotInTheSettings)
{
    WriteProxySettings({QStringLiteral("proxy.example:3128"), QStringLiteral("hans"), QStringLiteral("pw2")});
    const QString keyFile = ProxyKeyFilePath();
    ASSERT_TRUE(QFileInfo::exists(keyFile));
    EXPECT_EQ(QFileInfo(keyFile).absolutePath(), QFileInfo(KvSettingsFilePath(KvRootKey::CurrentUser)).absolutePath());
    struct stat st{};
    ASSERT_EQ(::stat(QFile::encodeName(keyFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    const QString key = ProxyKeyText();
    QFile settings(KvSettingsFilePath(KvRootKey::CurrentUser));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray json = settings.readAll();
    EXPECT_FALSE(json.contains(key.toLatin1())) << "the key stands in the settings file";
    EXPECT_FALSE(json.contains("ProxyKey"));
    // without the key file, the sealed password reads as nothing
    TRegistryAdvanced reg(KvReg::Nuvrado);
    const QString sealed = reg.ReadStr(NuvradoSetting::ProxyPassword);
    EXPECT_EQ(DecryptSetting(sealed, key), QStringLiteral("pw2"));
    ASSERT_TRUE(QFile::remove(keyFile));
    EXPECT_EQ(ReadProxySettings().Password, QString());
}

TEST(ProxyPassword, AKeyOfAnOlderSettingsFileMovesToTheKeyFile)
{
    QFile::remove(ProxyKeyFilePath());
    const QString key = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");
    {
        TRegistryAdvanced reg(KvReg::Nuvrado);
        reg.WriteStr(NuvradoSetting::ProxyKey, key);
        reg.WriteStr(NuvradoSetting::ProxyPassword, EncryptSetting(QStringLiteral("alt"), key));
    }
    EXPECT_EQ(ReadProxySettings().Password, QStringLiteral("alt"));
    EXPECT_EQ(ProxyKeyText(), key);
    TRegistryAdvanced reg(KvReg::Nuvrado);
    EXPECT_FALSE(reg.ValueExists(NuvradoSetting::ProxyKey));
}

// A key file that cannot be read or made (here a folder in its place): the
// password is not sealed with any stand-in key; storing it is refused with
// the reason and nothing of the three settings changes.
TEST(ProxyPassword, AnUnusableKeyFileRefusesToStoreThePassword)
{
    WriteProxySettings({QStringLiteral("alt:1"), QStringLiteral("alt"), QString()});
    const QString keyFile = ProxyKeyFilePath();
    QFile::remove(keyFile);
    ASSERT_TRUE(QDir().mkpath(keyFile));
    QString reason;
    try {
        WriteProxySettings({QStringLiteral("neu:2"), QStringLiteral("neu"), QStringLiteral("geheim")});
    } catch (const EInOutError& e) {
        reason = QString::fromStdString(e.what());
    }
    EXPECT_TRUE(reason.contains(QStringLiteral("proxy.key"))) << reason.toStdString();
    TRegistryAdvanced reg(KvReg::Nuvrado);
    EXPECT_EQ(reg.ReadStr(NuvradoSetting::ProxyServer), QStringLiteral("alt:1"));
    EXPECT_EQ(reg.ReadStr(NuvradoSetting::ProxyPassword), QString());
    // an empty password needs no key and is stored
    WriteProxySettings({QStringLiteral("neu:2"), QStringLiteral("neu"), QString()});
    EXPECT_EQ(TRegistryAdvanced(KvReg::Nuvrado).ReadStr(NuvradoSetting::ProxyServer), QStringLiteral("neu:2"));
    ASSERT_TRUE(QDir(keyFile).removeRecursively());
}

// A stored password that cannot be opened, because its key file cannot be
// read (a folder in its place) or holds another key: reading says why and
// gives no password; storing server and user leaves the sealed password as it
// is, so it reads again once its key is back.
TEST(ProxyPassword, APasswordThatCannotBeOpenedIsSaidAndKept)
{
    WriteProxySettings({QStringLiteral("alt:1"), QStringLiteral("hans"), QStringLiteral("geheim")});
    const auto stored = [] { return TRegistryAdvanced(KvReg::Nuvrado).ReadStr(NuvradoSetting::ProxyPassword); };
    const QString keyFile = ProxyKeyFilePath();
    QFile f(keyFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray key = f.readAll();
    f.close();
    QString error;
    EXPECT_EQ(ReadProxySettings(error).Password, QStringLiteral("geheim"));
    EXPECT_EQ(error, QString());

    const auto writeKey = [&](const QByteArray& text) {
        QFile k(keyFile);
        ASSERT_TRUE(k.open(QIODevice::WriteOnly | QIODevice::Truncate));
        k.write(text);
    };
    struct {
        const char* what;
        std::function<void()> breakKey;
        const char* reason;
    } cases[] = {
        {"unreadable", [&] { QFile::remove(keyFile); QDir().mkpath(keyFile); }, "proxy.key"},
        {"another key", [&] { writeKey("FFFFFFFF-4E5F-6071-8293-A4B5C6D7E8F9\n"); }, "another key"},
    };
    for (const auto& c : cases) {
        const QString sealed = stored();
        c.breakKey();
        const TProxySettings s = ReadProxySettings(error);
        EXPECT_EQ(s.Password, QString()) << c.what;
        EXPECT_EQ(s.Host, QStringLiteral("alt:1")) << c.what;
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << c.what << ": " << error.toStdString();
        WriteProxyServerAndUser(QStringLiteral("neu:2"), QStringLiteral("hans"));
        EXPECT_EQ(stored(), sealed) << c.what;
        QDir(keyFile).removeRecursively();
        QFile::remove(keyFile);
        writeKey(key);
        EXPECT_EQ(ReadProxySettings(error).Password, QStringLiteral("geheim")) << c.what;
        EXPECT_EQ(error, QString()) << c.what;
        WriteProxySettings({QStringLiteral("alt:1"), QStringLiteral("hans"), QStringLiteral("geheim")});
    }
    WriteProxySettings({});
}
