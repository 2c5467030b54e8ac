#include "updater/NuvradoSign.h"

#include "updater/NuvradoControlFile.h"
#include "platform/KvSha256.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sodium.h>

TSigningKeyPair MakeSigningKeyPair()
{
    TSigningKeyPair keys;
    if (sodium_init() < 0)
        return keys;
    keys.Public.resize(crypto_sign_PUBLICKEYBYTES);
    keys.Secret.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.Public.data()),
                        reinterpret_cast<unsigned char*>(keys.Secret.data()));
    return keys;
}

QByteArray SignControlFile(const QByteArray& text, const QByteArray& secretKey)
{
    if (sodium_init() < 0 || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return QByteArray();
    const QByteArray msg = SignedPart(text);
    const int at = msg.startsWith("[update]\n") ? 0 : msg.indexOf("\n[update]\n");
    if (at < 0)
        return QByteArray();
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(msg.constData()), quint64(msg.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    // The signed part with the signature line put back: removing that line
    // again gives exactly the signed bytes.
    QByteArray out = msg;
    const int insert = out.indexOf("[update]\n", at) + int(qstrlen("[update]\n"));
    out.insert(insert, "signature=" + sig.toBase64() + "\n");
    return out;
}

QByteArray MakeSignedControlFile(const QString& folder, const QString& urlBase, const QByteArray& secretKey,
                                 const QDateTime& stamp, QString& error)
{
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        error = QStringLiteral("the secret key is not an Ed25519 key of 64 bytes");
        return QByteArray();
    }
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isFile() && !fi.isSymLink())
            files << root.relativeFilePath(fi.filePath());
    }
    files.sort();
    QString base = urlBase;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString date = stamp.toString(QStringLiteral("dd.MM.yyyy"));
    QByteArray text = "[update]\ndescr=Kolvanti\ndate=" + date.toUtf8() + "\n[application]\nappname=Kolvanti\n[files]\ncount="
        + QByteArray::number(files.size()) + "\n";
    int n = 0;
    for (const QString& rel : files) {
        QFile f(root.filePath(rel));
        const std::optional<QByteArray> hash =
            f.open(QIODevice::ReadOnly) ? kvsha256::Hex(f) : std::optional<QByteArray>();
        if (!hash) {
            error = f.fileName() + QStringLiteral(": ") + f.errorString();
            return QByteArray();
        }
        QByteArray url = base.toUtf8();
        for (const QString& part : rel.split(QLatin1Char('/')))
            url += '/' + QUrl::toPercentEncoding(part);
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        text += "[file" + QByteArray::number(++n) + "]\nurl=" + url + "\ntargetdir="
            + (slash < 0 ? QByteArray() : rel.left(slash).toUtf8()) + "\nnewsize=" + QByteArray::number(f.size())
            + "\nnewchecksum=" + *hash + "\ndate=" + date.toUtf8() + "\ntime="
            + stamp.toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8() + "\ndescr=" + rel.toUtf8() + ",0,0,\n";
        if (f.permissions() & QFileDevice::ExeOwner)
            text += "mode=0755\n";
    }
    const QByteArray signedText = SignControlFile(text, secretKey);
    if (signedText.isEmpty())
        error = QStringLiteral("the control file cannot be signed");
    return signedText;
}
