/*
 * Looks up language texts by number in one table of a named database connection. Open resolves the
 * table and prepares a single statement, Text runs it again for each number, and Close drops it.
 * Without a successful Open, Text gives no result.
 */
#include "SqlLanguageTextSource.h"

#include "KvError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

namespace {

QSqlDatabase Database(const QString& connectionName)
{
    // The false keeps Qt from opening a closed connection here, which is why FindTable tests
    // isOpen itself.
    return QSqlDatabase::database(connectionName, false);
}

// The table's name as the database spells it, or empty when there is none.
QString FindTable(const QSqlDatabase& db, const QString& tableName)
{
    if (!db.isOpen())
        return QString();
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString& t : tables)
        if (t.compare(tableName, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

}  // namespace

TSqlLanguageTextSource::TSqlLanguageTextSource(QString connectionName) : connectionName_(std::move(connectionName)) {}

TSqlLanguageTextSource::~TSqlLanguageTextSource() = default;

bool TSqlLanguageTextSource::TableExists(const QString& tableName) const
{
    return !FindTable(Database(connectionName_), tableName).isEmpty();
}

void TSqlLanguageTextSource::Open(const QString& tableName)
{
    Close();
    QSqlDatabase db = Database(connectionName_);
    const QString table = FindTable(db, tableName);
    if (table.isEmpty())
        throw EKolvanti("Tabelle " + tableName.toStdString() + " nicht gefunden");
    // The name comes from the database's own table list, quoted as an identifier.
    const QString name = db.driver()->escapeIdentifier(table, QSqlDriver::TableName);
    // Built in a local, so a failed prepare throws before the members are set and leaves the
    // source closed.
    auto query = std::make_unique<QSqlQuery>(db);
    if (!query->prepare(QStringLiteral("SELECT Text FROM %1 WHERE Nr = ?").arg(name)))
        throw EKolvanti("Tabelle " + tableName.toStdString() + ": " + query->lastError().text().toStdString());
    table_ = table;
    query_ = std::move(query);
}

void TSqlLanguageTextSource::Close()
{
    query_.reset();
    table_.clear();
}

std::optional<QString> TSqlLanguageTextSource::Text(int nr) const
{
    if (!query_)
        return std::nullopt;
    query_->bindValue(0, nr);
    if (!query_->exec() || !query_->next()) {
        // Ends the result set but keeps the statement prepared for the next number.
        query_->finish();
        return std::nullopt;
    }
    const QVariant value = query_->value(0);
    query_->finish();
    // A row with a NULL text gives an empty string; only a missing row or failed query gives
    // nullopt.
    if (value.isNull())
        return QString();
    return value.toString();
}
