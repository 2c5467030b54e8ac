#pragma once
// The data module of the catalogue browser: the catalogue groups and their
// families as the left panel's catalogue bar offers them, the product table
// of the current family with the article texts of the current language, the
// article's description, pictures and picture caption, the column layouts of
// the groups, the display texts of the grid, the article page and the search
// for articles. Works without a window; the browser form shows it.
//
// One instance exists while the main window lives (`DatModKat`).

#include "base/Sprachauswahl.h"
#include "platform/KvDataset.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <vector>

// --- The catalogue groups ---------------------------------------------------------

struct TKatalogEintrag {
    int textNr;     // caption of the item in the catalogue bar
    int familie;    // Familien_Index of the product table
};

struct TKatalogGruppe {
    int textNr;             // caption of the panel
    const char* tabelle;    // product table
    std::vector<TKatalogEintrag> eintraege;
};

// The five groups in panel order: 0 pipe clamps, 1 rails, 2 angles,
// 3 screws, 4 threaded parts.
const std::vector<TKatalogGruppe>& KatalogGruppen();
inline constexpr int KatalogGruppenAnzahl = 5;
// The family of an item; -1 for a group or item beyond the table.
int KatalogFamilie(int gruppe, int eintrag);

// --- Grid columns -------------------------------------------------------------------

struct TKatalogSpalte {
    const char* feld;
    int breite;         // pixels
    // Header lines separated by '|'; a run of three or more digits is the
    // text of that number, "*...*" is bold.
    const char* kopf;
};
// The column layout of a group (0..4); the clamps' for any other value.
const std::vector<TKatalogSpalte>& KatalogSpalten(int gruppe);
// The header of a column as HTML in the current language.
QString KatalogSpaltenKopf(const TKatalogSpalte& spalte);

// The inch text of a value: 0.5 -> 1/2", 1.25 -> 1 1/4", 2 -> 2".
QString KatalogZollText(double wert);
// The text a grid cell of `feld` shows for `wert` in group `gruppe`
// ("" for zero). `laengeMm` is the row's length: a rail's weight is stored
// for its length and shown per metre.
QString KatalogAnzeigeText(int gruppe, const QString& feld, const QVariant& wert, double laengeMm = 0);

// --- Search -------------------------------------------------------------------------

struct TKatalogFund {
    int gruppe = 0;
    int eintrag = 0;
    QString artNr;
    bool operator==(const TKatalogFund&) const = default;
};

// --- The data module ----------------------------------------------------------------

class TDatModKat : public QObject, public ILanguageTableUser {
    Q_OBJECT
public:
    // Creates the datasets on the database "KolvantiData" (German tables
    // until a language is applied) and opens them on the clamps of family 10.
    explicit TDatModKat(QObject* parent = nullptr);
    ~TDatModKat() override;

    // Shows the family of item `eintrag` of group `gruppe`: the product table
    // of the group, filtered by family and active articles. Returns whether
    // the column layout changed (then the grid must be rebuilt).
    bool ShowGruppe(int gruppe, int eintrag);
    // Back to the clamps of family 10 with the clamp layout.
    void KatalogZuruecksetzen();

    int Gruppe() const { return gruppe_; }
    int Eintrag() const { return eintrag_; }
    int Spaltenlayout() const { return spaltenlayout_; }
    int Familie() const { return familie_; }

    // The article page of the current article as HTML. `titelWort` is the
    // first word of the catalogue item's caption. Pictures are referred to
    // as "Produkt_Bilder/<file>" relative to the program folder.
    QString Katalogseite(const QString& titelWort) const;
    // The first word of the caption of an item (the whole caption without a blank).
    static QString TitelWort(int gruppe, int eintrag);
    // A word put before a text (the title word before an article's name,
    // "DIN" before a standard), left out when the text already begins with
    // it or with its stem: "Rohrschelle 15-19 mm" under "Rohrschellen",
    // "DIN 4102" after "DIN".
    static QString MitVorsatz(const QString& vorsatz, const QString& text);

    // Every active article of every group whose article number or
    // designation (catalogue or current language) contains `text` (case
    // ignored for Latin letters), in the order of the catalogue bar and of
    // the family. Quotes, percent signs and underscores are taken literally.
    QVector<TKatalogFund> Suche(const QString& text) const;

    // The table names of the current language.
    const QString& TextTableName() const { return textTable_; }
    const QString& LgArtTableName() const { return lgArtTable_; }
    // Language switch: new text tables, the product table re-read with the
    // article texts of the new language.
    void ApplyLanguageTables(const TLanguageTables& tables) override;

    // --- datasets (owned)
    TKvQuery* TableKatProduktmaster;    // articles of the current family
    TKvTable* TableKatProduktText;      // description (Inhalt)
    TKvTable* TableProduktBild;         // main picture (Bild_Typ 0)
    TKvTable* TableProduktBildText;     // its caption
    TKvTable* TableProduktMasse;        // dimension pictures (Bild_Typ 2)
    TKvTable* TableProduktMontage;      // mounting pictures (Bild_Typ 1)
    TKvTable* TableProduktBeispiel;     // example pictures (Bild_Typ 3)

private:
    void KatalogeOeffnen();
    void SetProduktSQL();

    QString tabelle_;
    QString textTable_ = QStringLiteral("Text_D");
    QString lgArtTable_ = QStringLiteral("LGArt_D");
    int gruppe_ = 0;
    int eintrag_ = 0;
    int spaltenlayout_ = 0;
    int familie_ = 10;
};

// The one data module of the browser; set while it exists.
extern TDatModKat* DatModKat;
