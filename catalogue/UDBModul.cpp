/*
 * Owns the catalogue's datasets and in-memory pools and copies the current record of a dataset
 * into the plain data records of the program. The constructor creates the datasets, then builds
 * the pools in the order of their dependencies, and the destructor takes them down in reverse
 * dependency order. The Get methods do not search: the caller first opens and positions the
 * matching query or table, then calls the filler. Choosing a language switches the text tables and
 * reloads the article texts in the article pool.
 */
#include "catalogue/UDBModul.h"

#include "catalogue/KatalogSchema.h"
#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "catalogue/UAnkerPool.h"
#include "catalogue/UArtikelPool.h"

// The constructor does not set this pointer; the destructor clears it if it still names the module
// being destroyed.
TDatMod* DatMod = nullptr;

namespace {

// N is deduced from the target field, so one template serves the short strings of every length.
// The column name is a separate argument because it need not equal the field name.
template <std::size_t N>
void setText(TShortString<N>& f, const TKvDataSet* ds, const char* name)
{
    f.SetText(ds->FieldByName(QString::fromLatin1(name)).AsString());
}

void setInt(TPackedInt& f, const TKvDataSet* ds, const char* name)
{
    f = ds->FieldByName(QString::fromLatin1(name)).AsInteger();
}

void setDouble(TPackedDouble& f, const TKvDataSet* ds, const char* name)
{
    f = ds->FieldByName(QString::fromLatin1(name)).AsFloat();
}

void setBool(TBoolean& f, const TKvDataSet* ds, const char* name)
{
    f = ds->FieldByName(QString::fromLatin1(name)).AsBoolean();
}

// Thread size in mm: the metric size rounded, or the inch size in mm when the
// metric one is 0.
std::int32_t threadSize(const TKvDataSet* ds)
{
    std::int32_t m = RoundHalfEven(ds->FieldByName(QStringLiteral("D_Gewinde_M")).AsFloat());
    // A metric size that rounds to 0 counts as absent. An inch size of 0.5 gives 12.7 and so 13;
    // if both columns are 0 the result is 0.
    if (m == 0)
        m = RoundHalfEven(ds->FieldByName(QStringLiteral("D_Gewinde_Zoll")).AsFloat() * 25.4);
    return m;
}

// Breite and Hoehe of the six profile entries from the columns
// Passend_zu_Breite1..3 / _Hoehe1..3 and Passend_zu_Indir_Breite1..3 /
// _Hoehe1..3; Nut and Dicke of the entries stay.
void setPassendZu(TProfilListe& list, const TKvDataSet* ds)
{
    // The direct profiles go to entries 0..2, the indirect ones to 3..5. For i = 0 the columns
    // ending in 1 fill entries 0 and 3, for i = 2 those ending in 3 fill entries 2 and 5.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        list[i].Breite = ds->FieldByName(QStringLiteral("Passend_zu_Breite") + n).AsInteger();
        list[i].Hoehe = ds->FieldByName(QStringLiteral("Passend_zu_Hoehe") + n).AsInteger();
        list[i + 3].Breite = ds->FieldByName(QStringLiteral("Passend_zu_Indir_Breite") + n).AsInteger();
        list[i + 3].Hoehe = ds->FieldByName(QStringLiteral("Passend_zu_Indir_Hoehe") + n).AsInteger();
    }
}

} // namespace

