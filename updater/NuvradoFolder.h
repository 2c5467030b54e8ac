#pragma once
// Folders below the program folder, reached through open descriptors.
//
// Every step from the program folder down is opened relative to the folder
// above it and never follows a symbolic link (O_NOFOLLOW | O_DIRECTORY), so
// a folder that is, or becomes, a link cannot lead a write or a delete out of
// the program folder: the check and the write use the same descriptor.

#include <QString>
#include <QStringList>

#include <sys/stat.h>

class TFolderFd {
public:
    TFolderFd() = default;
    ~TFolderFd();
    TFolderFd(TFolderFd&& other) noexcept;
    TFolderFd& operator=(TFolderFd&& other) noexcept;
    TFolderFd(const TFolderFd&) = delete;
    TFolderFd& operator=(const TFolderFd&) = delete;

    // The program folder itself (which may be reached through a link).
    static TFolderFd OpenRoot(const QString& path, QString& error);
    // The sub-folder `relative` ("Data", "Help/de"), step by step, each step
    // without following a link. With `create` missing steps are made (their
    // paths are appended to `created`, outermost first). Fails with the
    // message in `error`; a link on the way is named as such.
    TFolderFd Sub(const QString& relative, bool create, QString& error, QStringList* created = nullptr) const;

    bool Valid() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    // The path shown in messages (with trailing "/").
    QString Path() const { return path_; }

    // Entry `name` without following a link; false when it does not exist.
    bool Stat(const QString& name, struct stat& st) const;
    // The names of the entries (without "." and "..").
    QStringList Entries() const;
    // The entry whose name equals `name` without regard to case, else `name`.
    QString NameNoCase(const QString& name) const;
    // Removes the entry `name` with everything below it; a link is removed
    // itself, never followed. True when nothing of it is left.
    bool RemoveTree(const QString& name) const;
    // Syncs the folder (its entries) to the disk.
    void Sync() const;

private:
    TFolderFd(int fd, QString path) : fd_(fd), path_(std::move(path)) {}
    int fd_ = -1;
    QString path_;
};

// The message that refuses to work through the link `link`.
QString LinkRefusedText(const QString& link);

// "name" as the file system's bytes.
QByteArray FsName(const QString& name);
// The system's text for errno `err`.
QString ErrnoText(int err);
