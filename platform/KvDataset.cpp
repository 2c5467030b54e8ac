/*
 * Loads a query result whole into memory and moves a cursor over it. Opening, refreshing and
 * changes to an active set lead to Reload, which gets the SQL text and its bind values from the
 * subclass through SelectStatement, reads the rows and emits DataChanged. A detail set listens to
 * that signal of its master and reloads, so a move in the master carries on down the chain.
 * TKvTable writes straight to the database, by rowid for single rows, and then reloads to show the
 * result. TKvTransaktion holds several writes together and rolls them back unless Commit is
 * reached.
 */
#include "platform/KvDataset.h"

#include "platform/KvDatabase.h"
#include "platform/KvError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

[[noreturn]] void fail(const QString& text)
{
    throw EKolvanti(text.toStdString());
}

// "A; B;;" gives A and B. The order is kept, because callers pair the names with values or other
// fields by position.
QStringList splitFields(const QString& fields)
{
    QStringList list;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = f.trimmed();
        if (!t.isEmpty())
            list << t;
    }
    return list;
}

// Booleans count as numbers, so true matches a stored 1.
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Bool: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool valuesEqual(const QVariant& a, const QVariant& b, bool caseInsensitive)
{
    // Null matches null here, unlike in an SQL comparison.
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b))
        return a.toDouble() == b.toDouble();
    // A number against text is compared by value if the text converts, so 7 equals "7.0";
    // otherwise both are compared as text.
    if (isNumber(a) != isNumber(b)) {
        bool ok1 = false, ok2 = false;
        const double x = a.toDouble(&ok1), y = b.toDouble(&ok2);
        if (ok1 && ok2)
            return x == y;
    }
    return a.toString().compare(b.toString(),
                                caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

void bindAll(QSqlQuery& q, const QVariantList& binds)
{
    // Binding is by position, so the list must follow the order of the question marks in the
    // statement.
    for (const QVariant& v : binds)
        q.addBindValue(v);
}

// The statement that inserts one row of these columns into a table (its
// name already quoted); the values bind in the map's order.
QString InsertSql(const QString& table, const QVariantMap& values)
{
    // For columns A and B of table "T" this gives INSERT INTO "T" ("A", "B") VALUES (?, ?). The
    // map is sorted by key and its values() come in the same order, which is what callers bind.
    QString sql = QStringLiteral("INSERT INTO ") + table;
    // An empty column list is not valid SQL; this form inserts a row made of the column defaults.
    if (values.isEmpty())
        return sql + QStringLiteral(" DEFAULT VALUES");
    QStringList cols, marks;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        cols << KvDatabase::QuoteName(it.key());
        marks << QStringLiteral("?");
    }
    return sql + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
         + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace

// --- TKvTransaktion ---------------------------------------------------------------

TKvTransaktion::TKvTransaktion(const QString& alias) : alias_(alias)
{
    QSqlDatabase db = KvDatabase::Connection(alias_);
    if (!db.transaction())
        fail(QStringLiteral("SQL-Fehler: ") + db.lastError().text());
    offen_ = true;
}

// Rolls back when Commit was not reached, for example because an exception left the block. It
// swallows errors, since a throw from a destructor would end the program.
TKvTransaktion::~TKvTransaktion()
{
    if (!offen_)
        return;
    try {
        KvDatabase::Connection(alias_).rollback();
    } catch (...) {
        // the connection is gone: nothing is left to roll back
    }
}

void TKvTransaktion::Commit()
{
    QSqlDatabase db = KvDatabase::Connection(alias_);
    // Cleared before the commit: if that fails, the rollback below is the only one and the
    // destructor does not try again.
    offen_ = false;
    if (!db.commit()) {
        // Read before the rollback, which may replace the last error.
        const QString text = db.lastError().text();
        db.rollback();
        fail(QStringLiteral("SQL-Fehler: ") + text);
    }
}

// " Teile.db " becomes "Teile"; a name without the suffix is only trimmed.
QString KvPlainTableName(const QString& name)
{
    QString n = name.trimmed();
    if (n.endsWith(QStringLiteral(".DB"), Qt::CaseInsensitive))
        n.chop(3);
    return n;
}

// --- TKvField -------------------------------------------------------------

int TKvField::AsInteger() const
{
    if (value_.isNull())
        return 0;
    // Rounds to the nearest integer, with halves going to the even one in the default rounding
    // mode: 2.5 gives 2 and 3.5 gives 4. A plain cast would cut off the fraction.
    if (value_.typeId() == QMetaType::Double || value_.typeId() == QMetaType::Float)
        return int(std::nearbyint(value_.toDouble()));
    // Text goes through double, so "12.7" gives 13; text that is not a number gives 0.
    if (value_.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = value_.toString().trimmed().toDouble(&ok);
        return ok ? int(std::nearbyint(d)) : 0;
    }
    return int(value_.toLongLong());
}

double TKvField::AsFloat() const
{
    if (value_.isNull())
        return 0.0;
    return value_.toDouble();
}

QString TKvField::AsString() const
{
    if (value_.isNull())
        return {};
    return value_.toString();
}

bool TKvField::AsBoolean() const
{
    if (value_.isNull())
        return false;
    // Of texts only "true" and "t" in any case and "1" count as true; "2" is false, although the
    // number 2 is true.
    if (value_.typeId() == QMetaType::QString) {
        const QString s = value_.toString().trimmed();
        return s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
            || s.compare(QStringLiteral("t"), Qt::CaseInsensitive) == 0 || s == QStringLiteral("1");
    }
    return value_.toDouble() != 0.0;
}

// --- TKvDataSet -----------------------------------------------------------

TKvDataSet::TKvDataSet(QObject* parent) : QObject(parent) {}
TKvDataSet::~TKvDataSet() = default;

// Does not reload: rows already loaded stay until the next reload, which reads from the new alias.
void TKvDataSet::SetDatabaseName(const QString& alias)
{
    databaseName_ = alias;
}

QSqlDatabase TKvDataSet::Database() const
{
    return KvDatabase::Connection(databaseName_);
}

void TKvDataSet::Open()
{
    // Opening an active set neither reads again nor moves the cursor; Refresh does the reading.
    if (active_)
        return;
    Reload(false);
}

void TKvDataSet::Close()
{
    if (!active_)
        return;
    // Cleared before the signal goes out, so detail sets that react to it find the master closed
    // and bind null for its fields.
    active_ = false;
    rows_.clear();
    columns_.clear();
    index_.clear();
    current_ = 0;
    eof_ = bof_ = true;
    ChangedRow();
}

// Keeps the row number, not the record: if rows were added or removed before it, the cursor stands
// on another record.
void TKvDataSet::Refresh()
{
    if (active_)
        Reload(true);
}

void TKvDataSet::ReopenIfActive()
{
    if (active_)
        Reload(false);
}

// Builds the new result in local variables and takes it over only after the rows are read, so a
// statement that fails to prepare or execute leaves the old rows and position in place. It also
// makes a closed set active.
void TKvDataSet::Reload(bool keepPosition)
{
    const int oldRow = current_;
    QVariantList binds;
    const QString sql = SelectStatement(binds);
    QSqlQuery q(Database());
    // The rows are copied once from front to back, so Qt need not cache the result for moving
    // backwards.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text() + QStringLiteral("\n") + sql);
    bindAll(q, binds);
    if (!q.exec())
        fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text() + QStringLiteral("\n") + sql);

    QStringList columns;
    QHash<QString, int> index;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        columns << name;
        const QString key = name.toLower();
        // When a join returns two columns of the same name, the name finds the first; the second
        // can be reached through Value by its number.
        if (!index.contains(key))
            index.insert(key, i);
    }
    QVector<QVector<QVariant>> rows;
    while (q.next()) {
        QVector<QVariant> row(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row[i] = q.value(i);
        rows.push_back(std::move(row));
    }
    columns_ = std::move(columns);
    index_ = std::move(index);
    rows_ = std::move(rows);
    active_ = true;
    // Index 7 of ten rows becomes 4 when five remain, and 0 when none do.
    current_ = keepPosition ? std::clamp(oldRow, 0, std::max(0, int(rows_.size()) - 1)) : 0;
    // With rows present both flags are off, even on the first row; in an empty set both are on, so
    // a loop that runs until the end does not start.
    eof_ = bof_ = rows_.isEmpty();
    ChangedRow();
}

