/*
 * Turns a folder of files into a signed update set. CompleteSetFolders may copy files into the
 * folder on disk, so it has to run before MakeSignedControlFile, which lists, measures and hashes
 * what lies there at that moment. Both take their file list from SetFiles and so agree on what
 * belongs to the set. MakeSignedControlFile builds the text and hands it to SignControlFile, which
 * signs the form SignedPart gives and puts the signature line into it. Failures come back as empty
 * keys, empty bytes or a reason text, not as exceptions.
 */
#include "updater/NuvradoSign.h"

#include "updater/NuvradoControlFile.h"
#include "updater/NuvradoInstall.h"
#include "platform/KvSha256.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sodium.h>

namespace {

// Every regular file below `folder` (links and other entries left out),
// relative to it, sorted.
QStringList SetFiles(const QString& folder)
{
    QStringList files;
    const QDir root(folder);
    // Hidden and system files are listed too, so a dot file in the folder becomes part of the set.
    // Linked folders are not entered, since FollowSymlinks is not given.
    QDirIterator it(root.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        if (fi.isFile() && !fi.isSymLink())
            files << root.relativeFilePath(fi.absoluteFilePath());
    }
    // The iterator's order depends on the file system; sorting makes the numbering of the [fileN]
    // sections repeatable for the same files.
    files.sort();
    return files;
}

} // namespace

TSigningKeyPair MakeSigningKeyPair()
{
    TSigningKeyPair keys;
    // sodium_init gives 1 when the library is already initialised, so only a negative value is a
    // failure. The keys then stay empty, which is what a caller has to test for.
    if (sodium_init() < 0)
        return keys;
    keys.Public.resize(crypto_sign_PUBLICKEYBYTES);
    keys.Secret.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(keys.Public.data()),
                        reinterpret_cast<unsigned char*>(keys.Secret.data()));
    return keys;
}

