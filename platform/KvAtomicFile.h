#pragma once
// Files written whole or not at all, over the system calls themselves.
//
// KvAtomicFile writes into a new temporary file beside the target
// (".<name>.XXXXXX", created exclusively), checks the result of every write,
// fsync and close, and only then renames it over the target and syncs the
// folder. Any failure raises EInOutError with the system's reason and removes
// the temporary file; the target keeps its previous content. Qt's QSaveFile
// is not used because it reports some failed buffered writes as success.
//
// KvReadWholeFile tells a missing file (no value) from one that exists but
// cannot be read (EInOutError), so no caller mistakes an unreadable file for
// an empty one.
//
// Every file-system call of this module first passes KvFileCalls::Hook (when
// set) with the call's name: a test may let the call fail with an errno of
// its choice, or end the process there to stand for a kill.

#include "platform/KvExceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace KvFileCalls {
// Returns 0 to let the call run, otherwise the errno it fails with.
using HookFn = std::function<int(const char* call)>;
void SetHook(HookFn hook);
} // namespace KvFileCalls

class KvAtomicFile {
public:
    // Creates the temporary file. `mode` is the new file's access mode; -1
    // keeps the mode of an existing target (else 0644 less the umask).
    // Raises EInOutError when the folder refuses the file.
    explicit KvAtomicFile(const QString& target, int mode = -1);
    // Removes the temporary file unless it was committed.
    ~KvAtomicFile();

    KvAtomicFile(const KvAtomicFile&) = delete;
    KvAtomicFile& operator=(const KvAtomicFile&) = delete;

    // Writes all bytes (retrying short writes); raises EInOutError.
    void Write(const QByteArray& bytes);
    // Syncs and closes the temporary file; it is then complete on disk but
    // not yet in place. Raises EInOutError.
    void Finish();
    // Finish() when not done yet, then renames over the target and syncs the
    // folder. Raises EInOutError.
    void Commit();

    // From now on the temporary file is kept, also on a failure and at the
    // end of the object: for a writer to whom it is already part of what
    // is on disk (a pair of files renamed one after the other).
    void Keep() { keep_ = true; }
    // Whether the rename over the target took place.
    bool Committed() const { return committed_; }

    const QString& Target() const { return target_; }
    const QString& TempName() const { return temp_; }

    // Temporary files that an interrupted writer of `target` left
    // (".<name>.XXXXXX" with six letters or digits), oldest first.
    static QStringList Leftovers(const QString& target);
    // Removes them. Failures are ignored.
    static void RemoveLeftovers(const QString& target);

private:
    [[noreturn]] void Fail(int err);

    QString target_;
    QString temp_;
    int fd_ = -1;
    bool finished_ = false;
    bool committed_ = false;
    bool keep_ = false;
};

// Writes `bytes` as the new content of `target` through KvAtomicFile.
void KvWriteFileAtomic(const QString& target, const QByteArray& bytes, int mode = -1);

// The whole content of a file; no value when it does not exist. Raises
// EInOutError when it exists but cannot be read, or is larger than maxSize
// (then the message says so).
std::optional<QByteArray> KvReadWholeFile(const QString& path, qint64 maxSize = qint64(1) << 30);

// The file that `path` names once its symbolic links are followed: the
// path itself when it is no link, else the link's target (a relative target
// taken from the link's folder), followed again while that is a link. A
// target that does not exist yet is returned as it stands, so that a writer
// creates it. Raises EInOutError after 40 links (a loop).
QString KvVerweisZiel(const QString& path);

// The checked single calls, for writers that order several files.
void KvRenameFile(const QString& from, const QString& to);
// Hard link `to` to `from`; raises EInOutError.
void KvLinkFile(const QString& from, const QString& to);
// Removes a file; a missing one is no error. Raises EInOutError otherwise.
void KvRemoveFile(const QString& path);
// fsync of a folder, so that renames and removals in it are on disk.
void KvSyncFolder(const QString& folder);

// "Der Datenträger ist voll" for ENOSPC and EDQUOT, else the system's text.
QString KvErrorText(int err);

// Another program (another instance, another user on a shared folder)
// holds the lock: the message is the lock file's path.
class EDateiGesperrt : public EInOutError {
public:
    using EInOutError::EInOutError;
};

// A lock on a lock file, held for the object's lifetime and never waited
// for: when another holder conflicts, the constructor raises EDateiGesperrt.
// Exklusiv creates the lock file and removes it again at the end (while
// still holding the lock); Geteilt only opens an existing one and holds
// nothing when there is none. A file system without locks holds nothing.
class KvDateiSperre {
public:
    enum class Art { Exklusiv, Geteilt };
    KvDateiSperre(const QString& path, Art art);
    ~KvDateiSperre();
    KvDateiSperre(const KvDateiSperre&) = delete;
    KvDateiSperre& operator=(const KvDateiSperre&) = delete;

private:
    void Schliessen();

    QString path_;
    Art art_;
    int fd_ = -1;
    bool gehalten_ = false;
};
