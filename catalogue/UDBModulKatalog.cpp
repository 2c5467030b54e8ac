/*
 * Serves the product catalogue: fixed tables describe the groups, their entries and columns, free
 * functions turn headings and cell values into display text, and the data module runs the queries.
 * A choice of group and entry becomes a table name and a family number, from which SetProduktSQL
 * builds the master query; the text and image tables follow its current row. Katalogseite renders
 * that row and its details as an HTML page, while Suche runs its own queries and hands back group
 * and entry indexes that ShowGruppe accepts. The fields tabelle_, lgArtTable_ and familie_ feed
 * the SQL, so they have to be set before SetProduktSQL, and the query is reopened afterwards to
 * show the new rows.
 */
#include "catalogue/UDBModulKatalog.h"

#include "catalogue/UDBModul.h"
#include "platform/KvDatabase.h"
#include "platform/KvError.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

// Set as the last step of the constructor and cleared by the destructor, so it does not point to
// an instance whose construction threw.
TDatModKat* DatModKat = nullptr;

namespace {

// Suche connects by this name directly, while the datasets take theirs from
// TDatMod::GetDatabaseName. Both must name the same database, or the search would list articles
// from another one than the lists show.
const QString Alias = QStringLiteral("KolvantiData");

// Throws EKolvanti, so one failed group query ends the whole search and the hits gathered so far
// are lost.
[[noreturn]] void fail(const QString& text)
{
    throw EKolvanti(text.toStdString());
}

} // namespace

// --- Groups and columns -------------------------------------------------------------

const std::vector<TKatalogGruppe>& KatalogGruppen()
{
    // The position in this list is the group index used everywhere else: KatalogSpalten picks its
    // layout by it, KatalogAnzeigeText converts units for index 1, and Katalogseite adds technical
    // data for index 0. Inserting or reordering groups means changing those places too. The list
    // must be as long as KatalogGruppenAnzahl, because ShowGruppe checks against that constant and
    // then indexes here. Groups 1 and 2 read the same table and differ only in their families and
    // columns.
    static const std::vector<TKatalogGruppe> gruppen{
        {82, "Schelle",
         {{83, 10}, {85, 13}, {86, 14}, {87, 15}, {88, 16}, {89, 18}, {90, 19}, {91, 20}, {92, 21}, {93, 22},
          {94, 24}, {95, 25}}},
        {96, "Montageschiene", {{97, 26}, {98, 27}, {99, 28}}},
        {100, "Montageschiene", {{101, 29}, {102, 30}, {103, 31}, {104, 32}, {917, 33}}},
        {105, "Schrauben", {{106, 50}, {107, 51}, {108, 52}, {109, 53}, {110, 54}, {111, 55}, {112, 56}}},
        {113, "Gewinde", {{114, 70}, {115, 71}}},
    };
    return gruppen;
}

// Yields -1 when either index is out of range. The listed families start at 10, so -1 cannot be
// mistaken for one of them. Group 0, entry 0 gives 10; group 1, entry 2 gives 28.
int KatalogFamilie(int gruppe, int eintrag)
{
    const auto& g = KatalogGruppen();
    if (gruppe < 0 || gruppe >= int(g.size()))
        return -1;
    const auto& e = g[std::size_t(gruppe)].eintraege;
    if (eintrag < 0 || eintrag >= int(e.size()))
        return -1;
    return e[std::size_t(eintrag)].familie;
}

