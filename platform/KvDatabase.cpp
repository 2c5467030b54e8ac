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

void KvDatabase::DefineAlias(const QString& alias, const QString& catalogueFile,
                             const QString& userFile, SchemaCreator createUserSchema)
{
    closeConnection(alias);
    aliases().insert(alias, AliasDef{catalogueFile, userFile, std::move(createUserSchema)});
}

void KvDatabase::RemoveAlias(const QString& alias)
{
    closeConnection(alias);
    aliases().remove(alias);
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
    if (it != passwords().constEnd() && *it == password)
        return;
    closeConnection(alias);
    passwords().insert(alias, password);
}

QSqlDatabase KvDatabase::Connection(const QString& alias)
{
    const QString name = connectionName(alias);
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            return db;
    }
    auto it = aliases().constFind(alias);
    if (it == aliases().constEnd())
        throw EKolvanti(("Datenbank-Alias \"" + alias + "\" ist nicht definiert").toStdString());
    const AliasDef def = *it;

    if (!QFileInfo::exists(def.catalogueFile))
        throw EKolvanti(("Katalogdatenbank nicht gefunden: " + def.catalogueFile).toStdString());

    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setPassword(passwords().value(alias));
    if (def.userFile.isEmpty()) {
        db.setDatabaseName(def.catalogueFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            fail(QStringLiteral("Katalogdatenbank kann nicht geöffnet werden"), db.lastError());
        return db;
    }

    db.setDatabaseName(def.userFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    if (!db.open())
        fail(QStringLiteral("Benutzerdatenbank kann nicht geöffnet werden"), db.lastError());
    // Write-ahead log: a commit appends to the log and is synced with it
    // at the next checkpoint, so that a parts list written in one
    // transaction per generation costs no sync of its own; a transaction
    // stays all or nothing, also across a crash.
    {
        QSqlQuery pragma(db);
        if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
            const QSqlError e = pragma.lastError();
            db.close();
            fail(QStringLiteral("Benutzerdatenbank kann nicht geöffnet werden"), e);
        }
    }
    if (def.createUserSchema && !hasTables(db)) {
        try {
            def.createUserSchema(db);
        } catch (...) {
            db.close();
            throw;
        }
    }
    // The catalogue is attached read-only: nothing the program does can
    // change it, and an update may replace the file between runs.
    QString uri = QUrl::fromLocalFile(QFileInfo(def.catalogueFile).absoluteFilePath())
                      .toString(QUrl::FullyEncoded);
    uri += QStringLiteral("?mode=ro");
    QSqlQuery attach(db);
    attach.prepare(QStringLiteral("ATTACH DATABASE ? AS kat"));
    attach.addBindValue(uri);
    if (!attach.exec()) {
        const QSqlError e = attach.lastError();
        db.close();
        fail(QStringLiteral("Katalogdatenbank kann nicht geöffnet werden"), e);
    }
    return db;
}

bool KvDatabase::TableExists(const QString& alias, const QString& table)
{
    QSqlDatabase db = Connection(alias);
    QSqlQuery q(db);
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
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
