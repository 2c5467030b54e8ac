/*
 * Replaces, reads, links, removes and locks files through direct system calls and turns their
 * failures into EInOutError with a German message. A replacement runs in a fixed order: create a
 * temporary file beside the target, write, fsync, close, rename, then fsync the folder, so the
 * name never points at half-written data. KvAtomicFile holds the state of one such run in its
 * descriptor, its temporary name and its flags, and an early failure ends the run. KvDateiSperre
 * is separate from it: callers take the lock around their own sequence of writes. Checked calls
 * first ask one hook shared by the whole process, which can make them fail.
 */
#include "platform/KvAtomicFile.h"

#include "platform/KvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KvFileCalls {

namespace {
// The hook lives in a function-local static, so it is constructed on first use and does not depend
// on the order in which other static objects are initialised.
HookFn& TheHook()
{
    static HookFn hook;
    return hook;
}
} // namespace

// An empty function takes the hook out again, because Before() then returns 0 for each call.
void SetHook(HookFn hook)
{
    TheHook() = std::move(hook);
}

// 0 to go on, else the errno the call fails with.
static int Before(const char* call)
{
    const HookFn& h = TheHook();
    return h ? h(call) : 0;
}

} // namespace KvFileCalls

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

[[noreturn]] void Raise(const QString& text)
{
    throw EInOutError(text.toStdString());
}

QString WriteError(const QString& file, int err)
{
    return QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(file, KvErrorText(err));
}

// A checked system call: the hook first, then the call, retried on EINTR.
template <typename F>
int Call(const char* name, F&& f)
{
    // An errno from the hook is returned at once and without a retry, EINTR included; only the
    // real call below is repeated on EINTR. Callers read errno just as after a real failure.
    if (const int e = KvFileCalls::Before(name)) {
        errno = e;
        return -1;
    }
    int r;
    do {
        r = f();
    } while (r < 0 && errno == EINTR);
    return r;
}

// Matches what mkstemp puts in place of XXXXXX. For the target a.txt, ".a.txt.k3Zq9B" counts as a
// leftover, while ".a.txt.backup1" does not, since its suffix has seven characters.
bool IsTempSuffix(const QString& s)
{
    if (s.size() != 6)
        return false;
    for (const QChar c : s) {
        if (!(c.isDigit() || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))))
            return false;
    }
    return true;
}

} // namespace

QString KvErrorText(int err)
{
    if (err == ENOSPC || err == EDQUOT)
        return QStringLiteral("Der Datenträger ist voll (%1)").arg(QString::fromLocal8Bit(std::strerror(err)));
    return QString::fromLocal8Bit(std::strerror(err));
}

// target_ is made absolute here, so a later change of the working directory cannot separate the
// temporary file from its target.
KvAtomicFile::KvAtomicFile(const QString& target, int mode) : target_(QFileInfo(target).absoluteFilePath())
{
    const QFileInfo fi(target_);
    // The temporary file has to be in the target's own folder: rename replaces a file in one step
    // only within one file system.
    QByteArray templ = Native(fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = Call("mkstemp", [&] { return ::mkstemp(templ.data()); });
    // A constructor that throws gets no destructor call, so Fail() itself has to close and remove
    // what exists so far. Here temp_ is still empty and nothing is unlinked.
    if (fd < 0)
        Fail(errno);
    fd_ = fd;
    temp_ = QFile::decodeName(templ);
    if (mode < 0) {
        struct stat st{};
        if (::stat(Native(target_).constData(), &st) == 0) {
            mode = int(st.st_mode & 07777);
        } else {
            // umask can only be read by setting it, so it is put back at once. With a mask of 022
            // the new file gets 0666 & ~022 = 0644.
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = int(0666 & ~mask);
        }
    }
    // mkstemp creates the file with access for the owner alone, and fchmod takes no account of the
    // umask. That is why the mode has to be complete before this call.
    if (Call("fchmod", [&] { return ::fchmod(fd_, mode_t(mode)); }) < 0)
        Fail(errno);
}

KvAtomicFile::~KvAtomicFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    // After a commit the temporary name no longer exists, and after Keep() the file belongs to the
    // caller. After Fail() without Keep() temp_ is empty, so the file is not unlinked twice.
    if (!committed_ && !keep_ && !temp_.isEmpty())
        ::unlink(Native(temp_).constData());
}

