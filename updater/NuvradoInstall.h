#pragma once
// Installing a download: the files that the update engine placed in
// "Update/" below the program folder replace those of the program folder.
//
//  1. For every table "*.DB" in "Update/Data/", all files of that table's
//     name (any extension) in "Data/" are moved to the trash folder
//     (TrashFolder), so a replaced table loses its index and companion files.
//  2. "HTML", "image1" and "Produkt_Bilder" are replaced whole when the
//     download holds a non-empty folder of that name.
//  3. The download is copied over the program folder.
//
// Folder names of the program folder are matched without regard to case,
// as the system's own names differ in case between callers.

#include <QString>
#include <QStringList>

// The download folder: ProgramFolder + "Update/".
QString DownloadFolder(const QString& programFolder);
// Where deleted table files go: ProgramFolder + "Trash/" + a time stamp
// folder, created on first use.
QString TrashFolder(const QString& programFolder);

// Whether a path given by the server (target folder, file name, component
// file) stays inside the folder it is relative to: not empty, not absolute,
// no drive letter, no ".." part. Backslashes count as separators.
bool IsSafeRelativePath(const QString& path);

// The entry of `parent` whose name equals `name` without regard to case, or
// parent + name when there is none.
QString ChildPathNoCase(const QString& parent, const QString& name);

// Deletes the folder `name` below the program folder with all its contents
// when "Update/<name>" holds at least one entry. True when it was replaced.
bool ReplaceFolder(const QString& programFolder, const QString& name);

// Copies every entry of `source` into `target`, folders recursively (an
// existing folder stays), files replacing files of the same name. Links are
// not followed, in the source nor in the target (a target folder that is a
// link is not written into). True only when every file copy succeeded.
bool CopyFolderTree(const QString& source, const QString& target);

// Moves every file of `dataFolder` whose base name equals (without regard to
// case) that of a "*.DB" file in `downloadDataFolder` into `trash`. Returns
// the names moved.
QStringList RemoveReplacedTables(const QString& downloadDataFolder, const QString& dataFolder,
                                 const QString& trash);

// The first entry on the way from the program folder down to `path` (path
// included, the program folder itself not) that is a symbolic link; empty
// when there is none. Nothing below the program folder is ever cleared or
// written through such a link.
QString LinkOnTheWay(const QString& programFolder, const QString& path);

// The message that refuses to work through the link `link`.
QString LinkRefusedText(const QString& link);

// Deletes the download folder with all its contents. Refuses (false, with
// the message in `error`) when it is a symbolic link: what it points to is
// never touched.
bool ClearDownloadFolder(const QString& programFolder, QString& error);

// The folders of the program folder that installing the download would
// write into or replace and that are symbolic links (or lie below one).
QStringList LinkedInstallTargets(const QString& programFolder);

// Steps 1-3 above. Refuses the whole installation (false, with the message
// in `error`, the program folder unchanged) when a folder it would write
// into is a symbolic link.
bool InstallDownloadedUpdate(const QString& programFolder, QString& error);
void InstallDownloadedUpdate(const QString& programFolder);

// Deletes, for each entry (relative path with wildcards in its file name),
// the matching files of the program folder. Empty and unsafe entries are
// skipped. Returns the number of files deleted.
int DeleteUnwantedComponentFiles(const QString& programFolder, const QStringList& entries);
