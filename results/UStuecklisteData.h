#pragma once
// The parts lists of a route: the assembly list, which lists the articles
// element by element, and the order list, which merges equal articles of the
// whole route and carries the user's additions and count corrections. Rows,
// row numbering, merging, the two parts-list tables of the user database,
// the project-file sections, the generation from the route's fixing
// structure through the catalogue pools, and the project's total order list.

#include "catalogue/UAnkerPool.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KvTextWriter;
class QIODevice;
class TLoadSaveIni;
class TKvTable;
class TBasicBefestigung;
class TPackagePool;
class TScrewPackages;
class TAnkerPackages;

// One row of a parts list. Text fields hold at most the width given; longer
// texts are cut wherever a row is built or read.
struct TStuecklisteArtikel {
    QString ArtNr;              // 10; empty for headings and unknown packages
    quint8 ArtNrArt = 0;        // 1 article, 3 master article or the group row of the user's additions
    int SatzNr = 0;             // unique within the list
    int ParentNr = 0;           // SatzNr of the row above, 0 at the top level
    QString Bezeichnung;        // 150
    int StueckDifferenz = 0;    // the user's count correction (order list)
    int Stueckzahl = 0;         // count, already multiplied by the number of identical routes
    QString Hint;               // 100
    int Icon = 0;
    QString Typ;                // 30; "ARTIKEL" for article rows
    QString ArtikelTyp;         // 50; label of the row
    int Laenge = 0;             // mm
    int SortNr = 0;
    bool UserDef = false;       // added by the user
    int StueckProPckg = 0;      // pieces per package, 0 when unknown

    // Cuts every text to its width.
    void Kuerzen();
};
using TArtikelArray = std::vector<TStuecklisteArtikel>;

// Widths of the text fields.
inline constexpr int StueliBreiteArtNr = 10;
inline constexpr int StueliBreiteBezeichnung = 150;
inline constexpr int StueliBreiteHint = 100;
inline constexpr int StueliBreiteTyp = 30;
inline constexpr int StueliBreiteArtikelTyp = 50;

// The number of identical routes a list is generated for.
inline constexpr int MinAnzahlTrassen = 1;
inline constexpr int MaxAnzahlTrassen = 999;
// The most rows a list read from a project file may hold.
inline constexpr int MaxStuecklistenArtikel = 100000;

// Packages needed for a count: ceil(Anzahl / StueckProPckg); 0 when the
// pieces per package are not positive.
int PackungenBenoetigt(int Anzahl, int StueckProPckg);

// --- What generation reads -------------------------------------------------------

// The catalogue pools a generation reads; none is owned.
struct TStuecklisteKatalog {
    TPackagePool* Packages = nullptr;
    TScrewPackages* ScrewPackages = nullptr;
    TAnkerPackages* AnkerPackages = nullptr;
    IStuecklisteAnkerQuelle* Anker = nullptr;
};
// The pools of the data module and the process-wide anchor source.
TStuecklisteKatalog DatenmodulKatalog();

// What a list reads of its route. The route implements it.
class IStuecklisteTrasse {
public:
    virtual ~IStuecklisteTrasse() = default;
    // The route's root fixing; nullptr when it has none.
    virtual TBasicBefestigung* GetStuecklisteBefestigung() = 0;
};

// --- Display order ------------------------------------------------------------------

class TStuecklisteSort {
public:
    TStuecklisteSort(const QString& ArtNr, int SortNr, int SatzNr)
        : ArtNr(ArtNr.left(StueliBreiteArtNr)), SortNr(SortNr), SatzNr(SatzNr) {}

    // Sorts every node's children by SortNr, then ArtNr (ordinal), and
    // returns the SatzNr of all nodes below this one in pre-order.
    std::vector<int> GetSatzNrList();
    // The node of that SatzNr, searched depth first; nullptr when none.
    TStuecklisteSort* Find(int SatzNr);

    QString ArtNr;
    int SortNr = 0;
    int SatzNr = 0;
    std::vector<std::unique_ptr<TStuecklisteSort>> Children;

private:
    void Sortieren();
    void Sammeln(std::vector<int>& Liste) const;
};

// --- The lists ----------------------------------------------------------------------

class TStuecklisteData {
public:
    // Owner: the route (not owned); nullptr for a free-standing list.
    explicit TStuecklisteData(IStuecklisteTrasse* Owner);
    virtual ~TStuecklisteData();

