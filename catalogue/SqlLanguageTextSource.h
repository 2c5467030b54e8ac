#pragma once
// The text table of the language form on the catalogue database: a table
// "LG01_<suffix>" with the integer key Nr and the string field Text.

#include "base/Sprachauswahl.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

class TSqlLanguageTextSource : public ILanguageTextSource {
public:
    // `connectionName` names a database alias (the catalogue's "KolvantiData",
    // opened on first use) or an open QSqlDatabase connection.
    explicit TSqlLanguageTextSource(QString connectionName = QStringLiteral("KolvantiData"));
    ~TSqlLanguageTextSource() override;

    bool TableExists(const QString& tableName) const override;
    void Open(const QString& tableName) override;
    void Close() override;
    bool IsOpen() const override { return query_ != nullptr; }
    std::optional<QString> Text(int nr) const override;
    QString TableName() const { return table_; }

private:
    QString connectionName_;
    QString table_;
    std::unique_ptr<QSqlQuery> query_;
};
