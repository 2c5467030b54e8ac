/*
 * Turns the tree model of a parts-list view into a plain sheet and writes that sheet as an xlsx
 * workbook. WriteHeader has to run before WriteRows, because the rows take their number of columns
 * from the header. XlsxSchreiben needs only the filled sheet, not the model; it builds the
 * workbook under a temporary name and renames it onto the target as its last step. Failures there
 * are thrown as EKolvanti, and the temporary file is then removed by its destructor.
 */
#include "results/UStueliExportDaten.h"

#include "platform/KvError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

// Copies character by character and drops what lies inside a tag: "a<b>c" gives "ac". A "<" that
// is never closed drops the rest of the text, while a ">" outside a tag is kept. Entities are not
// decoded.
QString HtmlEntfernen(const QString& Text)
{
    QString r;
    r.reserve(Text.size());
    bool InTag = false;
    for (QChar c : Text) {
        if (InTag) {
            if (c == QLatin1Char('>'))
                InTag = false;
        } else if (c == QLatin1Char('<')) {
            InTag = true;
        } else {
            r += c;
        }
    }
    return r;
}

QString UeberschreibenFrage(const QString& Text, const QString& DateiName)
{
    QString r = Text;
    const qsizetype at = r.indexOf(QLatin1String("%s"));
    // A text without "%s" comes back unchanged.
    if (at >= 0)
        r.replace(at, 2, DateiName);
    return r;
}

// "Liste" becomes "Liste.xlsx", while "Liste.csv" stays. Blanks at both ends go in either case,
// and an empty input stays empty, which XlsxSchreiben rejects.
QString ExportDateiName(const QString& Eingabe)
{
    const QString Name = Eingabe.trimmed();
    if (Name.isEmpty() || !QFileInfo(Name).suffix().isEmpty())
        return Name;
    return Name + QLatin1Char('.') + StueliExportEndung;
}

void WriteHeader(const QAbstractItemModel& Modell, bool WithImages, TStueliExportBlatt& Blatt)
{
    // A model with 5 columns, the last one pictures, gives 4 header cells. At least one cell is
    // made, so column 0 exists even for an empty model.
    const int n = std::max(1, Modell.columnCount() - (WithImages ? 1 : 0));
    Blatt.Kopf.clear();
    Blatt.Kopf << QString();
    for (int c = 1; c < n; ++c)
        Blatt.Kopf << Modell.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
}

namespace {

// Adds each item before it descends to the children, with Ebene one higher. An item "M8" of level
// 2 becomes "-- M8".
void Zeilen(const QAbstractItemModel& Modell, int TextRole, const QModelIndex& Parent, int Ebene,
            TStueliExportBlatt& Blatt)
{
    const int n = Blatt.Spalten();
    for (int r = 0; r < Modell.rowCount(Parent); ++r) {
        const QModelIndex i = Modell.index(r, 0, Parent);
        TStueliExportZeile z;
        QString Text = QString(Ebene, QLatin1Char('-'));
        if (Ebene > 0)
            Text += QLatin1Char(' ');
        Text += HtmlEntfernen(Modell.data(i, TextRole).toString());
        z.Zellen << Text;
        for (int c = 1; c < n; ++c)
            z.Zellen << Modell.data(Modell.index(r, c, Parent), Qt::DisplayRole).toString();
        z.Verbunden = Ebene == 0;
        Blatt.Zeilen.push_back(std::move(z));
        Zeilen(Modell, TextRole, i, Ebene + 1, Blatt);
    }
}

QString Fehler(const QString& Datei, const QString& Grund)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(Datei), Grund);
}

// A whole number without sign or leading zero issues is written as a number.
bool AlsZahl(const QString& Text, double& Wert)
{
    // At most 15 digits, which a double still holds exactly. "-12" passes; "007" and "1,5" do not
    // and stay text, so leading zeros survive.
    static const QRegularExpression Ganz(QStringLiteral("^-?(0|[1-9][0-9]{0,14})$"));
    if (!Ganz.match(Text).hasMatch())
        return false;
    Wert = Text.toDouble();
    return true;
}

} // namespace

void WriteRows(const QAbstractItemModel& Modell, int TextRole, TStueliExportBlatt& Blatt)
{
    Blatt.Zeilen.clear();
    Zeilen(Modell, TextRole, {}, 0, Blatt);
}

