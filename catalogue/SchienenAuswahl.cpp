/*
 * Drives the choice of a rail or threaded rod with its end fixings, the choice of a rod with up to
 * two intermediate positions, and the conversion of a deflection ratio to buttons and back. Each
 * list is filled from a query of the shared data module, and list keys lead back to the dataset
 * row. Choosing an item moves the dataset to that row, and the data module then fills the caller's
 * record from it, so locating must come before reading. In the rail part a choice runs downwards:
 * rail, then angles or claws per end, then arrangement, then hints. Init keeps copies of the
 * records for Abbrechen.
 */
#include "catalogue/SchienenAuswahl.h"

#include "platform/KvDataset.h"
#include "platform/KvError.h"
#include "base/SmallDialogs.h"
#include "base/Sprachauswahl.h"
#include "catalogue/UArtikelPool.h"
#include "catalogue/UDBModul.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Empty until SetLand is called; while it is empty, Land() asks for the stored value on each call.
std::optional<int> landGesetzt;

// Marked noreturn so that callers need no return value after it, as the logik lambda in
// AnordnungWaehlen shows.
[[noreturn]] void fehler(const QString& text)
{
    throw EKolvanti(text.toStdString());
}

// The one access to the data module here: it throws while no module exists, so callers use the
// reference without a null test.
TDatMod& dm()
{
    if (!DatMod)
        fehler(QStringLiteral("Das Datenmodul ist nicht geöffnet."));
    return *DatMod;
}

// The article-language table, quoted for the statement; the name comes from
// the data module, never from input.
QString lgTabelle()
{
    return QLatin1Char('"') + dm().LgArtTableName() + QLatin1Char('"');
}

// The language table is joined twice because a row needs two texts. The statements tie Lg to the
// family (ArtNrArt 4, the Beschreibung) and Lg2 to the article itself (ArtNrArt 1, the
// Bezeichnung). Both aliases need their conditions in the WHERE part, or the join multiplies the
// rows.
QString fromLine(const QStringList& tables)
{
    const QString lg = lgTabelle();
    return QStringLiteral("From ") + lg + QStringLiteral(" Lg, ") + lg + QStringLiteral(" Lg2, ")
           + tables.join(QStringLiteral(", "));
}

// One argument fills both places, so "Gewinde" yields the quoted file name Gewinde.DB followed by
// the alias Gewinde that the conditions use.
QString tabelle(const char* name)
{
    return QStringLiteral("\"%1.DB\" %1").arg(QLatin1String(name));
}

// Returns a field as text whatever its type; it serves descriptions and article numbers as well as
// lengths.
QString zahl(const TKvDataSet* q, const char* feld)
{
    return q->FieldByName(QLatin1String(feld)).AsString();
}

// The item must end with the closing bold tag: klauenListen cuts exactly these four characters off
// before it appends the thread size.
QString artikelItem(const TKvDataSet* q)
{
    return zahl(q, "Beschreibung") + QStringLiteral("<IND x=\"120\"><B>") + zahl(q, "Bezeichnung")
           + QStringLiteral("</B>");
}

QString laengeItem(const TKvDataSet* q)
{
    return artikelItem(q) + QStringLiteral("<IND x=\"240\">") + zahl(q, "Laenge_mm") + QStringLiteral(" mm");
}

// The query must already hold its statement, because the second call passes that text on. Without
// a callback the query is not touched.
void melden(const TAuswahlMeldung& meldung, const QString& text, const TKvQuery* query)
{
    if (meldung) {
        meldung(text);
        meldung(query->SQLText());
    }
}

// Fills a list from the rows of an opened query, keeping the selected text.
template <class Item, class Key, class Offer>
int listeFuellen(TKvQuery* q, TAuswahlListe& liste, Item item, Key key, Offer offer)
{
    // The old text has to be read before Clear, since SelectText looks for it again in the new
    // items.
    const QString alt = liste.Text();
    liste.Clear();
    for (q->First(); !q->Eof(); q->Next()) {
        // Items and Keys grow together, so one index addresses both; a skipped row must add to
        // neither.
        if (!offer(q))
            continue;
        liste.Items << item(q);
        liste.Keys << key(q);
    }
    liste.SelectText(alt);
    // This is the row count of the query, not of the list: rows turned down by `offer` are counted
    // too.
    return q->RecordCount();
}

QString artNr(const TKvDataSet* q)
{
    return zahl(q, "ArtNr");
}

// Positions the query on the article of a list key (cut to 10 characters).
bool locateArtNr(TKvQuery* q, const QString& key)
{
    // A closed query gives false just like an article that is not found, so callers that treat
    // false as an error must have opened the query first.
    return q->Active() && q->Locate(QStringLiteral("ArtNr"), {key.left(10)});
}

} // namespace

namespace KatalogAuswahl {

// The value goes into the statements while their text is built, so a change acts on a list only
// when that list is filled again.
int Land()
{
    return landGesetzt ? *landGesetzt : SelectLand::StoredLand();
}

// From here on the stored value is no longer consulted; lists already filled stay as they are.
void SetLand(int land)
{
    landGesetzt = land;
}

QString Grau(const QString& item)
{
    return QStringLiteral("<FONT color=\"#808080\">") + item + QStringLiteral("</FONT>");
}

// Serves the rail dialog and the intermediate supports, which both pass the data module's
// QueryGewinde. Filling one list therefore replaces the rows that the other one navigates in, and
// a reader has to locate its article again. Rows shorter than `laenge` are left out by the
// statement.
int GewindeListeFuellen(TKvQuery* q, int laenge, TAuswahlListe& liste, const TAuswahlMeldung& meldung)
{
    q->Close();
    q->SetSQL(QStringList{
        QStringLiteral("SELECT  Lg2.Text as Bezeichnung, Gewinde.*, Lg.Text as Beschreibung, Familie.SortNr as FamSortNr,"),
        QStringLiteral("Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, "
                       "Material.Zulaessige_spannung_druck"),
        fromLine({tabelle("Gewinde"), tabelle("Material"), tabelle("Familie")}),
        QStringLiteral("WHERE"),
        QStringLiteral("        (Familie.Familien_Index = Gewinde.Familien_Index)"),
        QStringLiteral("   AND  (Lg.ArtNrArt = 4)"),
        QStringLiteral("   AND  (Lg.ArtNr = Cast(Gewinde.Familien_Index as Char(10)))"),
        QStringLiteral("   AND  (Lg2.ArtNrArt = 1)"),
        QStringLiteral("   AND  (Lg2.ArtNr = Gewinde.ArtNr)"),
        QStringLiteral("   AND  (Laenge_mm >= :Laenge)"),
        QStringLiteral("   AND  (Gewinde.Activ=True)"),
        QStringLiteral("   AND  ") + TDatMod::LandFilter(QStringLiteral("Gewinde"), Land()),
        QStringLiteral("   AND  (Gewinde.PassArtikel = False)"),
        QStringLiteral("   AND  (Gewinde.MaterialNr = Material.Matrial_Nr)"),
        QStringLiteral("ORDER BY Familie.SortNr, Gewinde.Familien_Index, Gewinde.SortNr, Gewinde.Bezeichnung")});
    q->ClearParams();
    q->SetParam(QStringLiteral("Laenge"), laenge);
    q->Open();
    // With no rows the list is emptied and 0 returned, while the query stays open; readers
    // therefore test IsEmpty as well as Active.
    if (q->IsEmpty()) {
        melden(meldung, QStringLiteral("ERROR: Keine Gewindestange gefunden !!!"), q);
        liste.Clear();
        return 0;
    }
    const TKlauePackages* klauen = dm().KlauePackages();
    const int n = listeFuellen(q, liste, laengeItem, artNr, [klauen](const TKvQuery* row) {
        // The thread size is rounded to a whole number for the lookup, so 11.8 and 12.0 both ask
        // for 12. A rod is offered only if at least one package exists for its thread; without a
        // package table every rod is offered.
        const int m = int(std::lround(row->FieldByName(QStringLiteral("D_Gewinde_M")).AsFloat()));
        return !klauen || klauen->CountForThread(m) > 0;
    });
    liste.Hint = QString::number(n) + QStringLiteral(" Gewindestangen");
    return n;
}

} // namespace KatalogAuswahl

