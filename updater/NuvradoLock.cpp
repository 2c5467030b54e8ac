#include "updater/NuvradoLock.h"

#include "common/NuvradoTools.h"
#include "updater/NuvradoFolder.h"

#include <QLockFile>

#include <cerrno>

TUpdateLock::TUpdateLock() = default;

TUpdateLock::~TUpdateLock()
{
    Unlock();
}

QString TUpdateLock::FileName()
{
    return QStringLiteral("Nuvrado.lock");
}

TUpdateLock::Result TUpdateLock::Lock(const QString& programFolder, QString& error)
{
    Unlock();
    const QString path = programFolder + FileName();
    auto lock = std::make_unique<QLockFile>(path);
    // Only a lock whose process has ended is stale: an update may run for
    // a long time.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        lock_ = std::move(lock);
        return Result::Locked;
    }
    if (lock->error() == QLockFile::LockFailedError)
        return Result::Running;
    // The folder refuses the file: write-protected, else the plain fact.
    error = lock->error() == QLockFile::PermissionError
        ? path + QStringLiteral(": ") + ErrnoText(EACCES)
        : TranslatedText(1615) + QLatin1Char(' ') + path;
    return Result::Failed;
}

void TUpdateLock::Unlock()
{
    if (lock_)
        lock_->unlock();
    lock_.reset();
}
