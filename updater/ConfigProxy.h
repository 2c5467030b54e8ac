#pragma once
// Proxy settings of the update program and the stored password.
//
// The password is kept as "sb1:" + base64(nonce + secretbox), sealed with a
// key derived from a key text of 36 characters in GUID form, created at
// random when missing. The key text is kept out of the settings file, in a
// file of its own beside it ("proxy.key", mode 0600), so that the settings
// file alone never gives the password back. A key that older versions kept
// in setting "ProxyKey" of section "Nuvrado" moves to that file on first use.
// A plain string value without the prefix, as older installations stored
// it, is read as it stands.

#include "updater/NuvradoEngine.h"

#include <QString>

namespace NuvradoSetting {
inline const QString ProxyServer = QStringLiteral("ProxyServer");
inline const QString ProxyUserId = QStringLiteral("ProxyUserId");
inline const QString ProxyPassword = QStringLiteral("ProxyPassword");
inline const QString ProxyKey = QStringLiteral("ProxyKey");
} // namespace NuvradoSetting

// The key file beside the settings file.
QString ProxyKeyFilePath();
// The key text (from the key file, created when missing or malformed).
// Raises EInOutError with the reason when the key file cannot be read (it is
// never replaced then: a password sealed with it would be lost) or cannot be
// made. No password is ever sealed with any other key.
QString ProxyKeyText();

// Encrypts with the given key text; a fresh nonce per call.
QString EncryptSetting(const QString& Klartext, const QString& keyText);
// With the key of the key file; an empty text stays empty. Raises
// EInOutError when there is no usable key (ProxyKeyText).
QString EncryptSetting(const QString& Klartext);
// Decrypts; an empty input gives an empty result, a text sealed with another
// key gives an empty result as well, a value without the prefix is returned
// unchanged.
QString DecryptSetting(const QString& Geheimtext, const QString& keyText);
QString DecryptSetting(const QString& Geheimtext);

// The three settings, the password decrypted (empty without its key).
TProxySettings ReadProxySettings();
// The same; when a password is stored but cannot be opened (its key file
// cannot be read, or the password was sealed with another key) the password
// reads as empty and `passwordError` says why; else `passwordError` is empty.
TProxySettings ReadProxySettings(QString& passwordError);
// Stores the three settings. Raises EInOutError, storing nothing, when the
// password cannot be sealed (no usable key).
void WriteProxySettings(const TProxySettings& settings);
// Stores host and user and leaves the stored password as it is.
void WriteProxyServerAndUser(const QString& host, const QString& user);
