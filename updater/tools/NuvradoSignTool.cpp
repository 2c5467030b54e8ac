// NuvradoSign: makes the maker's key pair and signs update sets.
//
//   NuvradoSign keygen <secret key file>
//       writes a new secret key (base64, mode 0600; an existing file is never
//       replaced) and prints the public key for the setting "UpdateKey".
//   NuvradoSign sign <secret key file> <folder> <url base> [<control file>]
//       writes the signed control file for every file below <folder>, each
//       served at <url base>/<its path> (default: standard output).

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
               "       NuvradoSign sign <secret key file> <folder> <url base> [<control file>]\n",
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

int Sign(const QStringList& args)
{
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
    if ((args.size() == 4 || args.size() == 5) && args[0] == QLatin1String("sign"))
        return Sign(args.mid(1));
    return Usage();
}