const std::vector<TKatalogSpalte>& KatalogSpalten(int gruppe)
{
    // One layout per group, in the order of KatalogGruppen. The first string is the field name in
    // the product query, on which KatalogAnzeigeText bases its formatting, so renaming one means
    // changing it there as well. The last string is the heading in the small notation that
    // KatalogSpaltenKopf resolves.
    static const std::vector<TKatalogSpalte> layouts[KatalogGruppenAnzahl] = {
        {{"Bezeichnung", 144, "*195*"},
         {"ArtNr", 40, "*429*"},
         {"Nenngroesse_Zoll", 53, "*375*|*376*|377|[ 378 ]"},
         {"D_Spannbereich_min", 44, "*380*.|381|382|[ mm ]"},
         {"D_Spannbereich_max", 41, "*395*.|381|382|[ mm ]"},
         {"Breite", 59, "*396*|b||[ mm ]"},
         {"Staerke", 55, "*397*|s||[ mm ]"},
         {"Anschlussgewinde1_M", 41, "*A* 1|398|399|[ M ]"},
         {"Anschlussgewinde2_M", 41, "*A* 2|398|399|[ M ]"},
         {"Anschlussgewinde1_Z", 41, "*A* 1|398|399|[ 378 ]"},
         {"Verschlussschraube_M", 41, "*V*|400|401|[ M ]"},
         {"Aeusserer_Rohrdurchm_mm", 55, "*B* 402|403|404|[ mm ]"},
         {"Isolierdicke_mm", 40, "*S*|405|406|[ mm ]"}},
        {{"Bezeichnung", 144, "*316*"},
         {"ArtNr", 40, "*429*"},
         {"Laenge_mm", 59, "*407*|||[ mm ]"},
         {"Breite", 57, "*396*|b||[ mm ]"},
         {"Hoehe", 45, "*408*|h||[ mm ]"},
         {"Nut", 59, "*409*|||[ mm ]"},
         {"Dicke", 55, "*653*|s||[ mm ]"},
         {"Verp_Stueck", 59, "*410*|*411*||[ 425 ]"},
         {"Verp_verb_bund", 59, "*410*|*412*|*413*|[ 425 ]"},
         {"Profil", 65, "*414*"},
         {"Eigengewicht_m", 53, "*654*|*655*||[ kg ]"},
         {"Flaeche_A", 55, "*415*|*417*|*418*|[ cm2 ]"},
         {"Traegheitsmoment_Y", 62, "*419*|*420*|Iy|[ cm4 ]"},
         {"Traegheitsmoment_Z", 61, "*419*|*420*|Iz|[ cm4 ]"},
         {"Widerstandsmoment_Y", 65, "*656*|*657*|*658* Wy|[ cm3 ]"},
         {"Widerstandsmoment_Z", 65, "*656*|*657*|*658* Wz|[ cm3 ]"}},
        {{"Bezeichnung", 144, "*659*"},
         {"ArtNr", 40, "*429*"},
         {"Laenge_mm", 60, "*407*|||[ mm ]"},
         {"Breite", 58, "*396*|b||[ mm ]"},
         {"Hoehe", 45, "*408*|h||[ mm ]"},
         {"Dicke", 46, "*653*|s||[ mm ]"},
         {"Passend_zu_Schienenprofil", 130, "*423*|*424*"},
         {"Verp_Stueck", 59, "*410*|*411*||[ 425 ]"},
         {"Verp_verb_bund", 59, "*410*|*412*|*413*|[ 425 ]"},
         {"Eigengewicht_m", 46, "*661*|*662*||[ kg ]"}},
        {{"Bezeichnung", 144, "*105*"},
         {"ArtNr", 40, "*429*"},
         {"Laenge_L1_mm", 60, "*407*|427||[ mm ]"},
         {"Laenge_L2_mm", 60, "*407*|428||[ mm ]"},
         {"Staerke_mm", 50, "*396*|||[ mm ]"},
         {"Verp_Stueck", 59, "*410*|*411*||[ 425 ]"},
         {"Eigengewicht", 46, "*661*|*662*||[ kg ]"}},
        {{"Bezeichnung", 144, "*660*"},
         {"ArtNr", 40, "*429*"},
         {"Laenge_mm", 60, "*407*|||[ mm ]"},
         {"D_Gewinde_M", 51, "*660*|*M*||[ mm ]"},
         {"D_Gewinde_Zoll", 51, "*660*|*378*||[ 378 ]"},
         {"Verpackung_pro_Stueck", 59, "*410*|*411*||[ 425 ]"},
         {"Eigengewicht", 46, "*661*|*662*||[ kg ]"}},
    };
    // An unknown group falls back to layout 0, as it does in ShowGruppe, so the reference returned
    // always refers to an existing layout.
    if (gruppe < 0 || gruppe >= KatalogGruppenAnzahl)
        gruppe = 0;
    return layouts[gruppe];
}

