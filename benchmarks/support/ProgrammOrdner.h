#pragma once
// For benchmarks that start the program: a copy of the assembled program
// folder (the program writes into its folder, so every run gets its own) and
// the environment the program runs in.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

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

// The environment of a benchmark that starts the program: the offscreen
// platform unless another one is set, and a runtime folder of its own, so
// the close requests reach only the programs this benchmark started. Made
// before the application.
class ProgrammUmgebung {
public:
    ProgrammUmgebung()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QFile::setPermissions(runtime_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    }

private:
    QTemporaryDir runtime_;
};

} // namespace kvbench