TDatMod::TDatMod(QObject* parent) : QObject(parent)
{
    QueryRohreHersteller = KatalogDatensatz<TKvQuery>(this, "QueryRohreHersteller");
    QueryRohre = KatalogDatensatz<TKvQuery>(this, "QueryRohre");
    // Makes the pipes a detail of the manufacturers, so the manufacturer has to be positioned
    // before a pipe is read.
    QueryRohre->SetMaster(QueryRohreHersteller);
    QueryRohrschelle = KatalogDatensatz<TKvQuery>(this, "QueryRohrschelle");
    QuerySchraube = KatalogDatensatz<TKvQuery>(this, "QuerySchraube");
    QueryGewinde = KatalogDatensatz<TKvQuery>(this, "QueryGewinde");
    QuerySchiene = KatalogDatensatz<TKvQuery>(this, "QuerySchiene");
    QueryWinkel1 = KatalogDatensatz<TKvQuery>(this, "QueryWinkel1");
    QueryWinkel2 = KatalogDatensatz<TKvQuery>(this, "QueryWinkel2");

    TableDaemmung = KatalogDatensatz<TKvTable>(this, "TableDaemmung");
    TableDaemmung->SetTableName(QStringLiteral("Daemmung"));
    TableDaemmung->SetReadOnly(true);
    TableDaemmungDicke = KatalogDatensatz<TKvTable>(this, "TableDaemmungDicke");
    TableDaemmungDicke->SetTableName(QStringLiteral("DaemmungDicke"));
    TableDaemmungDicke->SetReadOnly(true);
    TableDaemmungDicke->SetIndexFieldNames(QStringLiteral("SerieNr;Daemmdicke"));
    // Links Dicke_SerieNr of the insulation to SerieNr of the thicknesses; the index set above
    // starts with this link column and then orders by thickness.
    TableDaemmungDicke->SetMaster(TableDaemmung, QStringLiteral("Dicke_SerieNr"), QStringLiteral("SerieNr"));

    TableLgArtikel = KatalogDatensatz<TKvTable>(this, "TableLgArtikel");
    TableLgArtikel->SetTableName(QStringLiteral("LGArt_D"));
    TableLgArtikel->SetReadOnly(true);

    // The package table and its query are open from the start; they prove
    // that the catalogue can be read before any pool is built.
    TableStueckliste = KatalogDatensatz<TKvTable>(this, "TableStueckliste");
    TableStueckliste->SetTableName(QStringLiteral("ArtNoReference"));
    TableStueckliste->SetReadOnly(true);
    QueryArtNo = KatalogDatensatz<TKvQuery>(this, "QueryArtNo");
    // The parameter bears the name of the master's column ArtNrX, the number of the package on
    // which TableStueckliste stands.
    QueryArtNo->SetSQL(QStringLiteral("Select * From ArtNoReference Where ArtNrX = :ArtNrX"));
    QueryArtNo->SetMaster(TableStueckliste);
    TableStueckliste->Open();
    QueryArtNo->Open();

    const QString db = GetDatabaseName();
    // The order of construction matters: the package pool needs the filled article pool and raises
    // an error without one, and the three assignment tables look their packages up in the package
    // pool while loading. The anchor pool depends on none of them.
    ankerPool_ = std::make_unique<TAnkerPool>(db);
    // Only a plain pointer is registered, ownership stays here; the destructor therefore has to
    // withdraw it before the pool goes.
    SetStuecklisteAnkerQuelle(ankerPool_.get());
    artikelPool_ = std::make_unique<TArtikelPool>(db);
    packagePool_ = std::make_unique<TPackagePool>(db, artikelPool_.get());
    screwPackages_ = std::make_unique<TScrewPackages>(db, packagePool_.get());
    ankerPackages_ = std::make_unique<TAnkerPackages>(db, packagePool_.get());
    klauePackages_ = std::make_unique<TKlauePackages>(db, packagePool_.get());

    TKvTable gewinde;
    gewinde.setObjectName(QStringLiteral("TableGewinde"));
    gewinde.SetDatabaseName(db);
    gewinde.SetTableName(QStringLiteral("Gewinde"));
    gewinde.SetReadOnly(true);
    gewinde.Open();
    // A catalogue without the column leaves the values of the standard.
    const bool mitSpannungsquerschnitt = gewinde.FieldNames().contains(QStringLiteral("Spannungsquerschnitt"),
                                                                       Qt::CaseInsensitive);
    // The flag is tested before each row, so without the column the loop body never runs and the
    // missing field is never asked for.
    for (gewinde.First(); mitSpannungsquerschnitt && !gewinde.Eof(); gewinde.Next()) {
        const double as = gewinde.FieldByName(QStringLiteral("Spannungsquerschnitt")).AsFloat();
        const int m = threadSize(&gewinde);
        // Rows without a usable area or thread size are left out. emplace does not overwrite, so
        // when several articles share a thread size the first one in table order supplies its
        // area.
        if (as > 0.0 && m > 0)
            spannungsquerschnitte_.emplace(m, as);
    }
    gewinde.Close();
}