// Builds the heading as HTML from its notation: a bar starts a new line, an asterisk switches bold
// on or off, and a number of three or more digits is replaced by the catalogue text with that
// number. Thus "*A* 1|398|399|[ M ]" becomes a bold A followed by 1, then texts 398 and 399, then
// [ M ]. Empty parts are kept as empty lines, so headings with the same number of bars have the
// same height in lines.
QString KatalogSpaltenKopf(const TKatalogSpalte& spalte)
{
    // Three digits are the minimum so that short numbers stay literal, such as the 2 in "cm2" or
    // the 1 in "*A* 1". A text number below 100 could therefore not be used in a heading.
    static const QRegularExpression nummer(QStringLiteral("\\d{3,}"));
    QStringList zeilen;
    for (const QString& zeile : QString::fromLatin1(spalte.kopf).split(QLatin1Char('|'))) {
        QString html;
        bool fett = false;
        int pos = 0;
        while (pos < zeile.size()) {
            const QChar c = zeile[pos];
            if (c == QLatin1Char('*')) {
                html += fett ? QStringLiteral("</b>") : QStringLiteral("<b>");
                fett = !fett;
                ++pos;
                continue;
            }
            const QRegularExpressionMatch m = nummer.match(zeile, pos);
            // The match may lie further along the line; it counts only when it starts at the
            // current position, otherwise the characters before it would be lost.
            if (m.hasMatch() && m.capturedStart() == pos) {
                html += GetText(m.captured().toInt()).toHtmlEscaped();
                pos = int(m.capturedEnd());
                continue;
            }
            html += QString(c).toHtmlEscaped();
            ++pos;
        }
        // Bold does not carry over to the next line, so an unpaired asterisk is closed here and
        // the markup stays balanced.
        if (fett)
            html += QStringLiteral("</b>");
        zeilen << html;
    }
    return zeilen.join(QStringLiteral("<br>"));
}

QString KatalogZollText(double wert)
{
    const QLocale loc;
    QString text = loc.toString(wert, 'g', 10);
    // Grouping marks go first, so that what is left to split holds digits and at most the decimal
    // separator.
    text.remove(loc.groupSeparator());
    const QString sep = loc.decimalPoint();
    const int i = text.indexOf(sep);
    if (i >= 0) {
        const QString ganz = text.left(i), teil = text.mid(i + sep.size());
        static const QHash<QString, QString> brueche{{QStringLiteral("5"), QStringLiteral("1/2")},
                                                     {QStringLiteral("25"), QStringLiteral("1/4")},
                                                     {QStringLiteral("75"), QStringLiteral("3/4")},
                                                     {QStringLiteral("125"), QStringLiteral("1/8")},
                                                     {QStringLiteral("375"), QStringLiteral("3/8")}};
        // Other fractions keep their decimal notation.
        if (brueche.contains(teil)) {
            const QString vorn = ganz == QStringLiteral("0") ? QString() : ganz + QLatin1Char(' ');
            text = vorn + brueche.value(teil);
        }
    }
    // The cut to 20 characters comes before the inch mark is added, so the mark itself is never
    // cut off.
    return text.left(20) + QLatin1Char('"');
}

// Turns one field value into the text of a list cell. The tests run from general to special: null
// and zero give an empty cell, text passes unchanged, then come the inch fields, the unit
// conversions of group 1 and the weights. Whatever remains is shown with up to ten significant
// digits. The length is used only for the weight in group 1.
QString KatalogAnzeigeText(int gruppe, const QString& feld, const QVariant& wert, double laenge)
{
    if (wert.isNull())
        return {};
    const QString roh = wert.toString();
    bool zahl = false;
    const double v = wert.toDouble(&zahl);
    const bool istText = wert.typeId() == QMetaType::QString;
    // A stored text is blanked only when it is exactly "0"; "0.0" as text stays, while a numeric
    // 0.0 gives an empty cell.
    if (roh == QStringLiteral("0") || (zahl && !istText && v == 0))
        return {};
    // Text leaves before any number formatting, so an article number made of digits keeps its
    // leading zeros and is not rounded.
    if (istText)
        return roh;
    const QLocale loc;
    auto fest = [&loc](double x, int stellen) { return loc.toString(x, 'f', stellen); };
    if (feld == QLatin1String("Nenngroesse_Zoll") || feld == QLatin1String("Anschlussgewinde1_Z")
        || feld == QLatin1String("D_Gewinde_Zoll"))
        return KatalogZollText(v);
    // Areas are divided by 10², moments of inertia by 10⁴ and section moduli by 10³. An area of
    // 250 mm² is shown as 2.50 and a moment of 45000 mm⁴ as 4.50, with the decimal sign of the
    // locale.
    if (gruppe == 1) {
        // Sections are stored in mm units and shown in cm units.
        if (feld == QLatin1String("Flaeche_A"))
            return fest(v / 100.0, 2);
        if (feld.startsWith(QLatin1String("Traegheitsmoment_")))
            return fest(v / 10000.0, 2);
        if (feld.startsWith(QLatin1String("Widerstandsmoment_")))
            return fest(v / 1000.0, 2);
        if (feld == QLatin1String("Eigengewicht_m")) {
            // The catalogue holds the weight of one length; the column shows kg/m.
            return fest(laenge > 0 ? v / (laenge / 1000.0) : v, 2);
        }
    }
    // Reached only outside group 1, where the stored weight is shown without dividing by the
    // length.
    if (feld == QLatin1String("Eigengewicht_m"))
        return fest(v, 2);
    if (feld == QLatin1String("Eigengewicht"))
        return fest(v, 4);
    return loc.toString(v, 'g', 10).remove(loc.groupSeparator());
}