using KatalogAuswahl::Grau;

// ---------------------------------------------------------------- rail dialog

TSchienenAuswahl::TSchienenAuswahl() = default;

// Turns the end numbers 1 and 2 of the public methods into array indexes 0 and 1. Other numbers
// throw before an array is touched.
int TSchienenAuswahl::idx(int nr)
{
    if (nr != 1 && nr != 2)
        fehler(QStringLiteral("Nur die Befestigungs-Nummern 1 und 2 sind gültig."));
    return nr - 1;
}

// Builds the rail statement with `:Laenge` left to bind; only rails at least that long are
// returned. `ohneKonsolen` adds two conditions that drop rails carrying a fixing of their own, the
// ones schieneFlag recognises later.
QStringList TSchienenAuswahl::SchienenSQL(bool ohneKonsolen)
{
    QStringList s{
        QStringLiteral("Select Lg2.Text as Bezeichnung, Montageschiene.*,"),
        QStringLiteral("       Lg.Text as Beschreibung, Familie.SortNr as FamSortNr,"),
        QStringLiteral("       Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, "
                       "Material.Zulaessige_spannung_druck"),
        fromLine({tabelle("Montageschiene"), tabelle("Material"), tabelle("Familie")}),
        QStringLiteral("WHERE"),
        QStringLiteral("(Familie.Familien_Index = Montageschiene.Familien_Index) AND"),
        QStringLiteral("(Lg.ArtNrArt = 4) AND"),
        QStringLiteral("(Lg.ArtNr = Cast(Montageschiene.Familien_Index as Char(10))) AND"),
        QStringLiteral("(Lg2.ArtNrArt = 1) AND"),
        QStringLiteral("(Lg2.ArtNr = Montageschiene.ArtNr) AND"),
        QStringLiteral("(Montageschiene.Activ=True) AND"),
        TDatMod::LandFilter(QStringLiteral("Montageschiene"), KatalogAuswahl::Land()) + QStringLiteral(" and"),
        QStringLiteral("(Montageschiene.MaterialNr = Material.Matrial_Nr) AND"),
        QStringLiteral("(Schiene_ohne_Befestigung = True) AND")};
    // Both lines end in AND because the length condition always follows; a further condition has
    // to keep that chain intact.
    if (ohneKonsolen)
        s << QStringLiteral("(Befestigung_winkel = False) AND") << QStringLiteral("(Befestigung_normal = False) AND");
    s << QStringLiteral("(Laenge_mm >= :Laenge)")
      << QStringLiteral("ORDER BY Familie.SortNr, Montageschiene.Familien_Index, Montageschiene.SortNr, Lg2.Text");
    return s;
}

// An angle fits when one of its three width and height pairs equals the rail's size exactly. The
// pair has to match as a whole: width 1 together with height 2 does not count. `:Breite` and
// `:Hoehe` occur three times each but are set once.
QStringList TSchienenAuswahl::WinkelSQL()
{
    return {QStringLiteral("Select Lg2.Text as Bezeichnung, Montageschiene.*, Lg.Text as Beschreibung, "
                           "Familie.SortNr as FamSortNr"),
            fromLine({tabelle("Montageschiene"), tabelle("Familie")}),
            QStringLiteral("WHERE (Schiene_ohne_Befestigung = False) AND"),
            QStringLiteral("(Familie.Familien_Index = Montageschiene.Familien_Index) AND"),
            QStringLiteral("(Lg.ArtNrArt = 4) AND"),
            QStringLiteral("(Lg.ArtNr = Cast(Montageschiene.Familien_Index as Char(10))) AND"),
            QStringLiteral("(Lg2.ArtNrArt = 1) AND"),
            QStringLiteral("(Lg2.ArtNr = Montageschiene.ArtNr) AND"),
            QStringLiteral("(Montageschiene.Activ=True) AND"),
            TDatMod::LandFilter(QStringLiteral("Montageschiene"), KatalogAuswahl::Land()) + QStringLiteral(" AND"),
            QStringLiteral("(Montageschiene.Ausfuehrung=2) AND"),
            QStringLiteral("("),
            QStringLiteral("((Passend_zu_Breite1=:Breite) And (Passend_zu_Hoehe1=:Hoehe)) OR"),
            QStringLiteral("((Passend_zu_Breite2=:Breite) And (Passend_zu_Hoehe2=:Hoehe)) OR"),
            QStringLiteral("((Passend_zu_Breite3=:Breite) And (Passend_zu_Hoehe3=:Hoehe))"),
            QStringLiteral(")"),
            QStringLiteral("ORDER BY Familie.SortNr, Montageschiene.Familien_Index, Montageschiene.SortNr, Lg2.Text")};
}

