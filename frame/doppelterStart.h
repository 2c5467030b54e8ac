#pragma once
// Single-instance check of the main program.
//
// The lock "KolvantiRunOne" is an advisory flock() on a file in a per-user
// folder. The kernel drops it when the process ends, however it ends, so a
// killed instance never blocks the next start. The descriptor is opened with
// close-on-exec: programs started from Kolvanti (the update program) must not
// inherit the lock and keep a restart out.

#include <QString>

// A lock held by this object for its lifetime.
class TRunOneLock {
public:
    // Takes the lock on the file `lockFile` (created when missing) without
    // waiting. Held() tells whether this process got it.
    explicit TRunOneLock(const QString& lockFile);
    ~TRunOneLock();
    TRunOneLock(const TRunOneLock&) = delete;
    TRunOneLock& operator=(const TRunOneLock&) = delete;

    bool Held() const { return m_fd >= 0 && m_held; }
    // False when the lock file could not be opened or made at all.
    bool Geoeffnet() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    bool m_held = false;
};

// The file name of the lock below `folder`.
QString RunOneLockFile(const QString& folder);

// The folder of the lock: the settings folder when KOLVANTI_SETTINGS_DIR
// names one (one instance per settings store, which keeps test runs apart
// from the user's own program), otherwise the user's runtime folder.
QString RunOneLockFolder();

// Takes the process-wide lock once and keeps it until the process ends.
// Returns false when another instance holds it. A folder in which no lock
// file can be made (read only) keeps no instance out: the lock is then taken
// in the user's runtime folder.
bool AcquireRunOne(const QString& folder);
