/*
 * Turns compact text definitions into the table model of the two SQLite files, catalogue and user
 * data, and creates the tables from it. buildTables parses kDefs once, on the first call of
 * Tabellen, and adds the text tables of the shipped languages. That one list serves both lookups
 * by name and createTables, which picks the tables of one file by their user flag and writes them
 * in a single transaction. A table or column changed in kDefs therefore changes the lookup and
 * newly created files together, while files that already exist keep their old structure.
 */
#include "catalogue/KatalogSchema.h"

#include "platform/KvDatabase.h"
#include "platform/KvError.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>

namespace KatalogSchema {

// Indexed by country number 1 to 13; the empty entry at 0 keeps the numbers free of an offset. The
// order is fixed by those numbers, and the letters become part of column names.
const char* const LandKuerzel[14] = {"",  "d", "gb", "f",  "dk", "nl", "e",
                                     "i", "u", "pl", "po", "a",  "b",  "ch"};

// Counted from 0, unlike LandKuerzel, so a country number can't be used as an index here.
const char* const SprachSuffix[10] = {"D", "GB", "F", "DK", "NL", "E", "I", "U", "PL", "CZ"};

// Numbers outside 1 to 13 fall back to country 1, so 0 and 14 both give "d" and the array is not
// read past its end.
QString LandBuchstaben(int land)
{
    if (land < 1 || land > 13)
        land = 1;
    return QString::fromLatin1(LandKuerzel[land]);
}

// Also builds the column names when the schema is created, so queries that use it match the
// tables. LandSpalte(2) gives "Available_in_gb"; an invalid number gives the column of country 1.
QString LandSpalte(int land)
{
    return QStringLiteral("Available_in_") + LandBuchstaben(land);
}

// Decides which language tables exist: buildTables creates them only for the suffixes listed here.
// An entry must match one in SprachSuffix exactly, including case, or it has no effect.
QStringList AusgelieferteSprachen()
{
    return {QStringLiteral("D"), QStringLiteral("GB")};
}

namespace {

// Column lists: "Name Type" separated by '|'; a '*' after the type marks the
// primary key. '+' at the end adds the 13 country columns.
struct Def {
    const char* name;
    const char* columns;
    const char* indexes;    // ',' separated; fields inside separated by ';'
    bool countries;
    // True puts the table into the user file, false into the catalogue. It also decides whether
    // the columns get NOT NULL and a default, see createTables.
    bool user;
};

// The order of the entries is the order of creation, and the order of the starred columns is their
// order in a combined primary key. MasterArtNo, for example, gets the key (ArtNr, ArtNrArt), so
// one ArtNr may occur once for each ArtNrArt.
const Def kDefs[] = {
    {"Familie", "Familien_Index I*|Kurzbez A|SortNr I|Activ L|Typ I", "", false, false},
    {"Material",
     "Matrial_Nr I*|Werkstoff A|E_Modul N|Schub_Modul_G N|Zulaessige_spanung_zug N|"
     "Zulaessige_spannung_druck N",
     "", false, false},
    {"Montageschiene",
     "ArtNr A*|Produkttext_Nr I|Montagetext_Nr I|Bezeichnung A|Familien_Index I|SortNr I|Activ L|"
     "MaterialNr I|Schiene_ohne_Befestigung L|Befestigung_winkel L|Befestigung_normal L|"
     "Ausfuehrung I|Laenge_mm I|Breite I|Hoehe I|Nut I|Dicke N|Doppelseitig_offen L|"
     "Eigengewicht_m N|Traegheitsmoment_Y N|Traegheitsmoment_Z N|Widerstandsmoment_Y N|"
     "Widerstandsmoment_Z N|Flaeche_A N|EY1 N|EY2 N|EZ1 N|EZ2 N|Verp_Stueck I|Verp_verb_bund I|"
     "Profil A|Zul_Last_laengs_vers N|Zul_Last_quer vers N|Zul_Last_laengs_Reib N|"
     "Zul_Last_quer_Reib N|Sym_Achse I|ASym_Abstand I|ASym_Achse I|Durchgangsloch_max I|"
     "Klemmdicke I|Auflager_Exentritaet I|Passend_zu_Breite1 I|Passend_zu_Breite2 I|"
     "Passend_zu_Breite3 I|Passend_zu_Hoehe1 I|Passend_zu_Hoehe2 I|Passend_zu_Hoehe3 I|"
     "Passend_zu_Indir_Breite1 I|Passend_zu_Indir_Breite2 I|Passend_zu_Indir_Breite3 I|"
     "Passend_zu_Indir_Hoehe1 I|Passend_zu_Indir_Hoehe2 I|Passend_zu_Indir_Hoehe3 I|"
     "Passend_zu_Schienenprofil A",
     "Familien_Index;SortNr", true, false},
    {"Gewinde",
     "ArtNr A*|Produkttext_Nr I|Montagetext_Nr I|Bezeichnung A|Familien_Index I|SortNr I|Activ L|"
     "MaterialNr I|PassArtikel L|Laenge_mm I|D_Gewinde_M N|D_Gewinde_Zoll N|Eigengewicht N|"
     "Verpackung_pro_Stueck I|ScrewPackageAnchor A|Spannungsquerschnitt N",
     "Familien_Index;SortNr", true, false},
    {"Schrauben",
     "ArtNr A*|Produkttext_Nr I|Montagetext_Nr I|Bezeichnung A|Familien_Index I|SortNr I|Activ L|"
     "Eigengewicht N|Gewinde_vorhanden L|Schiebeelement L|Staerke_mm I|Laenge_L1_mm I|"
     "Laenge_L2_mm I|Verp_Stueck I",
     "Familien_Index;SortNr", true, false},
    {"SchraubeSchiene", "ArtNrSchraube A|Passend_zu_Breite I|Passend_zu_Hoehe I|Zul_Zuglast_N N",
     "ArtNrSchraube,Passend_zu_Breite;Passend_zu_Hoehe", false, false},
    {"SchraubeGewindestab",
     "Nr I*|ArtNrSchraube A|Gewinde_M I|Gewinde_Z N|ScrewPackage A|Zul_Last_kN N", "ArtNrSchraube",
     false, false},
    {"SchraubeSchelle", "Nr I*|ArtNrSchraube A|Gewinde_M I|Gewinde_Z N|ScrewPackage A",
     "ArtNrSchraube,Gewinde_M", false, false},
    {"Rohre",
     "ArtNr I*|Hersteller A|SortNr I|Activ L|Nennweite_DN I|Nennweite_Zoll N|Aussendurchmesser_mm N|"
     "Innendurchmesser_mm N|Wandstaerke_mm N|Rohrgewicht_voll_kg_m N|Rohrgewicht_leer_kg_m N|"
     "Stuetzeweite_Katalog_m N",
     "Hersteller;SortNr", true, false},
    {"Schelle",
     "ArtNr A*|Produkttext_Nr I|Montagetext_Nr I|Bezeichnung A|Familien_Index I|SortNr I|Activ L|"
     "Eigengewicht N|I_Rohrdurchmesser_min N|I_Rohrdurchmesser_max N|D_Spannbereich_min N|"
     "D_Spannbereich_max N|Nenngroesse_Zoll N|NW_Rohr_mm I|Breite I|Staerke N|"
     "Anschlussgewinde1_M I|Anschlussgewinde2_M I|Anschlussgewinde1_Z N|Anschlussgewinde2_Z N|"
     "Verschlussschraube_M A|Nutzlast_zentr_Zug N|Verpackung_Stueck I|Aeusserer_Rohrdurchm_mm N|"
     "Isolierdicke_mm I|Schalldaemmeinlage A|DIN_Schalldaemmung A|Tempbereich_min I|"
     "Tempbereich_max I|Haerte A|Brandverhalten_DIN A|Brandverhalten_Klasse A|Dichte_kg_m3 N|"
     "Druckfestigkeit_N_mm2 N|Waermeleitfaehigkeit N",
     "Familien_Index;SortNr,I_Rohrdurchmesser_min", true, false},
    {"Daemmung",
     "ArtNr I*|Bezeichnung A|Hersteller A|Material A|Baustoffklasse A|Zul_Druckspannung N|"
     "Schmelzpunkt N|Waermeleitfaehigkeit N|Spez_Waermekapazitaet N|Wasserdampf_Diffusionswid N|"
     "Mindestrohdichte N|Innendurchmesser_min N|Innendurchmesser_max N|Dicke_SerieNr I|"
     "Dichte_kg_m3 N",
     "", false, false},
    {"DaemmungDicke", "SerieNr I*|Daemmdicke I*", "", false, false},
    {"MasterArtNo",
     "ArtNr A*|ArtNrArt I*|SortNr I|Produkttext_Nr I|VerpStk I|Familien_Index I|Aktiv L", "", true,
     false},
    {"ArtNoReference", "ArtNrX A|NeedArtNrYArt I|NeedArtNrY A|Count I|SortNr I", "ArtNrX", false,
     false},
    {"ScrewPackage", "ArtNr A|ArtNrSchiene A|ArtNrWinkel A|Anschluss A", "", false, false},
    {"AnkerPackage", "ArtNrScrewPackage A|ArtNrSchieneWinkel A|ArtNrAnker A", "", false, false},
    {"Anker",
     "ArtNr A*|Bezeichnung A|SortNr I|Activ L|Anschlussgewinde I|Nutzlaenge I|N_Rks_kN N|"
     "Gamma_Ms_N N|N_Rkp_kN N|Gamma_Mp N|N0_Rkc_kN N|Gamma_Mc N|S_min_mm N|H_eff_mm N|V_Rks_kN N|"
     "Gamma_Ms_Q N|K N|Gamma_Mcp N|Winkelbefestigung L|Gewindebefestigung L",
     "SortNr;ArtNr", false, false},
    {"Images", "Haupt_Bild_Nr A|Bild_Typ I|Bild_Index I|Dateiname A|BildtextNr I|Familien_Index I",
     "Haupt_Bild_Nr;Bild_Typ", false, false},
    // user file
    {"Adresse",
     "AdrNr I*|Name1 A|Name2 A|Name3 A|Strasse A|Plz A|Ort A|Ansprechpartner A|Telefon A|Fax A|"
     "EMail A|Mobil A|Zusatztext M",
     "", false, true},
    {"StueliMontage",
     "Nr I|ArtNr A|ArtNrArt I|ParentNr I|Bezeichnung A|Stueckzahl A|StueckDifferenz I|"
     "StueckzahlGesamt I|Hint A|Icon I|Picture B|Typ A|ArtikelTyp A|Info M|Laenge_mm I|SortNr I|"
     "VPE I|StueckProPckg I",
     "", false, true},
    {"StueliBestell",
     "Nr I|ArtNr A|ArtNrArt I|ParentNr I|Bezeichnung A|Stueckzahl A|StueckDifferenz I|"
     "StueckzahlGesamt I|Hint A|Icon I|Picture B|Typ A|ArtikelTyp A|Info M|Laenge_mm I|SortNr I|"
     "VPE I|StueckProPckg I",
     "", false, true},
};

std::vector<Tabelle> buildTables()
{
    std::vector<Tabelle> list;
    // Shared by the fixed definitions and the language tables, so both go through the same parser.
    auto addDef = [&list](const QString& name, const QString& columns, const QString& indexes,
                          bool countries, bool user) {
        Tabelle t;
        t.name = name;
        t.userDb = user;
        for (const QString& c : columns.split(QLatin1Char('|'))) {
            // Splits at the last blank because a column name may contain one itself:
            // "Zul_Last_quer vers N" gives the name "Zul_Last_quer vers" and the type N. Each
            // entry needs a blank before its type, otherwise its name would be read as the type.
            const int blank = c.lastIndexOf(QLatin1Char(' '));
            Spalte s;
            s.name = c.left(blank);
            const QString type = c.mid(blank + 1);
            s.typ = type.at(0).toLatin1();
            s.key = type.endsWith(QLatin1Char('*'));
            t.spalten.push_back(s);
        }
        // The country columns follow the table's own columns, in the order of the country numbers,
        // as type L outside the key.
        if (countries)
            for (int i = 1; i <= 13; ++i)
                t.spalten.push_back(Spalte{LandSpalte(i), 'L', false});
        // Splitting an empty string would return one empty entry and so lead to an index without a
        // valid field.
        if (!indexes.isEmpty())
            t.indexe = indexes.split(QLatin1Char(','));
        list.push_back(std::move(t));
    };
    for (const Def& d : kDefs)
        addDef(QString::fromLatin1(d.name), QString::fromLatin1(d.columns),
               QString::fromLatin1(d.indexes), d.countries, d.user);
    // Of the ten suffixes, D and GB pass the filter. With three tables each, this adds six tables
    // to the catalogue.
    for (const char* sfx : SprachSuffix) {
        const QString s = QString::fromLatin1(sfx);
        if (!AusgelieferteSprachen().contains(s))
            continue;
        addDef(QStringLiteral("LG01_") + s, QStringLiteral("Nr I*|Text A"), {}, false, false);
        addDef(QStringLiteral("LGArt_") + s, QStringLiteral("ArtNr A*|ArtNrArt I*|Text A"), {}, false,
               false);
        addDef(QStringLiteral("Text_") + s, QStringLiteral("TextNr I*|Inhalt M"), {}, false, false);
    }
    return list;
}

// L is stored as an integer like I, since SQLite has no boolean type of its own. The text types A
// and M both take the default branch.
QString sqlType(char t)
{
    switch (t) {
    case 'I': case 'L': return QStringLiteral("INTEGER");
    case 'N': return QStringLiteral("REAL");
    case 'B': return QStringLiteral("BLOB");
    default: return QStringLiteral("TEXT");
    }
}

// Used for catalogue tables only: a row inserted without some of its columns then holds 0 or an
// empty string there, not NULL. BLOB columns get no default and may be NULL.
QString sqlDefault(char t)
{
    switch (t) {
    case 'I': case 'L': case 'N': return QStringLiteral(" NOT NULL DEFAULT 0");
    case 'A': case 'M': return QStringLiteral(" NOT NULL DEFAULT ''");
    default: return {};
    }
}

// Runs one statement with its values bound by position, so binds must follow the order of the
// question marks. A failure in prepare or in execution throws EKolvanti with the database message
// and the SQL text.
void exec(QSqlDatabase& db, const QString& sql, const QVariantList& binds = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw EKolvanti(("SQL-Fehler: " + q.lastError().text() + "\n" + sql).toStdString());
    for (const QVariant& v : binds)
        q.addBindValue(v);
    if (!q.exec())
        throw EKolvanti(("SQL-Fehler: " + q.lastError().text() + "\n" + sql).toStdString());
}

// Expects a database without these tables: CREATE TABLE has no IF NOT EXISTS, so an existing table
// makes the whole call fail and roll back.
void createTables(QSqlDatabase& db, bool user)
{
    if (!db.transaction())
        throw EKolvanti(("SQL-Fehler: " + db.lastError().text()).toStdString());
    try {
        for (const Tabelle& t : Tabellen()) {
            if (t.userDb != user)
                continue;
            QStringList cols, keys;
            for (const Spalte& s : t.spalten) {
                QString def = KvDatabase::QuoteName(s.name) + QLatin1Char(' ') + sqlType(s.typ);
                // SQLite accepts AUTOINCREMENT only directly at an INTEGER PRIMARY KEY column, so
                // this key can't go into the table clause below. It also keeps the numbers of
                // deleted addresses from being given out again.
                if (t.name == QStringLiteral("Adresse") && s.name == QStringLiteral("AdrNr")) {
                    def += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
                } else if (!user) {
                    def += sqlDefault(s.typ);
                }
                cols << def;
                // Adresse already has its key at the column; a second PRIMARY KEY clause would
                // make SQLite reject the table.
                if (s.key && t.name != QStringLiteral("Adresse"))
                    keys << KvDatabase::QuoteName(s.name);
            }
            if (!keys.isEmpty())
                cols << QStringLiteral("PRIMARY KEY (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
            exec(db, QStringLiteral("CREATE TABLE ") + KvDatabase::QuoteName(t.name) + QStringLiteral(" (")
                         + cols.join(QStringLiteral(", ")) + QLatin1Char(')'));
            int n = 0;
            // Numbers the indexes from 1 within their table.
            // "ArtNrSchraube,Passend_zu_Breite;Passend_zu_Hoehe" gives SchraubeSchiene_i1 on the
            // first field and SchraubeSchiene_i2 on the other two together.
            for (const QString& idx : t.indexe) {
                QStringList fields;
                for (const QString& f : idx.split(QLatin1Char(';')))
                    fields << KvDatabase::QuoteName(f);
                exec(db, QStringLiteral("CREATE INDEX ") + KvDatabase::QuoteName(t.name + "_i" + QString::number(++n))
                             + QStringLiteral(" ON ") + KvDatabase::QuoteName(t.name) + QStringLiteral(" (")
                             + fields.join(QStringLiteral(", ")) + QLatin1Char(')'));
            }
        }
        if (user) {
            // The two protected address records (numbers 1 and 2).
            const QString ins = QStringLiteral(
                "INSERT INTO Adresse (AdrNr, Name1, Name2, Strasse, Plz, Ort, Ansprechpartner, Telefon, "
                "EMail, Zusatztext) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            // The explicit numbers 1 and 2 also move the automatic count on, so the next address
            // added without a number gets 3.
            exec(db, ins,
                 {1, QStringLiteral("Musterplanung GmbH"), QStringLiteral("Technische Gebäudeausrüstung"),
                  QStringLiteral("Hauptstraße 1"), QStringLiteral("12345"), QStringLiteral("Musterstadt"),
                  QStringLiteral("Planungsabteilung"), QStringLiteral("+49 123 456789-0"),
                  QStringLiteral("info@musterplanung.example"),
                  QStringLiteral("Beispieladresse, kann nicht gelöscht werden.")});
            // The null QString is stored as NULL in Name2, which works because user tables have no
            // NOT NULL columns.
            exec(db, ins,
                 {2, QStringLiteral("Muster-Bauherr AG"), QString(), QStringLiteral("Am Bauplatz 5"),
                  QStringLiteral("54321"), QStringLiteral("Beispielstadt"), QStringLiteral("Bauleitung"),
                  QStringLiteral("+49 987 654321-0"), QStringLiteral("bau@bauherr.example"),
                  QStringLiteral("Beispieladresse, kann nicht gelöscht werden.")});
        }
    } catch (...) {
        // Rolls back first so that no partly built schema stays behind and the connection has no
        // open transaction, then passes the original exception on unchanged.
        db.rollback();
        throw;
    }
    if (!db.commit())
        throw EKolvanti(("SQL-Fehler: " + db.lastError().text()).toStdString());
}

} // namespace

// Built on first use and kept until the program ends, so references and pointers into the list
// stay valid.
const std::vector<Tabelle>& Tabellen()
{
    static const std::vector<Tabelle> tables = buildTables();
    return tables;
}

// Ignores case, as SQLite does for table names. The result points into the shared list and must
// not be deleted; an unknown name gives nullptr, which callers have to check.
const Tabelle* FindTabelle(const QString& name)
{
    for (const Tabelle& t : Tabellen())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

void CreateCatalogueTables(QSqlDatabase& db)
{
    createTables(db, false);
}

void CreateUserTables(QSqlDatabase& db)
{
    createTables(db, true);
}

// Both files are expected in the folder datenPfad. CreateUserTables is handed over as a callback
// for the user file, so its signature has to fit what KvDatabase::DefineAlias takes.
void DefineAlias(const QString& alias, const QString& datenPfad)
{
    const QDir dir(datenPfad);
    KvDatabase::DefineAlias(alias, dir.filePath(QString::fromLatin1(CatalogueFileName)),
                            dir.filePath(QString::fromLatin1(UserFileName)), &CreateUserTables);
}

} // namespace KatalogSchema
