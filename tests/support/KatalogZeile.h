#pragma once
// Catalogue reads of the tests themselves: the raw columns of one row,
// read with the test's own statement, and the two-decimal label form.

#include "catalogue/UDBModul.h"
#include "platform/KvDataset.h"
#include "platform/KvNumbers.h"

#include <QString>
#include <QVariantMap>

namespace kvtest {

// The raw columns of the first row that `sql` returns (binds :p0, :p1 ...);
// an empty map when there is none.
inline QVariantMap KatalogZeile(const QString& sql, const QVariantList& binds = {})
{
    TKvQuery q;
    q.SetDatabaseName(TDatMod::GetDatabaseName());
    q.SetSQL(sql);
    for (int i = 0; i < binds.size(); ++i)
        q.SetParam(QStringLiteral("p%1").arg(i), binds[i]);
    q.Open();
    QVariantMap m;
    if (q.IsEmpty())
        return m;
    for (const QString& f : q.FieldNames())
        if (!m.contains(f))
            m.insert(f, q.FieldByName(f).Value());
    return m;
}

// A value with two decimals, the system's decimal separator and a unit.
inline QString ZweiStellen(double v, const QString& einheit)
{
    QString s = QString::number(v, 'f', 2);
    s.replace(QLatin1Char('.'), SystemDecimalSeparator());
    return s + QLatin1Char(' ') + einheit;
}

} // namespace kvtest
