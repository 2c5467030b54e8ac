#pragma once
// A file's stand: what tells a file apart from the file it was without
// reading it, for the readers that keep what they parsed while the file
// stays the same (every write replaces the file: a new inode and times).

#include <QFile>
#include <QString>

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