// --- The data module -----------------------------------------------------------------

TDatModKat::TDatModKat(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DatModKat"));
    TableKatProduktmaster = KatalogDatensatz<TKvQuery>(this, "TableKatProduktmaster");
    TableKatProduktText = KatalogDatensatz<TKvTable>(this, "TableKatProduktText");
    TableProduktBild = KatalogDatensatz<TKvTable>(this, "TableProduktBild");
    TableProduktBildText = KatalogDatensatz<TKvTable>(this, "TableProduktBildText");
    TableProduktMasse = KatalogDatensatz<TKvTable>(this, "TableProduktMasse");
    TableProduktMontage = KatalogDatensatz<TKvTable>(this, "TableProduktMontage");
    TableProduktBeispiel = KatalogDatensatz<TKvTable>(this, "TableProduktBeispiel");
    for (TKvTable* t : {TableKatProduktText, TableProduktBild, TableProduktBildText, TableProduktMasse,
                        TableProduktMontage, TableProduktBeispiel})
        t->SetReadOnly(true);

    TableKatProduktText->SetTableName(textTable_);
    TableProduktBildText->SetTableName(textTable_);
    TableProduktBild->SetTableName(QStringLiteral("Images"));
    // Four datasets read the same table Images and are told apart by Bild_Typ alone: 0 for the
    // main picture, 1 for mounting, 2 for dimensions and 3 for examples.
    TableProduktBild->SetFilter(QStringLiteral("Bild_Typ = ?"), {0});
    TableProduktMasse->SetTableName(QStringLiteral("Images"));
    TableProduktMasse->SetFilter(QStringLiteral("Bild_Typ = ?"), {2});
    TableProduktMontage->SetTableName(QStringLiteral("Images"));
    TableProduktMontage->SetFilter(QStringLiteral("Bild_Typ = ?"), {1});
    TableProduktBeispiel->SetTableName(QStringLiteral("Images"));
    TableProduktBeispiel->SetFilter(QStringLiteral("Bild_Typ = ?"), {3});
    for (TKvTable* t : {TableProduktBild, TableProduktMasse, TableProduktMontage, TableProduktBeispiel}) {
        t->SetFiltered(true);
        t->SetIndexFieldNames(QStringLiteral("Bild_Index"));
    }
    // The table name has to be in place before SetProduktSQL builds the FROM clause, and the SQL
    // before KatalogeOeffnen opens the query.
    tabelle_ = QString::fromLatin1(KatalogGruppen()[0].tabelle);
    SetProduktSQL();
    KatalogeOeffnen();
    DatModKat = this;
}

// Clears the global only if it still points here, so deleting an older instance leaves the pointer
// to a newer one alone.
TDatModKat::~TDatModKat()
{
    if (DatModKat == this)
        DatModKat = nullptr;
}

// Rebuilds the product query from tabelle_, lgArtTable_ and familie_ without opening it; that is
// left to the caller. The name shown is the translated text if there is one that is not empty,
// otherwise the article's own Bezeichnung. The condition on ArtNrArt belongs to the join: in the
// WHERE clause it would drop articles that have no translation.
void TDatModKat::SetProduktSQL()
{
    // The table name comes from the group table and the article-text table
    // from the language switch; both are quoted names, the family is bound.
    TableKatProduktmaster->SetSQL(
        {QStringLiteral("SELECT COALESCE(NULLIF(Lg.Text, ''), P.Bezeichnung) AS Bezeichnung, P.*"),
         QStringLiteral("FROM ") + KvDatabase::QuoteName(tabelle_) + QStringLiteral(" P"),
         QStringLiteral("LEFT JOIN ") + KvDatabase::QuoteName(lgArtTable_)
             + QStringLiteral(" Lg ON (Lg.ArtNr = P.ArtNr) AND (Lg.ArtNrArt = 1)"),
         QStringLiteral("WHERE (P.Familien_Index = :Familien_Index) AND (P.Activ = 1)"),
         QStringLiteral("ORDER BY P.Familien_Index, P.SortNr, P.ArtNr")});
    // The family is bound again after each change of the SQL text, since the statement is set anew
    // each time.
    TableKatProduktmaster->SetParam(QStringLiteral("Familien_Index"), familie_);
}

