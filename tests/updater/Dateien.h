#pragma once
// Small file helpers of the update tests.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QStringList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace kvupd {

// Writes `content` to `path`, making its folders.
inline void Put(const QString& path, const QByteArray& content = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// The content of `path`, "<missing>" when it cannot be read.
inline QByteArray Get(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

#ifdef KV_SIGN_TOOL
// Runs the maker's signing tool in `workDir` (default: the current folder);
// its exit code (-1 when it did not end normally within 30 s), its standard
// output in `out`, its error output in `err`.
inline int RunSignTool(const QStringList& args, QByteArray* out = nullptr, const QString& workDir = QString(),
                       QByteArray* err = nullptr)
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(QStringLiteral(KV_SIGN_TOOL), args);
    if (!p.waitForFinished(30000))
        return -1;
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
#endif

// Every entry below `folder`: path, mode and a checksum of its content, so
// two snapshots are equal only when the folder is byte for byte the same.
// With `ohneDownload` the download folder "Update/" is left out.
inline QStringList Snapshot(const QString& folder, bool ohneDownload = false)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString rel = QDir(folder).relativeFilePath(it.filePath());
        if (ohneDownload && (rel == QLatin1String("Update") || rel.startsWith(QLatin1String("Update/"))))
            continue;
        struct stat st {};
        ::lstat(QFile::encodeName(it.filePath()).constData(), &st);
        const QByteArray sum = S_ISREG(st.st_mode)
            ? QCryptographicHash::hash(Get(it.filePath()), QCryptographicHash::Sha256).toHex()
            : QByteArray();
        out << QStringLiteral("%1 %2 %3").arg(rel).arg(st.st_mode, 0, 8).arg(QString::fromLatin1(sum));
    }
    out.sort();
    return out;
}

} // namespace kvupd
