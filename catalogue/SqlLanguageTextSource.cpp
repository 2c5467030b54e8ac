#include "catalogue/SqlLanguageTextSource.h"

#include "catalogue/DatenAlias.h"
#include "catalogue/KatalogSchema.h"
#include "platform/KvDatabase.h"
#include "platform/KvError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

namespace {

const QString CatalogueAlias = QStringLiteral("KolvantiData");

QSqlDatabase Database(const QString& connectionName)
{
    // The catalogue's alias on the catalogue folder, when nothing has defined
    // it yet (the language form is created before the data modules).
    if (connectionName == CatalogueAlias && !KvDatabase::HasAlias(connectionName) && !DatenPfad.isEmpty())
        KatalogSchema::DefineAlias(connectionName, DatenPfad);
    // An alias opens with its catalogue file attached.
    if (KvDatabase::HasAlias(connectionName))
        return KvDatabase::Connection(connectionName);
    return QSqlDatabase::database(connectionName, false);
}

QString Quoted(const QSqlDatabase& db, const QString& tableName)
{
    return db.driver()->escapeIdentifier(tableName, QSqlDriver::TableName);
}

// Whether the table can be read. Asking the database itself also finds tables
// of attached catalogue files, and SQLite compares table names without case.
bool TableReadable(const QSqlDatabase& db, const QString& tableName)
{
    if (!db.isOpen() || tableName.isEmpty())
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT 1 FROM %1 WHERE 0").arg(Quoted(db, tableName)));
}

}  // namespace

TSqlLanguageTextSource::TSqlLanguageTextSource(QString connectionName) : connectionName_(std::move(connectionName)) {}

TSqlLanguageTextSource::~TSqlLanguageTextSource() = default;

bool TSqlLanguageTextSource::TableExists(const QString& tableName) const
{
    return TableReadable(Database(connectionName_), tableName);
}

void TSqlLanguageTextSource::Open(const QString& tableName)
{
    Close();
    QSqlDatabase db = Database(connectionName_);
    if (!db.isOpen())
        throw EKolvanti("Die Datenbank ist nicht geöffnet: Tabelle " + tableName.toStdString());
    if (!read_.isEmpty() && tableName == read_) {
        table_ = tableName;
        open_ = true;
        return;
    }
    // The whole table is read with one query: the program asks for the same
    // texts again and again (every parts list, every form, "Translate.ini").
    // The table name is one of the fixed language table names, quoted as an
    // identifier.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT Nr, Text FROM %1").arg(Quoted(db, tableName))))
        throw EKolvanti("Tabelle " + tableName.toStdString() + " nicht gefunden: " +
                        query.lastError().text().toStdString());
    QHash<int, QString> texts;
    while (query.next()) {
        const QVariant text = query.value(1);
        texts.insert(query.value(0).toInt(), text.isNull() ? QString() : text.toString());
    }
    table_ = tableName;
    read_ = tableName;
    texts_ = std::move(texts);
    open_ = true;
}

void TSqlLanguageTextSource::Close()
{
    table_.clear();
    open_ = false;
}

std::optional<QString> TSqlLanguageTextSource::Text(int nr) const
{
    if (!open_)
        return std::nullopt;
    const auto it = texts_.constFind(nr);
    if (it == texts_.constEnd())
        return std::nullopt;
    return *it;
}