// Links the details and then opens the datasets, each detail before the master it depends on. Of
// the two names in each link, the first is the field of the master and the second the field of the
// detail.
void TDatModKat::KatalogeOeffnen()
{
    // The details follow the current article.
    TableKatProduktText->SetMaster(TableKatProduktmaster, QStringLiteral("Produkttext_Nr"), QStringLiteral("TextNr"));
    TableProduktBild->SetMaster(TableKatProduktmaster, QStringLiteral("ArtNr"), QStringLiteral("Haupt_Bild_Nr"));
    // The second step of a chain: the article selects its main picture, and that picture selects
    // its text. Moving TableProduktBild therefore changes this text as well.
    TableProduktBildText->SetMaster(TableProduktBild, QStringLiteral("BildtextNr"), QStringLiteral("TextNr"));
    TableProduktMasse->SetMaster(TableKatProduktmaster, QStringLiteral("ArtNr"), QStringLiteral("Haupt_Bild_Nr"));
    TableProduktMontage->SetMaster(TableKatProduktmaster, QStringLiteral("ArtNr"), QStringLiteral("Haupt_Bild_Nr"));
    TableProduktBeispiel->SetMaster(TableKatProduktmaster, QStringLiteral("ArtNr"), QStringLiteral("Haupt_Bild_Nr"));
    for (TKvDataSet* d : std::initializer_list<TKvDataSet*>{TableProduktMontage, TableProduktBeispiel,
                                                              TableProduktMasse, TableProduktBildText,
                                                              TableKatProduktText, TableProduktBild,
                                                              TableKatProduktmaster})
        d->Open();
}

// Shows the articles of one entry and returns true when the table or the column layout changed,
// which tells the caller that the columns of the previous group no longer fit. An unknown group
// takes table and layout 0 but family -1, because the family is looked up with the index as it was
// passed.
bool TDatModKat::ShowGruppe(int gruppe, int eintrag)
{
    const int g = (gruppe >= 0 && gruppe < KatalogGruppenAnzahl) ? gruppe : 0;
    gruppe_ = g;
    eintrag_ = eintrag;
    const QString tabelle = QString::fromLatin1(KatalogGruppen()[std::size_t(g)].tabelle);
    // The table name alone is not enough: groups 1 and 2 both read Montageschiene but have
    // different columns.
    const bool neu = tabelle != tabelle_ || spaltenlayout_ != g;
    if (neu) {
        TableKatProduktmaster->Close();
        spaltenlayout_ = g;
        tabelle_ = tabelle;
    }
    familie_ = KatalogFamilie(gruppe, eintrag);
    SetProduktSQL();
    // Closing and reopening makes the new SQL and family take effect even when only the entry
    // changed and the block above was skipped.
    TableKatProduktmaster->Close();
    TableKatProduktmaster->Open();
    return neu;
}

// Returns to the first entry of the first group, which is family 10, and reopens the list. The
// column layout is reset too, so the next ShowGruppe compares with layout 0; for group 0 it then
// reports no change.
void TDatModKat::KatalogZuruecksetzen()
{
    TableKatProduktmaster->Close();
    gruppe_ = 0;
    eintrag_ = 0;
    spaltenlayout_ = 0;
    tabelle_ = QString::fromLatin1(KatalogGruppen()[0].tabelle);
    familie_ = KatalogFamilie(0, 0);
    SetProduktSQL();
    TableKatProduktmaster->Open();
}

// Takes the entry's caption in the current language up to its first blank, or the whole caption if
// it has none. Indexes out of range give an empty string, with which MitVorsatz returns the name
// alone.
QString TDatModKat::TitelWort(int gruppe, int eintrag)
{
    const auto& g = KatalogGruppen();
    if (gruppe < 0 || gruppe >= int(g.size()))
        return {};
    const auto& e = g[std::size_t(gruppe)].eintraege;
    if (eintrag < 0 || eintrag >= int(e.size()))
        return {};
    const QString caption = GetText(e[std::size_t(eintrag)].textNr);
    const int blank = caption.indexOf(QLatin1Char(' '));
    return blank < 0 ? caption : caption.left(blank);
}

