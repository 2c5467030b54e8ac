#pragma once
// What the parts-list view shows, free of widgets: the table of each kind of
// list, the columns, the tree model over a parts-list table, the range of a
// count correction, and the article pictures with their thumbnails.

#include "results/UStuecklisteData.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TKvDataSet;

// The list kinds the view shows.
inline constexpr int StuecklisteMontage = 0;
inline constexpr int StuecklisteBestell = 1;

// "StueliMontage.DB" for the assembly list (0), "StueliBestell.db" for the
// order list (1); any other kind raises "Typ der Stückliste noch nicht
// hinterlegt".
QString StuecklisteTabelle(int Typ);
// The index order of the view's table.
inline const QString StuecklisteTabellenIndex = QStringLiteral("SortNr;ArtNr;Nr");

// One data column of the view: the table field and the header text.
struct TStuecklisteSpalte {
    QString Feld;
    QString Titel;
    bool operator==(const TStuecklisteSpalte&) const = default;
};
// The data columns after the tree column, in order: Bezeichnung (741),
// Stueckzahl (742), for the order list "+/-" on StueckDifferenz,
// StueckzahlGesamt (743), StueckProPckg (867), for the order list VPE (868),
// for the assembly list Laenge_mm (869), and with pictures Picture (744).
std::vector<TStuecklisteSpalte> StuecklisteSpalten(int Typ, bool MitBildern, const std::function<QString(int)>& Text);

// The largest total count of an order-list row.
inline constexpr int MaxStueckzahlGesamt = 9999;

// The range of a count correction of a row with correction D and total G:
// the total stays between 0 and 9999.
struct TStueckDifferenzBereich {
    int Minimum = 0;
    int Maximum = 0;
    int Wert = 0;       // the value offered: D
    bool Enthaelt(int Diff) const { return Diff >= Minimum && Diff <= Maximum; }
};
TStueckDifferenzBereich StueckDifferenzBereich(int D, int G);

// Reads a typed whole number within [Minimum, Maximum]; no value for any
// other text (blank, fraction, letters, out of range).
std::optional<int> GanzeZahlLesen(const QString& Text, int Minimum, int Maximum);

// --- Article pictures ----------------------------------------------------------------

// The largest thumbnail; a picture is scaled to fit with its aspect kept,
// smaller ones are enlarged.
inline constexpr int ThumbnailBreite = 100;
inline constexpr int ThumbnailHoehe = 40;
// The size of the thumbnail of a picture of that size.
QSize ThumbnailGroesse(const QSize& Bild);
// Reads a picture file and scales it to its thumbnail size. Raises EKolvanti
// naming the file when it cannot be read.
QImage LoadThumbnail(const QString& FileName);

// The file name of the article's product picture: its first row of the
// table Images (in the order the rows were stored) when that row is a
// product picture (Bild_Typ 0); empty otherwise, also when a later row is
// one.
QString ProduktBildDatei(const QString& DatabaseAlias, const QString& ArtNr);

// Loads the thumbnail of every row's product picture into the table's
// Picture field (PNG); rows without one keep theirs. Raises EKolvanti when a
// picture file cannot be read: the rows done so far keep their pictures.
// Bilderordner is the program's folder of product pictures.
void StuecklisteBilderLaden(TKvDataSet& Table, const QString& TableName, const QString& Bilderordner);
// The same for the one row whose Nr is given.
void StuecklisteBildLaden(const QString& DatabaseAlias, const QString& TableName, int Nr, const QString& ArtNr,
                          const QString& Bilderordner);

// --- The tree model ----------------------------------------------------------------

// The rows of a parts-list table as a tree: a row hangs below the row whose
// Nr is its ParentNr, top rows have ParentNr 0, rows whose parent is missing
// are not shown; siblings keep the table's order. Column 0 shows the article
// number, or for a heading row its label in bold; then one column per data
// column.
class TStuecklisteModell : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Rollen {
        NrRolle = Qt::UserRole + 1,   // the row's Nr
        HtmlTextRolle,                // column 0's text with its markup
        StueckzahlTextRolle,          // the table's Stueckzahl text
        StueckDifferenzRolle,
        StueckzahlGesamtRolle,
    };

    explicit TStuecklisteModell(QObject* Parent = nullptr);
    ~TStuecklisteModell() override;

    // Reads every row of the open table (from its first row) with the
    // columns given; an empty or closed table gives no rows.
    void Laden(TKvDataSet& Table, const std::vector<TStuecklisteSpalte>& Spalten, const QString& BaumTitel);
    void Leeren();

    const std::vector<TStuecklisteSpalte>& Spalten() const { return FSpalten; }
    // All items in tree order (each before its children), for export.
    std::vector<QModelIndex> AlleEintraege() const;
    // The item of the row with that Nr, invalid when none.
    QModelIndex IndexVonNr(int Nr) const;

    QModelIndex index(int Row, int Column, const QModelIndex& Parent = {}) const override;
    QModelIndex parent(const QModelIndex& Child) const override;
    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

private:
    struct Knoten;
    Knoten* KnotenVon(const QModelIndex& Index) const;
    void Sammeln(const QModelIndex& Parent, std::vector<QModelIndex>& Liste) const;

    std::unique_ptr<Knoten> FWurzel;
    std::vector<TStuecklisteSpalte> FSpalten;
    QString FBaumTitel;
};
