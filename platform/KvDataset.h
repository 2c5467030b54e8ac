#pragma once
// Datasets on a named database (see KvDatabase): queries and tables whose
// rows are read into memory when they open, with a current row, navigation,
// locate, filters and master-detail links.
//
// Field lookup by name ignores case, and where a result has several columns
// of one name the first of them wins (select lists like
// "Lg2.Text as Bezeichnung, Montageschiene.*" rely on that).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <vector>

class TKvField {
public:
    TKvField() = default;
    TKvField(QString name, QVariant value) : name_(std::move(name)), value_(std::move(value)) {}

    const QString& FieldName() const { return name_; }
    const QVariant& Value() const { return value_; }
    bool IsNull() const { return value_.isNull(); }
    int AsInteger() const;      // floating values round to the nearest (halves to even)
    double AsFloat() const;
    QString AsString() const;
    bool AsBoolean() const;     // any non-zero number, "true", "T", "1" is true

private:
    QString name_;
    QVariant value_;
};

class TKvDataSet : public QObject {
    Q_OBJECT
public:
    explicit TKvDataSet(QObject* parent = nullptr);
    ~TKvDataSet() override;

    void SetDatabaseName(const QString& alias);
    const QString& DatabaseName() const { return databaseName_; }

    void Open();
    void Close();
    void Refresh();                 // re-reads the rows, keeps the position when possible
    bool Active() const { return active_; }

    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    void SetRecNo(int recNo);       // 1-based; clamped to the rows
    int RecNo() const { return active_ && !rows_.isEmpty() ? current_ + 1 : 0; }
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const { return active_ ? int(rows_.size()) : 0; }
    bool IsEmpty() const { return RecordCount() == 0; }

    // Column names in result order (duplicates kept).
    const QStringList& FieldNames() const { return columns_; }
    int FieldIndex(const QString& name) const;      // -1 when missing
    bool HasField(const QString& name) const { return FieldIndex(name) >= 0; }
    // The value of the current row; throws EKolvanti for an unknown field or
    // a closed or empty dataset.
    TKvField FieldByName(const QString& name) const;
    // The value or a null field when the field is missing or there is no row.
    TKvField FindField(const QString& name) const;
    QVariant Value(int row, int column) const;

    // Moves to the first row whose fields (names separated by ';') equal the
    // values; returns false and stays when there is none. Text compares
    // exactly; numbers compare by value.
    bool Locate(const QString& fields, const QVariantList& values, bool caseInsensitive = false);

    // Restricts the rows by an SQL condition over the dataset's columns; the
    // values of `params` are bound to its '?' placeholders in order. The
    // condition is code, never user input.
    void SetFilter(const QString& condition, const QVariantList& params = {});
    void SetFiltered(bool filtered);
    bool Filtered() const { return filtered_; }
    const QString& Filter() const { return filter_; }

signals:
    // After the rows or the current row changed (open, close, move, refresh).
    void DataChanged();

protected:
    // The statement and its bound values that produce the rows.
    virtual QString SelectStatement(QVariantList& binds) const = 0;
    void Reload(bool keepPosition);
    void ReopenIfActive();
    QSqlDatabase Database() const;
    void ChangedRow();

    QString databaseName_;
    QString filter_;
    QVariantList filterParams_;
    bool filtered_ = false;

private:
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    int current_ = 0;
    QStringList columns_;
    QHash<QString, int> index_;     // lower-case name -> first column
    QVector<QVector<QVariant>> rows_;
};

// A query: SQL text with named parameters (":Name"). A table named in double
// quotes with the suffix ".DB" ("Montageschiene.DB") is the table without it.
// Parameters without a
// value set by code are taken from the current row of the master dataset,
// field of the same name; the query re-opens whenever the master moves.
class TKvQuery : public TKvDataSet {
    Q_OBJECT
public:
    explicit TKvQuery(QObject* parent = nullptr);

    void SetSQL(const QStringList& lines);
    void SetSQL(const QString& text) { SetSQL(QStringList{text}); }
    QStringList& SQL() { return sql_; }
    QString SQLText() const { return sql_.join(QLatin1Char('\n')); }
    void ClearParams() { params_.clear(); }
    void SetParam(const QString& name, const QVariant& value);

    void SetMaster(TKvDataSet* master);

    // Runs a statement that returns no rows (for writable tables of the user
    // database). Throws EKolvanti on failure.
    static void ExecSQL(const QString& alias, const QString& sql, const QVariantList& binds = {});

protected:
    QString SelectStatement(QVariantList& binds) const override;

private:
    QStringList sql_;
    QHash<QString, QVariant> params_;
    QPointer<TKvDataSet> master_;
    QMetaObject::Connection masterLink_;
};

// A whole table in index order, optionally filtered and optionally the detail
// of a master dataset (rows whose detail fields equal the master's fields).
class TKvTable : public TKvDataSet {
    Q_OBJECT
public:
    explicit TKvTable(QObject* parent = nullptr);

    void SetTableName(const QString& name);     // a trailing ".DB" is ignored
    const QString& TableName() const { return tableName_; }
    void SetIndexFieldNames(const QString& fields);   // "A;B" = ORDER BY A, B
    void SetMaster(TKvDataSet* master, const QString& masterFields, const QString& detailFields);
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Writing (user database only). Each re-reads the rows; Append and
    // Update leave the written row current.
    void Append(const QVariantMap& values);
    // Replaces every row of the table by `rows` in one transaction and reads
    // the rows once afterwards when the table is open (the first row is then
    // current). A failure rolls the table back to the rows it had, leaves the
    // dataset as it was and raises EKolvanti.
    void ReplaceRows(const std::vector<QVariantMap>& rows);
    void Update(const QVariantMap& values);     // the current row
    void Delete();                              // the current row
    void EmptyTable();

protected:
    QString SelectStatement(QVariantList& binds) const override;

private:
    void CheckWritable() const;
    qint64 CurrentRowId() const;
    void LocateRowId(qint64 rowId);

    QString tableName_;
    QStringList order_;
    QPointer<TKvDataSet> master_;
    QStringList masterFields_;
    QStringList detailFields_;
    QMetaObject::Connection masterLink_;
    bool readOnly_ = false;
};

// A transaction on the connection of an alias: begun when made, rolled back
// when it ends without Commit (also when an exception leaves its scope).
class TKvTransaktion {
public:
    // Throws EKolvanti when the transaction cannot begin (one is already
    // open on the connection, the file is locked).
    explicit TKvTransaktion(const QString& alias);
    ~TKvTransaktion();
    TKvTransaktion(const TKvTransaktion&) = delete;
    TKvTransaktion& operator=(const TKvTransaktion&) = delete;

    // Throws EKolvanti when the commit fails; the transaction is then rolled
    // back.
    void Commit();

private:
    QString alias_;
    bool offen_ = false;
};

// Strips a trailing ".DB" (any case) from a table name.
QString KvPlainTableName(const QString& name);