// The join with the thread table returns one row per claw and matching thread, so an article can
// appear several times and ArtNr alone does not identify a row. SchraubeGewindeNr is selected for
// this reason and becomes part of the list key. A thread passes by its metric size or by its inch
// size, each with a lower bound that shuts out zero entries.
QStringList TSchienenAuswahl::KlauenSQL()
{
    return {QStringLiteral("Select Distinct Lg2.Text as Bezeichnung, Schrauben.*, Lg.Text as Beschreibung, "
                           "0 as Zul_Zuglast_N, 0 as Zul_Querlast_N, Familie.SortNr as FamSortNr,"),
            QStringLiteral("SchraubeGewinde.Gewinde_M, SchraubeGewinde.Gewinde_Z, SchraubeGewinde.ScrewPackage, "
                           "SchraubeGewinde.Nr as SchraubeGewindeNr"),
            fromLine({tabelle("Schrauben"), tabelle("Familie"), tabelle("SchraubeSchiene"),
                      QStringLiteral("\"SchraubeGewindestab.DB\" SchraubeGewinde")}),
            QStringLiteral("WHERE (Familie.Familien_Index = Schrauben.Familien_Index) AND"),
            QStringLiteral("(Lg.ArtNrArt = 4) AND"),
            QStringLiteral("(Lg.ArtNr = Cast(Schrauben.Familien_Index as Char(10))) AND"),
            QStringLiteral("(Lg2.ArtNrArt = 1) AND"),
            QStringLiteral("(Lg2.ArtNr = Schrauben.ArtNr) AND"),
            QStringLiteral("(Schrauben.Activ=True) AND"),
            TDatMod::LandFilter(QStringLiteral("Schrauben"), KatalogAuswahl::Land()) + QStringLiteral(" AND"),
            QStringLiteral("(SchraubeSchiene.ArtNrSchraube = Schrauben.ArtNr) AND"),
            QStringLiteral("(SchraubeSchiene.Passend_zu_Breite=:Breite) And (SchraubeSchiene.Passend_zu_Hoehe=:Hoehe) AND"),
            QStringLiteral("(SchraubeGewinde.ArtNrSchraube = Schrauben.ArtNr) AND"),
            QStringLiteral("("),
            QStringLiteral("((SchraubeGewinde.Gewinde_M<=:D) and (SchraubeGewinde.Gewinde_M>0)) or "),
            QStringLiteral("((SchraubeGewinde.Gewinde_Z<=:Z) and (SchraubeGewinde.Gewinde_Z>:ZMin))"),
            QStringLiteral(")"),
            QStringLiteral("ORDER BY Familie.SortNr, Schrauben.Familien_Index, Schrauben.SortNr, Lg2.Text")};
}

void TSchienenAuswahl::meldung(const QString& text, const TKvQuery* query) const
{
    melden(Meldung, text, query);
}

// Reads the row on which QuerySchiene stands at the moment, so SchieneWaehlen must have located
// the rail before. For a threaded rod, a closed query or an empty one the answer is false.
bool TSchienenAuswahl::schieneFlag(const char* feld) const
{
    const TKvQuery* q = dm().QuerySchiene;
    return schiene_ && q->Active() && !q->IsEmpty() && q->FieldByName(QLatin1String(feld)).AsBoolean();
}

// Keeps the pointers, and later choices write straight into the caller's records; these must live
// as long as the object is used. Exactly one of rail and rod has to be given, while angles and
// claws may be null per end.
void TSchienenAuswahl::Init(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab, TWinkelDaten* Winkel1,
                            TWinkelDaten* Winkel2, TSchraubeDaten* Klaue1, TSchraubeDaten* Klaue2)
{
    if ((Schiene != nullptr) == (Gewindestab != nullptr))
        fehler(QStringLiteral("Schiene _ODER_ Gewindestab muss gesetzt sein!"));
    // Holds back hinweiseAktualisieren while the handlers below run on half-built lists.
    initialisiert_ = false;
    schiene_ = Schiene;
    gewindestab_ = Gewindestab;
    winkel_r_ = {Winkel1, Winkel2};
    klaue_ = {Klaue1, Klaue2};
    // Copied before any list is filled, since the handlers overwrite the records. The copies serve
    // Abbrechen and also tell Init which choice came in.
    if (Schiene)
        schieneKopie_ = *Schiene;
    if (Gewindestab)
        gewindestabKopie_ = *Gewindestab;
    for (int i = 0; i < 2; ++i) {
        if (winkel_r_[i])
            winkelKopie_[i] = *winkel_r_[i];
        if (klaue_[i])
            klaueKopie_[i] = *klaue_[i];
        winkel_[i] = {};
        anordnung_[i] = {};
        form_[i] = {};
        kraft_[i] = {};
        form_[i].Enabled = winkel_r_[i] != nullptr;
        kraft_[i].Checked = winkel_r_[i] != nullptr;
    }
    schienen_ = {};

    // Symmetry is offered only if both ends have an angle record and both records require one.
    symEnabled_ = Winkel1 && Winkel2 && Winkel1->Erforderlich && Winkel2->Erforderlich;
    symChecked_ = false;

    schienenListeFuellen();

    // Must be worked out before SchieneWaehlen, which rewrites the angle records. Two angles start
    // symmetric only with the same arrangement and the same article; two claws always do.
    symChecked_ = (Winkel1 && Winkel2 && Winkel1->Anordnung == Winkel2->Anordnung
                   && Winkel1->ArtNr.Text() == Winkel2->ArtNr.Text())
                  || (Klaue1 && Klaue2);

    const QString art = Schiene ? schieneKopie_.ArtNr.Text() : gewindestabKopie_.ArtNr.Text();
    const int pos = schienen_.Keys.indexOf(art);
    // An article no longer in the list falls back to the first entry; an empty list gives -1.
    schienen_.ItemIndex = schienen_.Items.isEmpty() ? -1 : (pos >= 0 ? pos : 0);
    SchieneWaehlen(schienen_.ItemIndex);

    // The ends take back the choice that the records held when they came in;
    // the list handlers above have already refilled the records themselves.
    for (int nr = 1; nr <= 2; ++nr) {
        const int i = nr - 1;
        // Vorhanden is read from the live record, as the list handlers left it for the current
        // rail, whereas article and arrangement come from the copy.
        if (winkel_r_[i] && winkel_r_[i]->Vorhanden) {
            const TWinkelDaten& alt = winkelKopie_[i];
            const int w = winkel_[i].Keys.indexOf(alt.ArtNr.Text());
            WinkelWaehlen(nr, winkel_[i].Items.isEmpty() ? -1 : (w >= 0 ? w : 0));
            // Turns the stored code back into a list index, the reverse of AnordnungWaehlen: 2 and
            // 6 are the first entry, 3 and 5 the second. A stored 5 selects index 1, which for an
            // angled fixing writes 5 again. Codes 1 and 4 belong to lists with a single entry and
            // need no selection.
            if (alt.Anordnung == 2 || alt.Anordnung == 6)
                AnordnungWaehlen(nr, 0);
            else if (alt.Anordnung == 3 || alt.Anordnung == 5)
                AnordnungWaehlen(nr, 1);
            // Other values of Schlussart are left alone, because SchlussWaehlen can only write 0
            // or 1.
            if (alt.Schlussart == 0 || alt.Schlussart == 1)
                SchlussWaehlen(nr, alt.Schlussart == 1);
        } else if (klaue_[i]) {
            const TSchraubeDaten& alt = klaueKopie_[i];
            int k = -1;
            // With thread number -1 only the article is known, so the first key with the same part
            // before the comma is taken. Otherwise the whole key must match: article A1 with
            // number 3 looks for "A1,3".
            if (alt.SchraubeGewindeNr == -1) {
                for (int j = 0; j < winkel_[i].Keys.size() && k < 0; ++j)
                    if (winkel_[i].Keys[j].section(QLatin1Char(','), 0, 0) == alt.ArtNr.Text())
                        k = j;
            } else {
                k = winkel_[i].Keys.indexOf(alt.ArtNr.Text() + QLatin1Char(',')
                                            + QString::number(std::int32_t(alt.SchraubeGewindeNr)));
            }
            WinkelWaehlen(nr, winkel_[i].Items.isEmpty() ? -1 : (k >= 0 ? k : 0));
        } else {
            // Reached for an end without a claw and without an angle article; its arrangement list
            // then shows the rail's own fixing or that none is needed.
            anordnungFuellen(nr);
        }
    }
    // Has to be set before the call below, which otherwise returns at once.
    initialisiert_ = true;
    hinweiseAktualisieren();
}