// A result of 0 means that the catalogue has no value for this thread; it cannot be a stored area,
// since only areas above 0 are entered. The key is the rounded size in mm, so a rod of 0.5 inch is
// found under 13.
double TDatMod::Spannungsquerschnitt(int gewindeM) const
{
    const auto it = spannungsquerschnitte_.find(gewindeM);
    return it != spannungsquerschnitte_.end() ? it->second : 0.0;
}

TDatMod::~TDatMod()
{
    // The assignment tables point into the package pool and the packages into the article pool, so
    // the users go first and the owners of the objects last.
    screwPackages_.reset();
    ankerPackages_.reset();
    klauePackages_.reset();
    packagePool_.reset();
    artikelPool_.reset();
    // Withdraws the source only if it is still this module's pool; a source registered by someone
    // else in the meantime stays in place. This has to happen before the pool is destroyed, or the
    // parts lists would be left with a dangling pointer.
    if (StuecklisteAnkerQuelle() == ankerPool_.get())
        SetStuecklisteAnkerQuelle(nullptr);
    ankerPool_.reset();
    if (DatMod == this)
        DatMod = nullptr;
}

QString TDatMod::GetDatabaseName()
{
    return QStringLiteral("KolvantiData");
}

// Builds a condition in parentheses that can be joined to others with "and". With the alias R the
// result is (R.column = True), the column being the one KatalogSchema names for the country. The
// alias goes into the SQL as it is, so it must match the one in the query's From part.
QString TDatMod::LandFilter(const QString& tableAlias, int land)
{
    return QStringLiteral("(") + tableAlias + QLatin1Char('.') + KatalogSchema::LandSpalte(land)
         + QStringLiteral(" = True)");
}

void TDatMod::SetTextTableName(const QString& name)
{
    textTableName_ = KvPlainTableName(name);
}

// Storing the name also reloads the article texts at once, so the table must already exist in the
// catalogue. Before the article pool is built only the name is kept.
void TDatMod::SetLgArtTableName(const QString& name)
{
    lgArtTableName_ = KvPlainTableName(name);
    if (artikelPool_)
        artikelPool_->LoadTexts(GetDatabaseName(), lgArtTableName_);
}

// The suffix completes both table names: D gives Text_D and LGArt_D. The article texts of the pool
// are reloaded on the way, through SetLgArtTableName.
void TDatMod::SetSprache(const QString& suffix)
{
    SetTextTableName(QStringLiteral("Text_") + suffix);
    SetLgArtTableName(QStringLiteral("LGArt_") + suffix);
    // The table is closed before its name changes and then opened on the new one; it is open after
    // this call even if it was closed before.
    TableLgArtikel->Close();
    TableLgArtikel->SetTableName(lgArtTableName_);
    TableLgArtikel->Open();
    // The two pipe queries are only closed here. They have to be opened and positioned again
    // before the next GetRohr.
    QueryRohreHersteller->Close();
    QueryRohre->Close();
}

// --- record fillers ---------------------------------------------------------------

void TDatMod::GetRohr(TRohrDaten& d) const
{
    const TKvDataSet* q = QueryRohre;
    d.ArtNr = q->FieldByName(QStringLiteral("ArtNr")).AsInteger();
    const double voll = q->FieldByName(QStringLiteral("Rohrgewicht_voll_kg_m")).AsFloat();
    const double leer = q->FieldByName(QStringLiteral("Rohrgewicht_leer_kg_m")).AsFloat();
    // With 5.0 kg/m full and 3.5 kg/m empty, a filled pipe gets 5.0 and an empty one 3.5, while
    // Wassergewicht is 1.5 in both cases. The weight of a filled pipe already contains the water,
    // so adding Wassergewicht to it would count the water twice.
    d.Rohrgewicht = d.Wassergefuellt ? voll : leer;
    d.Wassergewicht = voll - leer;
    setDouble(d.Stuetzeweite_Katalog_m, q, "Stuetzeweite_Katalog_m");
    setText(d.HerstellerLg, q, "HerstellerLg");
    setText(d.Hersteller, q, "Hersteller");
    setInt(d.Nennweite_DN, q, "Nennweite_DN");
    setDouble(d.Nennweite_Zoll, q, "Nennweite_Zoll");
    setDouble(d.Aussendurchmesser_mm, q, "Aussendurchmesser_mm");
    setDouble(d.Innendurchmesser_mm, q, "Innendurchmesser_mm");
}

