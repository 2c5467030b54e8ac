/*
 * Admits one running instance by a non-blocking exclusive lock on a file. The caller picks the
 * folder, and AcquireRunOne creates it, locks the file in it and keeps the lock object in a
 * static.
 */
#include "frame/doppelterStart.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

TRunOneLock::TRunOneLock(const QString& lockFile)
{
    const QByteArray path = QFile::encodeName(lockFile);
    // A signal may interrupt the call; that is no failure, so it is repeated.
    do {
        m_fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        return;
    int rc;
    do {
        rc = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    m_held = rc == 0;
}

TRunOneLock::~TRunOneLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the descriptor releases the lock
}

QString RunOneLockFile(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("KolvantiRunOne.lock"));
}

namespace {

QString LaufzeitOrdner()
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime;
}

} // namespace

QString RunOneLockFolder()
{
    const QByteArray settings = qgetenv("KOLVANTI_SETTINGS_DIR");
    if (!settings.isEmpty())
        return QFile::decodeName(settings);
    return LaufzeitOrdner();
}

bool AcquireRunOne(const QString& folder)
{
    // Kept for the life of the process: the lock is never released
    // explicitly, the kernel drops it at exit.
    static std::unique_ptr<TRunOneLock> lock;
    // A further attempt would open a second descriptor, and flock would then conflict with this
    // process's own lock.
    if (lock && lock->Held())
        return true;
    QDir().mkpath(folder);
    lock = std::make_unique<TRunOneLock>(RunOneLockFile(folder));
    // Falls back only if the file could not be opened. A lock held elsewhere must not lead here,
    // or a second instance would get its own lock in the other folder.
    if (!lock->Geoeffnet() && folder != LaufzeitOrdner()) {
        QDir().mkpath(LaufzeitOrdner());
        lock = std::make_unique<TRunOneLock>(RunOneLockFile(LaufzeitOrdner()));
    }
    return lock->Held();
}