// Ends the run: with fd_ at -1, a later Write(), or a Commit() not preceded by a successful
// Finish(), fails with EBADF. A kept temporary file stays on disk and TempName() still gives its
// name. The results of close and unlink are ignored, so the error reported is the one passed in.
void KvAtomicFile::Fail(int err)
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty() && !keep_) {
        ::unlink(Native(temp_).constData());
        temp_.clear();
    }
    Raise(WriteError(target_, err));
}

void KvAtomicFile::Write(const QByteArray& bytes)
{
    if (fd_ < 0 || finished_)
        Fail(EBADF);
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        ssize_t n = 0;
        if (const int e = KvFileCalls::Before("write")) {
            errno = e;
            n = -1;
        } else {
            n = ::write(fd_, p, size_t(left));
        }
        // Unlike in Call(), an EINTR from the hook is retried here too, since both paths meet in
        // this test.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail(errno);
        // A write that takes no bytes sets no errno and would repeat forever, so it is reported as
        // an I/O error.
        if (n == 0)
            Fail(EIO);
        // A short write moves on by what was taken: of 10 bytes with 4 written, the next call gets
        // the remaining 6.
        p += n;
        left -= n;
    }
}

void KvAtomicFile::Finish()
{
    if (finished_)
        return;
    if (fd_ < 0)
        Fail(EBADF);
    // The data must be on disk before the rename. Otherwise a crash could leave the target's name
    // on a file whose content never arrived.
    if (Call("fsync", [&] { return ::fsync(fd_); }) < 0)
        Fail(errno);
    // The descriptor is given up before close runs, so that Fail() does not close the same number
    // a second time.
    const int fd = fd_;
    fd_ = -1;
    // close() may report a failed write-back (NFS and others); the file
    // descriptor is gone either way.
    if (Call("close", [&] { return ::close(fd); }) < 0)
        Fail(errno);
    finished_ = true;
}

void KvAtomicFile::Commit()
{
    if (committed_)
        return;
    Finish();
    if (Call("rename", [&] { return ::rename(Native(temp_).constData(), Native(target_).constData()); }) < 0) {
        // errno is saved first because the unlink below may overwrite it.
        const int e = errno;
        if (!keep_) {
            ::unlink(Native(temp_).constData());
            temp_.clear();
        }
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2").arg(target_, KvErrorText(e)));
    }
    // Set before the folder is synced: if that raises, the new content is already in place,
    // Committed() says so, and a repeated Commit() returns at once without another sync.
    committed_ = true;
    KvSyncFolder(QFileInfo(target_).absolutePath());
}

QStringList KvAtomicFile::Leftovers(const QString& target)
{
    const QFileInfo fi(target);
    const QString prefix = QStringLiteral(".") + fi.fileName() + QStringLiteral(".");
    const QDir dir(fi.absolutePath());
    QStringList out;
    // QDir::Time sorts the newest first, and Reversed turns that into oldest first. Hidden is
    // needed because the names start with a dot. The pattern only narrows the list; IsTempSuffix()
    // decides.
    for (const QString& name : dir.entryList({prefix + QStringLiteral("*")},
                                             QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                                             QDir::Time | QDir::Reversed)) {
        if (IsTempSuffix(name.mid(prefix.size())))
            out << dir.filePath(name);
    }
    return out;
}

void KvAtomicFile::RemoveLeftovers(const QString& target)
{
    for (const QString& f : Leftovers(target))
        Call("unlink", [&] { return ::unlink(Native(f).constData()); });
}

// When Write() or Commit() raises, the destructor of f still runs during unwinding, after Fail()
// has already removed the temporary file.
void KvWriteFileAtomic(const QString& target, const QByteArray& bytes, int mode)
{
    KvAtomicFile f(target, mode);
    f.Write(bytes);
    f.Commit();
}