void TDatMod::GetRohrschelle(TRohrschelleDaten& d) const
{
    const TKvDataSet* q = QueryRohrschelle;
    setText(d.ArtNr, q, "ArtNr");
    setInt(d.Produkttext_Nr, q, "Produkttext_Nr");
    setInt(d.Montagetext_Nr, q, "Montagetext_Nr");
    setText(d.Bezeichnung, q, "Bezeichnung");
    setDouble(d.Eigengewicht, q, "Eigengewicht");
    setDouble(d.I_Rohrdurchmesser_min, q, "I_Rohrdurchmesser_min");
    setDouble(d.I_Rohrdurchmesser_max, q, "I_Rohrdurchmesser_max");
    setDouble(d.Nenngroesse_Zoll, q, "Nenngroesse_Zoll");
    setInt(d.NW_Rohr_mm, q, "NW_Rohr_mm");
    setDouble(d.Staerke, q, "Staerke");
    setInt(d.Anschlussgewinde1_M, q, "Anschlussgewinde1_M");
    setInt(d.Anschlussgewinde2_M, q, "Anschlussgewinde2_M");
    setDouble(d.Anschlussgewinde1_Z, q, "Anschlussgewinde1_Z");
    setDouble(d.Anschlussgewinde2_Z, q, "Anschlussgewinde2_Z");
    setText(d.Verschlussschraube_M, q, "Verschlussschraube_M");
    setDouble(d.Nutzlast_zentr_Zug, q, "Nutzlast_zentr_Zug");
    setInt(d.Verpackung_Stueck, q, "Verpackung_Stueck");
}

// Fills the record from QuerySchraube and then fetches the fitting rails with a query of its own,
// so the position of QuerySchraube does not change.
void TDatMod::GetSchraube(TSchraubeDaten& d) const
{
    const TKvDataSet* q = QuerySchraube;
    setText(d.ArtNr, q, "ArtNr");
    setInt(d.SchraubeGewindeNr, q, "SchraubeGewindeNr");
    setInt(d.Produkttext_Nr, q, "Produkttext_Nr");
    setInt(d.Montagetext_Nr, q, "Montagetext_Nr");
    setText(d.Bezeichnung, q, "Bezeichnung");
    setDouble(d.Eigengewicht, q, "Eigengewicht");
    setBool(d.Gewinde_vorhanden, q, "Gewinde_vorhanden");
    setInt(d.Gewinde_M, q, "Gewinde_M");
    setBool(d.Schiebeelement, q, "Schiebeelement");
    setInt(d.Staerke_mm, q, "Staerke_mm");
    setInt(d.Laenge_L1_mm, q, "Laenge_L1_mm");
    setInt(d.Laenge_L2_mm, q, "Laenge_L2_mm");
    setDouble(d.Zul_Zuglast_N, q, "Zul_Zuglast_N");
    setInt(d.Verp_Stueck, q, "Verp_Stueck");
    setText(d.ScrewPackage, q, "ScrewPackage");

    // The rail profiles the screw fits: its first five rows in table order.
    TKvQuery profiles;
    profiles.setObjectName(QStringLiteral("SchraubeSchiene"));
    profiles.SetDatabaseName(GetDatabaseName());
    profiles.SetSQL(QStringList{QStringLiteral("Select Passend_zu_Breite, Passend_zu_Hoehe"),
                                QStringLiteral("From SchraubeSchiene"),
                                QStringLiteral("Where ArtNrSchraube = :ArtNr"), QStringLiteral("Order By rowid")});
    // Takes the number from the record, not from the dataset, so ArtNr must have been filled
    // above.
    profiles.SetParam(QStringLiteral("ArtNr"), d.ArtNr.Text());
    profiles.Open();
    // Clears all five entries first, because d may still hold the profiles of another screw. The
    // entries count from 1.
    for (std::size_t i = 1; i <= 5; ++i) {
        d.Profile[i].Breite = 0;
        d.Profile[i].Hoehe = 0;
    }
    std::size_t i = 1;
    // A screw with two rows fills entries 1 and 2 and leaves 3..5 at 0; a sixth row and those
    // after it are ignored.
    for (profiles.First(); !profiles.Eof() && i <= 5; profiles.Next(), ++i) {
        d.Profile[i].Breite = profiles.FieldByName(QStringLiteral("Passend_zu_Breite")).AsInteger();
        d.Profile[i].Hoehe = profiles.FieldByName(QStringLiteral("Passend_zu_Hoehe")).AsInteger();
    }
}

