/*
 * Prepares a parts list for display: it chooses table and columns for a list kind, puts article
 * thumbnails into the table's Picture field, and turns the rows into a tree model. Pictures travel
 * through the database: a thumbnail is scaled, stored as PNG by an UPDATE, and reaches the model
 * only with the next Laden, which decodes the field again. Laden copies the rows into nodes owned
 * by a hidden root, and the model then answers the view from these nodes without going back to the
 * table. The column list given to Laden ties it together, because each node's values are stored in
 * that order.
 */
#include "results/UStuecklisteAnsicht.h"

#include "platform/KvError.h"
#include "platform/KvDataset.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <unordered_map>

QString StuecklisteTabelle(int Typ)
{
    switch (Typ) {
    case StuecklisteMontage:
        return QStringLiteral("StueliMontage.DB");
    case StuecklisteBestell:
        return QStringLiteral("StueliBestell.db");
    default:
        throw EKolvanti("Typ der Stückliste noch nicht hinterlegt");
    }
}

// Throws for an unknown kind before asking for a text. The field names chosen here are compared
// again as strings in Laden and data (Picture, Stueckzahl, StueckDifferenz, StueckzahlGesamt), so
// a renamed field has to be changed there too.
std::vector<TStuecklisteSpalte> StuecklisteSpalten(int Typ, bool MitBildern, const std::function<QString(int)>& Text)
{
    StuecklisteTabelle(Typ);    // checks the kind
    const bool Bestell = Typ == StuecklisteBestell;
    std::vector<TStuecklisteSpalte> s;
    s.push_back({QStringLiteral("Bezeichnung"), Text(741)});
    s.push_back({QStringLiteral("Stueckzahl"), Text(742)});
    if (Bestell)
        s.push_back({QStringLiteral("StueckDifferenz"), QStringLiteral("+/-")});
    s.push_back({QStringLiteral("StueckzahlGesamt"), Text(743)});
    s.push_back({QStringLiteral("StueckProPckg"), Text(867)});
    if (Bestell)
        s.push_back({QStringLiteral("VPE"), Text(868)});
    else
        s.push_back({QStringLiteral("Laenge_mm"), Text(869)});
    if (MitBildern)
        s.push_back({QStringLiteral("Picture"), Text(744)});
    return s;
}

// G already contains D, so the count without correction is G - D. With D = 5 and G = 20 that is
// 15: the minimum is 5 - 20 = -15, which leaves 0, and the maximum is 9999 - 20 + 5 = 9984, which
// leaves 9999.
TStueckDifferenzBereich StueckDifferenzBereich(int D, int G)
{
    return {D - G, MaxStueckzahlGesamt - G + D, D};
}

std::optional<int> GanzeZahlLesen(const QString& Text, int Minimum, int Maximum)
{
    bool ok = false;
    // Surrounding blanks are dropped, so " 12 " gives 12, while "1.5" and an empty text fail. The
    // number is held in 64 bits until the range test has passed; both limits are ints, so the cast
    // below loses nothing.
    const qlonglong v = Text.trimmed().toLongLong(&ok);
    if (!ok || v < Minimum || v > Maximum)
        return std::nullopt;
    return int(v);
}

// --- Article pictures ----------------------------------------------------------------

QSize ThumbnailGroesse(const QSize& Bild)
{
    if (Bild.width() <= 0 || Bild.height() <= 0)
        return {};
    // The smaller of the two factors makes both sides fit. A 400 x 300 picture gets min(0.25,
    // 0.133) and becomes 53 x 40. For 2000 x 4 the height would round from 0.2 to 0, so each side
    // is held at 1 or more.
    const double s = std::min(double(ThumbnailBreite) / Bild.width(), double(ThumbnailHoehe) / Bild.height());
    return {std::max(1, int(std::lround(Bild.width() * s))), std::max(1, int(std::lround(Bild.height() * s)))};
}

