/*
 * Keeps the proxy host, user and password in the settings and seals the password with libsodium's
 * secretbox. Writing goes from the plain password through the key text and its hash to a prefixed
 * base64 string; reading takes the same way back, and the prefix decides whether there is anything
 * to open. The key text lives in a file beside the settings and is fetched or created on demand,
 * so sealing and opening depend on that file staying the same. Failures to open a password end in
 * an empty one, with the reason available to callers that ask for it.
 */
#include "updater/ConfigProxy.h"

#include "common/RegistryAdvanced.h"
#include "platform/KvAtomicFile.h"
#include "platform/KvExceptions.h"
#include "platform/KvRegistry.h"

#include <QDir>
#include <QFileInfo>

#include <QRegularExpression>
#include <QUuid>

#include <sodium.h>

namespace {

// Marks a sealed value. If it were changed, passwords already stored would no longer be recognised
// and would be handed out in their sealed form as if they were plain text.
const QLatin1String Prefix("sb1:");

// Hashes the key text to the length secretbox needs. The same text always gives the same key, but
// letter case and blanks count, so callers trim the text first.
QByteArray KeyBytes(const QString& keyText)
{
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    const QByteArray text = keyText.toUtf8();
    crypto_generichash(reinterpret_cast<unsigned char*>(key.data()), size_t(key.size()),
                       reinterpret_cast<const unsigned char*>(text.constData()), quint64(text.size()), nullptr, 0);
    return key;
}

bool IsGuidText(const QString& s)
{
    static const QRegularExpression re(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return re.match(s).hasMatch();
}

} // namespace

QString ProxyKeyFilePath()
{
    return QFileInfo(KvSettingsFilePath(KvRootKey::CurrentUser)).absoluteDir().filePath(QStringLiteral("proxy.key"));
}

QString ProxyKeyText()
{
    const QString file = ProxyKeyFilePath();
    // An unreadable key file (EInOutError) is not replaced: the password
    // sealed with it would be lost.
    const std::optional<QByteArray> stored = KvReadWholeFile(file, 4096);
    // Without stored content the key is empty and fails the form check, just as malformed content
    // does; both lead on to the old setting or a new key.
    QString key = stored ? QString::fromLatin1(*stored).trimmed() : QString();
    if (IsGuidText(key))
        return key;
    // A key that older versions kept among the settings moves to its own file.
    TRegistryAdvanced reg(KvReg::Nuvrado);
    // An old key is taken over in its own letter case, since a changed case would hash to another
    // key.
    key = reg.ReadStr(NuvradoSetting::ProxyKey).trimmed();
    if (!IsGuidText(key))
        key = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Written before the old setting is deleted: if writing raises, the old copy of the key is
    // still there. The line feed is trimmed off again on reading.
    KvWriteFileAtomic(file, key.toLatin1() + '\n', 0600);
    if (reg.ValueExists(NuvradoSetting::ProxyKey))
        reg.DeleteValue(NuvradoSetting::ProxyKey);
    return key;
}

// The result holds nonce, authentication tag and cipher text in one block. A password of 5 bytes
// gives 24 + 16 + 5 = 45 bytes, which are 60 base64 characters after the prefix.
QString EncryptSetting(const QString& Klartext, const QString& keyText)
{
    if (sodium_init() < 0)
        return QString();
    const QByteArray key = KeyBytes(keyText);
    const QByteArray plain = Klartext.toUtf8();
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
                          quint64(plain.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    return Prefix + QString::fromLatin1(out.toBase64());
}

QString EncryptSetting(const QString& Klartext)
{
    // An empty password needs no key.
    if (Klartext.isEmpty())
        return QString();
    return EncryptSetting(Klartext, ProxyKeyText());
}

QString DecryptSetting(const QString& Geheimtext, const QString& keyText)
{
    if (Geheimtext.isEmpty())
        return QString();
    if (!Geheimtext.startsWith(Prefix))
        return Geheimtext;
    if (sodium_init() < 0)
        return QString();
    const QByteArray box = QByteArray::fromBase64(Geheimtext.mid(Prefix.size()).toLatin1());
    // Must come before the subtractions below, which would go negative for a shorter box. A box of
    // exactly this size holds an empty text.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return QString();
    const QByteArray key = KeyBytes(keyText);
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    // Still includes the tag, as crypto_secretbox_open_easy expects: of 45 bytes 21 remain here,
    // and 5 of them are plain text.
    const qsizetype cipherLen = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipherLen - qsizetype(crypto_secretbox_MACBYTES), '\0');
    // Fails when the tag does not match, be it through another key or changed bytes; nothing of
    // the text is returned then.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(cipherLen), nonce, reinterpret_cast<const unsigned char*>(key.constData()))
        != 0)
        return QString();
    return QString::fromUtf8(plain);
}

QString DecryptSetting(const QString& Geheimtext)
{
    // Checked before the key is fetched, so that reading a plain value neither needs nor creates a
    // key file.
    if (!Geheimtext.startsWith(Prefix))
        return Geheimtext;
    try {
        return DecryptSetting(Geheimtext, ProxyKeyText());
    } catch (const EKolvanti&) {
        // without its key the password cannot be read: it reads as empty
        return QString();
    }
}

TProxySettings ReadProxySettings()
{
    QString ignored;
    return ReadProxySettings(ignored);
}

TProxySettings ReadProxySettings(QString& passwordError)
{
    passwordError.clear();
    TRegistryAdvanced reg(KvReg::Nuvrado);
    TProxySettings s;
    s.Host = reg.ReadStr(NuvradoSetting::ProxyServer);
    s.User = reg.ReadStr(NuvradoSetting::ProxyUserId);
    const QString stored = reg.ReadStr(NuvradoSetting::ProxyPassword);
    if (!stored.startsWith(Prefix)) {
        s.Password = stored; // empty, or stored as plain text by older versions
        return s;
    }
    try {
        s.Password = DecryptSetting(stored, ProxyKeyText());
        // Empty can only mean failure here, because WriteProxySettings stores an empty password
        // without sealing it.
        if (s.Password.isEmpty())
            passwordError = ProxyKeyFilePath() + QStringLiteral(": the stored password was sealed with another key");
    } catch (const EKolvanti& e) {
        passwordError = QString::fromStdString(e.what());
    }
    return s;
}

void WriteProxySettings(const TProxySettings& settings)
{
    // Sealing comes first because it can raise; otherwise a new host could end up beside the old
    // password.
    const QString sealed = EncryptSetting(settings.Password);
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ProxyServer, settings.Host);
    reg.WriteStr(NuvradoSetting::ProxyUserId, settings.User);
    reg.WriteStr(NuvradoSetting::ProxyPassword, sealed);
}

// Does not touch the key, so it also works when the key file cannot be read.
void WriteProxyServerAndUser(const QString& host, const QString& user)
{
    TRegistryAdvanced reg(KvReg::Nuvrado);
    reg.WriteStr(NuvradoSetting::ProxyServer, host);
    reg.WriteStr(NuvradoSetting::ProxyUserId, user);
}