// Daemmdicke is not touched here; it comes from the detail table through GetDaemmungDicke, which
// fills the same record.
void TDatMod::GetDaemmung(TDaemmungDaten& d) const
{
    const TKvDataSet* t = TableDaemmung;
    setInt(d.ArtNr, t, "ArtNr");
    setText(d.Bezeichnung, t, "Bezeichnung");
    setText(d.Hersteller, t, "Hersteller");
    setText(d.Material, t, "Material");
    setText(d.Baustoffklasse, t, "Baustoffklasse");
    setDouble(d.Zul_Druckspannung, t, "Zul_Druckspannung");
    setDouble(d.Schmelzpunkt, t, "Schmelzpunkt");
    setDouble(d.Waermeleitfaehigkeit, t, "Waermeleitfaehigkeit");
    setDouble(d.Spez_Waermekapazitaet, t, "Spez_Waermekapazitaet");
    setDouble(d.Wasserdampf_Diffusionswid, t, "Wasserdampf_Diffusionswid");
    setDouble(d.Mindestrohdichte, t, "Mindestrohdichte");
}

// The thickness table is a detail of TableDaemmung, so the insulation has to be chosen first and
// the thickness within it second.
void TDatMod::GetDaemmungDicke(TDaemmungDaten& d) const
{
    setInt(d.Daemmdicke, TableDaemmungDicke, "Daemmdicke");
}

// Shares QueryGewinde with GetGewindestange and GetScrewPackageAnchor; the caller must have loaded
// it with the kind of article it asks for.
void TDatMod::GetGewindestift(TGewindestiftDaten& d) const
{
    const TKvDataSet* q = QueryGewinde;
    setText(d.ArtNr, q, "ArtNr");
    setInt(d.Produkttext_Nr, q, "Produkttext_Nr");
    setInt(d.Montagetext_Nr, q, "Montagetext_Nr");
    setText(d.Bezeichnung, q, "Bezeichnung");
    d.Gewinde_M = threadSize(q);
    setInt(d.Laenge_mm, q, "Laenge_mm");
    setInt(d.Verpackung_pro_Stueck, q, "Verpackung_pro_Stueck");
}

void TDatMod::GetGewindestange(TGewindestabDaten& d) const
{
    const TKvDataSet* q = QueryGewinde;
    setText(d.ArtNr, q, "ArtNr");
    setInt(d.Produkttext_Nr, q, "Produkttext_Nr");
    setInt(d.Montagetext_Nr, q, "Montagetext_Nr");
    setText(d.Bezeichnung, q, "Bezeichnung");
    setInt(d.Laenge_mm, q, "Laenge_mm");
    // Uses the same conversion as the table of stress areas, so Gewinde_M can be passed directly
    // to Spannungsquerschnitt, for inch threads too.
    d.Gewinde_M = threadSize(q);
    setDouble(d.Eigengewicht, q, "Eigengewicht");
    setDouble(d.Zulaessige_spanung_zug, q, "Zulaessige_spanung_zug");
    setDouble(d.Zulaessige_spannung_druck, q, "Zulaessige_spannung_druck");
    setInt(d.Verpackung_pro_Stueck, q, "Verpackung_pro_Stueck");
}