// Callers set the cursor and its flags first, because listeners such as detail sets read the
// current row while the signal is being handled.
void TKvDataSet::ChangedRow()
{
    emit DataChanged();
}

void TKvDataSet::First()
{
    if (!active_)
        return;
    current_ = 0;
    bof_ = true;
    eof_ = rows_.isEmpty();
    ChangedRow();
}

// Raises eof_ while standing on the last row, so a loop that tests for the end before each step
// would not visit that row.
void TKvDataSet::Last()
{
    if (!active_)
        return;
    current_ = std::max(0, int(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.isEmpty();
    ChangedRow();
}

void TKvDataSet::Next()
{
    if (!active_)
        return;
    if (current_ + 1 < rows_.size()) {
        ++current_;
        bof_ = false;
        eof_ = false;
        ChangedRow();
    } else {
        // The cursor stays on the last row and only the flag changes, so no signal is sent. With
        // three rows, two calls move and the third sets eof_; a loop until then sees each row
        // once.
        eof_ = true;
    }
}

void TKvDataSet::Prior()
{
    if (!active_)
        return;
    if (current_ > 0) {
        --current_;
        bof_ = false;
        eof_ = false;
        ChangedRow();
    } else {
        // Mirrors Next: on the first row only the flag is raised and the row stays.
        bof_ = true;
    }
}

void TKvDataSet::MoveBy(int distance)
{
    if (!active_ || rows_.isEmpty())
        return;
    // Record numbers start at 1 and current_ at 0, hence the + 1; SetRecNo limits a target outside
    // the rows.
    SetRecNo(current_ + 1 + distance);
}

void TKvDataSet::SetRecNo(int recNo)
{
    if (!active_ || rows_.isEmpty())
        return;
    current_ = std::clamp(recNo - 1, 0, int(rows_.size()) - 1);
    // Both flags go off even when the number was limited to the first or last row, so a loop that
    // waits for the end must step with Next.
    bof_ = eof_ = false;
    ChangedRow();
}

int TKvDataSet::FieldIndex(const QString& name) const
{
    return index_.value(name.toLower(), -1);
}

// The strict lookup: it throws for an unknown field and for a missing row. On a closed set the
// field itself is reported as not found, because Close empties the name index.
TKvField TKvDataSet::FieldByName(const QString& name) const
{
    const int col = FieldIndex(name);
    if (col < 0)
        fail(objectName() + QStringLiteral(": Feld '") + name + QStringLiteral("' nicht gefunden"));
    if (!active_ || rows_.isEmpty())
        fail(objectName() + QStringLiteral(": Kein Datensatz für Feld '") + name + QStringLiteral("'"));
    return TKvField(columns_[col], rows_[current_][col]);
}

// The lenient lookup: an unknown field, a closed set or an empty one gives a null value.
// Parameters taken from a master rely on this.
TKvField TKvDataSet::FindField(const QString& name) const
{
    const int col = FieldIndex(name);
    if (col < 0 || !active_ || rows_.isEmpty())
        return TKvField(name, QVariant());
    return TKvField(columns_[col], rows_[current_][col]);
}

// Reads a loaded row without moving the cursor or sending a signal; an index out of range gives an
// invalid value.
QVariant TKvDataSet::Value(int row, int column) const
{
    if (row < 0 || row >= rows_.size() || column < 0 || column >= columns_.size())
        return {};
    return rows_[row][column];
}

// Searches the loaded rows from the first one, not from the cursor, and stops at the first match.
// Without a match the cursor and flags stay and no signal is sent. With neither fields nor values,
// the first row matches.
bool TKvDataSet::Locate(const QString& fields, const QVariantList& values, bool caseInsensitive)
{
    if (!active_)
        return false;
    const QStringList names = splitFields(fields);
    if (names.size() != values.size())
        fail(QStringLiteral("Locate: Anzahl der Felder und Werte verschieden"));
    // The names are resolved before the search, so an unknown field throws even when the set has
    // no rows.
    QVector<int> cols;
    for (const QString& n : names) {
        const int c = FieldIndex(n);
        if (c < 0)
            fail(objectName() + QStringLiteral(": Feld '") + n + QStringLiteral("' nicht gefunden"));
        cols << c;
    }
    for (int r = 0; r < rows_.size(); ++r) {
        bool match = true;
        for (int i = 0; i < cols.size() && match; ++i)
            match = valuesEqual(rows_[r][cols[i]], values[i], caseInsensitive);
        if (match) {
            current_ = r;
            bof_ = eof_ = false;
            ChangedRow();
            return true;
        }
    }
    return false;
}

// The condition goes into the statement as SQL text and params fill its question marks in order.
// While filtering is off, both are only stored.
void TKvDataSet::SetFilter(const QString& condition, const QVariantList& params)
{
    filter_ = condition;
    filterParams_ = params;
    if (filtered_)
        ReopenIfActive();
}

void TKvDataSet::SetFiltered(bool filtered)
{
    if (filtered_ == filtered)
        return;
    filtered_ = filtered;
    ReopenIfActive();
}

// --- TKvQuery ---------------------------------------------------------------

TKvQuery::TKvQuery(QObject* parent) : TKvDataSet(parent) {}

void TKvQuery::SetSQL(const QStringList& lines)
{
    // The loaded rows belong to the old statement. Parameters set earlier stay and apply to the
    // new text where the names match.
    Close();
    sql_ = lines;
}

// Accepts ":Name" and "name" alike. The value takes effect at the next reload; an active query is
// not read again here.
void TKvQuery::SetParam(const QString& name, const QVariant& value)
{
    QString n = name;
    if (n.startsWith(QLatin1Char(':')))
        n.remove(0, 1);
    params_.insert(n.toLower(), value);
}

// Drops the link to the previous master first, or its moves would go on reloading this query.
// Unlike the table's SetMaster it does not reload at once.
void TKvQuery::SetMaster(TKvDataSet* master)
{
    if (masterLink_)
        disconnect(masterLink_);
    master_ = master;
    if (master)
        masterLink_ = connect(master, &TKvDataSet::DataChanged, this, [this] { ReopenIfActive(); });
}

QString TKvQuery::SelectStatement(QVariantList& binds) const
{
    // Named parameters become positional ones bound in order of appearance,
    // so a name may occur several times.
    const QString text = SQLText();
    QString out;
    out.reserve(text.size());
    QChar quote;
    int quoteStart = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Quoted text is copied unchanged, so the colon in '12:30' starts no parameter. A doubled
        // quote ends the text and begins it again at once, which gives the same output.
        if (!quote.isNull()) {
            if (c == quote) {
                // "Table.DB" in double quotes names the table "Table".
                if (quote == QLatin1Char('"')
                    && out.mid(quoteStart).endsWith(QStringLiteral(".DB"), Qt::CaseInsensitive))
                    out.chop(3);
                quote = QChar();
            }
            out += c;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
            // Marks where the quoted name begins in the output, so the test for ".DB" looks at
            // that name alone.
            quoteStart = int(out.size());
            continue;
        }
        // A colon counts only before a letter or underscore; others are copied as they are. "a =
        // :x OR b = :X" becomes "a = ? OR b = ?" with the value bound twice.
        if (c == QLatin1Char(':') && i + 1 < text.size()
            && (text[i + 1].isLetter() || text[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_')))
                ++j;
            const QString name = text.mid(i + 1, j - i - 1);
            const QString key = name.toLower();
            // A value set by SetParam goes before a master field of the same name. With neither,
            // null is bound, and a comparison by = then finds nothing.
            if (params_.contains(key))
                binds << params_.value(key);
            else if (master_ && master_->Active())
                binds << master_->FindField(name).Value();
            else
                binds << QVariant();
            out += QLatin1Char('?');
            // The loop's own increment then lands on the first character after the name.
            i = j - 1;
            continue;
        }
        out += c;
    }
    if (filtered_ && !filter_.isEmpty()) {
        // Wrapped as a subquery, so the filter can use the result's columns whatever clauses the
        // inner statement has. Its question marks come last in the text, and so do its values.
        out = QStringLiteral("SELECT * FROM (") + out + QStringLiteral(") WHERE (") + filter_
            + QStringLiteral(")");
        binds += filterParams_;
    }
    return out;
}

// Runs one statement outside any loaded set; nothing reloads here, so callers do that themselves.
void TKvQuery::ExecSQL(const QString& alias, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(KvDatabase::Connection(alias));
    if (!q.prepare(sql))
        fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text() + QStringLiteral("\n") + sql);
    bindAll(q, binds);
    if (!q.exec())
        fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text() + QStringLiteral("\n") + sql);
}

// --- TKvTable -----------------------------------------------------------------

TKvTable::TKvTable(QObject* parent) : TKvDataSet(parent) {}

void TKvTable::SetTableName(const QString& name)
{
    Close();
    tableName_ = KvPlainTableName(name);
}

void TKvTable::SetIndexFieldNames(const QString& fields)
{
    // Only the sort order changes; an active table is read again and stands on its first row.
    order_ = splitFields(fields);
    ReopenIfActive();
}

void TKvTable::SetMaster(TKvDataSet* master, const QString& masterFields, const QString& detailFields)
{
    if (masterLink_)
        disconnect(masterLink_);
    master_ = master;
    masterFields_ = splitFields(masterFields);
    detailFields_ = splitFields(detailFields);
    // The fields are paired by position, and SelectStatement indexes both lists with one counter.
    if (masterFields_.size() != detailFields_.size())
        fail(QStringLiteral("Master-Detail: Anzahl der Felder verschieden"));
    if (master)
        masterLink_ = connect(master, &TKvDataSet::DataChanged, this, [this] { ReopenIfActive(); });
    // Also runs for a null master, which lifts the restriction and shows the table's rows again.
    ReopenIfActive();
}

QString TKvTable::SelectStatement(QVariantList& binds) const
{
    if (tableName_.isEmpty())
        fail(QStringLiteral("Tabellenname fehlt"));
    // CurrentRowId and LocateRowId find the record through kv_rowid, so this column must stay in
    // the statement.
    QString sql = QStringLiteral("SELECT rowid AS kv_rowid, * FROM ") + KvDatabase::QuoteName(tableName_);
    QStringList conditions;
    if (master_) {
        for (int i = 0; i < detailFields_.size(); ++i) {
            conditions << KvDatabase::QuoteName(detailFields_[i]) + QStringLiteral(" = ?");
            // A closed or empty master yields null, and "= NULL" is not true for any row, so the
            // detail table is then empty.
            binds << (master_->Active() ? master_->FindField(masterFields_[i]).Value() : QVariant());
        }
    }
    if (filtered_ && !filter_.isEmpty()) {
        // The parentheses keep an OR inside the filter from undoing the master condition: ID = ?
        // AND (a OR b). The filter's values follow those of the master, as in the text.
        conditions << QStringLiteral("(") + filter_ + QStringLiteral(")");
        binds += filterParams_;
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    QStringList order;
    for (const QString& f : order_)
        order << KvDatabase::QuoteName(f);
    // The last sort key, so rows with equal index fields keep a fixed order between reloads.
    order << QStringLiteral("rowid");
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return sql;
}

void TKvTable::CheckWritable() const
{
    if (readOnly_)
        fail(QStringLiteral("Tabelle ") + tableName_ + QStringLiteral(" ist schreibgeschützt"));
}

qint64 TKvTable::CurrentRowId() const
{
    // Throws through FieldByName when the table is closed or empty, which stops Update and Delete
    // before they reach the database.
    const TKvField f = FieldByName(QStringLiteral("kv_rowid"));
    return f.Value().toLongLong();
}

void TKvTable::LocateRowId(qint64 rowId)
{
    // The result is not checked: a row that the filter or master excludes is not found, and the
    // cursor stays where the reload put it.
    Locate(QStringLiteral("kv_rowid"), {rowId});
}

void TKvTable::Append(const QVariantMap& values)
{
    CheckWritable();
    QSqlQuery q(Database());
    if (!q.prepare(InsertSql(KvDatabase::QuoteName(tableName_), values)))
        fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text());
    bindAll(q, values.values());
    if (!q.exec())
        fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text());
    const qint64 rowId = q.lastInsertId().toLongLong();
    // Reads the table again, opening it if it was closed, and then moves to the new row. Listeners
    // get a signal from the reload and another when the row is found.
    Reload(false);
    LocateRowId(rowId);
}