void TSchienenAuswahl::schienenListeFuellen()
{
    TDatMod& d = dm();
    if (gewindestab_) {
        KatalogAuswahl::GewindeListeFuellen(d.QueryGewinde, gewindestab_->Laenge, schienen_, Meldung);
        return;
    }
    TKvQuery* q = d.QuerySchiene;
    q->Close();
    // The comparison is true when both ends or neither have an angle record; rails with their own
    // fixing are then left out. They are offered only when exactly one end has such a record.
    q->SetSQL(SchienenSQL((winkel_r_[0] != nullptr) == (winkel_r_[1] != nullptr)));
    q->ClearParams();
    q->SetParam(QStringLiteral("Laenge"), std::int32_t(schiene_->Laenge));
    q->Open();
    if (q->IsEmpty()) {
        meldung(GetText(320), q);
        schienen_.Clear();
        return;
    }
    const int n = listeFuellen(q, schienen_, laengeItem, artNr, [](const TKvQuery*) { return true; });
    schienen_.Hint = QString::number(n) + QLatin1Char(' ') + GetText(321);
}

// Selects a rail or rod, refreshes its record and rebuilds everything that depends on it. An index
// past the end becomes -1; the record then stays as it was, but the lists below are still rebuilt.
void TSchienenAuswahl::SchieneWaehlen(int itemIndex)
{
    if (itemIndex >= schienen_.Items.size())
        itemIndex = -1;
    schienen_.ItemIndex = itemIndex;
    if (itemIndex >= 0) {
        TDatMod& d = dm();
        if (schiene_) {
            // The dataset must stand on the chosen article before GetSchiene reads it. The angle
            // and claw lists below in turn take width, height and hole size from the refreshed
            // record.
            if (!locateArtNr(d.QuerySchiene, schienen_.Keys[itemIndex]))
                fehler(QStringLiteral(
                    "QuerySchiene konnte in HTMLComboMontageschienen.OnChange nicht nachgeführt werden."));
            d.GetSchiene(*schiene_);
        } else if (gewindestab_) {
            if (!locateArtNr(d.QueryGewinde, schienen_.Keys[itemIndex]))
                fehler(QStringLiteral(
                    "QueryGewinde konnte in HTMLComboMontageschienen.OnChange nicht nachgeführt werden."));
            d.GetGewindestange(*gewindestab_);
        } else {
            fehler(QStringLiteral("Weder Schiene NOCH Gewindestange definiert"));
        }
    }
    if (MitKlauen())
        klauenListen();
    else if (MitWinkeln())
        winkelListen();
    else {
        keinWinkel(1);
        keinWinkel(2);
    }
    hinweiseAktualisieren();
}

// Puts a single grey entry with an empty key into a disabled list. The text depends on whether the
// end requires a fixing. The key must not be used to locate a row.
void TSchienenAuswahl::keinWinkel(int nr)
{
    const int i = idx(nr);
    TAuswahlListe& l = winkel_[i];
    l.Clear();
    l.Enabled = false;
    const bool erforderlich = winkel_r_[i] && winkel_r_[i]->Erforderlich;
    l.Items << Grau(GetText(erforderlich ? 323 : 324));
    l.Keys << QString();
    l.ItemIndex = 0;
}

// Refills the angle lists of both ends for the current rail size and sets Vorhanden in each angle
// record. An end gets the placeholder instead when it has no record, requires nothing, or the rail
// brings its own fixing.
void TSchienenAuswahl::winkelListen()
{
    TDatMod& d = dm();
    const bool konsole = schieneFlag("Befestigung_winkel") || schieneFlag("Befestigung_normal");
    const std::int32_t b = schiene_ ? std::int32_t(schiene_->Breite) : 0;
    const std::int32_t h = schiene_ ? std::int32_t(schiene_->Hoehe) : 0;
    for (int nr = 1; nr <= 2; ++nr) {
        const int i = nr - 1;
        TWinkelDaten* w = winkel_r_[i];
        TKvQuery* q = nr == 1 ? d.QueryWinkel1 : d.QueryWinkel2;
        if (!w || !w->Erforderlich || konsole) {
            // Also keeps WinkelWaehlen from locating the placeholder's empty key, since it
            // searches only when Vorhanden is set.
            if (w)
                w->Vorhanden = false;
            keinWinkel(nr);
            continue;
        }
        q->Close();
        q->SetSQL(WinkelSQL());
        q->ClearParams();
        q->SetParam(QStringLiteral("Breite"), b);
        q->SetParam(QStringLiteral("Hoehe"), h);
        q->Open();
        w->Vorhanden = true;
        TAuswahlListe& l = winkel_[i];
        if (q->IsEmpty()) {
            meldung(GetText(nr == 1 ? 322 : 325), q);
            l.Clear();
            continue;
        }
        // In symmetric mode end 2 only mirrors end 1, so its entries are grey and its list is
        // disabled.
        const bool grau = nr == 2 && symAktiv();
        const int alt = winkel_[0].ItemIndex;
        const int n = listeFuellen(
            q, l, [grau](const TKvQuery* row) { return grau ? Grau(artikelItem(row)) : artikelItem(row); }, artNr,
            [](const TKvQuery*) { return true; });
        l.Enabled = !grau;
        if (nr == 2 && winkel_r_[0]->Vorhanden && symAktiv())
            l.ItemIndex = alt < l.Items.size() ? alt : (l.Items.isEmpty() ? -1 : 0);
        l.Hint = QString::number(n) + QLatin1Char(' ') + GetText(100);
    }
    // Selected only after both lists are filled, because choosing at end 1 can pass the index on
    // to end 2, which then searches its own query.
    WinkelWaehlen(1, winkel_[0].ItemIndex);
    WinkelWaehlen(2, winkel_[1].ItemIndex);
}