void TDatMod::GetSchiene(TSchieneDaten& d) const
{
    const TKvDataSet* q = QuerySchiene;
    setText(d.ArtNr, q, "ArtNr");
    setInt(d.Produkttext_Nr, q, "Produkttext_Nr");
    setInt(d.Montagetext_Nr, q, "Montagetext_Nr");
    setText(d.Bezeichnung, q, "Bezeichnung");
    setInt(d.Laenge_mm, q, "Laenge_mm");
    setInt(d.Breite, q, "Breite");
    setInt(d.Hoehe, q, "Hoehe");
    setInt(d.Nut, q, "Nut");
    setDouble(d.Dicke, q, "Dicke");
    setBool(d.Doppelseitig_offen, q, "Doppelseitig_offen");
    setDouble(d.Eigengewicht_m, q, "Eigengewicht_m");
    setDouble(d.Traegheitsmoment_Y, q, "Traegheitsmoment_Y");
    setDouble(d.Traegheitsmoment_Z, q, "Traegheitsmoment_Z");
    setDouble(d.Widerstandsmoment_Y, q, "Widerstandsmoment_Y");
    setDouble(d.Widerstandsmoment_Z, q, "Widerstandsmoment_Z");
    setDouble(d.Flaeche_A, q, "Flaeche_A");
    setDouble(d.EY1, q, "EY1");
    setDouble(d.EY2, q, "EY2");
    setDouble(d.EZ1, q, "EZ1");
    setDouble(d.EZ2, q, "EZ2");
    setDouble(d.E_Modul, q, "E_Modul");
    setDouble(d.Schub_Modul_G, q, "Schub_Modul_G");
    setDouble(d.Zulaessige_spanung_zug, q, "Zulaessige_spanung_zug");
    setDouble(d.Zulaessige_spannung_druck, q, "Zulaessige_spannung_druck");
    setInt(d.Verp_Stueck, q, "Verp_Stueck");
    setDouble(d.Zul_Last_laengs_vers, q, "Zul_Last_laengs_vers");
    setDouble(d.Zul_Last_quervers, q, "Zul_Last_quer vers");
    setDouble(d.Zul_Last_laengs_Reib, q, "Zul_Last_laengs_Reib");
    setDouble(d.Zul_Last_quer_Reib, q, "Zul_Last_quer_Reib");
    setInt(d.Sym_Achse, q, "Sym_Achse");
    setInt(d.ASym_Abstand, q, "ASym_Abstand");
    setInt(d.ASym_Achse, q, "ASym_Achse");
    setInt(d.Durchgangsloch_max, q, "Durchgangsloch_max");
    setInt(d.Klemmdicke, q, "Klemmdicke");
    // Sets only width and height of the six fitting profiles; their Nut and Dicke keep what the
    // record held before the call.
    setPassendZu(d.Passend_zu, q);
}

void TDatMod::GetWinkel(TWinkelDaten& d, int nummer) const
{
    // Checked before the first field is written, so a wrong number leaves d unchanged. Without the
    // check every number other than 1 would read the second bracket.
    if (nummer != 1 && nummer != 2)
        throw EKolvanti("Nummer des Winkels \"" + std::to_string(nummer)
                        + "\" ausserhalb des gültigen Bereiches 1..2");
    // Both brackets have a query of their own with the same columns, so two different brackets can
    // be current at the same time.
    const TKvDataSet* q = nummer == 1 ? QueryWinkel1 : QueryWinkel2;
    setText(d.ArtNr, q, "ArtNr");
    setInt(d.Produkttext_Nr, q, "Produkttext_Nr");
    setInt(d.Montagetext_Nr, q, "Montagetext_Nr");
    setText(d.Bezeichnung, q, "Bezeichnung");
    setDouble(d.Zul_Last_laengs_vers, q, "Zul_Last_laengs_vers");
    setDouble(d.Zul_Last_quervers, q, "Zul_Last_quer vers");
    setDouble(d.Zul_Last_laengs_Reib, q, "Zul_Last_laengs_Reib");
    setDouble(d.Zul_Last_quer_Reib, q, "Zul_Last_quer_Reib");
    setInt(d.Auflager_Exentritaet, q, "Auflager_Exentritaet");
    setInt(d.Sym_Achse, q, "Sym_Achse");
    setInt(d.ASym_Achse, q, "ASym_Achse");
    setInt(d.ASym_Abstand, q, "ASym_Abstand");
    setInt(d.Durchgangsloch_max, q, "Durchgangsloch_max");
    setInt(d.Klemmdicke, q, "Klemmdicke");
    setPassendZu(d.Passend_zu, q);
    setInt(d.Verp_Stueck, q, "Verp_Stueck");
}

void TDatMod::GetScrewPackageAnchor(TScrewPackageAnchor& d) const
{
    // The record is itself a short string, so it goes to setText whole. It belongs to the rod or
    // stud on which QueryGewinde stands, and has to be read before that query moves on.
    setText(d, QueryGewinde, "ScrewPackageAnchor");
}