QImage LoadThumbnail(const QString& FileName)
{
    QImageReader reader(FileName);
    QImage bild = reader.read();
    if (bild.isNull())
        throw EKolvanti(QStringLiteral("Das Bild %1 kann nicht gelesen werden: %2")
                            .arg(QDir::toNativeSeparators(FileName), reader.errorString())
                            .toStdString());
    // The target size already has the picture's proportions, apart from rounding, so the scaling
    // need not work them out again.
    return bild.scaled(ThumbnailGroesse(bild.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString ProduktBildDatei(const QString& DatabaseAlias, const QString& ArtNr)
{
    if (ArtNr.isEmpty())
        return {};
    TKvQuery q;
    q.SetDatabaseName(DatabaseAlias);
    q.SetSQL(QStringLiteral("SELECT Bild_Typ, Dateiname FROM Images WHERE Haupt_Bild_Nr = :ArtNr ORDER BY rowid"));
    q.SetParam(QStringLiteral("ArtNr"), ArtNr);
    q.Open();
    if (q.IsEmpty())
        return {};
    // Only the first row decides. If its Bild_Typ is not 0, the article counts as having no
    // picture and later rows are not looked at.
    if (q.FieldByName(QStringLiteral("Bild_Typ")).AsInteger() != 0)
        return {};
    return q.FieldByName(QStringLiteral("Dateiname")).AsString();
}

namespace {

QByteArray AlsPng(const QImage& Bild)
{
    QByteArray Daten;
    QBuffer Puffer(&Daten);
    Puffer.open(QIODevice::WriteOnly);
    Bild.save(&Puffer, "PNG");
    return Daten;
}

// The thumbnail of the article's product picture, empty when it has none.
QByteArray ThumbnailVon(const QString& Alias, const QString& ArtNr, const QString& Bilderordner,
                        std::unordered_map<std::string, QByteArray>& Schon)
{
    const QString Datei = ProduktBildDatei(Alias, ArtNr);
    if (Datei.isEmpty())
        return {};
    // The cache is keyed by the name as stored in Images, so articles that share a picture have it
    // read and scaled once per cache. A picture that cannot be read throws before it is entered.
    const std::string Schluessel = Datei.toStdString();
    if (auto it = Schon.find(Schluessel); it != Schon.end())
        return it->second;
    // Only a plain file name of the picture folder is taken.
    const QString Name = QFileInfo(Datei).fileName();
    // Any folder part of the stored name is dropped: "alt/a.jpg" is read as a.jpg in Bilderordner.
    const QByteArray Png = AlsPng(LoadThumbnail(QDir(Bilderordner).filePath(Name)));
    Schon.emplace(Schluessel, Png);
    return Png;
}

// The plain name of one of the two parts-list tables; the name is written
// into the statement, so no other name passes.
QString PlainStuecklisteTabelle(const QString& TableName)
{
    const QString Name = KvPlainTableName(TableName);
    // Case is ignored in the comparison, but the name returned is the known one and not the
    // caller's text. An UPDATE cannot bind a table name as a parameter, so this check is what
    // limits the text joined into the statement.
    for (int Typ : {StuecklisteMontage, StuecklisteBestell}) {
        const QString Bekannt = KvPlainTableName(StuecklisteTabelle(Typ));
        if (Name.compare(Bekannt, Qt::CaseInsensitive) == 0)
            return Bekannt;
    }
    throw EKolvanti("Typ der Stückliste noch nicht hinterlegt");
}

void BildSchreiben(const QString& Alias, const QString& TableName, int Nr, const QByteArray& Png)
{
    TKvQuery::ExecSQL(Alias,
                      QStringLiteral("UPDATE ") + PlainStuecklisteTabelle(TableName)
                          + QStringLiteral(" SET Picture = ? WHERE Nr = ?"),
                      {Png, Nr});
}

} // namespace

void StuecklisteBilderLaden(TKvDataSet& Table, const QString& TableName, const QString& Bilderordner)
{
    if (!Table.Active())
        return;
    const QString Alias = Table.DatabaseName();
    std::unordered_map<std::string, QByteArray> Schon;
    struct Zeile {
        int Nr;
        QString ArtNr;
    };
    // Numbers and article numbers are collected before the first UPDATE, so the walk through the
    // table does not depend on rows being changed under it.
    std::vector<Zeile> Zeilen;
    for (Table.First(); !Table.Eof(); Table.Next())
        Zeilen.push_back({Table.FieldByName(QStringLiteral("Nr")).AsInteger(),
                          Table.FieldByName(QStringLiteral("ArtNr")).AsString()});
    try {
        for (const Zeile& z : Zeilen) {
            const QByteArray Png = ThumbnailVon(Alias, z.ArtNr, Bilderordner, Schon);
            if (!Png.isEmpty())
                BildSchreiben(Alias, TableName, z.Nr, Png);
        }
    } catch (...) {
        // The rows written before the failure stay in the database. The data set is refreshed so
        // that it shows them, and then the error goes on to the caller.
        Table.Refresh();
        throw;
    }
    Table.Refresh();
    Table.First();
}

void StuecklisteBildLaden(const QString& DatabaseAlias, const QString& TableName, int Nr, const QString& ArtNr,
                          const QString& Bilderordner)
{
    // The cache serves this one call. No data set is passed in, so a caller with the table open
    // has to refresh it to see the new picture.
    std::unordered_map<std::string, QByteArray> Schon;
    const QByteArray Png = ThumbnailVon(DatabaseAlias, ArtNr, Bilderordner, Schon);
    if (!Png.isEmpty())
        BildSchreiben(DatabaseAlias, TableName, Nr, Png);
}

// --- The tree model ----------------------------------------------------------------

struct TStuecklisteModell::Knoten {
    Knoten* Eltern = nullptr;
    int Zeile = 0;                      // index among the parent's children
    int Nr = 0;
    int ParentNr = 0;
    QString ArtNr;
    QString ArtikelTyp;
    QString Hint;
    std::vector<QVariant> Werte;        // one per data column
    QImage Bild;
    std::vector<std::unique_ptr<Knoten>> Kinder;

    bool Ueberschrift() const { return ArtNr.isEmpty(); }
};

TStuecklisteModell::TStuecklisteModell(QObject* Parent)
    : QAbstractItemModel(Parent), FWurzel(std::make_unique<Knoten>())
{
}

TStuecklisteModell::~TStuecklisteModell() = default;

// Drops the rows but keeps columns and title, so the header stays. The reset calls must enclose
// the exchange of the root, as existing indexes point into the old nodes.
void TStuecklisteModell::Leeren()
{
    beginResetModel();
    FWurzel = std::make_unique<Knoten>();
    endResetModel();
}

void TStuecklisteModell::Laden(TKvDataSet& Table, const std::vector<TStuecklisteSpalte>& Spalten,
                               const QString& BaumTitel)
{
    beginResetModel();
    FSpalten = Spalten;
    FBaumTitel = BaumTitel;
    FWurzel = std::make_unique<Knoten>();
    if (Table.Active()) {
        // the rows are read by position, the columns looked up once; the
        // table's current row stays where it is
        const auto Feld = [&Table](int Zeile, int Spalte) {
            return TKvField(QString(), Table.Value(Zeile, Spalte));
        };
        const int SpalteNr = Table.FieldIndex(QStringLiteral("Nr"));
        const int SpalteParentNr = Table.FieldIndex(QStringLiteral("ParentNr"));
        const int SpalteArtNr = Table.FieldIndex(QStringLiteral("ArtNr"));
        const int SpalteArtikelTyp = Table.FieldIndex(QStringLiteral("ArtikelTyp"));
        const int SpalteHint = Table.FieldIndex(QStringLiteral("Hint"));
        // Field positions parallel to FSpalten; inside this block the name hides the parameter.
        std::vector<int> Spalten;
        for (const TStuecklisteSpalte& s : FSpalten)
            Spalten.push_back(Table.FieldIndex(s.Feld));
        std::vector<std::unique_ptr<Knoten>> Alle;
        for (int z = 0; z < Table.RecordCount(); ++z) {
            auto k = std::make_unique<Knoten>();
            k->Nr = Feld(z, SpalteNr).AsInteger();
            k->ParentNr = Feld(z, SpalteParentNr).AsInteger();
            k->ArtNr = Feld(z, SpalteArtNr).AsString();
            k->ArtikelTyp = Feld(z, SpalteArtikelTyp).AsString();
            k->Hint = Feld(z, SpalteHint).AsString();
            for (std::size_t i = 0; i < FSpalten.size(); ++i) {
                const TStuecklisteSpalte& s = FSpalten[i];
                const TKvField f = Feld(z, Spalten[i]);
                if (s.Feld == QLatin1String("Picture")) {
                    if (!f.IsNull())
                        k->Bild.loadFromData(f.Value().toByteArray());
                    // The empty value keeps Werte in step with the columns; without it, the values
                    // after Picture would move one column to the left.
                    k->Werte.emplace_back();
                } else {
                    k->Werte.push_back(f.IsNull() ? QVariant() : QVariant(f.AsString()));
                }
            }
            Alle.push_back(std::move(k));
        }
        // Rows hang below the row whose Nr is their ParentNr; the table's
        // order is kept among siblings.
        std::unordered_map<int, Knoten*> NachNr;
        // If a Nr occurs twice, emplace keeps the first row, and children are hung below that one.
        for (const auto& k : Alle)
            NachNr.emplace(k->Nr, k.get());
        std::unordered_map<Knoten*, std::vector<std::unique_ptr<Knoten>>> Kinder;
        std::vector<std::unique_ptr<Knoten>> Oben;
        // ParentNr 0 makes a top row. A row whose parent is unknown or is the row itself stays in
        // Alle and is destroyed with it. Moving a pointer out of Alle does not move the node, so
        // the addresses in NachNr stay valid.
        for (auto& k : Alle) {
            if (k->ParentNr == 0) {
                Oben.push_back(std::move(k));
                continue;
            }
            auto it = NachNr.find(k->ParentNr);
            if (it != NachNr.end() && it->second != k.get())
                Kinder[it->second].push_back(std::move(k));
        }
        // Attach from the top, so that only rows reachable from a top row
        // are shown (a cycle of parents is left out).
        std::function<void(Knoten*)> Anhaengen = [&](Knoten* Eltern) {
            auto it = Kinder.find(Eltern);
            if (it == Kinder.end())
                return;
            // The list leaves the map before the recursion starts, so the children of a node are
            // attached once and the recursion can erase further entries.
            auto Liste = std::move(it->second);
            Kinder.erase(it);
            for (auto& k : Liste) {
                k->Eltern = Eltern;
                k->Zeile = int(Eltern->Kinder.size());
                // The address is taken before the move, which leaves k empty.
                Knoten* p = k.get();
                Eltern->Kinder.push_back(std::move(k));
                Anhaengen(p);
            }
        };
        for (auto& k : Oben) {
            k->Eltern = FWurzel.get();
            k->Zeile = int(FWurzel->Kinder.size());
            Knoten* p = k.get();
            FWurzel->Kinder.push_back(std::move(k));
            Anhaengen(p);
        }
    }
    endResetModel();
}

TStuecklisteModell::Knoten* TStuecklisteModell::KnotenVon(const QModelIndex& Index) const
{
    return Index.isValid() ? static_cast<Knoten*>(Index.internalPointer()) : FWurzel.get();
}

QModelIndex TStuecklisteModell::index(int Row, int Column, const QModelIndex& Parent) const
{
    // Children exist only below column 0; rowCount and parent follow the same rule, and the three
    // must agree for a view to navigate.
    if (Column < 0 || Column >= columnCount() || (Parent.isValid() && Parent.column() != 0))
        return {};
    const Knoten* e = KnotenVon(Parent);
    if (Row < 0 || Row >= int(e->Kinder.size()))
        return {};
    return createIndex(Row, Column, e->Kinder[std::size_t(Row)].get());
}

QModelIndex TStuecklisteModell::parent(const QModelIndex& Child) const
{
    if (!Child.isValid())
        return {};
    const Knoten* k = KnotenVon(Child);
    Knoten* e = k->Eltern;
    // The hidden root has no index of its own, so top rows report an invalid parent.
    if (!e || e == FWurzel.get())
        return {};
    return createIndex(e->Zeile, 0, e);
}

int TStuecklisteModell::rowCount(const QModelIndex& Parent) const
{
    if (Parent.isValid() && Parent.column() != 0)
        return 0;
    return int(KnotenVon(Parent)->Kinder.size());
}

int TStuecklisteModell::columnCount(const QModelIndex&) const
{
    return 1 + int(FSpalten.size());
}

QVariant TStuecklisteModell::data(const QModelIndex& Index, int Role) const
{
    if (!Index.isValid())
        return {};
    const Knoten* k = KnotenVon(Index);
    const int c = Index.column();
    // Finds a value by field name for the roles that do not depend on the clicked column. A field
    // that is not among the columns gives an empty value, so StueckDifferenzRolle answers 0 in an
    // assembly list.
    auto Feld = [&](const QString& Name) -> QVariant {
        for (std::size_t i = 0; i < FSpalten.size(); ++i)
            if (FSpalten[i].Feld == Name)
                return k->Werte[i];
        return {};
    };
    switch (Role) {
    case Qt::DisplayRole:
        if (c == 0)
            return k->Ueberschrift() ? k->ArtikelTyp : k->ArtNr;
        return k->Werte[std::size_t(c - 1)];
    case HtmlTextRolle:
        if (c != 0)
            return data(Index, Qt::DisplayRole);
        return k->Ueberschrift() ? QStringLiteral("<b>") + k->ArtikelTyp.toHtmlEscaped() + QStringLiteral("</b>")
                                 : k->ArtNr.toHtmlEscaped();
    case Qt::DecorationRole:
        if (c > 0 && FSpalten[std::size_t(c - 1)].Feld == QLatin1String("Picture") && !k->Bild.isNull())
            return k->Bild;
        return {};
    case Qt::SizeHintRole:
        // A picture cell asks for 104 x 42 whatever its thumbnail measures, so rows with pictures
        // get the same hint.
        if (c > 0 && FSpalten[std::size_t(c - 1)].Feld == QLatin1String("Picture") && !k->Bild.isNull())
            return QSize(ThumbnailBreite + 4, ThumbnailHoehe + 2);
        return {};
    case Qt::FontRole:
        if (k->Ueberschrift()) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ToolTipRole:
        return k->Hint.isEmpty() ? QVariant() : QVariant(k->Hint);
    case Qt::TextAlignmentRole:
        // Column 1 is the first data column, Bezeichnung in the lists built above, and stays
        // left-aligned like the tree column; the counts after it go to the right.
        if (c > 1 && FSpalten[std::size_t(c - 1)].Feld != QLatin1String("Picture"))
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case NrRolle:
        return k->Nr;
    case StueckzahlTextRolle:
        return Feld(QStringLiteral("Stueckzahl")).toString();
    case StueckDifferenzRolle:
        return Feld(QStringLiteral("StueckDifferenz")).toInt();
    case StueckzahlGesamtRolle:
        return Feld(QStringLiteral("StueckzahlGesamt")).toInt();
    default:
        return {};
    }
}

QVariant TStuecklisteModell::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Orientation != Qt::Horizontal || Role != Qt::DisplayRole || Section < 0 || Section >= columnCount())
        return {};
    return Section == 0 ? FBaumTitel : FSpalten[std::size_t(Section - 1)].Titel;
}

// Adds a row before its descendants, with column 0 indexes, since only those have children.
void TStuecklisteModell::Sammeln(const QModelIndex& Parent, std::vector<QModelIndex>& Liste) const
{
    for (int r = 0; r < rowCount(Parent); ++r) {
        const QModelIndex i = index(r, 0, Parent);
        Liste.push_back(i);
        Sammeln(i, Liste);
    }
}

std::vector<QModelIndex> TStuecklisteModell::AlleEintraege() const
{
    std::vector<QModelIndex> Liste;
    Sammeln({}, Liste);
    return Liste;
}

// Searches the whole tree on each call. The index returned holds until the next Laden or Leeren.
QModelIndex TStuecklisteModell::IndexVonNr(int Nr) const
{
    for (const QModelIndex& i : AlleEintraege())
        if (KnotenVon(i)->Nr == Nr)
            return i;
    return {};
}
