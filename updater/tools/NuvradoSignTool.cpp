// NuvradoSign: makes the maker's key pair and signs update sets.
//
//   NuvradoSign keygen <secret key file>
//       writes a new secret key (base64, mode 0600; an existing file is never
//       replaced) and prints the public key for the setting "UpdateKey".
//   NuvradoSign sign [--complete-from <program folder>] <secret key file>
//                    <folder> <url base> [<control file>]
//       writes the signed control file for every file below <folder>, each
//       served at <url base>/<its path> (default: standard output). An update
//       replaces HTML/, image1/ and Produkt_Bilder/ whole: a set that holds
//       a file of one of them is refused, unless --complete-from names the
//       program folder of this version, from which the files of that folder
//       that the set lacks are first copied into the set. A set that holds
//       the user's own tables (Data/KolvantiUser.db and its -wal, -shm
//       files) is refused.

#include "updater/NuvradoSign.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

int Usage()
{
    std::fputs("usage: NuvradoSign keygen <secret key file>\n"
               "       NuvradoSign sign [--complete-from <program folder>] <secret key file> <folder> <url base> "
               "[<control file>]\n",
               stderr);
    return 2;
}

int Fail(const QString& text)
{
    std::fprintf(stderr, "NuvradoSign: %s\n", text.toLocal8Bit().constData());
    return 1;
}

int KeyGen(const QString& file)
{
    const TSigningKeyPair keys = MakeSigningKeyPair();
    if (keys.Secret.isEmpty())
        return Fail(QStringLiteral("libsodium cannot be initialised"));
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return Fail(file + QStringLiteral(": cannot be created (an existing key is never replaced)"));
    const QByteArray text = keys.Secret.toBase64() + '\n';
    const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok)
        return Fail(file + QStringLiteral(": cannot be written"));
    std::printf("%s\n", keys.Public.toBase64().constData());
    return 0;
}

int Sign(const QStringList& args, const QString& completeFrom)
{
    QStringList added;
    const QString refused = CompleteSetFolders(args[1], completeFrom, added);
    for (const QString& rel : added)
        std::fprintf(stderr, "NuvradoSign: added %s from %s\n", rel.toLocal8Bit().constData(),
                     completeFrom.toLocal8Bit().constData());
    if (!refused.isEmpty())
        return Fail(refused);
    QFile keyFile(args[0]);
    if (!keyFile.open(QIODevice::ReadOnly))
        return Fail(args[0] + QStringLiteral(": ") + keyFile.errorString());
    const QByteArray secret = QByteArray::fromBase64(keyFile.readAll().trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    QString error;
    const QByteArray control = MakeSignedControlFile(args[1], args[2], secret, QDateTime::currentDateTime(), error);
    if (control.isEmpty())
        return Fail(error);
    if (args.size() < 4) {
        std::fwrite(control.constData(), 1, size_t(control.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QFile out(args[3]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(control) != control.size() || !out.flush())
        return Fail(args[3] + QStringLiteral(": ") + out.errorString());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("keygen"))
        return KeyGen(args[1]);
    if (!args.isEmpty() && args[0] == QLatin1String("sign")) {
        QStringList rest = args.mid(1);
        QString completeFrom;
        if (rest.size() >= 2 && rest[0] == QLatin1String("--complete-from")) {
            completeFrom = rest[1];
            rest = rest.mid(2);
        }
        if (rest.size() == 3 || rest.size() == 4)
            return Sign(rest, completeFrom);
    }
    return Usage();
}