// Fills both claw lists from one query, limited by the rail's size and its largest through hole.
// If nothing fits, both lists are emptied and no claw is selected.
void TSchienenAuswahl::klauenListen()
{
    TDatMod& d = dm();
    TKvQuery* q = d.QuerySchraube;
    const std::int32_t dmax = schiene_ ? std::int32_t(schiene_->Durchgangsloch_max) : 0;
    q->Close();
    q->SetSQL(KlauenSQL());
    q->ClearParams();
    q->SetParam(QStringLiteral("Breite"), schiene_ ? std::int32_t(schiene_->Breite) : 0);
    q->SetParam(QStringLiteral("Hoehe"), schiene_ ? std::int32_t(schiene_->Hoehe) : 0);
    q->SetParam(QStringLiteral("D"), dmax);
    // The hole size in mm is converted for the inch threads: 11 mm gives about 0.433, so a 0.375
    // inch thread passes and a 0.5 inch thread does not.
    q->SetParam(QStringLiteral("Z"), dmax / 25.4);
    // A small positive bound instead of 0, so that inch sizes stored as zero or nearly zero do not
    // count as a thread.
    q->SetParam(QStringLiteral("ZMin"), 0.0005);
    q->Open();
    if (q->IsEmpty()) {
        meldung(QStringLiteral("ERROR: Keine passenden Klaue1 gefunden !!!"), q);
        winkel_[0].Clear();
        winkel_[1].Clear();
        return;
    }
    auto item = [](const TKvQuery* row) {
        // Takes off the closing bold tag that artikelItem ends with and sets it again before the
        // thread size, which stays outside the bold part.
        return artikelItem(row).chopped(4) + QStringLiteral("</B> (Ø") + zahl(row, "Gewinde_M") + QLatin1Char(')');
    };
    // Article and thread number joined by a comma; klaueLocate and Init take this format apart, so
    // the three must change together.
    auto key = [](const TKvQuery* row) { return artNr(row) + QLatin1Char(',') + zahl(row, "SchraubeGewindeNr"); };
    const int n = listeFuellen(q, winkel_[0], item, key, [](const TKvQuery*) { return true; });
    winkel_[0].Enabled = true;
    winkel_[0].Hint = QString::number(n) + QStringLiteral(" Klauen");
    TAuswahlListe& l2 = winkel_[1];
    l2.Items.clear();
    for (const QString& s : winkel_[0].Items)
        l2.Items << Grau(s);
    // Sharing the keys makes an index mean the same claw and thread at both ends, which lets the
    // selection be copied by index.
    l2.Keys = winkel_[0].Keys;
    l2.Enabled = !symAktiv();
    l2.ItemIndex = winkel_[0].ItemIndex;
    WinkelWaehlen(1, winkel_[0].ItemIndex);
    WinkelWaehlen(2, winkel_[1].ItemIndex);
}

// Moves the shared QuerySchraube to the claw of one end. Since both ends use this dataset, it has
// to be called right before a row is read for an end. An empty key or a closed query gives false.
bool TSchienenAuswahl::klaueLocate(int nr)
{
    const QString key = winkel_[idx(nr)].Key();
    TKvQuery* q = dm().QuerySchraube;
    if (key.isEmpty() || !q->Active())
        return false;
    // The key "A1,3" is split into article A1 and the number 3, matching the two fields searched.
    return q->Locate(QStringLiteral("ArtNr;SchraubeGewindeNr"),
                     {key.section(QLatin1Char(','), 0, 0), key.section(QLatin1Char(','), 1).toInt()});
}

// Selects an angle or claw for one end, moves the matching dataset to it and rebuilds the
// arrangement list. The angle record itself is filled later, in AnordnungWaehlen; a claw record is
// filled only by GetKlaue.
void TSchienenAuswahl::WinkelWaehlen(int nr, int itemIndex)
{
    const int i = idx(nr);
    TAuswahlListe& l = winkel_[i];
    l.ItemIndex = itemIndex < l.Items.size() ? itemIndex : -1;
    TDatMod& d = dm();
    if (l.ItemIndex >= 0) {
        // A claw at end 1 switches both ends to claw mode, so the angle queries are then left
        // alone.
        if (winkel_r_[i] && !klaue_[0]) {
            TKvQuery* q = nr == 1 ? d.QueryWinkel1 : d.QueryWinkel2;
            if (q->Active() && winkel_r_[i]->Vorhanden && !locateArtNr(q, l.Key()))
                fehler(QStringLiteral("QueryWinkel konnte HTMLComboBoxWinkel.OnChange nicht nachgeführt werden"));
        } else if (klaue_[i]) {
            if (d.QuerySchraube->Active() && !klaueLocate(nr))
                fehler(QStringLiteral("QuerySchraube konnte HTMLComboBoxWinkel.OnChange nicht nachgeführt werden"));
        }
    }
    // The same index is meaningful at end 2 only if both lists have equally many entries. The
    // nested call cannot pass the choice back, as this branch runs for end 1 only.
    if (nr == 1 && symChecked_ && winkel_[1].Items.size() == l.Items.size()) {
        winkel_[1].ItemIndex = l.ItemIndex;
        WinkelWaehlen(2, l.ItemIndex);
    }
    // Needed after every change of article, because the flags of the new row decide which
    // arrangements exist.
    anordnungFuellen(nr);
    hinweiseAktualisieren();
}

