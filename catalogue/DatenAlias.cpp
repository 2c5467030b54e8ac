/*
 * Settles which folder an alias stands for and whether the catalogue opens there. InitAlias works
 * through the caller's hooks and reads the alias again after each step that may have changed it,
 * so a newly chosen folder takes effect at once. An empty result means the catalogue could not be
 * opened. CatalogueTableReadable is a separate probe that goes to SQLite directly.
 */
#include "catalogue/DatenAlias.h"

#include "catalogue/KatalogSchema.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

QString DatenPfad;

namespace {

constexpr int MaxAliasPathLength = 255;

QString SameFolderKey(const QString& folder)
{
    return WithTrailingSeparator(QDir::cleanPath(folder));
}

} // namespace

// Leaves exactly one slash at the end: "/a//" becomes "/a/". The size test keeps the root "/"
// intact, and an empty string also becomes "/".
QString WithTrailingSeparator(const QString& folder)
{
    QString f = folder;
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

bool CatalogueTableReadable(const QString& folder)
{
    const QString file = QDir(folder).filePath(QString::fromLatin1(KatalogSchema::CatalogueFileName));
    if (!QFile::exists(file))
        return false;
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(file);
    bool ok = false;
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray sql = QByteArray("SELECT 1 FROM \"") + KatalogPruefTabelle + "\" LIMIT 1";
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            const int rc = sqlite3_step(stmt);
            // An empty table (SQLITE_DONE) counts as readable; a missing one already fails in
            // prepare.
            ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
        }
        // Must come before the close, which refuses while a statement is still open. Finalizing
        // null does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return ok;
}

std::optional<QString> InitAlias(const QString& aliasName, const QString& aliasPath, bool check,
                                 const TAliasHooks& hooks)
{
    auto readAlias = [&]() -> std::optional<QString> {
        try {
            std::optional<QString> p = hooks.ReadAliasPath(aliasName);
            if (p && p->isEmpty())
                return std::nullopt;
            return p;
        } catch (...) {
            return std::nullopt; // an unreadable alias counts as none
        }
    };

    if (hooks.HandPassword)
        hooks.HandPassword();
    // Stores the default only when no usable path exists; an empty one counts as none.
    if (!readAlias())
        hooks.WriteAliasPath(aliasName, aliasPath);

    if (check) {
        const QString aliasFolder = readAlias().value_or(aliasPath).left(MaxAliasPathLength);
        // The user is asked only if the alias points away from the default. Cleaned paths are
        // compared, so "/x/Data" and "/x/Data/" count as the same folder.
        if (!hooks.OpenCatalogue(aliasFolder) && SameFolderKey(aliasFolder) != SameFolderKey(aliasPath)) {
            const QString nl = QStringLiteral("\n");
            const QString msg = hooks.Text(219) + nl + hooks.Text(221) + QLatin1Char(' ') + aliasFolder + nl
                + hooks.Text(222) + QLatin1Char(' ') + aliasPath + QStringLiteral(" zeigen.") + nl
                + hooks.Text(223);
            hooks.ShowMessage(msg);
            const QString chosen = hooks.ChooseFolder(aliasPath);
            // Cancelling leaves the alias as it was, and the second attempt below decides.
            if (!chosen.isEmpty()) {
                hooks.WriteAliasPath(aliasName, WithTrailingSeparator(chosen));
                if (hooks.HandPassword)
                    hooks.HandPassword();
            }
        }
        // Open once more through the (possibly moved) alias.
        if (!hooks.OpenCatalogue(readAlias().value_or(aliasPath))) {
            hooks.ShowFatal(hooks.Text(219) + QStringLiteral("\n") + hooks.Text(220));
            return std::nullopt;
        }
    }

    const std::optional<QString> stored = readAlias();
    if (!stored)
        return aliasPath;
    const QString folder = WithTrailingSeparator(*stored);
    // Succeeds for an existing folder too; on failure the default is returned while the alias
    // keeps its path.
    if (!QDir().mkpath(folder))
        return aliasPath;
    return folder;
}

std::optional<QString> InitDataAlias(const QString& programmPfad, const TAliasHooks& hooks)
{
    return InitAlias(QStringLiteral("KolvantiData"), WithTrailingSeparator(programmPfad) + QStringLiteral("Data/"),
                     true, hooks);
}