void TKvTable::ReplaceRows(const std::vector<QVariantMap>& rows)
{
    CheckWritable();
    if (tableName_.isEmpty())
        fail(QStringLiteral("Tabellenname fehlt"));
    const QString table = KvDatabase::QuoteName(tableName_);
    {
        // Emptying and refilling share one transaction: a failure on the way throws, the
        // destructor rolls back and the old rows remain. The block ends it before the table is
        // read again.
        TKvTransaktion transaktion(databaseName_);
        QSqlDatabase db = Database();
        QSqlQuery leeren(db);
        if (!leeren.exec(QStringLiteral("DELETE FROM ") + table))
            fail(QStringLiteral("SQL-Fehler: ") + leeren.lastError().text());
        // one prepared statement for every set of columns
        QHash<QString, std::shared_ptr<QSqlQuery>> statements;
        for (const QVariantMap& values : rows) {
            // Rows with the same columns share a statement, so a thousand rows in two column sets
            // prepare two. A column missing from a row gets its default.
            const QString key = values.keys().join(QLatin1Char(';'));
            std::shared_ptr<QSqlQuery>& q = statements[key];
            if (!q) {
                q = std::make_shared<QSqlQuery>(db);
                if (!q->prepare(InsertSql(table, values)))
                    fail(QStringLiteral("SQL-Fehler: ") + q->lastError().text());
            }
            bindAll(*q, values.values());
            if (!q->exec())
                fail(QStringLiteral("SQL-Fehler: ") + q->lastError().text());
        }
        // Releases the prepared inserts before the commit, so that none is still held on the
        // connection.
        statements.clear();
        transaktion.Commit();
    }
    // Unlike Append, this leaves a closed table closed.
    if (Active())
        Reload(false);
}

