#include "updater/ConfigProxy.h"
#include "common/RegistryAdvanced.h"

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
    EXPECT_EQ(reg.ReadStr(NuvradoSetting::ProxyKey).size(), 36);
    const TProxySettings s = ReadProxySettings();
    EXPECT_EQ(s.User, QStringLiteral("hans"));
    EXPECT_EQ(s.Password, QStringLiteral("pw1"));

    WriteProxySettings({QString(), QString(), QString()});
    EXPECT_EQ(ReadProxySettings().Password, QString());
}