std::optional<QByteArray> KvReadWholeFile(const QString& path, qint64 maxSize)
{
    const QByteArray native = Native(path);
    // O_NONBLOCK: opening a FIFO or a device must not wait for a writer;
    // such a file is refused below through the descriptor itself, so no
    // other file can take its place between the check and the read.
    const int fd = Call("open", [&] { return ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY); });
    if (fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, KvErrorText(errno)));
    }
    // Closes the descriptor on each way out, including the exceptions below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) < 0)
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, KvErrorText(errno)));
    if (S_ISDIR(st.st_mode))
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, KvErrorText(EISDIR)));
    if (!S_ISREG(st.st_mode))
        Raise(QStringLiteral("\"%1\" ist keine gewöhnliche Datei (sondern eine Pipe, ein Gerät oder ein Socket) "
                             "und wird nicht gelesen")
                  .arg(path));
    if (st.st_size > maxSize)
        Raise(QStringLiteral("Die Datei \"%1\" ist mit %2 Bytes zu groß (höchstens %3) und wird als beschädigt "
                             "nicht gelesen")
                  .arg(path)
                  .arg(qint64(st.st_size))
                  .arg(maxSize));
    QByteArray out;
    out.reserve(qsizetype(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = 0;
        if (const int e = KvFileCalls::Before("read")) {
            errno = e;
            n = -1;
        } else {
            n = ::read(fd, buf, sizeof buf);
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Raise(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, KvErrorText(errno)));
        if (n == 0)
            break;
        // The size is checked again while reading because the file may grow after fstat, and some
        // file systems report a size of 0 for files that do have content. The test comes before
        // the append, so out never exceeds maxSize.
        if (out.size() + n > maxSize)
            Raise(QStringLiteral("Die Datei \"%1\" ist zu groß (höchstens %2 Bytes) und wird als beschädigt nicht "
                                 "gelesen")
                      .arg(path)
                      .arg(maxSize));
        out.append(buf, qsizetype(n));
    }
    return out;
}

QString KvVerweisZiel(const QString& path)
{
    QString ziel = QFileInfo(path).absoluteFilePath();
    for (int schritt = 0; schritt < 40; ++schritt) {
        const QByteArray native = Native(ziel);
        struct stat st{};
        // A path that lstat cannot examine is returned as it stands, which covers a target not
        // created yet.
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return ziel;
        QByteArray verweis(qsizetype(PATH_MAX), Qt::Uninitialized);
        const ssize_t n = ::readlink(native.constData(), verweis.data(), size_t(verweis.size()));
        // readlink cuts off silently and adds no terminator, so a completely filled buffer may
        // hold only part of the target and counts as too long.
        if (n < 0 || n >= verweis.size())
            Raise(QStringLiteral("Der Verweis \"%1\" kann nicht gelesen werden: %2")
                      .arg(ziel, KvErrorText(n < 0 ? errno : ENAMETOOLONG)));
        verweis.truncate(qsizetype(n));
        const QString neu = QFile::decodeName(verweis);
        // A relative target starts at the link's folder: /a/x pointing to y.txt gives /a/y.txt. An
        // absolute target is taken unchanged.
        ziel = QDir::cleanPath(QFileInfo(ziel).absoluteDir().absoluteFilePath(neu));
    }
    // Each pass follows one link and only the next pass examines the result, so a chain of 39
    // links still resolves and one of 40 raises.
    Raise(QStringLiteral("Der Verweis \"%1\" kann nicht verfolgt werden: %2").arg(path, KvErrorText(ELOOP)));
}

// Replaces an existing file `to` but does not sync the folder. A caller that needs the rename on
// disk calls KvSyncFolder() afterwards.
void KvRenameFile(const QString& from, const QString& to)
{
    if (Call("rename", [&] { return ::rename(Native(from).constData(), Native(to).constData()); }) < 0)
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht ersetzt werden: %2").arg(to, KvErrorText(errno)));
}

// Unlike rename, link never replaces: an existing `to` makes it fail with EEXIST.
void KvLinkFile(const QString& from, const QString& to)
{
    if (Call("link", [&] { return ::link(Native(from).constData(), Native(to).constData()); }) < 0)
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2").arg(to, KvErrorText(errno)));
}

