#pragma once
// A file's stand: what tells a file apart from the file it was without
// reading it, for the readers that keep what they parsed while the file
// stays the same (every write replaces the file: a new inode and times).

#include <QFile>
#include <QHash>
#include <QString>

#include <mutex>
#include <utility>

#include <sys/stat.h>

// The stand of `file` into `info`; false when the file cannot be looked at.
inline bool KvDateiStandLesen(const QString& file, struct stat& info)
{
    return ::stat(QFile::encodeName(file).constData(), &info) == 0;
}

// The same file with the same content: device, inode, size and the
// modification and change times to the nanosecond (a change of permissions
// changes the change time).
inline bool KvGleicherDateiStand(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// What was read from files, kept per file while the file keeps the stand it
// was read at. Safe to use from several threads.
template <class T>
class KvGelesenJeStand {
public:
    // The value of `file`: the one kept while the file has the stand it was
    // read at, else `lesen()` anew. A new value is kept when the file had
    // the same stand before and after the read and `behalten(value)` holds;
    // a file that cannot be looked at is read every time.
    template <class Lesen, class Behalten>
    T Holen(const QString& file, Lesen&& lesen, Behalten&& behalten)
    {
        struct stat vorher {};
        const bool stand = KvDateiStandLesen(file, vorher);
        if (stand) {
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto it = kept_.constFind(file);
            if (it != kept_.cend() && KvGleicherDateiStand(it->first, vorher))
                return it->second;
        }
        T wert = lesen();
        struct stat nachher {};
        if (stand && behalten(std::as_const(wert)) && KvDateiStandLesen(file, nachher)
            && KvGleicherDateiStand(vorher, nachher)) {
            const std::lock_guard<std::mutex> lock(mutex_);
            kept_.insert(file, {nachher, wert});
        }
        return wert;
    }
    template <class Lesen>
    T Holen(const QString& file, Lesen&& lesen)
    {
        return Holen(file, std::forward<Lesen>(lesen), [](const T&) { return true; });
    }

private:
    std::mutex mutex_;
    QHash<QString, std::pair<struct stat, T>> kept_;
};
