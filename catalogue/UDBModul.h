#pragma once
// The data module of the product catalogue: the datasets on the catalogue
// database, the table names of the current language, the six catalogue pools,
// and the record fillers that copy the current row of a dataset into a
// catalogue record. One instance exists while the main window lives; every
// other part reaches it through `DatMod`.

#include "platform/KvDataset.h"
#include "catalogue/UKatalogDaten.h"

#include <QObject>
#include <QString>
#include <map>
#include <memory>

class TAnkerPool;
class TArtikelPool;
class TPackagePool;
class TScrewPackages;
class TKlauePackages;
class TAnkerPackages;

// A dataset named `name`, owned by `owner`, on the catalogue database.
template <class T>
T* KatalogDatensatz(QObject* owner, const char* name);

class TDatMod : public QObject {
    Q_OBJECT
public:
    // Creates the datasets and the pools on the database "KolvantiData",
    // which must be defined (KatalogSchema::DefineAlias). Database errors and
    // the pools' errors propagate.
    explicit TDatMod(QObject* parent = nullptr);
    ~TDatMod() override;

    // The name of the catalogue database; every pool is created with it.
    static QString GetDatabaseName();

    // The country condition of a list: "(" + alias + ".Available_in_" +
    // letters + " = True)"; a code outside 1..13 counts as 1.
    static QString LandFilter(const QString& tableAlias, int land);

    // --- record fillers: the current row into a record; fields that do not
    // come from the catalogue stay as they were. Datasets are not moved.
    void GetRohr(TRohrDaten& d) const;                  // QueryRohre
    void GetRohrschelle(TRohrschelleDaten& d) const;    // QueryRohrschelle
    void GetSchraube(TSchraubeDaten& d) const;          // QuerySchraube (+ SchraubeSchiene)
    void GetDaemmung(TDaemmungDaten& d) const;          // TableDaemmung
    void GetDaemmungDicke(TDaemmungDaten& d) const;     // TableDaemmungDicke
    void GetGewindestift(TGewindestiftDaten& d) const;  // QueryGewinde
    void GetGewindestange(TGewindestabDaten& d) const;  // QueryGewinde
    void GetSchiene(TSchieneDaten& d) const;            // QuerySchiene
    void GetWinkel(TWinkelDaten& d, int nummer) const;  // QueryWinkel1 / QueryWinkel2
    void GetScrewPackageAnchor(TScrewPackageAnchor& d) const;  // QueryGewinde

    // --- language tables ("Text_D", "LGArt_D" ...; a trailing ".DB" is dropped)
    void SetTextTableName(const QString& name);
    void SetLgArtTableName(const QString& name);
    const QString& TextTableName() const { return textTableName_; }
    const QString& LgArtTableName() const { return lgArtTableName_; }
    // The whole language switch of the data module for a suffix (D, GB ...):
    // both table names, TableLgArtikel re-opened on the new table, the pipe
    // queries closed.
    void SetSprache(const QString& suffix);

    // --- pools (owned)
    TAnkerPool* AnkerPool() const { return ankerPool_.get(); }
    TArtikelPool* ArtikelPool() const { return artikelPool_.get(); }
    TPackagePool* PackagePool() const { return packagePool_.get(); }
    TScrewPackages* ScrewPackages() const { return screwPackages_.get(); }
    TKlauePackages* KlauePackages() const { return klauePackages_.get(); }
    TAnkerPackages* AnkerPackages() const { return ankerPackages_.get(); }

    // The tensile stress area (mm²) that the catalogue holds for a metric
    // thread size (table Gewinde, column Spannungsquerschnitt); 0 when none.
    double Spannungsquerschnitt(int gewindeM) const;

    // --- datasets (owned by the module)
    TKvQuery* QueryRohreHersteller;
    TKvQuery* QueryRohre;       // detail of QueryRohreHersteller (parameter HerstellerD)
    TKvQuery* QueryRohrschelle;
    TKvQuery* QuerySchraube;
    TKvQuery* QueryGewinde;
    TKvQuery* QuerySchiene;
    TKvQuery* QueryWinkel1;
    TKvQuery* QueryWinkel2;
    TKvTable* TableDaemmung;
    TKvTable* TableDaemmungDicke;   // detail of TableDaemmung by Dicke_SerieNr
    TKvTable* TableLgArtikel;
    TKvTable* TableStueckliste;
    TKvQuery* QueryArtNo;

private:
    QString textTableName_;
    QString lgArtTableName_;
    std::unique_ptr<TAnkerPool> ankerPool_;
    std::unique_ptr<TArtikelPool> artikelPool_;
    std::unique_ptr<TPackagePool> packagePool_;
    std::unique_ptr<TScrewPackages> screwPackages_;
    std::unique_ptr<TAnkerPackages> ankerPackages_;
    std::unique_ptr<TKlauePackages> klauePackages_;
    std::map<int, double> spannungsquerschnitte_;
};

// The one data module; set while it exists.
extern TDatMod* DatMod;

template <class T>
T* KatalogDatensatz(QObject* owner, const char* name)
{
    auto* ds = new T(owner);
    ds->setObjectName(QString::fromLatin1(name));
    ds->SetDatabaseName(TDatMod::GetDatabaseName());
    return ds;
}
