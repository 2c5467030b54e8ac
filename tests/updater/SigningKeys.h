#pragma once
// A fresh Ed25519 key pair that signs control files the way the maker does.

#include "updater/NuvradoControlFile.h"
#include "updater/NuvradoSign.h"

#include <QByteArray>
#include <QString>
#include <sodium.h>
#include <stdexcept>

struct TSigningKeys {
    TSigningKeyPair keys = MakeSigningKeyPair();
    TSigningKeys()
    {
        if (keys.Secret.isEmpty())
            throw std::runtime_error("libsodium cannot be initialised");
    }
    QString Public() const { return QString::fromLatin1(keys.Public.toBase64()); }
    // The base64 signature of the text's signed part.
    QString Sign(const QByteArray& text) const
    {
        const QByteArray msg = SignedPart(text);
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(msg.constData()), quint64(msg.size()),
                             reinterpret_cast<const unsigned char*>(keys.Secret.constData()));
        return QString::fromLatin1(sig.toBase64());
    }
    // The text with its signature line after "[update]".
    QByteArray Signed(const QByteArray& text) const { return SignControlFile(text, keys.Secret); }
};
