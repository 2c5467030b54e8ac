#pragma once
// A fresh Ed25519 key pair that signs control files the way the maker does.

#include "updater/NuvradoControlFile.h"

#include <QByteArray>
#include <QString>
#include <sodium.h>
#include <stdexcept>

struct TSigningKeys {
    QByteArray pub, sec;
    TSigningKeys()
    {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot be initialised");
        pub.resize(crypto_sign_PUBLICKEYBYTES);
        sec.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(reinterpret_cast<unsigned char*>(pub.data()), reinterpret_cast<unsigned char*>(sec.data()));
    }
    QString Public() const { return QString::fromLatin1(pub.toBase64()); }
    // The base64 signature of the text's signed part.
    QString Sign(const QByteArray& text) const
    {
        const QByteArray msg = SignedPart(text);
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(msg.constData()), quint64(msg.size()),
                             reinterpret_cast<const unsigned char*>(sec.constData()));
        return QString::fromLatin1(sig.toBase64());
    }
    // The text with its signature line after "[update]".
    QByteArray Signed(QByteArray text) const
    {
        const QByteArray sig = Sign(text).toLatin1();
        text.replace("[update]\n", "[update]\nsignature=" + sig + "\n");
        return text;
    }
};