// Builds the arrangement list and the state of the two closure buttons for one end. The cases are
// tested in this order: nothing required, end 2 mirroring end 1, an angle article present, and
// last a rail with its own fixing. The dataset must already stand on the chosen row.
void TSchienenAuswahl::anordnungFuellen(int nr)
{
    const int i = idx(nr);
    // In claw mode no angle record is looked at, so the end is treated as one that requires
    // nothing.
    const TWinkelDaten* w = klaue_[0] ? nullptr : winkel_r_[i];
    const bool vorhanden = w && w->Vorhanden;
    const bool erforderlich = w && w->Erforderlich;
    const std::uint8_t erlaubt = w ? w->ErlaubteSchlussarten : 0;
    TKvQuery* q = nr == 1 ? dm().QueryWinkel1 : dm().QueryWinkel2;
    TAuswahlListe& a = anordnung_[i];
    const QString alt = a.Text();
    a.Clear();
    auto grau = [&a](int text) {
        a.Items << Grau(GetText(text));
        a.Enabled = false;
        a.ItemIndex = 0;
    };
    // Two real choices; the earlier text is selected again if it is still offered, so changing the
    // article need not lose the arrangement.
    auto zwei = [&a, &alt](int t1, int t2) {
        a.Items << GetText(t1) << GetText(t2);
        a.Enabled = true;
        a.SelectText(alt);
    };
    if (!erforderlich) {
        labelGrau_[i] = true;
        form_[i].Visible = kraft_[i].Visible = false;
        panel_[i] = GetText(331);
        grau(331);
    } else if (nr == 2 && symAktiv()) {
        // End 2 takes over the entries, selection and button states of end 1 and stays locked, so
        // it cannot be set differently while symmetry is active.
        for (const QString& s : anordnung_[0].Items)
            a.Items << Grau(s);
        a.Enabled = false;
        a.ItemIndex = anordnung_[0].ItemIndex;
        labelGrau_[i] = true;
        form_[i].Visible = kraft_[i].Visible = true;
        form_[i].Enabled = kraft_[i].Enabled = false;
        form_[i].Checked = form_[0].Checked;
        kraft_[i].Checked = kraft_[0].Checked;
        panel_[i].clear();
    } else if (vorhanden) {
        labelGrau_[i] = false;
        form_[i].Visible = kraft_[i].Visible = true;
        // Bit 0 of ErlaubteSchlussarten allows the form button and bit 1 the force button: a value
        // of 1 enables only the first, 3 enables both.
        form_[i].Enabled = (erlaubt & 1) != 0;
        kraft_[i].Enabled = (erlaubt & 2) != 0;
        panel_[i].clear();
        auto flag = [q](const char* f) {
            return q->Active() && !q->IsEmpty() && q->FieldByName(QLatin1String(f)).AsBoolean();
        };
        // A normal fixing has one arrangement, shown as a fixed entry; an angled one can be
        // mounted in two ways.
        if (flag("Befestigung_normal"))
            grau(515);
        else if (flag("Befestigung_winkel"))
            zwei(516, 517);
        else
            fehler(QStringLiteral("Es wurde ein Winkel ermittelt, aber QueryWinkel steht nicht auf einem Winkel."));
    } else {
        labelGrau_[i] = true;
        form_[i].Visible = kraft_[i].Visible = false;
        panel_[i] = GetText(327);
        if (schieneFlag("Befestigung_normal"))
            grau(328);
        else if (schieneFlag("Befestigung_winkel"))
            zwei(329, 330);
        else
            fehler(QStringLiteral(
                "Es wurde kein Winkel ermittelt, aber QuerySchiene steht auch nicht auf einer Konsole."));
    }
    // Runs through the handler so that the code in the record follows the rebuilt list even when
    // the index is unchanged.
    AnordnungWaehlen(nr, a.ItemIndex);
}

// Turns the list selection into the code stored in Anordnung: 0 nothing required; 1 for a normal
// and 2 or 3 for an angled fixing of the rail itself; 4 for a normal and 6 or 5 for an angled one
// with a separate article. With claws nothing is stored.
void TSchienenAuswahl::AnordnungWaehlen(int nr, int itemIndex)
{
    if (nr != 1 && nr != 2)
        fehler(GetText(332) + QLatin1Char(' ') + QString::number(nr) + GetText(333));
    if (klaue_[0])
        return;
    const int i = nr - 1;
    TAuswahlListe& a = anordnung_[i];
    a.ItemIndex = itemIndex < a.Items.size() ? itemIndex : -1;
    // End 2 is set before end 1 writes its own code; the nested call has number 2 and does not
    // come back here.
    if (nr == 1 && symAktiv()) {
        anordnung_[1].ItemIndex = a.ItemIndex;
        AnordnungWaehlen(2, a.ItemIndex);
    }
    TWinkelDaten* w = winkel_r_[i];
    // An end whose list is not filled yet (end 2 following end 1 while the
    // lists are rebuilt) gets its code when its own list is filled.
    if (!w || a.Items.isEmpty())
        return;
    TDatMod& d = dm();
    TKvQuery* q = nr == 1 ? d.QueryWinkel1 : d.QueryWinkel2;
    auto zweiWege = [&a](int code0, int code1) {
        // Without a selection there is no way to tell the two mountings apart, so this throws
        // instead of storing a default.
        if (a.ItemIndex != 0 && a.ItemIndex != 1)
            fehler(GetText(334));
        return a.ItemIndex == 0 ? code0 : code1;
    };
    // Declared as returning int only so that it fits as the last branch of the conditionals below;
    // it always throws.
    auto logik = []() -> int {
        fehler(QStringLiteral("Logikproblem: Winkel wurde ermittelt, aber Datenbank steht nicht auf Winkel!"));
    };
    int code = 0;
    if (!w->Erforderlich) {
        code = 0;
    } else if (w->Vorhanden) {
        auto flag = [q](const char* f) {
            return q->Active() && !q->IsEmpty() && q->FieldByName(QLatin1String(f)).AsBoolean();
        };
        // The first entry gives 6 and the second 5, the reverse order of the rail codes 2 and 3
        // below. Init relies on this pairing.
        code = flag("Befestigung_normal") ? 4 : flag("Befestigung_winkel") ? zweiWege(6, 5) : logik();
    } else {
        code = schieneFlag("Befestigung_normal") ? 1 : schieneFlag("Befestigung_winkel") ? zweiWege(2, 3) : logik();
    }
    w->Anordnung = std::uint8_t(code);
    // Codes from 4 up stand for a separate angle article with a row of its own; with lower codes
    // there is no such row to read.
    if (code >= 4)
        d.GetWinkel(*w, nr);
    hinweiseAktualisieren();
}

