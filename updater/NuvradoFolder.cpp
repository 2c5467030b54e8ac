/*
 * Walks from one opened folder down to its sub-folders by descriptor, and lists, checks, creates
 * and deletes entries relative to those descriptors. OpenRoot gives the first handle, and Sub
 * derives further ones by opening a single path part at a time. Each handle owns its descriptor
 * and closes it when destroyed, and moving hands that ownership on. The stored path serves
 * messages only; system calls below the root use the descriptor and a bare name.
 */
#include "updater/NuvradoFolder.h"

#include "common/NuvradoTools.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// O_NOFOLLOW makes the open fail when the last name is a link, O_DIRECTORY when it is anything but
// a folder.
constexpr int DirFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

QString WithSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

} // namespace

QString LinkRefusedText(const QString& link)
{
    return QLatin1Char('"') + link + QStringLiteral("\" ") + TranslatedText(1616) + QLatin1Char(' ')
        + TranslatedText(1617);
}

QByteArray FsName(const QString& name)
{
    return QFile::encodeName(name);
}

QString ErrnoText(int err)
{
    // The causes a user can act on in the program's language, others as the
    // system words them.
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return TranslatedText(1607);
    case EACCES:
    case EPERM:
    case EROFS:
        return TranslatedText(1608);
    case ENOENT:
        return TranslatedText(1609);
    default:
        return QString::fromLocal8Bit(std::strerror(err));
    }
}

TFolderFd::~TFolderFd()
{
    if (fd_ >= 0)
        ::close(fd_);
}

TFolderFd::TFolderFd(TFolderFd&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_))
{
    // Without this the emptied source would close the descriptor that the new object now owns.
    other.fd_ = -1;
}

TFolderFd& TFolderFd::operator=(TFolderFd&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

TFolderFd TFolderFd::OpenRoot(const QString& path, QString& error)
{
    const int fd = ::open(FsName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = WithSlash(path) + QStringLiteral(": ") + ErrnoText(errno);
        return {};
    }
    return TFolderFd(fd, WithSlash(path));
}

// Sub("Help\de") on "/prog/" opens "Help", then "de" below that, and returns a handle whose path
// is "/prog/Help/de/". An empty `relative` takes no step and yields a second, independent handle
// to the same folder.
TFolderFd TFolderFd::Sub(const QString& relative, bool create, QString& error, QStringList* created) const
{
    if (fd_ < 0) {
        error = QStringLiteral("no folder");
        return {};
    }
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A duplicate, because `current` closes its descriptor as the walk moves on, while this object
    // must keep its own.
    int at = ::dup(fd_);
    if (at < 0) {
        error = path_ + QStringLiteral(": ") + ErrnoText(errno);
        return {};
    }
    QString path = path_;
    TFolderFd current(at, path);
    for (const QString& part : rel.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // openat would climb on "..", and O_NOFOLLOW does not prevent that, so it is refused here.
        if (part == QLatin1String("..")) {
            error = path + part + QStringLiteral(": outside the program folder");
            return {};
        }
        // An existing "data" is used for "Data", so mkdirat does not make a second folder that
        // differs only in case.
        const QString name = current.NameNoCase(part);
        const QByteArray n = FsName(name);
        int mkdirErr = 0;
        if (create && ::mkdirat(current.fd_, n.constData(), 0755) == 0) {
            if (created)
                *created << path + name;
        } else if (create && errno != EEXIST) {
            mkdirErr = errno;
        }
        const int next = ::openat(current.fd_, n.constData(), DirFlags);
        if (next < 0) {
            // a folder that could not be made names why (a read-only
            // folder, a full disk), not that it is missing
            const int err = errno == ENOENT && mkdirErr != 0 ? mkdirErr : errno;
            // The open has already failed; this only picks the wording. It may overwrite errno,
            // which is why `err` was saved first.
            struct stat st {};
            if (::fstatat(current.fd_, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
                error = LinkRefusedText(path + name);
            else
                error = path + name + QStringLiteral(": ") + ErrnoText(err);
            return {};
        }
        path += name + QLatin1Char('/');
        // The move closes the parent's descriptor, so only one level is open between steps.
        current = TFolderFd(next, path);
    }
    return current;
}

bool TFolderFd::Stat(const QString& name, struct stat& st) const
{
    return fd_ >= 0 && ::fstatat(fd_, FsName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

QStringList TFolderFd::Entries() const
{
    QStringList names;
    // Opens the folder anew instead of using dup: duplicates share one read position, so a second
    // listing would begin where the first ended.
    const int copy = fd_ >= 0 ? ::openat(fd_, ".", DirFlags) : -1;
    if (copy < 0)
        return names;
    // On success the stream owns `copy` and closedir closes it; on failure it must be closed by
    // hand.
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return names;
    }
    while (const dirent* e = ::readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0)
            continue;
        names << QFile::decodeName(e->d_name);
    }
    ::closedir(dir);
    names.sort();
    return names;
}

QString TFolderFd::NameNoCase(const QString& name) const
{
    struct stat st {};
    if (Stat(name, st))
        return name;
    for (const QString& entry : Entries()) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return name;
}

bool TFolderFd::RemoveTree(const QString& name) const
{
    struct stat st {};
    // An entry that was already missing counts as removed.
    if (!Stat(name, st))
        return errno == ENOENT;
    const QByteArray n = FsName(name);
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(fd_, n.constData(), 0) == 0;
    const int sub = ::openat(fd_, n.constData(), DirFlags);
    if (sub < 0)
        return false;
    {
        const TFolderFd folder(sub, path_ + name + QLatin1Char('/'));
        // Failures below are not collected: whatever stays behind makes the final removal of this
        // folder fail as not empty.
        for (const QString& entry : folder.Entries())
            folder.RemoveTree(entry);
    }
    return ::unlinkat(fd_, n.constData(), AT_REMOVEDIR) == 0;
}

void TFolderFd::Sync() const
{
    if (fd_ >= 0)
        ::fsync(fd_);
}
