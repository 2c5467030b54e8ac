#pragma once
// A copy of the assembled program folder for a benchmark that starts the
// program: the program writes into its folder, so every run gets its own.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

namespace kvbench {

// Copies every file and folder below `from` into `to`; false when one of
// them cannot be made.
inline bool KopiereOrdner(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(it.filePath(), target))
            return false;
    }
    return true;
}

} // namespace kvbench
