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
    // The table name is one of the fixed language table names, quoted as an identifier.
    auto query = std::make_unique<QSqlQuery>(db);
    if (!query->prepare(QStringLiteral("SELECT Text FROM %1 WHERE Nr = ?").arg(Quoted(db, tableName))) ||
        !TableReadable(db, tableName))
        throw EKolvanti("Tabelle " + tableName.toStdString() + " nicht gefunden: " +
                        query->lastError().text().toStdString());
    table_ = tableName;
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
        query_->finish();
        return std::nullopt;
    }
    const QVariant value = query_->value(0);
    query_->finish();
    if (value.isNull())
        return QString();
    return value.toString();
}
