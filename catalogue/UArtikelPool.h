#pragma once
// Catalogue pools: the master articles, the packages (articles made of other
// articles) and the three assignment tables that name the package of screws,
// claws or anchors for a combination of articles. Read once from the catalogue
// database when the data module is created; read-only afterwards, apart from
// the article texts, which are reloaded whenever a language is applied.
//
// Article numbers are short strings of at most 10 characters, compared
// exactly; longer values are cut to 10 characters.

#include <QString>
#include <memory>
#include <vector>

// The first 10 characters of an article number.
QString ArtNr10(const QString& artNr);

class TArtikel {
public:
    QString ArtNr;          // at most 10 characters
    quint8 ArtNrArt = 0;    // 1 article, 3 master article ...
    QString Text;           // empty until LoadTexts
    int VerpStk = 0;        // pieces per package
    int Familien_Index = 0;
};

class TArtikelPool {
public:
    explicit TArtikelPool(const QString& databaseName);

    // The article of this kind and number, nullptr when none. Successive
    // look-ups in table order cost one comparison each.
    TArtikel* FindArtikel(const QString& artNr, quint8 artNrArt);
    // Gives every article of kinds 1..3 its text from the article-text table.
    void LoadTexts(const QString& databaseName, const QString& tableName);

    int LetzterTreffer = 0;     // index after the last hit
    std::vector<std::unique_ptr<TArtikel>> Artikel;     // table order
};

class TPackageArtikel {
public:
    TPackageArtikel(TArtikel* artikel, int sortNr, int count)
        : Count(count), SortNr(sortNr), Artikel(artikel) {}
    int Count = 0;
    int SortNr = 0;
    TArtikel* Artikel = nullptr;    // owned by the article pool
};

class TPackage {
public:
    explicit TPackage(const QString& artNr) : ArtNr(ArtNr10(artNr)) {}
    void Add(std::unique_ptr<TPackageArtikel> item) { Artikel.push_back(std::move(item)); }
    int Count() const { return int(Artikel.size()); }
    // Throws EKolvanti (list index error) for an index outside 0..Count-1.
    TPackageArtikel* Items(int index) const;

    QString ArtNr;
    std::vector<std::unique_ptr<TPackageArtikel>> Artikel;  // table order
};

class TPackagePool {
public:
    TPackagePool(const QString& databaseName, TArtikelPool* artikelPool);
    TPackage* FindPackage(const QString& artNr) const;

    TArtikelPool* ArtikelPool = nullptr;    // not owned
    std::vector<std::unique_ptr<TPackage>> Packages;    // order of first appearance
};

struct TScrewPackageRow {
    TPackage* Package = nullptr;
    QString ArtNrSchiene;
    QString ArtNrWinkel;
    quint8 Anschluss = 0;   // 0 form-fit ("F"), 1 force-fit ("K")
};

class TScrewPackages {
public:
    TScrewPackages(const QString& databaseName, TPackagePool* packagePool);
    TPackage* Find(const QString& artNrSchiene, const QString& artNrWinkel, quint8 anschluss) const;

    std::vector<TScrewPackageRow> Zeilen;
};

struct TKlauePackageRow {
    TPackage* Package = nullptr;
    QString ArtNrSchraube;
    int Gewinde_M = 0;      // mm
    double Zul_Last_kN = 0;
};

class TKlauePackages {
public:
    TKlauePackages(const QString& databaseName, TPackagePool* packagePool);
    int CountForThread(int gewindeM) const;
    // Copies the first row of this claw and thread; throws EKolvanti
    // "Klaue wurde nicht gefunden!..." when there is none.
    void Find(const QString& artNrSchraube, int gewindeM, TKlauePackageRow& zeile) const;

    std::vector<TKlauePackageRow> Zeilen;
};

struct TAnkerPackageRow {
    TPackage* Package = nullptr;    // nullptr when the package is unknown
    QString ArtNrSchieneWinkel;
    QString ArtNrAnker;
};

class TAnkerPackages {
public:
    TAnkerPackages(const QString& databaseName, TPackagePool* packagePool);
    TPackage* Find(const QString& artNrSchieneWinkel, const QString& artNrAnker) const;

    std::vector<TAnkerPackageRow> Zeilen;
};