void KvRemoveFile(const QString& path)
{
    if (Call("unlink", [&] { return ::unlink(Native(path).constData()); }) < 0 && errno != ENOENT)
        Raise(QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2").arg(path, KvErrorText(errno)));
}

void KvSyncFolder(const QString& folder)
{
    const QByteArray native = Native(folder);
    const int fd = Call("open", [&] { return ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0)
        Raise(QStringLiteral("Der Ordner \"%1\" kann nicht geschrieben werden: %2").arg(folder, KvErrorText(errno)));
    const int r = Call("fsync", [&] { return ::fsync(fd); });
    // Saved before close, which may change errno.
    const int e = errno;
    ::close(fd);
    // Some file systems do not sync folders; that is no failure of the write.
    if (r < 0 && e != EINVAL && e != EROFS)
        Raise(QStringLiteral("Der Ordner \"%1\" kann nicht geschrieben werden: %2").arg(folder, KvErrorText(e)));
}

// Ends in one of three ways: the lock is held, nothing is held (fd_ is -1 and gehalten_ false), or
// an exception. Nothing is held when a shared lock finds no file or the file system has no locks;
// the caller is not told which case applies.
KvDateiSperre::KvDateiSperre(const QString& path, Art art) : path_(path), art_(art)
{
    const QByteArray native = Native(path);
    // A write lock needs a descriptor open for writing, a read lock one open for reading.
    const int flags = art == Art::Exklusiv ? (O_RDWR | O_CREAT) : O_RDONLY;
    // A holder removes the lock file when it is done; a file opened just
    // before that is no longer the lock file, so the lock is taken again on
    // the file that now has the name.
    for (int versuch = 0; versuch < 100; ++versuch) {
        fd_ = Call("open", [&] { return ::open(native.constData(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644); });
        if (fd_ < 0) {
            if (art == Art::Geteilt && errno == ENOENT)
                return; // no save runs: nothing to share
            Raise(QStringLiteral("Der Ordner \"%1\" kann nicht geschrieben werden: %2")
                      .arg(QFileInfo(path).absolutePath(), KvErrorText(errno)));
        }
        struct stat st{};
        if (::fstat(fd_, &st) < 0 || !S_ISREG(st.st_mode)) {
            const int e = errno;
            Schliessen();
            Raise(QStringLiteral("Die Sperrdatei \"%1\" ist keine gewöhnliche Datei: %2")
                      .arg(path, KvErrorText(e ? e : EINVAL)));
        }
        // An open-file-description lock: held by this object alone (not by
        // the process), released by the kernel when the descriptor closes,
        // and seen by other machines on a network file system with locks.
        struct flock fl{};
        fl.l_type = art == Art::Exklusiv ? F_WRLCK : F_RDLCK;
        // Start and length stay 0 from the initialisation, and a length of 0 reaches to the end of
        // the file however large it is, so even an empty lock file is locked as a whole.
        // F_OFD_SETLK also requires l_pid to be 0.
        fl.l_whence = SEEK_SET;
        if (Call("fcntl", [&] { return ::fcntl(fd_, F_OFD_SETLK, &fl); }) < 0) {
            const int e = errno;
            Schliessen();
            if (e == EAGAIN || e == EACCES)
                throw EDateiGesperrt(path.toStdString());
            // A file system without locks cannot tell; the pair's own order
            // of writes still keeps every state loadable.
            if (e == ENOLCK || e == EINVAL || e == EOPNOTSUPP)
                return;
            Raise(QStringLiteral("Die Sperrdatei \"%1\" kann nicht gesperrt werden: %2").arg(path, KvErrorText(e)));
        }
        struct stat jetzt{};
        // Device and inode tell whether the name still leads to the locked file. If B opens the
        // file, A then unlinks it and closes, B's lock sits on a file without a name, while C
        // could create and lock a new one; B therefore has to start again.
        if (::stat(native.constData(), &jetzt) == 0 && jetzt.st_dev == st.st_dev && jetzt.st_ino == st.st_ino) {
            gehalten_ = true;
            return;
        }
        Schliessen();
        if (art == Art::Geteilt && errno == ENOENT)
            return;
    }
    // After 100 passes in which the file was replaced each time, the lock counts as taken by
    // others.
    throw EDateiGesperrt(path.toStdString());
}

// Setting fd_ to -1 makes a second call harmless, as when the destructor runs for an object that
// holds nothing.
void KvDateiSperre::Schliessen()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

KvDateiSperre::~KvDateiSperre()
{
    // The lock file goes while the lock is still held, so that nobody takes
    // a lock on it after this holder.
    if (gehalten_ && art_ == Art::Exklusiv)
        ::unlink(Native(path_).constData());
    Schliessen();
}
