/*
 * Plans an update as a list of steps, each moving one entry aside and possibly a new one into its
 * place, and then carries the list out as a unit. InstallDownloadedUpdate fills a TInstallation
 * from the "Update" folder and the unwanted file patterns, while the old entries still lie
 * untouched. Commit then renames entry by entry and undoes itself on a failure; Finish disposes of
 * the old entries and must run only after a successful Commit. The folder handles cached in
 * TInstallation are shared by the steps, so planning, renaming and undoing work on the same
 * descriptors. The path helpers before it decide which names are acceptable, protected or reached
 * through links.
 */
#include "updater/NuvradoInstall.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

QString WithSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// Hidden brings in dot files and System brings in broken links, which a plain listing would leave
// out.
const QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

const QStringList& FoldersReplacedWhole()
{
    static const QStringList folders{QStringLiteral("HTML"), QStringLiteral("image1"), QStringLiteral("Produkt_Bilder")};
    return folders;
}

// "./data\KOLVANTIUSER.DB-wal" splits into "data" and "KOLVANTIUSER.DB-wal" once the "." is
// dropped, and matches. "Data/Sub/KolvantiUser.db" has three parts and does not, since only files
// directly in the folder count.
bool IsUserTableFile(const QString& relativePath)
{
    QString p = relativePath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    parts.removeAll(QStringLiteral("."));
    if (parts.size() != 2 || parts[0].compare(QLatin1String("Data"), Qt::CaseInsensitive) != 0)
        return false;
    const QString name = parts[1].toLower();
    const QLatin1String table("kolvantiuser.db");
    return name == table || name.startsWith(table + QLatin1Char('-'));
}

QString DownloadFolder(const QString& programFolder)
{
    return WithSlash(programFolder) + QStringLiteral("Update/");
}

// Purely a check of the text; the disk is not consulted, so links have to be caught elsewhere.
// Blanks at the ends are ignored for the check but remain in the caller's string.
bool IsSafeRelativePath(const QString& path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('~')))
        return false;
    // Catches "C:\x" as well as "C:x", which has no separator after the drive.
    if (p.size() >= 2 && p[1] == QLatin1Char(':'))
        return false;
    // Whole parts are compared: "a/../b" is refused, "a..b" is accepted.
    for (const QString& part : p.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return false;
    }
    return true;
}