void TKvTable::Update(const QVariantMap& values)
{
    CheckWritable();
    // Read before the test for empty values, so a call without a current row throws in either
    // case.
    const qint64 rowId = CurrentRowId();
    if (values.isEmpty())
        return;
    QStringList sets;
    QVariantList binds;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        sets << KvDatabase::QuoteName(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    // Bound last, because the WHERE clause follows the SET list in the statement.
    binds << rowId;
    TKvQuery::ExecSQL(databaseName_,
                      QStringLiteral("UPDATE ") + KvDatabase::QuoteName(tableName_) + QStringLiteral(" SET ")
                          + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"),
                      binds);
    Reload(true);
    // New values can change the row's place in the sort order, so it is looked up again. If it no
    // longer passes the filter, the old row number stands.
    LocateRowId(rowId);
}

void TKvTable::Delete()
{
    CheckWritable();
    const qint64 rowId = CurrentRowId();
    TKvQuery::ExecSQL(databaseName_,
                      QStringLiteral("DELETE FROM ") + KvDatabase::QuoteName(tableName_)
                          + QStringLiteral(" WHERE rowid = ?"),
                      {rowId});
    // Keeps the row number, so the record after the deleted one becomes current; after deleting
    // the last, the new last one does.
    Reload(true);
}

void TKvTable::EmptyTable()
{
    CheckWritable();
    // Deletes all rows of the table, including those hidden by a filter or a master.
    TKvQuery::ExecSQL(databaseName_, QStringLiteral("DELETE FROM ") + KvDatabase::QuoteName(tableName_));
    if (Active())
        Reload(false);
}
