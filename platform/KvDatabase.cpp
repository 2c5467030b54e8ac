/*
 * Keeps a register of aliases and opens one SQLite connection for each on demand. DefineAlias and
 * SetPassword store values and close a connection they make outdated; the next call of Connection
 * opens it again with the new ones. Connection returns an open connection as it is, and otherwise
 * opens either the catalogue alone or the user file with the catalogue attached as kat. Aliases,
 * passwords and user file problems live in static maps shared by the whole program, and Qt ties a
 * connection to the thread that created it.
 */
#include "platform/KvDatabase.h"

#include "platform/KvError.h"

#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {

struct AliasDef {
    QString catalogueFile;
    QString userFile;
    KvDatabase::SchemaCreator createUserSchema;
};

// Kept apart from the alias definitions, so a password can be set before its alias is defined and
// outlasts a redefinition.
QHash<QString, QString>& passwords()
{
    static QHash<QString, QString> p;
    return p;
}

QHash<QString, AliasDef>& aliases()
{
    static QHash<QString, AliasDef> map;
    return map;
}

// Why an alias works without its user file: the file and what failed.
QHash<QString, QString>& userFileProblems()
{
    static QHash<QString, QString> map;
    return map;
}

QString connectionName(const QString& alias)
{
    return QStringLiteral("kv:") + alias;
}

