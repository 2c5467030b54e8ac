#pragma once
// The sheet a parts-list export writes, free of widgets: the header and the
// rows taken from the view's tree model, and the workbook file (Office Open
// XML, ".xlsx") written with libxlsxwriter.

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>

#include <vector>

// The name of the exported sheet.
inline const QString StueliExportBlattname = QStringLiteral("Kolvanti Export");
// The default extension and the file filter's pattern of the export file.
inline const QString StueliExportEndung = QStringLiteral("xlsx");

struct TStueliExportZeile {
    QStringList Zellen;
    bool Verbunden = false;     // merged across all columns
};

struct TStueliExportBlatt {
    QStringList Kopf;           // cell 0 stays empty
    std::vector<TStueliExportZeile> Zeilen;
    int Spalten() const { return int(Kopf.size()); }
};

// The text without its HTML tags (everything from "<" to the next ">").
QString HtmlEntfernen(const QString& Text);

// The header: the model's column count, less the last (picture) column when
// WithImages; cell 0 empty, cell c the model's header text of column c.
void WriteHeader(const QAbstractItemModel& Modell, bool WithImages, TStueliExportBlatt& Blatt);
// One row per item of the tree, collapsed ones included, each before its
// children: column 0 holds L minus signs (L the item's level), a blank when
// L > 0, and the item's text of TextRole without HTML tags; the other
// columns the item's column texts. Rows of level 0 are merged across all
// columns.
void WriteRows(const QAbstractItemModel& Modell, int TextRole, TStueliExportBlatt& Blatt);

// Writes the sheet as a new workbook with one sheet named Blattname into
// Datei: first into a temporary file in the target's folder, which replaces
// the target only when it is complete. On failure an existing file stays as
// it was and EKolvanti names the file and the reason.
void XlsxSchreiben(const TStueliExportBlatt& Blatt, const QString& Datei, const QString& Blattname);

// The overwrite question: the text with the file name put in for its first
// "%s" as the name stands (a name holding "%1" or "%s" stays as it is).
QString UeberschreibenFrage(const QString& Text, const QString& DateiName);
// The file name with the default extension added when it has none.
QString ExportDateiName(const QString& Eingabe);