QString ChildPathNoCase(const QString& parent, const QString& name)
{
    const QDir dir(parent);
    for (const QString& entry : dir.entryList(AllEntries)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

// A path outside the program folder, or the program folder itself, gives an empty result just as a
// path without links does.
QString LinkOnTheWay(const QString& programFolder, const QString& path)
{
    // cleanPath works on the text and resolves no links, which would otherwise vanish from the
    // path before the loop can find them.
    const QString base = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The added "/" keeps "/prog2/x" from passing as something below "/prog".
    if (!full.startsWith(base + QLatin1Char('/')))
        return QString();
    QString at = base;
    for (const QString& part : full.mid(base.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        at += QLatin1Char('/') + part;
        if (QFileInfo(at).isSymLink())
            return at;
    }
    return QString();
}

// A missing download folder is a success, because RemoveTree reports an absent entry as removed.
bool ClearDownloadFolder(const QString& programFolder, QString& error)
{
    const TFolderFd root = TFolderFd::OpenRoot(programFolder, error);
    if (!root.Valid())
        return false;
    struct stat st {};
    // RemoveTree would quietly delete the link itself, so the refusal has to come before it.
    if (root.Stat(QStringLiteral("Update"), st) && S_ISLNK(st.st_mode)) {
        error = LinkRefusedText(root.Path() + QStringLiteral("Update"));
        return false;
    }
    // Links inside the folder are removed themselves, not followed.
    if (!root.RemoveTree(QStringLiteral("Update"))) {
        error = root.Path() + QStringLiteral("Update: ") + ErrnoText(errno);
        return false;
    }
    return true;
}

// Looks ahead by path names and changes nothing. InstallDownloadedUpdate does not rely on the
// result; it meets links again through its own descriptors.
QStringList LinkedInstallTargets(const QString& programFolder)
{
    QStringList links;
    const QString download = DownloadFolder(programFolder);
    const auto add = [&](const QString& path) {
        const QString link = LinkOnTheWay(programFolder, path);
        if (!link.isEmpty() && !links.contains(link))
            links << link;
    };
    // the folders the copy writes into, each at its place in the program folder
    const std::function<void(const QString&, const QString&)> walk = [&](const QString& source, const QString& target) {
        for (const QFileInfo& fi : QDir(source).entryInfoList(AllEntries)) {
            if (fi.isSymLink() || !fi.isDir())
                continue;
            const QString dest = ChildPathNoCase(target, fi.fileName());
            add(dest);
            // Everything below a link would only report that same link again, so the walk stops
            // there.
            if (!QFileInfo(dest).isSymLink())
                walk(fi.filePath(), dest);
        }
    };
    if (QFileInfo(download).isDir() && !QFileInfo(download).isSymLink())
        walk(download, WithSlash(programFolder));
    // Checked even when the download has no such folder.
    add(ChildPathNoCase(programFolder, QStringLiteral("Data")));
    return links;
}


// "755" read as octal gives 0755 and is used. "4755" exceeds 0777, and "0" or text that is no
// octal number is not usable either, so those fall back to the look at `head`.
unsigned DeliveredFileMode(const QByteArray& head, const QString& controlMode)
{
    bool ok = false;
    const uint mode = controlMode.trimmed().toUInt(&ok, 8);
    if (ok && mode > 0 && mode <= 0777)
        return mode;
    // The literal is split because "E" is a hex digit and would otherwise be read as part of the
    // \x escape.
    if (head.startsWith("\x7f" "ELF") || head.startsWith("#!"))
        return 0755;
    return 0644;
}

namespace {

using TFolder = std::shared_ptr<TFolderFd>;

// One planned change. `dir` and `srcDir` are shared handles, so the descriptors stay open from
// planning until the step is done or undone. `backup` and `placed` are filled in by Commit and
// tell Undo how far the step got.
struct TStep {
    enum Kind { Remove, ReplaceDir, ReplaceFile };
    Kind kind = ReplaceFile;
    TFolder dir;      // where the target lies
    QString name;     // the target's name there
    TFolder srcDir;   // the download's folder (not for Remove)
    QString srcName;
    bool toTrash = false;
    QString backup;   // the old entry's hidden name while the step is done
    bool placed = false;
};

// False for a link to a folder, since Stat describes the link itself.
bool IsDir(const TFolderFd& dir, const QString& name)
{
    struct stat st {};
    return dir.Stat(name, st) && S_ISDIR(st.st_mode);
}

bool Exists(const TFolderFd& dir, const QString& name, struct stat& st)
{
    return dir.Stat(name, st);
}

// Moves an entry without copying its content, which works only within one file system. An existing
// file under the new name would be replaced, so Commit moves the old entry aside first.
bool Rename(const TFolderFd& from, const QString& fromName, const TFolderFd& to, const QString& toName)
{
    return ::renameat(from.Fd(), FsName(fromName).constData(), to.Fd(), FsName(toName).constData()) == 0;
}

// Installs a plan; everything in one object so that a failure at any point
// undoes what was done.
class TInstallation {
public:
    explicit TInstallation(TFolderFd root) : root_(std::make_shared<TFolderFd>(std::move(root))) {}

    // The folder `rel` below the program folder, made when `create`.
    TFolder Folder(const QString& rel, bool create, QString& error)
    {
        // Spellings that differ only in case share one cached handle. Add depends on this, as it
        // compares folders by pointer.
        const QString key = rel.toLower();
        if (rel.isEmpty())
            return root_;
        const auto found = folders_.find(key);
        if (found != folders_.end())
            return found->second;
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        const TFolder parent = Folder(slash < 0 ? QString() : rel.left(slash), create, error);
        if (!parent)
            return nullptr;
        const QString name = parent->NameNoCase(rel.mid(slash + 1));
        // The result is not reported here, as an existing folder is the normal case; whether the
        // folder is usable shows when it is opened below. Only folders really made here are
        // recorded, so RemoveCreated does not try to remove earlier ones.
        if (create && ::mkdirat(parent->Fd(), FsName(name).constData(), 0755) == 0)
            created_.push_back({parent, name});
        TFolderFd sub = parent->Sub(name, false, error);
        if (!sub.Valid())
            return nullptr;
        auto folder = std::make_shared<TFolderFd>(std::move(sub));
        folders_[key] = folder;
        return folder;
    }

    // The first of two equal steps wins. A table file planned for the trash stays so when an
    // unwanted pattern names it again later.
    void Add(TStep step)
    {
        for (const TStep& s : steps_) {
            if (s.kind == step.kind && s.dir == step.dir && s.name == step.name)
                return;
        }
        steps_.push_back(std::move(step));
    }

    bool NeedsTrash() const
    {
        for (const TStep& s : steps_) {
            if (s.toTrash)
                return true;
        }
        return false;
    }

    // Every old entry aside, every new one in place; on a failure all undone.
    bool Commit(QString& error)
    {
        int seq = 0;
        // Steps run in the order they were added. If a Remove step has already moved an entry
        // aside, a later ReplaceFile for that name finds nothing there, makes no backup and just
        // places the new file.
        for (TStep& s : steps_) {
            struct stat st {};
            if (Exists(*s.dir, s.name, st)) {
                // A file must not push a whole folder aside, so this ends the installation.
                if (s.kind == TStep::ReplaceFile && S_ISDIR(st.st_mode)) {
                    error = s.dir->Path() + s.name + QStringLiteral(": ") + ErrnoText(EISDIR);
                    Undo();
                    return false;
                }
                // With process 4711, the first entry "Kunden.DB" becomes
                // ".kvupd-4711-1-Kunden.DB". The counter keeps names apart within this run.
                // Staying in the same folder keeps the rename on one file system.
                const QString backup = QStringLiteral(".kvupd-%1-%2-").arg(::getpid()).arg(++seq) + s.name;
                if (!Rename(*s.dir, s.name, *s.dir, backup)) {
                    // The text is built before Undo, whose own system calls can change errno.
                    error = s.dir->Path() + s.name + QStringLiteral(": ") + ErrnoText(errno);
                    Undo();
                    return false;
                }
                // Set only after the rename succeeded, because Undo takes a non-empty backup as
                // something to move back.
                s.backup = backup;
            }
            if (s.kind != TStep::Remove) {
                if (!Rename(*s.srcDir, s.srcName, *s.dir, s.name)) {
                    error = s.dir->Path() + s.name + QStringLiteral(": ") + ErrnoText(errno);
                    Undo();
                    return false;
                }
                s.placed = true;
            }
        }
        return true;
    }

    // The old entries go: tables to the trash folder, the rest deleted.
    void Finish(const TFolderFd* trash)
    {
        for (const TStep& s : steps_) {
            if (s.backup.isEmpty())
                continue;
            if (s.toTrash && trash && Rename(*s.dir, s.backup, *trash, s.name))
                continue;
            // A failure is not reported, as the new entries are already in place; the rest then
            // remains under its hidden name.
            s.dir->RemoveTree(s.backup);
        }
        // The renames are changes to the folders' entries, so the folders are what has to be
        // synced.
        for (const auto& [key, folder] : folders_)
            folder->Sync();
        root_->Sync();
        if (trash)
            trash->Sync();
    }

    // Removes the folders this installation made, innermost first.
    void RemoveCreated()
    {
        // Parents were recorded before their children, and only an empty folder can be removed:
        // "Trash/<time stamp>" has to go before "Trash".
        for (auto it = created_.rbegin(); it != created_.rend(); ++it)
            ::unlinkat(it->first->Fd(), FsName(it->second).constData(), AT_REMOVEDIR);
        created_.clear();
    }

    // Per step the new entry returns to the download first, which frees the name for the old one.
    // Going backwards matters where two steps share a name: the placed file leaves before the
    // earlier Remove step puts the old file back. Cleared marks make a second call harmless.
    void Undo()
    {
        for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
            if (it->placed)
                Rename(*it->dir, it->name, *it->srcDir, it->srcName);
            if (!it->backup.isEmpty())
                Rename(*it->dir, it->backup, *it->dir, it->name);
            it->placed = false;
            it->backup.clear();
        }
        // Last, since the made folders are empty only after the new files have left them.
        RemoveCreated();
    }

    const TFolder& Root() const { return root_; }

private:
    TFolder root_;
    // Keyed by the lower-case path relative to the program folder; the program folder itself is
    // not in it.
    std::map<QString, TFolder> folders_;
    std::vector<std::pair<TFolder, QString>> created_;
    std::vector<TStep> steps_;
};

// Looks at what follows the last dot, so "x.db" counts and "x.db-wal" does not.
bool HasSuffixDb(const QString& name)
{
    return QFileInfo(name).suffix().compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0;
}

} // namespace

// Planning creates missing folders and adjusts modes in the download, but moves nothing. Without a
// download folder only the unwanted files are handled.
bool InstallDownloadedUpdate(const QString& programFolder, const QStringList& unwantedFiles, QString& error)
{
    TFolderFd rootFd = TFolderFd::OpenRoot(programFolder, error);
    if (!rootFd.Valid())
        return false;
    TInstallation inst(std::move(rootFd));
    const TFolderFd& root = *inst.Root();
    // For failures before Commit, when the folders made so far are all there is to take back in
    // the program folder.
    const auto fail = [&](const QString& why) {
        error = why;
        inst.RemoveCreated();
        return false;
    };

    struct stat st {};
    TFolder upd;
    if (root.Stat(QStringLiteral("Update"), st)) {
        TFolderFd u = root.Sub(QStringLiteral("Update"), false, error);
        if (!u.Valid())
            return false;
        upd = std::make_shared<TFolderFd>(std::move(u));
    }

    QStringList consumed; // download folders installed whole
    if (upd) {
        // 1. Tables replaced by the download lose all their files.
        const QString updData = upd->NameNoCase(QStringLiteral("Data"));
        // A linked "Data" is not a folder here and skips this block; if the download has a "Data"
        // folder, the walk in step 3 then refuses the link.
        if (IsDir(*upd, updData) && IsDir(root, root.NameNoCase(QStringLiteral("Data")))) {
            const TFolderFd downloadData = upd->Sub(updData, false, error);
            const TFolder data = inst.Folder(QStringLiteral("Data"), false, error);
            if (!downloadData.Valid() || !data)
                return fail(error);
            const QStringList existing = data->Entries();
            for (const QString& table : downloadData.Entries()) {
                struct stat ts {};
                if (!HasSuffixDb(table) || IsUserTableFile(QStringLiteral("Data/") + table)
                    || !downloadData.Stat(table, ts) || !S_ISREG(ts.st_mode))
                    continue;
                // Cuts only the last extension: "Kunden.neu.DB" gives "Kunden.neu", which matches
                // "kunden.neu.px" but not "Kunden.px".
                const QString base = QFileInfo(table).completeBaseName();
                for (const QString& name : existing) {
                    struct stat es {};
                    if (QFileInfo(name).completeBaseName().compare(base, Qt::CaseInsensitive) != 0
                        || IsUserTableFile(QStringLiteral("Data/") + name) || !data->Stat(name, es)
                        || S_ISDIR(es.st_mode))
                        continue;
                    TStep s;
                    s.kind = TStep::Remove;
                    s.dir = data;
                    s.name = name;
                    // These steps are planned before the ReplaceFile step of the same table. The
                    // old table therefore goes to the trash through this step instead of being
                    // deleted as the backup of the other.
                    s.toTrash = true;
                    inst.Add(s);
                }
            }
        }
        // 2. Data folders replaced whole.
        for (const QString& folder : FoldersReplacedWhole()) {
            const QString src = upd->NameNoCase(folder);
            if (!IsDir(*upd, src))
                continue;
            const TFolderFd content = upd->Sub(src, false, error);
            if (!content.Valid())
                return fail(error);
            // An empty folder is not recorded as consumed, so the walk below still creates it if
            // it is missing, and existing content stays.
            if (content.Entries().isEmpty())
                continue;
            const QString target = root.NameNoCase(src);
            // The rename would move the link itself aside without opening it, so O_NOFOLLOW would
            // not catch this case.
            if (root.Stat(target, st) && S_ISLNK(st.st_mode))
                return fail(LinkRefusedText(root.Path() + target));
            TStep s;
            s.kind = TStep::ReplaceDir;
            s.dir = inst.Root();
            s.name = target;
            s.srcDir = upd;
            s.srcName = src;
            inst.Add(s);
            // Kept in the download's spelling, as the walk compares it exactly with the download's
            // entries.
            consumed << src;
        }
        // 3. Every other file replaces its file.
        const std::function<bool(const TFolder&, const QString&)> walk = [&](const TFolder& from,
                                                                          const QString& rel) {
            // `rel` is the path below both the download and the program folder. `from` is the
            // opened download folder for it, empty `rel` meaning the top.
            for (const QString& name : from->Entries()) {
                // Only at the top: a folder called "HTML" deeper in the download is walked like
                // any other.
                if (rel.isEmpty() && consumed.contains(name))
                    continue;
                struct stat es {};
                if (!from->Stat(name, es))
                    continue;
                if (S_ISDIR(es.st_mode)) {
                    TFolderFd sub = from->Sub(name, false, error);
                    if (!sub.Valid())
                        return false;
                    const QString subRel = rel.isEmpty() ? name : rel + QLatin1Char('/') + name;
                    // Makes the target folder even when the download's folder is empty, and fails
                    // here if it is a link.
                    if (!inst.Folder(subRel, true, error))
                        return false;
                    if (!walk(std::make_shared<TFolderFd>(std::move(sub)), subRel))
                        return false;
                } else if (S_ISREG(es.st_mode)) {
                    // the user's own tables are never part of an update
                    if (IsUserTableFile(rel + QLatin1Char('/') + name))
                        continue;
                    const TFolder target = inst.Folder(rel, true, error);
                    if (!target)
                        return false;
                    TStep s;
                    s.kind = TStep::ReplaceFile;
                    s.dir = target;
                    // The file takes over the spelling already on disk, so "KUNDEN.DB" replaces
                    // "Kunden.DB" instead of lying beside it.
                    s.name = target->NameNoCase(name);
                    s.srcDir = from;
                    s.srcName = name;
                    // the new file keeps the mode of the file it replaces
                    struct stat old {};
                    // Old mode 0755 and downloaded mode 0644 give an installed file with 0755. It
                    // is set on the download's file now, so the rename brings it in with the right
                    // mode. The mask drops the file type bits from st_mode.
                    if (target->Stat(s.name, old) && S_ISREG(old.st_mode)) {
                        const int fd = ::openat(from->Fd(), FsName(name).constData(),
                                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                        if (fd < 0 || ::fchmod(fd, old.st_mode & 07777) != 0) {
                            error = from->Path() + name + QStringLiteral(": ") + ErrnoText(errno);
                            // Closed only after the message is built, as close may change errno.
                            if (fd >= 0)
                                ::close(fd);
                            return false;
                        }
                        ::close(fd);
                    }
                    inst.Add(s);
                }
                // a link in the download is never followed nor installed
            }
            return true;
        };
        if (!walk(upd, QString()))
            return fail(error);
    }
    // Files of unwanted components; a folder that cannot be reached safely
    // (missing, or a link) is left alone.
    for (QString entry : unwantedFiles) {
        entry = entry.trimmed();
        if (entry.isEmpty() || !IsSafeRelativePath(entry))
            continue;
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        const QString pattern = entry.mid(slash + 1);
        QString ignored;
        // "help\alt*.pdf" gives folder "help" and pattern "alt*.pdf". "readme*.txt" has no slash,
        // so the folder part is empty and means the program folder. "help/" has no pattern and is
        // skipped.
        const TFolder folder = pattern.isEmpty() ? nullptr : inst.Folder(entry.left(qMax(slash, 0)), false, ignored);
        if (!folder)
            continue;
        // The resulting expression is anchored at both ends, so "a.txt" does not match "ba.txt".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(pattern),
                                    QRegularExpression::CaseInsensitiveOption);
        for (const QString& name : folder->Entries()) {
            struct stat es {};
            if (!re.match(name).hasMatch() || IsUserTableFile(entry.left(qMax(slash, 0)) + QLatin1Char('/') + name)
                || !folder->Stat(name, es) || !S_ISREG(es.st_mode))
                continue;
            TStep s;
            s.kind = TStep::Remove;
            s.dir = folder;
            s.name = name;
            inst.Add(s);
        }
    }

    // The trash folder is made before anything is moved.
    TFolderFd trash;
    if (inst.NeedsTrash()) {
        const TFolder trashBase = inst.Folder(QStringLiteral("Trash"), true, error);
        if (!trashBase)
            return fail(error);
        QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
        // A second installation within the same second gets "-2" after the stamp, the next one
        // "-3".
        for (int n = 2; trashBase->Stat(stamp, st); ++n)
            stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QStringLiteral("-%1").arg(n);
        const TFolder made = inst.Folder(QStringLiteral("Trash/") + stamp, true, error);
        if (!made)
            return fail(error);
        // The empty path returns a handle of its own to the folder just made.
        trash = made->Sub(QString(), false, error);
        if (!trash.Valid())
            return fail(error);
    }
    // No call of `fail` here: Commit has already undone its steps and removed the created folders.
    if (!inst.Commit(error))
        return false;
    inst.Finish(trash.Valid() ? &trash : nullptr);
    // Also deletes what was deliberately not installed, such as links and user tables in the
    // download. The result is not checked because the installation is complete by now.
    if (upd)
        root.RemoveTree(QStringLiteral("Update"));
    return true;
}