void TSchienenAuswahl::SchlussWaehlen(int nr, bool kraftschluss)
{
    const int i = idx(nr);
    if (winkel_r_[i])
        winkel_r_[i]->Schlussart = kraftschluss ? 1 : 0;
    TAuswahlRadio& geklickt = kraftschluss ? kraft_[i] : form_[i];
    if (!geklickt.Enabled)
        return;
    form_[i].Checked = !kraftschluss;
    kraft_[i].Checked = kraftschluss;
    // Set directly and not through a second call: anordnungFuellen disables the buttons of end 2
    // in symmetric mode, so a call for that end would stop at the Enabled test.
    if (nr == 1 && symAktiv()) {
        form_[1].Checked = form_[0].Checked;
        kraft_[1].Checked = kraft_[0].Checked;
        if (winkel_r_[1])
            winkel_r_[1]->Schlussart = kraftschluss ? 1 : 0;
    }
    hinweiseAktualisieren();
}

// The lists are queried and filled again because the grey text and the enabled state of end 2 are
// fixed while filling.
void TSchienenAuswahl::SymmetrieSetzen(bool checked)
{
    symChecked_ = checked;
    if (MitWinkeln())
        winkelListen();
    else if (MitKlauen())
        klauenListen();
}

// Undoes every choice made since Init, which is needed because the handlers write into the
// caller's records at once.
void TSchienenAuswahl::Abbrechen()
{
    if (schiene_)
        *schiene_ = schieneKopie_;
    if (gewindestab_)
        *gewindestab_ = gewindestabKopie_;
    for (int i = 0; i < 2; ++i) {
        if (winkel_r_[i])
            *winkel_r_[i] = winkelKopie_[i];
        if (klaue_[i])
            *klaue_[i] = klaueKopie_[i];
    }
    initialisiert_ = false;
}

// Writes the row counts into the hints of the rail list and of both ends. It does nothing until
// Init has finished, and again after Abbrechen or one of the getters.
void TSchienenAuswahl::hinweiseAktualisieren()
{
    if (!initialisiert_)
        return;
    const TDatMod& d = dm();
    const TKvQuery* haupt = gewindestab_ ? d.QueryGewinde : d.QuerySchiene;
    // No value means that the end has no list of its own, which is not the same as a list with 0
    // rows. With claws both ends report the same count, as they share one dataset.
    auto anzahl = [&](int nr) -> std::optional<int> {
        const int i = nr - 1;
        if (klaue_[0])
            return d.QuerySchraube->RecordCount();
        const TKvQuery* q = nr == 1 ? d.QueryWinkel1 : d.QueryWinkel2;
        if (winkel_r_[i] && winkel_r_[i]->Vorhanden && q->Active())
            return q->RecordCount();
        return std::nullopt;
    };
    // Picks the names of the two ends: texts 925 and 926 for a rod or a rail with Lage 0,
    // otherwise 927 and 928.
    const bool liegend = !schiene_ || schiene_->Lage == 0;
    const int t[2] = {liegend ? 925 : 927, liegend ? 926 : 928};
    QString h = QStringLiteral("<B><FONT color=\"#0000FF\">") + QString::number(haupt->RecordCount())
                + QStringLiteral("</FONT></B><IND x=\"20\">") + GetText(316) + QStringLiteral("<BR>");
    for (int nr = 1; nr <= 2; ++nr) {
        const auto n = anzahl(nr);
        if (n)
            h += QStringLiteral("<B>") + QString::number(*n) + QStringLiteral("</B><IND x=\"20\">")
                 + GetText(klaue_[0] ? 929 : 317) + GetText(t[nr - 1]) + QStringLiteral("<BR>");
        TWinkelDaten* w = winkel_r_[nr - 1];
        // An end that requires a fixing but has no angle list gets an explanation instead of a
        // count.
        if (!n && w && w->Erforderlich)
            winkel_[nr - 1].Hint = GetText(318) + QStringLiteral("<br>") + GetText(319);
        else
            winkel_[nr - 1].Hint = QStringLiteral("<B><FONT color=\"#0000FF\">") + QString::number(n.value_or(0))
                                   + QStringLiteral("</FONT></B><IND x=\"20\">") + GetText(klaue_[0] ? 930 : 100);
    }
    schienen_.Hint = h;
}

// Lists the texts for the lowest four bits of Flags, text 851 for bit 0 up to 854 for bit 3. Flags
// 5 gives 851 and 853 separated by a comma. With none of these bits set, or without a rail, it
// returns text 850.
QString TSchienenAuswahl::Oeffnungen() const
{
    QStringList teile;
    if (schiene_) {
        const int texte[4] = {851, 852, 853, 854};
        for (int b = 0; b < 4; ++b)
            if (schiene_->Flags & (1 << b))
                teile << GetText(texte[b]);
    }
    return teile.isEmpty() ? GetText(850) : teile.join(QStringLiteral(", "));
}

// Refreshes the record from the current row and copies it out. If Init was given a rod, `d` stays
// unchanged, whereas the getters for the other parts throw when theirs is missing.
void TSchienenAuswahl::GetSchiene(TSchieneDaten& d)
{
    initialisiert_ = false;
    if (!schiene_)
        return;
    if (dm().QuerySchiene->Active() && !dm().QuerySchiene->IsEmpty())
        dm().GetSchiene(*schiene_);
    d = *schiene_;
}

// Throws when the end was set up without an angle record.
void TSchienenAuswahl::GetWinkel(int nr, TWinkelDaten& d)
{
    initialisiert_ = false;
    TWinkelDaten* w = winkel_r_[idx(nr)];
    if (!w)
        fehler(QStringLiteral("Winkel nicht definiert"));
    // Only a chosen angle article has a row; an end without one keeps its record.
    const TKvQuery* q = nr == 1 ? dm().QueryWinkel1 : dm().QueryWinkel2;
    if (w->Vorhanden && q->Active() && !q->IsEmpty())
        dm().GetWinkel(*w, nr);
    d = *w;
}

// Throws when the end was set up without a claw record; if no claw is selected, the record is
// handed out as it stands.
void TSchienenAuswahl::GetKlaue(int nr, TSchraubeDaten& d)
{
    initialisiert_ = false;
    TSchraubeDaten* k = klaue_[idx(nr)];
    if (!k)
        fehler(QStringLiteral("Klaue nicht definiert"));
    // Both ends list from one dataset: take this end's row, not the last one located.
    if (klaueLocate(nr))
        dm().GetSchraube(*k);
    d = *k;
}