// Puts the prefix before the name unless the name already starts with that word. The prefix
// "Rohrschellen" leaves "Rohrschelle M8" as it is, whereas "Schiene" and "Profil 40" give "Schiene
// Profil 40". If one side is empty after trimming, the other is returned.
QString TDatModKat::MitVorsatz(const QString& vorsatz, const QString& text)
{
    const QString titel = vorsatz.trimmed();
    const QString name = text.trimmed();
    const QString erstesWort = name.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    if (titel.isEmpty())
        return name;
    if (erstesWort.isEmpty())
        return titel;
    // the same word, or one of them the other's plural ("Rohrschelle",
    // "Rohrschellen")
    const auto stamm = [](const QString& kurz, const QString& lang) {
        if (kurz.compare(lang, Qt::CaseInsensitive) == 0)
            return true;
        // Two words count as the same when the longer begins with the shorter and adds at most two
        // letters. The shorter needs at least four, so that a brief abbreviation does not swallow
        // a different word. "Schiene" and "Schienenprofil" differ by seven letters and stay
        // separate.
        return kurz.size() >= 4 && lang.size() - kurz.size() <= 2 && lang.startsWith(kurz, Qt::CaseInsensitive);
    };
    // Both directions are tried because either the prefix or the name may hold the longer form.
    if (stamm(titel, erstesWort) || stamm(erstesWort, titel))
        return name;
    return titel + QLatin1Char(' ') + name;
}

// Switches the text tables and the translated article names to another language. An empty name in
// the argument keeps the table in use.
void TDatModKat::ApplyLanguageTables(const TLanguageTables& tables)
{
    const QString text = tables.text.isEmpty() ? textTable_ : KvPlainTableName(tables.text);
    const QString lgArt = tables.lgArt.isEmpty() ? lgArtTable_ : KvPlainTableName(tables.lgArt);
    // The same tables again (the start applies the language twice): what is
    // open stays open and nothing is read again.
    if (text == textTable_ && lgArt == lgArtTable_ && TableKatProduktText->Active() && TableProduktBildText->Active()
        && TableKatProduktText->TableName() == text && TableProduktBildText->TableName() == text)
        return;
    // The names are stored before anything is opened. Should an open throw, the comparison of
    // names above would match on the next call, and only its tests for open datasets let that call
    // do the work.
    textTable_ = text;
    lgArtTable_ = lgArt;
    for (TKvTable* t : {TableKatProduktText, TableProduktBildText}) {
        t->Close();
        t->SetTableName(textTable_);
    }
    TableProduktBildText->Open();
    TableKatProduktText->Open();
    // The product query is reopened only if it was open before, so a switch of language does not
    // open a list that was closed. Its SQL is renewed either way, because the joined table name is
    // part of it.
    const bool aktiv = TableKatProduktmaster->Active();
    TableKatProduktmaster->Close();
    SetProduktSQL();
    if (aktiv)
        TableKatProduktmaster->Open();
}

