#include "updater/NuvradoInstall.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

QString WithSlash(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

const QDir::Filters AllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

void MakeWritableTree(const QString& folder)
{
    QDirIterator it(folder, AllEntries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (!fi.isSymLink())
            QFile::setPermissions(fi.filePath(), QFile::permissions(fi.filePath()) | QFileDevice::WriteOwner);
    }
}

} // namespace

QString DownloadFolder(const QString& programFolder)
{
    return WithSlash(programFolder) + QStringLiteral("Update/");
}

QString TrashFolder(const QString& programFolder)
{
    return WithSlash(programFolder) + QStringLiteral("Trash/")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) + QLatin1Char('/');
}

bool IsSafeRelativePath(const QString& path)
{
    QString p = path.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || p.startsWith(QLatin1Char('/')) || p.startsWith(QLatin1Char('~')))
        return false;
    if (p.size() >= 2 && p[1] == QLatin1Char(':'))
        return false;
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

bool ReplaceFolder(const QString& programFolder, const QString& name)
{
    const QString source = ChildPathNoCase(DownloadFolder(programFolder), name);
    if (!QFileInfo(source).isDir() || QDir(source).isEmpty(AllEntries))
        return false;
    const QString target = ChildPathNoCase(programFolder, name);
    const QFileInfo ti(target);
    const bool existed = ti.exists() || ti.isSymLink();
    if (ti.isSymLink())
        QFile::remove(target);
    else if (ti.isDir()) {
        MakeWritableTree(target);
        QDir(target).removeRecursively();
    }
    // The copy of the whole download creates it again under the download's
    // spelling; keep the program folder's spelling.
    if (existed && QFileInfo(source).fileName() != ti.fileName())
        QDir().mkpath(target);
    return true;
}

bool CopyFolderTree(const QString& source, const QString& target)
{
    bool ok = true;
    QDir().mkpath(target);
    const QDir src(source);
    for (const QFileInfo& fi : src.entryInfoList(AllEntries)) {
        if (fi.isSymLink())
            continue; // a download never carries links; never follow one
        const QString dest = ChildPathNoCase(target, fi.fileName());
        if (fi.isDir()) {
            if (QFileInfo(dest).isSymLink()) {
                ok = false; // never write through a link
                continue;
            }
            QDir().mkpath(dest);
            ok = CopyFolderTree(fi.filePath(), dest) && ok;
        } else {
            if (QFileInfo::exists(dest) || QFileInfo(dest).isSymLink()) {
                QFile::setPermissions(dest, QFile::permissions(dest) | QFileDevice::WriteOwner);
                QFile::remove(dest);
            }
            ok = QFile::copy(fi.filePath(), dest) && ok;
        }
    }
    return ok;
}

QStringList RemoveReplacedTables(const QString& downloadDataFolder, const QString& dataFolder, const QString& trash)
{
    QStringList moved;
    if (!QFileInfo(downloadDataFolder).isDir() || !QFileInfo(dataFolder).isDir() || QFileInfo(dataFolder).isSymLink())
        return moved;
    const QDir data(dataFolder);
    const QStringList existing = data.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& table : QDir(downloadDataFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (table.suffix().compare(QLatin1String("DB"), Qt::CaseInsensitive) != 0)
            continue;
        const QString base = table.completeBaseName();
        for (const QString& name : existing) {
            if (QFileInfo(name).completeBaseName().compare(base, Qt::CaseInsensitive) != 0)
                continue;
            if (moved.contains(name))
                continue;
            QDir().mkpath(trash);
            if (QFile::rename(data.filePath(name), WithSlash(trash) + name))
                moved << name;
            else if (QFile::remove(data.filePath(name)))
                moved << name;
        }
    }
    return moved;
}

QString LinkOnTheWay(const QString& programFolder, const QString& path)
{
    const QString base = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    const QString full = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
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

QString LinkRefusedText(const QString& link)
{
    return QStringLiteral("\"%1\" ist ein symbolischer Verweis. Die Aktualisierung löscht und schreibt nicht durch "
                          "Verweise; bitte ersetzen Sie ihn durch einen gewöhnlichen Ordner. Der Programmordner "
                          "bleibt unverändert.")
        .arg(QDir::toNativeSeparators(link));
}

bool ClearDownloadFolder(const QString& programFolder, QString& error)
{
    const QString folder = DownloadFolder(programFolder);
    const QString link = LinkOnTheWay(programFolder, folder);
    if (!link.isEmpty()) {
        error = LinkRefusedText(link);
        return false;
    }
    // Links inside the folder are removed themselves, not followed.
    QDir(folder).removeRecursively();
    return true;
}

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
            if (!QFileInfo(dest).isSymLink())
                walk(fi.filePath(), dest);
        }
    };
    if (QFileInfo(download).isDir() && !QFileInfo(download).isSymLink())
        walk(download, WithSlash(programFolder));
    add(ChildPathNoCase(programFolder, QStringLiteral("Data")));
    return links;
}

bool InstallDownloadedUpdate(const QString& programFolder, QString& error)
{
    const QString download = DownloadFolder(programFolder);
    QStringList links;
    const QString own = LinkOnTheWay(programFolder, download);
    if (!own.isEmpty())
        links << own;
    else
        links = LinkedInstallTargets(programFolder);
    if (!links.isEmpty()) {
        error = LinkRefusedText(links.first());
        return false;
    }
    RemoveReplacedTables(ChildPathNoCase(download, QStringLiteral("Data")),
                         ChildPathNoCase(programFolder, QStringLiteral("Data")), TrashFolder(programFolder));
    for (const char* name : {"HTML", "image1", "Produkt_bilder"})
        ReplaceFolder(programFolder, QString::fromLatin1(name));
    CopyFolderTree(download, programFolder);
    return true;
}

void InstallDownloadedUpdate(const QString& programFolder)
{
    QString error;
    InstallDownloadedUpdate(programFolder, error);
}

int DeleteUnwantedComponentFiles(const QString& programFolder, const QStringList& entries)
{
    int deleted = 0;
    for (QString entry : entries) {
        entry = entry.trimmed();
        if (entry.isEmpty() || !IsSafeRelativePath(entry))
            continue;
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const int slash = entry.lastIndexOf(QLatin1Char('/'));
        const QString folder = WithSlash(programFolder) + entry.left(slash + 1);
        const QString pattern = entry.mid(slash + 1);
        if (pattern.isEmpty() || !LinkOnTheWay(programFolder, folder).isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
            if (QFile::remove(dir.filePath(name)))
                ++deleted;
        }
    }
    return deleted;
}
