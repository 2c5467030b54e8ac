#pragma once
// Reads a workbook back with python3-openpyxl (a test-only package), an
// implementation independent of the writer: the sheet names, the first
// sheet's cell texts row by row and its merged ranges ("A2:F2").

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kvtest {

struct XlsxInhalt {
    QStringList Blaetter;
    std::vector<QStringList> Zeilen;    // trailing empty cells kept as ""
    QStringList Verbunden;              // sorted
};

// The first python3 that imports openpyxl; empty when there is none.
inline QString PythonMitOpenpyxl()
{
    for (const QString& p : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess q;
        q.start(p, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        if (q.waitForFinished(30000) && q.exitStatus() == QProcess::NormalExit && q.exitCode() == 0)
            return p;
    }
    return {};
}

// The workbook's content; no value when it cannot be read (the error is
// put into Fehler).
inline std::optional<XlsxInhalt> XlsxLesen(const QString& Python, const QString& Datei, QString* Fehler = nullptr)
{
    static const char* Skript = R"(
import json, sys
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb[wb.sheetnames[0]]
rows = [["" if c is None else str(c) for c in row] for row in ws.iter_rows(values_only=True)]
merged = sorted(str(r) for r in ws.merged_cells.ranges)
print(json.dumps({"sheets": wb.sheetnames, "rows": rows, "merged": merged}))
)";
    QProcess q;
    q.start(Python, {QStringLiteral("-c"), QString::fromUtf8(Skript), Datei});
    if (!q.waitForFinished(60000) || q.exitCode() != 0) {
        if (Fehler)
            *Fehler = QString::fromUtf8(q.readAllStandardError());
        return std::nullopt;
    }
    const QJsonObject o = QJsonDocument::fromJson(q.readAllStandardOutput()).object();
    XlsxInhalt r;
    for (const auto& v : o.value(QStringLiteral("sheets")).toArray())
        r.Blaetter << v.toString();
    for (const auto& z : o.value(QStringLiteral("rows")).toArray()) {
        QStringList Zellen;
        for (const auto& c : z.toArray())
            Zellen << c.toString();
        r.Zeilen.push_back(Zellen);
    }
    for (const auto& v : o.value(QStringLiteral("merged")).toArray())
        r.Verbunden << v.toString();
    return r;
}

} // namespace kvtest