QByteArray SignControlFile(const QByteArray& text, const QByteArray& secretKey)
{
    if (sodium_init() < 0 || secretKey.size() != crypto_sign_SECRETKEYBYTES)
        return QByteArray();
    const QByteArray msg = SignedPart(text);
    // The header counts only as a whole line: at the very start, or between two line ends. In the
    // second case the index is that of the line end before the header. For "a=1\n[update]\n" it is
    // 3.
    const int at = msg.startsWith("[update]\n") ? 0 : msg.indexOf("\n[update]\n");
    if (at < 0)
        return QByteArray();
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(msg.constData()), quint64(msg.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    // The signed part with the signature line put back: removing that line
    // again gives exactly the signed bytes.
    QByteArray out = msg;
    // The search from `at` finds the same header again in both cases, and adding its 9 characters
    // gives the start of the next line. In the example above the header is found at 4, so the
    // signature line goes in at 13.
    const int insert = out.indexOf("[update]\n", at) + int(qstrlen("[update]\n"));
    out.insert(insert, "signature=" + sig.toBase64() + "\n");
    return out;
}

QByteArray MakeSignedControlFile(const QString& folder, const QString& urlBase, const QByteArray& secretKey,
                                 const QDateTime& stamp, QString& error)
{
    // Tested before the folder is read, so a wrong key does not cost the hashing of the whole set.
    if (secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        error = QStringLiteral("the secret key is not an Ed25519 key of 64 bytes");
        return QByteArray();
    }
    // Paths relative to the absolute folder: QDir::relativeFilePath gives a
    // relative path back unchanged, so a relative `folder` would be put in
    // front of each path a second time.
    const QDir root(QFileInfo(folder).absoluteFilePath());
    QStringList files = SetFiles(root.path());
    for (const QString& rel : files) {
        // One such file refuses the whole set; it is not skipped silently, and nothing has been
        // hashed yet.
        if (IsUserTableFile(rel)) {
            error = root.filePath(rel) + QStringLiteral(": the user's own tables (address book, parts lists) are "
                                                        "never part of an update; take the file out of the set");
            return QByteArray();
        }
    }
    QString base = urlBase;
    // Every trailing slash goes, because each path part below brings its own in front.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString date = stamp.toString(QStringLiteral("dd.MM.yyyy"));
    // The count can be written ahead of the sections because any file that fails ends the method
    // without a text.
    QByteArray text = "[update]\ndescr=Kolvanti\ndate=" + date.toUtf8() + "\n[application]\nappname=Kolvanti\n[files]\ncount="
        + QByteArray::number(files.size()) + "\n";
    int n = 0;
    for (const QString& rel : files) {
        QFile f(root.filePath(rel));
        const std::optional<QByteArray> hash =
            f.open(QIODevice::ReadOnly) ? kvsha256::Hex(f) : std::optional<QByteArray>();
        // No hash means that the file could not be opened or read; a control file with a gap is
        // not made.
        if (!hash) {
            error = f.fileName() + QStringLiteral(": ") + f.errorString();
            return QByteArray();
        }
        QByteArray url = base.toUtf8();
        // The parts are encoded one by one, since encoding the whole path would also turn its
        // slashes into %2F. "HTML/a b.htm" adds "/HTML/a%20b.htm".
        for (const QString& part : rel.split(QLatin1Char('/')))
            url += '/' + QUrl::toPercentEncoding(part);
        // A file directly in the set has no slash (-1) and gets an empty targetdir;
        // "HTML/sub/a.htm" has its last slash at 8 and gets "HTML/sub".
        const int slash = rel.lastIndexOf(QLatin1Char('/'));
        text += "[file" + QByteArray::number(++n) + "]\nurl=" + url + "\ntargetdir="
            + (slash < 0 ? QByteArray() : rel.left(slash).toUtf8()) + "\nnewsize=" + QByteArray::number(f.size())
            + "\nnewchecksum=" + *hash + "\ndate=" + date.toUtf8() + "\ntime="
            + stamp.toString(QStringLiteral("HH:mm:ss.zzz")).toUtf8() + "\ndescr=" + rel.toUtf8() + ",0,0,\n";
        if (f.permissions() & QFileDevice::ExeOwner)
            text += "mode=0755\n";
    }
    const QByteArray signedText = SignControlFile(text, secretKey);
    if (signedText.isEmpty())
        error = QStringLiteral("the control file cannot be signed");
    return signedText;
}

// Works through the replaced folders one after the other and stops at the first problem. Files
// copied before that stay in the set and in `added`, so the list is meaningful even when a reason
// is returned.
QString CompleteSetFolders(const QString& folder, const QString& completeFrom, QStringList& added)
{
    const QDir root(QFileInfo(folder).absoluteFilePath());
    const QStringList files = SetFiles(root.path());
    for (const QString& whole : FoldersReplacedWhole()) {
        // the set's folders of that name (the installation matches it without regard to case)
        QStringList inSet;
        for (const QString& rel : files) {
            const QString top = rel.section(QLatin1Char('/'), 0, 0);
            // The slash is required so that a plain file named like the folder does not count as
            // the folder. Each spelling is noted once: "HTML/a.htm" and "html/b.htm" give two
            // entries, which is refused below because both would land in one folder.
            if (rel.contains(QLatin1Char('/')) && top.compare(whole, Qt::CaseInsensitive) == 0 && !inSet.contains(top))
                inSet << top;
        }
        // Without a file of this folder in the set there is nothing to complete.
        if (inSet.isEmpty())
            continue;
        if (inSet.size() > 1)
            return root.path() + QStringLiteral(": the set holds %1 for one folder of the program folder; keep one")
                                     .arg(inSet.join(QStringLiteral(" and ")));
        const QString setDir = root.filePath(inSet.first());
        const QString why = QStringLiteral("an update replaces the folder %1 of the program folder whole, so every "
                                           "file of it that the set lacks would be deleted")
                                .arg(whole);
        if (completeFrom.isEmpty())
            return setDir + QStringLiteral(": ") + why
                + QStringLiteral(". Name the program folder of this version with --complete-from <folder>: the files "
                                 "of %1 that the set lacks are then added to it.")
                      .arg(whole);
        const QString source = ChildPathNoCase(QFileInfo(completeFrom).absoluteFilePath(), whole);
        if (!QFileInfo(source).isDir() || QFileInfo(source).isSymLink())
            return setDir + QStringLiteral(": ") + why + QStringLiteral(", and ") + source
                + QStringLiteral(" is no folder to complete it from.");
        for (const QString& rel : SetFiles(source)) {
            const QString target = setDir + QLatin1Char('/') + rel;
            const QFileInfo existing(target);
            // The set's own file wins over the one in the program folder. exists() follows links
            // and is false for a broken one, so links are asked for separately.
            if (existing.exists() || existing.isSymLink())
                continue;
            // QFile::copy does not create missing folders, hence mkpath first; it also refuses to
            // overwrite an existing file.
            if (!QDir().mkpath(existing.absolutePath()) || !QFile::copy(source + QLatin1Char('/') + rel, target))
                return target + QStringLiteral(": cannot be copied from ") + source + QLatin1Char('/') + rel;
            added << root.relativeFilePath(target);
        }
    }
    return QString();
}
