#pragma once
// The text table of the language form on the catalogue database: a table
// "LG01_<suffix>" with the integer key Nr and the string field Text, read
// whole when it is opened.

#include "base/Sprachauswahl.h"

#include <QSqlDatabase>
#include <QHash>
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
    bool IsOpen() const override { return open_; }
    std::optional<QString> Text(int nr) const override;
    QString TableName() const { return table_; }

private:
    QString connectionName_;
    QString table_;
    // The texts of the table read last, by number; they stay when the table
    // is closed, so that opening the same table again (the start applies the
    // language twice) reads nothing. The tables do not change while the
    // program runs.
    QHash<int, QString> texts_;
    QString read_;
    bool open_ = false;
};