void TSchienenAuswahl::GetGewindestab(TGewindestabDaten& d)
{
    initialisiert_ = false;
    if (!gewindestab_)
        fehler(QStringLiteral("Gewindestab nicht definiert"));
    if (dm().QueryGewinde->Active() && !dm().QueryGewinde->IsEmpty())
        dm().GetGewindestange(*gewindestab_);
    d = *gewindestab_;
}

// Fills `d` straight from the current rod row, not from the kept record. With a closed or empty
// query `d` stays unchanged.
void TSchienenAuswahl::GetScrewPackageAnchor(TScrewPackageAnchor& d)
{
    initialisiert_ = false;
    if (!gewindestab_)
        fehler(QStringLiteral("Gewindestab nicht definiert"));
    if (dm().QueryGewinde->Active() && !dm().QueryGewinde->IsEmpty())
        dm().GetScrewPackageAnchor(d);
}

// ------------------------------------------------------- intermediate supports

void TZwischenauflagerAuswahl::Init(const std::array<std::int32_t, 2>& Positionen, TGewindestabDaten* Gewindestab,
                                    int Laenge)
{
    // Must be set before the SetAbstand calls, which clamp to it. A length of 500 allows positions
    // up to 499; a length of 0 or 1 allows only 0.
    maximum_ = std::max(0, Laenge - 1);
    abstand_ = {0, 0};
    SetAbstand(0, Positionen[0]);
    SetAbstand(1, Positionen[1]);
    gewindestab_ = Gewindestab;
    gewinde_ = {};
    if (Gewindestab) {
        kopie_ = *Gewindestab;
        KatalogAuswahl::GewindeListeFuellen(dm().QueryGewinde, Gewindestab->Laenge, gewinde_, Meldung);
        if (!gewinde_.Items.isEmpty()) {
            // An article no longer offered falls back to the first rod, and GewindeWaehlen then
            // writes that rod into the caller's record.
            const int pos = gewinde_.Keys.indexOf(kopie_.ArtNr.Text());
            GewindeWaehlen(pos >= 0 ? pos : 0);
        }
    }
}

// Index 0 is the first position and any other value the second, so no index leaves the array. With
// a maximum of 499, 700 becomes 499 and -5 becomes 0.
void TZwischenauflagerAuswahl::SetAbstand(int nr, int wert)
{
    abstand_[nr == 0 ? 0 : 1] = std::clamp(wert, 0, maximum_);
}

QString TZwischenauflagerAuswahl::AbstandHint() const
{
    return QStringLiteral("0 = ") + GetText(976) + QStringLiteral("<br>1..<b>") + QString::number(maximum_)
           + QStringLiteral("</b> = ") + GetText(977);
}

// An index outside the list is ignored and the earlier choice kept, unlike SchieneWaehlen, which
// drops the selection.
void TZwischenauflagerAuswahl::GewindeWaehlen(int itemIndex)
{
    if (itemIndex < 0 || itemIndex >= gewinde_.Items.size())
        return;
    gewinde_.ItemIndex = itemIndex;
    if (!gewindestab_)
        fehler(QStringLiteral("Weder Schiene NOCH Gewindestange definiert"));
    if (!locateArtNr(dm().QueryGewinde, gewinde_.Keys[itemIndex]))
        fehler(QStringLiteral("QueryGewinde konnte in HTMLComboMontageschienen.OnChange nicht nachgeführt werden."));
    dm().GetGewindestange(*gewindestab_);
}

// Returns the positions in ascending order without a duplicate, and leaves the typed values
// untouched. 300 and 100 give {100, 300}; 200 and 200 give {200, 0}. A zero in the second place
// stays there, so 200 and 0 give {200, 0}, while 0 and 250 give {0, 250}.
std::array<std::int32_t, 2> TZwischenauflagerAuswahl::GetPositionen() const
{
    const int zw0 = abstand_[0];
    const int zw1 = abstand_[1];
    if (zw1 == 0 || zw1 == zw0)
        return {zw0, 0};
    if (zw1 < zw0)
        return {zw1, zw0};
    return {zw0, zw1};
}

// Needed because GewindeWaehlen, already called by Init, changes the caller's record.
void TZwischenauflagerAuswahl::Abbrechen()
{
    if (gewindestab_)
        *gewindestab_ = kopie_;
}

void TZwischenauflagerAuswahl::GetGewindestab(TGewindestabDaten& d)
{
    if (!gewindestab_)
        fehler(QStringLiteral("Gewindestab nicht definiert"));
    TKvQuery* q = dm().QueryGewinde;
    // Locates the article again, as QueryGewinde is shared and may stand on another row. Without a
    // selection or a match the record is handed out as it is.
    if (gewinde_.ItemIndex >= 0 && locateArtNr(q, gewinde_.Key()))
        dm().GetGewindestange(*gewindestab_);
    d = *gewindestab_;
}

// ------------------------------------------------------------- deflection

namespace Durchbiegung {

// Finds the button for a deflection ratio of 1/N: 0.005 gives N 200 and button 1, 0.004 gives 250
// and button 2. A ratio of 1/300 matches no preset and gives button 3 with N 300.
TWahl WahlFuer(double verhaeltnis)
{
    TWahl w;
    // Written as a negation so that NaN is caught together with zero and negative ratios; the
    // default choice is then returned.
    if (!(verhaeltnis > 0))
        return w;
    const long n = std::lround(1.0 / verhaeltnis);
    // Limits N to the range that VerhaeltnisFuer accepts: a ratio of 0.0005 would give 2000 and
    // becomes 999.
    w.N = int(std::clamp(n, 1L, 999L));
    w.Knopf = n == 150 ? 0 : n == 200 ? 1 : n == 250 ? 2 : 3;
    return w;
}

// Buttons 0 to 2 stand for fixed ratios and ignore N. The others use N, clamped so that 0 cannot
// divide. As N is a whole number, a free ratio can change slightly on the way there and back:
// 0.0034 becomes 1/294, about 0.003401.
double VerhaeltnisFuer(const TWahl& wahl)
{
    switch (wahl.Knopf) {
    case 0: return 1.0 / 150;
    case 1: return 0.005;
    case 2: return 0.004;
    default: return 1.0 / std::clamp(wahl.N, 1, 999);
    }
}

} // namespace Durchbiegung