void XlsxSchreiben(const TStueliExportBlatt& Blatt, const QString& Datei, const QString& Blattname)
{
    const QFileInfo Ziel(Datei);
    if (Datei.trimmed().isEmpty())
        throw EKolvanti("Kein Dateiname angegeben");
    if (Ziel.isDir())
        throw EKolvanti(Fehler(Datei, QStringLiteral("Das Ziel ist ein Ordner.")).toStdString());
    const QDir Ordner = Ziel.absoluteDir();
    if (!Ordner.exists())
        throw EKolvanti(Fehler(Datei, QStringLiteral("Der Ordner %1 existiert nicht.")
                                          .arg(QDir::toNativeSeparators(Ordner.absolutePath())))
                            .toStdString());

    // The workbook goes into a new file beside the target first.
    QTemporaryFile Temp(Ordner.filePath(QStringLiteral(".%1.XXXXXX.tmp").arg(Ziel.completeBaseName())));
    if (!Temp.open())
        throw EKolvanti(Fehler(Datei, Temp.errorString()).toStdString());
    // Closed but not deleted: the name stays reserved while libxlsxwriter opens the file by its
    // path.
    Temp.close();
    const QByteArray TempName = QFile::encodeName(Temp.fileName());

    lxw_workbook* wb = workbook_new(TempName.constData());
    if (!wb)
        throw EKolvanti(Fehler(Datei, QStringLiteral("Die Arbeitsmappe kann nicht angelegt werden.")).toStdString());
    const QByteArray Name = Blattname.toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, Name.constData());
    if (!ws) {
        // Closing also frees the workbook, which has no other owner.
        workbook_close(wb);
        throw EKolvanti(Fehler(Datei, QStringLiteral("Ungültiger Blattname \"%1\".").arg(Blattname)).toStdString());
    }
    lxw_format* Fett = workbook_add_format(wb);
    format_set_bold(Fett);
    lxw_format* Gruppe = workbook_add_format(wb);
    format_set_bold(Gruppe);
    format_set_align(Gruppe, LXW_ALIGN_LEFT);

    const int n = std::max(1, Blatt.Spalten());
    // Widths in characters, from 4 up to 80, plus 2 when set below: a longest text of 12 gives 14,
    // one of 200 gives 82.
    std::vector<int> Breite(std::size_t(n), 4);
    auto Merke = [&](int c, const QString& t) {
        Breite[std::size_t(c)] = std::max(Breite[std::size_t(c)], int(std::min<qsizetype>(t.size(), 80)));
    };
    lxw_error rc = LXW_NO_ERROR;
    // Keeps the first error only and lets the writing go on, so that workbook_close is reached and
    // frees the workbook in every case.
    auto Pruefe = [&rc](lxw_error e) {
        if (rc == LXW_NO_ERROR)
            rc = e;
    };
    for (int c = 0; c < n && c < Blatt.Kopf.size(); ++c) {
        if (!Blatt.Kopf[c].isEmpty())
            Pruefe(worksheet_write_string(ws, 0, lxw_col_t(c), Blatt.Kopf[c].toUtf8().constData(), Fett));
        Merke(c, Blatt.Kopf[c]);
    }
    lxw_row_t Zeile = 1;
    for (const TStueliExportZeile& z : Blatt.Zeilen) {
        // A merge needs more than one cell, so a one-column sheet writes its group rows through
        // the other branch. Merged texts are not measured, so a long group title does not widen
        // column 0.
        if (z.Verbunden && n > 1) {
            const QString t = z.Zellen.value(0);
            Pruefe(worksheet_merge_range(ws, Zeile, 0, Zeile, lxw_col_t(n - 1), t.toUtf8().constData(), Gruppe));
        } else {
            for (int c = 0; c < n && c < z.Zellen.size(); ++c) {
                const QString& t = z.Zellen[c];
                if (t.isEmpty())
                    continue;
                double Wert = 0;
                // Column 0 always stays text, even if an item's name is a number.
                if (c > 0 && AlsZahl(t, Wert))
                    Pruefe(worksheet_write_number(ws, Zeile, lxw_col_t(c), Wert, nullptr));
                else
                    Pruefe(worksheet_write_string(ws, Zeile, lxw_col_t(c), t.toUtf8().constData(),
                                                  z.Verbunden ? Gruppe : nullptr));
                Merke(c, t);
            }
        }
        ++Zeile;
    }
    for (int c = 0; c < n; ++c)
        Pruefe(worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), Breite[std::size_t(c)] + 2.0, nullptr));
    // The file is written only here, so this result counts as much as those of the single cells.
    const lxw_error Close = workbook_close(wb);
    if (rc == LXW_NO_ERROR)
        rc = Close;
    if (rc != LXW_NO_ERROR)
        throw EKolvanti(Fehler(Datei, QString::fromUtf8(lxw_strerror(rc))).toStdString());

    // A new file gets the usual permissions, a replaced one keeps its own.
    if (Ziel.exists())
        QFile::setPermissions(Temp.fileName(), QFile::permissions(Datei));
    else
        QFile::setPermissions(Temp.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                   | QFile::ReadOther);
    const QByteArray ZielName = QFile::encodeName(Ziel.absoluteFilePath());
    if (std::rename(TempName.constData(), ZielName.constData()) != 0) {
        // Saved at once, since the calls that build the message may change errno.
        const int e = errno;
        throw EKolvanti(Fehler(Datei, QString::fromLocal8Bit(std::strerror(e))).toStdString());
    }
    // After the rename the temporary name is gone and the file belongs to the target. Up to here
    // each throw leaves the removal to Temp.
    Temp.setAutoRemove(false);
}
