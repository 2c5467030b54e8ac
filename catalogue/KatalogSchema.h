#pragma once
// The tables of the two catalogue files: Kolvanti.db (catalogue and language
// tables, only read by the program) and KolvantiUser.db (address book and
// parts-list tables, written by the program, created on first use).

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace KatalogSchema {

// The country letters of the product range, indexed by the country code of
// the project data (1..13); index 0 is the empty text.
extern const char* const LandKuerzel[14];
// The letters of a country code; a code outside 1..13 gives the letters of 1.
QString LandBuchstaben(int land);
// "Available_in_" + the letters of the code.
QString LandSpalte(int land);

// The language suffixes of the tables "LG01_", "Text_" and "LGArt_" (D, GB ...).
extern const char* const SprachSuffix[10];
// The languages whose tables this catalogue ships.
QStringList AusgelieferteSprachen();

struct Spalte {
    QString name;
    char typ;       // 'I' integer, 'N' float, 'A' text, 'L' Boolean, 'M' memo, 'B' blob
    bool key;
};

struct Tabelle {
    QString name;
    std::vector<Spalte> spalten;
    QStringList indexe;     // "A;B" per secondary index
    bool userDb = false;
};

// Every table of both files.
const std::vector<Tabelle>& Tabellen();
const Tabelle* FindTabelle(const QString& name);

// Creates the tables of the catalogue file (an empty database).
void CreateCatalogueTables(QSqlDatabase& db);
// Creates the tables of the user file and its two protected addresses.
void CreateUserTables(QSqlDatabase& db);

// Points the alias at the folder's Kolvanti.db and KolvantiUser.db; the user
// file is created with its tables when it is missing.
void DefineAlias(const QString& alias, const QString& datenPfad);

inline constexpr const char* CatalogueFileName = "Kolvanti.db";
inline constexpr const char* UserFileName = "KolvantiUser.db";

} // namespace KatalogSchema
