#pragma once
// One update run per program folder: a lock file in the program folder,
// held while the run downloads and installs. A lock left by a run that ended
// without removing it (a crash, a power cut) is taken over; a lock of a
// running update never, however long it runs.

#include <QString>

#include <memory>

class QLockFile;

class TUpdateLock {
public:
    enum class Result { Locked, Running, Failed };

    TUpdateLock();
    ~TUpdateLock();
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

    // Takes the lock of `programFolder` (with trailing "/"). Failed: the
    // lock file cannot be made (a read-only folder); `error` says why.
    Result Lock(const QString& programFolder, QString& error);
    // Gives the lock back (also done by the destructor).
    void Unlock();

    // The lock file's name in the program folder.
    static QString FileName();

private:
    std::unique_ptr<QLockFile> lock_;
};