void closeConnection(const QString& alias)
{
    const QString name = connectionName(alias);
    if (!QSqlDatabase::contains(name))
        return;
    {
        // The handle must go out of scope before removeDatabase, or Qt reports the connection as
        // still in use. The argument false keeps the lookup from opening the database.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

[[noreturn]] void fail(const QString& what, const QSqlError& error)
{
    throw EKolvanti((what + QStringLiteral(": ") + error.text()).toStdString());
}

bool hasTables(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE type = 'table'")))
        fail(QStringLiteral("Datenbank nicht lesbar"), q.lastError());
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

// The files are not looked at here; a missing catalogue shows up only in Connection.
void KvDatabase::DefineAlias(const QString& alias, const QString& catalogueFile,
                             const QString& userFile, SchemaCreator createUserSchema)
{
    closeConnection(alias);
    userFileProblems().remove(alias);
    aliases().insert(alias, AliasDef{catalogueFile, userFile, std::move(createUserSchema)});
}

void KvDatabase::RemoveAlias(const QString& alias)
{
    closeConnection(alias);
    userFileProblems().remove(alias);
    aliases().remove(alias);
}

QString KvDatabase::UserFileProblem(const QString& alias)
{
    return userFileProblems().value(alias);
}

bool KvDatabase::HasAlias(const QString& alias)
{
    return aliases().contains(alias);
}

QString KvDatabase::CatalogueFile(const QString& alias)
{
    return aliases().value(alias).catalogueFile;
}

void KvDatabase::SetPassword(const QString& alias, const QString& password)
{
    const auto it = passwords().constFind(alias);
    // The same password again leaves the connection alone. Closing it would invalidate handles in
    // use and lose user tables that are held in memory.
    if (it != passwords().constEnd() && *it == password)
        return;
    closeConnection(alias);
    passwords().insert(alias, password);
}

QSqlDatabase KvDatabase::Connection(const QString& alias)
{
    const QString name = connectionName(alias);
    if (QSqlDatabase::contains(name)) {
        // A connection can be registered but closed, for instance after a failed opening. It then
        // falls through and is opened again under the same name.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    auto it = aliases().constFind(alias);
    if (it == aliases().constEnd())
        throw EKolvanti(("Datenbank-Alias \"" + alias + "\" ist nicht definiert").toStdString());
    // A copy, so that the definition stays valid even if the schema creator, which is the caller's
    // code, changes the alias map.
    const AliasDef def = *it;

    if (!QFileInfo::exists(def.catalogueFile))
        throw EKolvanti(("Katalogdatenbank nicht gefunden: " + def.catalogueFile).toStdString());

    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setPassword(passwords().value(alias));
    // Here the catalogue itself is the main schema and there is no kat; TableExists makes the same
    // distinction.
    if (def.userFile.isEmpty()) {
        db.setDatabaseName(def.catalogueFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            fail(QStringLiteral("Katalogdatenbank kann nicht geöffnet werden"), db.lastError());
        return db;
    }

    // The user file must open, hold its tables and take a write. When it
    // cannot (damaged, not writable), the alias goes on with user tables in
    // memory, and the reason is kept for the program to tell.
    auto benutzerdatei = [&](const QString& file) {
        db.setDatabaseName(file);
        // Lets the later ATTACH take a URI, without which mode=ro would be read as part of a file
        // name.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!db.open())
            fail(QStringLiteral("Benutzerdatenbank kann nicht geöffnet werden"), db.lastError());
        try {
            QSqlQuery pragma(db);
            // Write-ahead log: a commit appends to the log and is synced with
            // it at the next checkpoint, so that a parts list written in one
            // transaction per generation costs no sync of its own; a
            // transaction stays all or nothing, also across a crash.
            if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"))
                || !pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
                fail(QStringLiteral("Benutzerdatenbank kann nicht geöffnet werden"), pragma.lastError());
            // An existing user file keeps its tables as they are; a new one and the in-memory
            // database have none and get the schema.
            if (def.createUserSchema && !hasTables(db))
                def.createUserSchema(db);
            // a write that is taken back: the file and its folder are writable
            QSqlQuery probe(db);
            // Takes the write lock at once, not at the first write. The probe then writes
            // user_version back with its own value, and the rollback undoes even that.
            if (!probe.exec(QStringLiteral("BEGIN IMMEDIATE")))
                fail(QStringLiteral("Benutzerdatenbank ist nicht beschreibbar"), probe.lastError());
            const bool geschrieben = probe.exec(QStringLiteral("PRAGMA main.user_version"))
                                     && probe.next()
                                     && probe.exec(QStringLiteral("PRAGMA main.user_version = %1")
                                                       .arg(probe.value(0).toLongLong()));
            // Saved before the ROLLBACK, whose exec would overwrite the error.
            const QSqlError fehler = probe.lastError();
            probe.exec(QStringLiteral("ROLLBACK"));
            if (!geschrieben)
                fail(QStringLiteral("Benutzerdatenbank ist nicht beschreibbar"), fehler);
        } catch (...) {
            // Closed so that a second attempt can set another database name on the same
            // connection.
            db.close();
            throw;
        }
    };
    try {
        benutzerdatei(def.userFile);
    } catch (const std::exception& e) {
        // The reason is noted first, then the same steps run on an empty in-memory database. If
        // those fail too, the exception reaches the caller.
        userFileProblems().insert(alias, QString::fromUtf8(e.what()));
        benutzerdatei(QStringLiteral(":memory:"));
    }
    // The catalogue is attached read-only: nothing the program does can
    // change it, and an update may replace the file between runs.
    QString uri = QUrl::fromLocalFile(QFileInfo(def.catalogueFile).absoluteFilePath())
                      .toString(QUrl::FullyEncoded);
    // The path is fully encoded before this is added, so a '?' or '#' in a folder name is not
    // taken for URI syntax.
    uri += QStringLiteral("?mode=ro");
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS kat"));
    attach.addBindValue(uri);
    if (!attach.exec()) {
        const QSqlError e = attach.lastError();
        // Left open, the connection would be returned by the next call of Connection without its
        // catalogue.
        db.close();
        fail(QStringLiteral("Katalogdatenbank \"%1\" kann nicht geöffnet werden").arg(def.catalogueFile), e);
    }
    return db;
}

bool KvDatabase::TableExists(const QString& alias, const QString& table)
{
    QSqlDatabase db = Connection(alias);
    QSqlQuery q(db);
    // Goes by the definition, not by whether the user file could be used: with user tables in
    // memory the catalogue is attached as kat too. The name is bound once for each SELECT.
    const bool attached = !aliases().value(alias).userFile.isEmpty();
    QString sql = QStringLiteral(
        "SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    if (attached)
        sql += QStringLiteral(
            " UNION ALL SELECT 1 FROM kat.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    q.prepare(sql);
    q.addBindValue(table);
    if (attached)
        q.addBindValue(table);
    if (!q.exec())
        fail(QStringLiteral("Datenbank nicht lesbar"), q.lastError());
    return q.next();
}

QString KvDatabase::QuoteName(const QString& name)
{
    QString quoted = name;
    // An embedded quote is doubled, so a"b becomes "a""b" and cannot end the identifier early.
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
