#pragma once
// Installing a download: the files that the update engine placed in
// "Update/" below the program folder replace those of the program folder.
//
//  1. For every table "*.DB" in "Update/Data/", all files of that table's
//     name (any extension) in "Data/" are moved to the trash folder
//     ("Trash/<time stamp>/"), so a replaced table loses its index and
//     companion files.
//  2. "HTML", "image1" and "Produkt_Bilder" are replaced whole when the
//     download holds a non-empty folder of that name.
//  3. Every other file of the download replaces its file of the program
//     folder.
//
// The user's own tables (Data/KolvantiUser.db with its -wal, -shm and
// -journal files) are never replaced, moved or deleted: a download that
// holds them leaves them out (IsUserTableFile).
//
// Folder names of the program folder are matched without regard to case,
// as the system's own names differ in case between callers.

#include "updater/NuvradoFolder.h"

#include <QString>
#include <QStringList>

// The folders that a download replaces whole (step 2), as the program
// folder names them.
const QStringList& FoldersReplacedWhole();

// Whether `relativePath` (below the program folder, "/" or "\\" as
// separator, any case) names one of the user's own tables: "Data/" followed
// by "KolvantiUser.db" or "KolvantiUser.db-" and a suffix ("-wal", "-shm",
// "-journal"). An update never delivers, replaces or deletes them.
bool IsUserTableFile(const QString& relativePath);

// The download folder: ProgramFolder + "Update/".
QString DownloadFolder(const QString& programFolder);

// Whether a path given by the server (target folder, file name, component
// file) stays inside the folder it is relative to: not empty, not absolute,
// no drive letter, no ".." part. Backslashes count as separators.
bool IsSafeRelativePath(const QString& path);

// The entry of `parent` whose name equals `name` without regard to case, or
// parent + name when there is none.
QString ChildPathNoCase(const QString& parent, const QString& name);

// The first entry on the way from the program folder down to `path` (path
// included, the program folder itself not) that is a symbolic link; empty
// when there is none. Nothing below the program folder is ever cleared or
// written through such a link.
QString LinkOnTheWay(const QString& programFolder, const QString& path);

// Deletes the download folder with all its contents. Refuses (false, with
// the message in `error`) when it is a symbolic link: what it points to is
// never touched.
bool ClearDownloadFolder(const QString& programFolder, QString& error);

// The folders of the program folder that installing the download would
// write into or replace and that are symbolic links (or lie below one).
QStringList LinkedInstallTargets(const QString& programFolder);

// Steps 1-3 above, all or nothing. The download is taken whole from
// "Update/" (a folder of the download replaces its folder by a rename, a file
// its file), each old file is kept under a hidden name beside the new one
// until every new file is in place, and on any failure every step is undone
// in reverse order: the program folder is then as it was before, and `error`
// says what failed. Files of unwanted components (`unwantedFiles`, relative
// paths with wildcards in the file name; empty and unsafe entries skipped)
// are removed in the same step. Each folder is reached through TFolderFd, so
// a folder that is or becomes a symbolic link refuses the whole
// installation. An installed file keeps the mode of the file it replaces; a
// new file keeps the mode the download gave it (DeliveredFileMode). The
// download folder is removed after a complete installation.
bool InstallDownloadedUpdate(const QString& programFolder, const QStringList& unwantedFiles, QString& error);

// The mode of a delivered file that replaces none: `controlMode` (the
// control file's "mode", octal) when it is a permission mode, else 0755 for
// an executable (ELF or "#!" at its start, `head`) and 0644 for any other.
unsigned DeliveredFileMode(const QByteArray& head, const QString& controlMode);