// Builds the page for the current article from the master row and the details that follow it.
// Although const, it moves the image datasets while listing them and puts them back on their first
// row. Paths to pictures and style sheet are relative, so whoever displays the page has to supply
// the folder they start from.
QString TDatModKat::Katalogseite(const QString& titelWort) const
{
    // The file name is cut to 30 characters before escaping; the other way round, the cut could
    // split an escaped character.
    auto bild = [](const TKvDataSet* t) {
        return QStringLiteral("<img src=\"Produkt_Bilder/")
             + t->FindField(QStringLiteral("Dateiname")).AsString().left(30).toHtmlEscaped()
             + QStringLiteral("\" hspace=\"1\" vspace=\"1\" class=\"KatalogImage\">");
    };
    auto alleBilder = [&bild](TKvDataSet* t, const QString& nach) {
        QString s;
        if (!t->Active())
            return s;
        // Record numbers start at 1. The loop changes the current row, and the return to the first
        // row gives the next call the same starting point.
        for (int r = 1; r <= t->RecordCount(); ++r) {
            t->SetRecNo(r);
            s += bild(t) + nach;
        }
        if (t->RecordCount() > 0)
            t->First();
        return s;
    };
    auto zeile = [](const QString& inhalt, const QString& attribute = {}) {
        return QStringLiteral("<tr") + attribute + QStringLiteral("><td width=\"10\">&nbsp;</td><td>") + inhalt
             + QStringLiteral("</td></tr>");
    };
    const QString trenner = zeile(QStringLiteral("<hr>"));
    const TKvDataSet* m = TableKatProduktmaster;

    QStringList html{QStringLiteral("<html>"), QStringLiteral("<head>"), QStringLiteral("<title>Erg</title>"),
                     QStringLiteral("<link rel=\"stylesheet\" href=\"style.css\" type=\"text/css\">"),
                     QStringLiteral("<meta http-equiv=\"content-type\" content=\"text/html\">"), QStringLiteral("</head>"),
                     QStringLiteral("<body bgcolor=\"#FFFFFF\" text=\"#000000\">"),
                     QStringLiteral("<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"0\">")};
    html << zeile(QStringLiteral("<b>")
                  + MitVorsatz(titelWort, m->FindField(QStringLiteral("Bezeichnung")).AsString()).toHtmlEscaped()
                  + QStringLiteral("</b>"));
    html << zeile(QStringLiteral("&nbsp;"));
    QString bilder;
    // Only the current main picture is used and the dataset is not walked, because
    // TableProduktBildText follows it and is read at the end of the page.
    if (TableProduktBild->Active() && !TableProduktBild->IsEmpty())
        bilder = bild(TableProduktBild);
    bilder += QStringLiteral("&nbsp;&nbsp;") + alleBilder(TableProduktMasse, QStringLiteral("&nbsp;"));
    html << zeile(bilder, QStringLiteral(" valign=\"bottom\""));
    html << trenner;
    const QString beschreibung = TableKatProduktText->FindField(QStringLiteral("Inhalt")).AsString();
    html << zeile(beschreibung.toHtmlEscaped());
    // The divider depends on the description, so an article without one does not get two lines in
    // a row.
    if (!beschreibung.isEmpty())
        html << trenner;

    // These fields are read only for group 0, whose table is Schelle. The test relies on gruppe_
    // matching the table of the open query, which ShowGruppe and KatalogZuruecksetzen see to by
    // setting both together.
    if (gruppe_ == 0) {
        auto feld = [m](const char* name) { return m->FindField(QString::fromLatin1(name)); };
        // An empty field and the text "0" both count as no value, and the row for it is left out.
        auto gesetzt = [&feld](const char* name) {
            const QString s = feld(name).AsString();
            return !s.isEmpty() && s != QStringLiteral("0");
        };
        struct Daten {
            int label;
            QString wert;
            QString einheit;
        };
        std::vector<Daten> daten;
        const QLocale loc;
        auto zahl = [&loc, &feld](const char* name) {
            return loc.toString(feld(name).AsFloat(), 'g', 10).remove(loc.groupSeparator());
        };
        if (gesetzt("Nutzlast_zentr_Zug"))
            daten.push_back({383, zahl("Nutzlast_zentr_Zug"), QStringLiteral("[N]")});
        if (gesetzt("Schalldaemmeinlage"))
            daten.push_back({384, feld("Schalldaemmeinlage").AsString(), {}});
        if (gesetzt("DIN_Schalldaemmung"))
            daten.push_back({385, feld("DIN_Schalldaemmung").AsString(), {}});
        // Added without the test for a set value, so a limit of 0 appears as 0°C. The plus sign is
        // fixed text before the upper limit: -50 and 110 give "-50°C", text 394, then "+110°C".
        daten.push_back({386, feld("Tempbereich_min").AsString() + QStringLiteral("°C ") + GetText(394)
                                  + QStringLiteral(" +") + feld("Tempbereich_max").AsString() + QStringLiteral("°C"),
                         {}});
        if (gesetzt("Haerte"))
            daten.push_back({387, feld("Haerte").AsString(), {}});
        // Standard and class form one statement, so the row appears only when both are there.
        // MitVorsatz keeps the lead word of text 392 from being doubled when the field already
        // begins with it.
        if (gesetzt("Brandverhalten_DIN") && gesetzt("Brandverhalten_Klasse"))
            daten.push_back({388, MitVorsatz(GetText(392), feld("Brandverhalten_DIN").AsString()) + QStringLiteral(": ")
                                      + GetText(393) + QLatin1Char(' ') + feld("Brandverhalten_Klasse").AsString(),
                             {}});
        // The density decides for all three insulation values: if it is 0, strength and
        // conductivity are left out as well.
        if (feld("Dichte_kg_m3").AsFloat() != 0) {
            daten.push_back({389, zahl("Dichte_kg_m3"), QStringLiteral("[kg/m³]")});
            daten.push_back({390, zahl("Druckfestigkeit_N_mm2"), QStringLiteral("[N/mm²]")});
            daten.push_back({391, zahl("Waermeleitfaehigkeit"), {}});
        }
        QString tabelle = QStringLiteral("<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">");
        bool band = true;
        for (const Daten& d : daten) {
            tabelle += QStringLiteral("<tr") + (band ? QStringLiteral(" class=\"Band1\"") : QString())
                     + QStringLiteral("><td nowrap>") + GetText(d.label).toHtmlEscaped()
                     + QStringLiteral(":</td><td width=\"10\"></td><td><b>") + d.wert.toHtmlEscaped()
                     + QStringLiteral("</b>&nbsp;</td><td>") + d.einheit.toHtmlEscaped() + QStringLiteral("</td></tr>");
            // The shading alternates over the rows actually written, so values left out above do
            // not disturb the pattern.
            band = !band;
        }
        tabelle += QStringLiteral("</table>");
        html << zeile(QStringLiteral("<b>") + GetText(379).toHtmlEscaped() + QStringLiteral("</b>:"));
        html << zeile(tabelle);
        html << trenner;
    }

    // Writes heading, pictures and divider together or nothing at all, so no heading stands
    // without pictures.
    auto abschnitt = [&](TKvTable* t, int ueberschrift) {
        if (!t->Active() || t->IsEmpty())
            return;
        html << zeile(QStringLiteral("<b>") + GetText(ueberschrift).toHtmlEscaped() + QStringLiteral("</b>:"));
        html << zeile(alleBilder(t, QStringLiteral("&nbsp;&nbsp;")));
        html << trenner;
    };
    abschnitt(TableProduktMontage, 374);
    abschnitt(TableProduktBeispiel, 373);
    html << zeile(TableProduktBildText->FindField(QStringLiteral("Inhalt")).AsString().toHtmlEscaped());
    html << zeile(QStringLiteral("&nbsp;"));
    html << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    return html.join(QLatin1Char('\n'));
}

// Finds active articles whose number, own name or translated name contains the text, with one
// query per group. The hits are ordered by group, then entry, then SortNr and article number.
// Blank input returns an empty list at once; its pattern would otherwise fit any article number.
QVector<TKatalogFund> TDatModKat::Suche(const QString& text) const
{
    QVector<TKatalogFund> funde;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return funde;
    // LIKE with an escape character: the search text's own % _ and \ are literal.
    QString muster = t;
    // The backslash must be doubled first; done later, it would also double those just added
    // before % and _. The input 50%_a ends up as %50\%\_a%.
    muster.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    muster.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    muster.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    muster = QLatin1Char('%') + muster + QLatin1Char('%');

    QSqlDatabase db = KvDatabase::Connection(Alias);
    const auto& gruppen = KatalogGruppen();
    for (int g = 0; g < int(gruppen.size()); ++g) {
        const TKatalogGruppe& gr = gruppen[std::size_t(g)];
        // One placeholder per family of the group. The values are bound by position, so the
        // families must be added first and then the pattern three times, once for each LIKE.
        QStringList marken;
        for (std::size_t i = 0; i < gr.eintraege.size(); ++i)
            marken << QStringLiteral("?");
        const QString sql =
            QStringLiteral("SELECT P.ArtNr, P.Familien_Index FROM ") + KvDatabase::QuoteName(QString::fromLatin1(gr.tabelle))
            + QStringLiteral(" P LEFT JOIN ") + KvDatabase::QuoteName(lgArtTable_)
            + QStringLiteral(" Lg ON (Lg.ArtNr = P.ArtNr) AND (Lg.ArtNrArt = 1)"
                             " WHERE (P.Activ = 1) AND (P.Familien_Index IN (")
            + marken.join(QStringLiteral(", "))
            + QStringLiteral(")) AND ((P.ArtNr LIKE ? ESCAPE '\\') OR (P.Bezeichnung LIKE ? ESCAPE '\\')"
                             " OR (Lg.Text LIKE ? ESCAPE '\\'))"
                             " ORDER BY P.SortNr, P.ArtNr");
        QSqlQuery q(db);
        if (!q.prepare(sql))
            fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text() + QLatin1Char('\n') + sql);
        for (const TKatalogEintrag& e : gr.eintraege)
            q.addBindValue(e.familie);
        for (int i = 0; i < 3; ++i)
            q.addBindValue(muster);
        if (!q.exec())
            fail(QStringLiteral("SQL-Fehler: ") + q.lastError().text() + QLatin1Char('\n') + sql);
        // The query sorts across the whole group, so the rows are first collected per entry and
        // then joined in entry order. Within an entry the order of the query is kept.
        QVector<QVector<TKatalogFund>> proEintrag(int(gr.eintraege.size()));
        while (q.next()) {
            const int fam = q.value(1).toInt();
            for (int e = 0; e < int(gr.eintraege.size()); ++e)
                if (gr.eintraege[std::size_t(e)].familie == fam)
                    proEintrag[e].push_back(TKatalogFund{g, e, q.value(0).toString()});
        }
        for (const auto& liste : proEintrag)
            funde += liste;
    }
    return funde;
}