    TStuecklisteData(const TStuecklisteData&) = delete;
    TStuecklisteData& operator=(const TStuecklisteData&) = delete;

    IStuecklisteTrasse* GetTrasse() const { return Trasse; }
    int GetAnzahlTrassen() const { return AnzahlTrassen; }
    void SetAnzahlTrassen(int Value) { AnzahlTrassen = Value; }
    bool GetWithImages() const { return WithImages; }
    void SetWithImages(bool Value) { WithImages = Value; }
    bool GetInTabelle() const { return InTabelle; }
    void SetInTabelle(bool Value) { InTabelle = Value; }
    bool GetVorhanden() const { return Vorhanden; }
    void SetVorhanden(bool Value) { Vorhanden = Value; }
    const std::vector<int>& GetSatzNrList() const { return SatzNrList; }
    const TArtikelArray& GetArtikelListe() const { return Artikel; }
    const QString& ArtikelTypText(int Label) const;     // label 1..12

    // The pools generation reads; the data module's unless set.
    void SetKatalog(const std::optional<TStuecklisteKatalog>& Katalog) { KatalogOverride = Katalog; }
    TStuecklisteKatalog GetKatalog() const;

    virtual bool IsEmpty() const { return Artikel.empty(); }
    int Count() const { return int(Artikel.size()); }
    int IndexOfSatzNr(int SatzNr) const;
    TStuecklisteArtikel GetArtikel(int Index) const;
    // SatzNr of the first row with these values, -1 when none.
    int FindArtikel(const QString& ArtNr, quint8 ArtNrArt, bool UserDef) const;

    // Adds a row and returns its SatzNr; generated rows (Multiply) count
    // AnzahlTrassen times. With a table the row is written into it.
    virtual int Add(const TStuecklisteArtikel& Row, bool Multiply, TKvTable* Table);
    int AddArtikel(const TStuecklisteArtikel& Row, TKvTable* Table) { return Add(Row, !Row.UserDef, Table); }
    // Every row of another list, not multiplied, without a table.
    void AddAll(const TStuecklisteData& Other);

    // Removes every row; with a table, empties it.
    virtual void Clear(TKvTable* Table);
    // Builds the list anew from the route's structure. The rows are built
    // apart and replace the list only when the whole structure has been
    // walked and, with a table, written into it in one transaction: a
    // failure leaves the list, its table and the user's changes as they
    // were.
    void Generate(TKvTable* Table);

    // Appends row Index to the table.
    virtual void WriteArtikel(int Index, TKvTable* Table, bool Multiply) = 0;
    // Replaces the table's rows by the list's rows, in one transaction: a
    // failure leaves the table as it was and raises.
    void WriteTabelle(TKvTable* Table);

    virtual void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section);
    virtual void LoadFromFile(const TLoadSaveIni& Ini, const QString& Section);

    // Sets the count correction of the first row with that number.
    virtual void SetStueckDifferenz(int SatzNr, int Diff, TKvTable* Table);

    TArtikelArray GetUserChanges() const;
    void ReapplyUserChanges(const TArtikelArray& Changes, TKvTable* Table);

    // Builds the display tree below Root (SatzNr 0).
    void BuildSortTree(TStuecklisteSort& Root) const;

    // --- row builders of generation; each returns the SatzNr of the new row
    int AddArtikelWerte(const QString& ArtikelTyp, const QString& Typ, const QString& ArtNr, quint8 ArtNrArt,
                        int ParentNr, const QString& Bezeichnung, int Stueckzahl, const QString& Hint, int Icon,
                        int SortNr, int Laenge, int StueckProPckg, bool UserDef, TKvTable* Table);
    int AddGruppe(const QString& ArtikelTyp, int ParentNr, int SortNr, TKvTable* Table);
    // Nothing (-1) for an empty number; the package's articles, or one row
    // of text 923 when the package is unknown. Returns the last row's SatzNr.
    int AddPackage(int ParentNr, const QString& PackageArtNr, int SortNr, int Faktor, TKvTable* Table);
    // The screw packages of RailA and RailC (each when not empty) with the angle.
    void AddScrewPackages(int ParentNr, const QString& RailA, const QString& Angle, const QString& RailC,
                          quint8 Anschluss, int SortNr, int Faktor, TKvTable* Table);

protected:
    // A new, empty list of the same kind, owner, pools and number of routes.
    virtual std::unique_ptr<TStuecklisteData> NeueListe() const = 0;
    // Fills this empty list from the route's structure; Alt is the list
    // being replaced.
    virtual void GenerateRows(const TStuecklisteData& Alt) = 0;
    // Takes the rows and state of a completed generation.
    virtual void Uebernehmen(TStuecklisteData& Neu);
    // Takes a number and appends a row to the arrays (the base of Add).
    int NeueNummer();
    // The common walk of the structure; Bestell selects the order-list rules.
    // G is the order list's heading row.
    void StrukturDurchlaufen(bool Bestell, int G);
    // The table columns of row Index.
    QVariantMap ZeilenWerte(int Index, bool Multiply, bool Bestell) const;
    virtual QVariantMap TabellenZeile(int Index, bool Multiply) const = 0;
    // Replaces the table's rows by this list's rows in one transaction;
    // Generiert: the rows not added by the user show "routes x count".
    void TabelleErsetzen(TKvTable& Table, bool Generiert) const;
    QString StueckzahlText(int Stueckzahl, bool Multiply) const;

    IStuecklisteTrasse* Trasse = nullptr;
    int AnzahlTrassen = 0;
    std::vector<int> SatzNrList;
    TArtikelArray Artikel;
    bool WithImages = false;
    bool Vorhanden = false;
    bool InTabelle = false;
    std::array<QString, 12> ArtikelTypTexte;
    std::optional<TStuecklisteKatalog> KatalogOverride;
};

class TStuecklisteMontageData : public TStuecklisteData {
public:
    explicit TStuecklisteMontageData(IStuecklisteTrasse* Owner) : TStuecklisteData(Owner) {}

    int Add(const TStuecklisteArtikel& Row, bool Multiply, TKvTable* Table) override;
    void WriteArtikel(int Index, TKvTable* Table, bool Multiply) override;

protected:
    std::unique_ptr<TStuecklisteData> NeueListe() const override;
    void GenerateRows(const TStuecklisteData& Alt) override;
    QVariantMap TabellenZeile(int Index, bool Multiply) const override;
};

class TStuecklisteBestellData : public TStuecklisteData {
public:
    explicit TStuecklisteBestellData(IStuecklisteTrasse* Owner);

    int GetParent() const { return Parent; }

    // Adds a row; a row equal in ParentNr, ArtNr (not empty) and ArtNrArt to
    // an existing one merges into it.
    int Add(const TStuecklisteArtikel& Row, bool Multiply, TKvTable* Table) override;
    void Clear(TKvTable* Table) override;
    void WriteArtikel(int Index, TKvTable* Table, bool Multiply) override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;
    void LoadFromFile(const TLoadSaveIni& Ini, const QString& Section) override;

    // Sets the count correction of a row; with a table, refreshes its counts.
    void SetStueckDifferenz(int SatzNr, int Diff, TKvTable* Table) override;
    // Writes changed count corrections into the table (given and open).
    void RefreshStueckzahlen(TKvTable* Table);
    // The group row of the user's additions, created when there is none.
    int AddParentZeile(TKvTable* Table);

protected:
    std::unique_ptr<TStuecklisteData> NeueListe() const override;
    void GenerateRows(const TStuecklisteData& Alt) override;
    void Uebernehmen(TStuecklisteData& Neu) override;
    QVariantMap TabellenZeile(int Index, bool Multiply) const override;

private:
    int Parent = -1;
};

// --- Generating with the number of identical routes -------------------------------

// Asks for the number of identical routes (the value offered, the limits);
// no value when the user cancels.
using TAnzahlTrassenFrage = std::function<std::optional<int>(int Vorgabe, int Min, int Max)>;
// Asks, offering max(1, AnzahlTrassen); on an answer within 1..999 sets it
// and generates. Returns whether the list was generated.
bool GenerierenMitAnzahl(TStuecklisteData& Liste, const TAnzahlTrassenFrage& Frage, TKvTable* Table);

// --- The project's order list -----------------------------------------------------

// The free-standing total of the given routes' order lists, in the order
// given: each list's rows are added unmultiplied, so equal articles under the
// first route's heading merge and the user's additions of all routes hang
// under one group row. The caller generates each route's list first.
// The printed project order list is this list.
std::unique_ptr<TStuecklisteBestellData> ProjektBestellliste(const std::vector<const TStuecklisteData*>& Listen);
