/*
 * Turns a pipe fixing record into a set of dependent choice lists and back: maker, pipe size,
 * insulation, thickness, clamp, screw and threaded pin. A choice locates its row in the shared
 * queries of the data module, copies it into daten_ and refills the lists that depend on it. Init
 * must run before the user actions and GetRohrDaten ends the session, because the flag
 * initialisiert_ switches the calculation and the hints. While kette_ is set, a refill also
 * selects an entry and so runs on down the lists; laden clears it and selects by the keys of the
 * record instead. If a choice leads to an empty list, the previous complete record is loaded
 * again.
 */
#include "catalogue/RohrAuswahl.h"

#include "catalogue/UDBModul.h"
#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "base/Sprachauswahl.h"
#include "base/UTools.h"
#include "platform/KvDataset.h"
#include "platform/KvNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Tolerance of inch threads and of the "zero" tests of spans and weights.
constexpr double Toleranz = 0.0005;
// A typed extra weight above this is refused (kg).
constexpr double MaxZusatzgewicht = 10000.0;

// Raises EKolvanti and does not return, so callers need no return value after it. Used where a key
// from a list has no row in its query, which breaks the agreement between list and query, not for
// wrong input by the user.
[[noreturn]] void fehler(const QString& text)
{
    throw EKolvanti(text.toStdString());
}

// Gives the shared data module or throws when it is not open; the methods below therefore use the
// result without testing it.
TDatMod& dm()
{
    if (!DatMod)
        fehler(QStringLiteral("Das Datenmodul ist nicht geöffnet."));
    return *DatMod;
}

// The quotes belong to the SQL name, as the table name is put into the FROM line as it stands.
QString lgTabelle()
{
    return QLatin1Char('"') + dm().LgArtTableName() + QLatin1Char('"');
}

// FROM line: the language table as Lg (and Lg2 when asked), then the tables.
QString fromZeile(bool mitLg2, std::initializer_list<const char*> tabellen)
{
    // The alias names are fixed here and the statements rely on them: Lg, Lg2 and, for a table,
    // its own name. fromZeile(false, {"Rohre"}) gives the language table as Lg, followed by ,
    // "Rohre.DB" Rohre.
    const QString lg = lgTabelle();
    QString s = QStringLiteral("FROM ") + lg + QStringLiteral(" Lg");
    if (mitLg2)
        s += QStringLiteral(", ") + lg + QStringLiteral(" Lg2");
    for (const char* t : tabellen)
        s += QStringLiteral(", \"%1.DB\" %1").arg(QLatin1String(t));
    return s;
}

// The SQL condition that limits the table with this alias to the selected country. The text is
// built into the statement, not bound, so a statement has to be built anew after a change of
// country.
QString land(const char* alias)
{
    return TDatMod::LandFilter(QLatin1String(alias), KatalogAuswahl::Land());
}

QString feld(const TKvDataSet* q, const char* name)
{
    return q->FieldByName(QLatin1String(name)).AsString();
}

double zahl(const TKvDataSet* q, const char* name)
{
    return q->FieldByName(QLatin1String(name)).AsFloat();
}

QString fest(double v)
{
    return FloatToStrFixed(v, 2, SystemDecimalSeparator(), 6);
}

QString allgemein(double v)
{
    return FloatToStrGeneral(v, SystemDecimalSeparator());
}

QString ind(int x)
{
    return QStringLiteral("<IND x=\"%1\">").arg(x);
}

// The condition on the sliding element of the screws, with its bound value.
QString schiebeZeile(int bedingung)
{
    // Condition 0 adds no restriction and leaves an empty line in the statement. In the other
    // cases the statement gets the parameter Schiebeelement, which schiebeParam must then fill
    // with the same condition.
    return bedingung == 0 ? QString() : QStringLiteral("   AND  (Schrauben.Schiebeelement = :Schiebeelement)");
}

void schiebeParam(TKvQuery* q, int bedingung)
{
    // Binds only when schiebeZeile has put the parameter into the statement. Condition 1 asks for
    // screws with Schiebeelement = 1, condition 2 for those with 0.
    if (bedingung != 0)
        q->SetParam(QStringLiteral("Schiebeelement"), bedingung == 1 ? 1 : 0);
}

// A typed number: empty is 0; both decimal separators are accepted.
bool leseZahl(const QString& text, double& wert)
{
    // "2,5" and "2.5" both give 2.5, and blanks around the number do not matter. On false the
    // content of wert must not be used; infinite values and NaN are refused too, since they would
    // spoil the sums.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = 0.0;
        return true;
    }
    QString n = t;
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!TryStrToFloatSep(n, QLatin1Char('.'), wert))
        return false;
    return std::isfinite(wert);
}

bool nahe0(double v, double tol)
{
    return std::fabs(v) <= tol;
}

} // namespace

// Tells how the screws are filtered by their sliding element: 0 no filter, 1 only with, 2 only
// without. It matters only on a rail (MitTraeger) and for positions 2 and 3; anything else gives
// 0.
int SchiebeelementBedingung(const TRohrKontext& k, int position)
{
    if (!k.MitTraeger)
        return 0;
    // Two bits belong to a position: 4 and 1 to position 2, 8 and 2 to position 3. The higher one
    // lifts the filter and wins over the lower one. Flags 5 at position 2 give 0, flags 1 give 1,
    // and flags 2 give 2 there but 1 at position 3.
    const std::int32_t f = k.SchienenFlags;
    if (position == 2)
        return (f & 4) ? 0 : (f & 1) ? 1 : 2;
    if (position == 3)
        return (f & 8) ? 0 : (f & 2) ? 1 : 2;
    return 0;
}

QString ZollText(double zoll)
{
    // Written as a negated comparison so that NaN also gives an empty text, like zero and negative
    // values.
    if (!(zoll > Toleranz))
        return QString();
    // the digits of the number as written with two to three decimals
    QString s = FloatToStrGeneral(zoll, QLatin1Char(','));
    // The comma is fixed here and independent of the system setting, because the decimals are
    // compared as text below. 1.25 becomes "1,25", is split into "1" and "25" and gives "1 1/4"; 2
    // has no comma and stays "2".
    const qsizetype komma = s.indexOf(QLatin1Char(','));
    if (komma < 0)
        return s;
    QString ganz = s.left(komma);
    const QString rest = s.mid(komma + 1);
    if (ganz == QLatin1String("0"))
        ganz.clear();
    QString bruch;
    if (rest == QLatin1String("5"))
        bruch = QStringLiteral("1/2");
    else if (rest == QLatin1String("25"))
        bruch = QStringLiteral("1/4");
    else if (rest == QLatin1String("75"))
        bruch = QStringLiteral("3/4");
    else if (rest == QLatin1String("125"))
        bruch = QStringLiteral("1/8");
    else if (rest == QLatin1String("375"))
        bruch = QStringLiteral("3/8");
    else
        return (ganz + rest).left(20);
    return (ganz + QLatin1Char(' ') + bruch).left(20);
}

TRohrAuswahl::TRohrAuswahl()
{
    Translate();
}

// Fetches the texts in the current language. Only texts_ changes: list entries and hints built
// earlier keep their old wording until they are filled again. SpanneZuGross and GewichtZuGross are
// used with a place holder %s for the limit.
void TRohrAuswahl::Translate()
{
    TTexte& t = texte_;
    t.KeineDicken = GetText(169);
    t.Dicke = GetText(170);
    t.DickeMm = GetText(171);
    t.OhneDaemmung = GetText(172);
    t.KeineSchelle = GetText(173);
    t.Schraube = GetText(176);
    t.Schelle = GetText(177);
    t.EigenesGewinde = GetText(180);
    t.RohreVon = GetText(206);
    t.Rohrschellen = GetText(207);
    t.Schrauben = GetText(208);
    t.Rohre = GetText(216);
    t.DaemmungOhne = GetText(209);
    t.DaemmungKopf = GetText(210);
    t.Bezeichnung = GetText(116);
    t.Hersteller = GetText(211);
    t.Material = GetText(212);
    t.DickeZeile = GetText(213);
    t.Baustoffklasse = GetText(214);
    t.Druckspannung = GetText(215);
    t.ZulLastKopf = GetText(663) + QStringLiteral(" <BR>");
    t.ArtNr = GetText(369);
    t.GeometriePruefen = GetText(858);
    t.ZulLastHint = GetText(372);
    t.KeineZahl = GetText(1050);
    t.NichtNegativ = GetText(1051);
    t.SpanneZuGross = GetText(1052);
    t.GewichtZuGross = GetText(1053);
    t.KeinRohrImLand = GetText(1054);
    t.KeinRohrDesHerstellers = GetText(1055);
}

// ------------------------------------------------------------ statements

QStringList TRohrAuswahl::HerstellerSQL()
{
    // One row for a maker, although it has many pipes: the maker's key and its name in the current
    // language. The name hangs on the article number of the pipe (ArtNrArt 5), which is cast
    // because the language table is joined by text.
    return {QStringLiteral("Select Distinct Lg.Text as HerstellerLg, Rohre.Hersteller as HerstellerD"),
            fromZeile(false, {"Rohre"}),
            QStringLiteral("Where (Rohre.Activ = True) AND "),
            QStringLiteral(" ") + land("Rohre") + QStringLiteral(" and"),
            QStringLiteral(" (Lg.ArtNrArt = 5) AND"),
            QStringLiteral(" (Lg.ArtNr = Cast(Rohre.ArtNr as Char(10)))"),
            QStringLiteral("Order By Rohre.Hersteller")};
}

QStringList TRohrAuswahl::RohreSQL()
{
    // The pipes of one maker. No line of this class binds HerstellerD; it bears the name of the
    // column in HerstellerSQL, and herstellerChange locates the maker there before these rows are
    // read.
    return {QStringLiteral("Select Lg.Text as HerstellerLG, Rohre.*"),
            fromZeile(false, {"Rohre"}),
            QStringLiteral("Where (Rohre.Hersteller=:HerstellerD) AND"),
            QStringLiteral("(Rohre.Activ = True) AND"),
            QStringLiteral("   ") + land("Rohre") + QStringLiteral(" and"),
            QStringLiteral("(Lg.ArtNrArt = 5) AND"),
            QStringLiteral("(Lg.ArtNr = Cast(Rohre.ArtNr as Char(10)))"),
            QStringLiteral("order by Rohre.SortNr, Rohre.Innendurchmesser_mm")};
}

QStringList TRohrAuswahl::SchellenSQL(int bedingung)
{
    // Offers a clamp only if at least one active screw of the country shares a thread with it and
    // fits the rail size. Several screws may match the same clamp, hence DISTINCT. The four thread
    // cases stand in one outer pair of brackets, as AND binds tighter than OR and the other
    // conditions would otherwise hold for the last case only. Metric threads are compared exactly,
    // inch threads within the tolerance; a thread of 0 means none and must not match another 0.
    return {
        QStringLiteral("SELECT DISTINCT Lg2.Text as Bezeichnung, Schelle.*, Lg.Text as Beschreibung"),
        fromZeile(true, {"Schrauben", "Schelle", "SchraubeSchiene", "SchraubeSchelle"}),
        QStringLiteral("WHERE (((Schelle.Anschlussgewinde1_M = SchraubeSchelle.Gewinde_M) AND (SchraubeSchelle.Gewinde_M > 0))"),
        QStringLiteral("   OR  ((Schelle.Anschlussgewinde2_M = SchraubeSchelle.Gewinde_M) AND (SchraubeSchelle.Gewinde_M > 0))"),
        QStringLiteral("   OR  ((Schelle.Anschlussgewinde1_Z > SchraubeSchelle.Gewinde_Z - :Toleranz) AND "
                       "(Schelle.Anschlussgewinde1_Z < SchraubeSchelle.Gewinde_Z + :Toleranz) AND "
                       "(SchraubeSchelle.Gewinde_Z > :Toleranz))"),
        QStringLiteral("   OR  ((Schelle.Anschlussgewinde2_Z > SchraubeSchelle.Gewinde_Z - :Toleranz) AND "
                       "(Schelle.Anschlussgewinde2_Z < SchraubeSchelle.Gewinde_Z + :Toleranz) AND "
                       "(SchraubeSchelle.Gewinde_Z > :Toleranz)))"),
        schiebeZeile(bedingung),
        QStringLiteral("   AND  (Lg.ArtNrArt = 4)"),
        QStringLiteral("   AND  (Lg.ArtNr = Cast(Schelle.Familien_Index as Char(10)))"),
        QStringLiteral("   AND  (Lg2.ArtNrArt = 1)"),
        QStringLiteral("   AND  (Lg2.ArtNr = Schelle.ArtNr)"),
        QStringLiteral("   AND  (Schelle.Activ=True)"),
        QStringLiteral("   AND  ") + land("Schelle"),
        QStringLiteral("   AND  (Schelle.I_Rohrdurchmesser_min <= :Aussendurchmesser)"),
        QStringLiteral("   AND  (Schelle.I_Rohrdurchmesser_max >= :Aussendurchmesser)"),
        QStringLiteral("   AND  (Schrauben.ArtNr = SchraubeSchelle.ArtNrSchraube)"),
        QStringLiteral("   AND  (Schrauben.Activ=True)"),
        QStringLiteral("    AND  ") + land("Schrauben"),
        QStringLiteral("   AND  (Schrauben.ArtNr = SchraubeSchiene.ArtNrSchraube)"),
        QStringLiteral("   AND  ((SchraubeSchiene.Passend_zu_Breite = :Breite)"),
        QStringLiteral("         AND (SchraubeSchiene.Passend_zu_Hoehe = :Hoehe))"),
        QStringLiteral("ORDER BY Schelle.Familien_Index, Schelle.SortNr, Lg2.Text")};
}

QStringList TRohrAuswahl::SchraubenSQL(int bedingung)
{
    // The counterpart of SchellenSQL for one chosen clamp, whose two metric and two inch threads
    // are bound. A screw appears once for each matching row of SchraubeSchelle, so its article
    // number alone does not identify a row; SchraubeGewindeNr is selected for that purpose. Lg
    // supplies the text of the family, Lg2 that of the article.
    return {
        QStringLiteral("SELECT Lg2.Text as Bezeichnung, Schrauben.*, Lg.Text as Beschreibung, SchraubeSchiene.*,"),
        QStringLiteral("SchraubeSchelle.Gewinde_M, SchraubeSchelle.Gewinde_Z, SchraubeSchelle.ScrewPackage, "
                       "SchraubeSchelle.Nr as SchraubeGewindeNr"),
        fromZeile(true, {"Schrauben", "SchraubeSchiene", "SchraubeSchelle"}),
        QStringLiteral("WHERE   (((SchraubeSchelle.Gewinde_M = :M1) AND (SchraubeSchelle.Gewinde_M > 0))"),
        QStringLiteral("   OR ((SchraubeSchelle.Gewinde_M = :M2) AND (SchraubeSchelle.Gewinde_M > 0))"),
        QStringLiteral("   OR ((SchraubeSchelle.Gewinde_Z > :Z1Min) AND (SchraubeSchelle.Gewinde_Z < :Z1Max) AND "
                       "(SchraubeSchelle.Gewinde_Z > :Toleranz))"),
        QStringLiteral("   OR ((SchraubeSchelle.Gewinde_Z > :Z2Min) AND (SchraubeSchelle.Gewinde_Z < :Z2Max) AND "
                       "(SchraubeSchelle.Gewinde_Z > :Toleranz)))"),
        schiebeZeile(bedingung),
        QStringLiteral("   AND  (Lg.ArtNrArt = 4)"),
        QStringLiteral("   AND  (Lg.ArtNr = Cast(Schrauben.Familien_Index as Char(10)))"),
        QStringLiteral("   AND  (Lg2.ArtNrArt = 1)"),
        QStringLiteral("   AND  (Lg2.ArtNr = Schrauben.ArtNr)"),
        QStringLiteral("   AND  (Schrauben.Activ = True)"),
        QStringLiteral("    AND  ") + land("Schrauben"),
        QStringLiteral("   AND  (Schrauben.ArtNr = SchraubeSchelle.ArtNrSchraube)"),
        QStringLiteral("   AND  (Schrauben.ArtNr = SchraubeSchiene.ArtNrSchraube)"),
        QStringLiteral("   AND  ((SchraubeSchiene.Passend_zu_Breite = :Breite)"),
        QStringLiteral("         AND (SchraubeSchiene.Passend_zu_Hoehe = :Hoehe))"),
        QStringLiteral("ORDER BY Schrauben.Familien_Index, Schrauben.SortNr, Schrauben.Bezeichnung, "
                       "SchraubeSchelle.Gewinde_M")};
}

QStringList TRohrAuswahl::GewindestiftSQL()
{
    // Threaded pins with the thread of the chosen screw, metric or inch, along with the strength
    // values of their material. The tests for more than zero keep a screw without an inch thread
    // from matching pins that have none either.
    return {
        QStringLiteral("SELECT  Lg2.Text as Bezeichnung, Gewinde.*, Lg.Text as Beschreibung,"),
        QStringLiteral(" Material.E_Modul, Material.Schub_Modul_G, Material.Zulaessige_spanung_zug, "
                       "Material.Zulaessige_spannung_druck"),
        fromZeile(true, {"Gewinde", "Material"}),
        QStringLiteral("WHERE (((Gewinde.D_Gewinde_M = :M) AND (Gewinde.D_Gewinde_M > 0))"),
        QStringLiteral("   OR  ((Gewinde.D_Gewinde_Zoll > :ZMin) AND (Gewinde.D_Gewinde_Zoll < :ZMax) AND "
                       "(Gewinde.D_Gewinde_Zoll > :Toleranz)))"),
        QStringLiteral("   AND  (Lg.ArtNrArt = 4)"),
        QStringLiteral("   AND  (Lg.ArtNr = Cast(Gewinde.Familien_Index as Char(10)))"),
        QStringLiteral("   AND  (Lg2.ArtNrArt = 1)"),
        QStringLiteral("   AND  (Lg2.ArtNr = Gewinde.ArtNr)"),
        QStringLiteral("   AND (Gewinde.MaterialNr = Material.Matrial_Nr)"),
        QStringLiteral("   AND  (Gewinde.Activ=True)"),
        QStringLiteral("   AND  ") + land("Gewinde"),
        QStringLiteral("   AND  (Gewinde.PassArtikel = True)"),
        QStringLiteral("ORDER BY Gewinde.Familien_Index, Gewinde.SortNr, Gewinde.Bezeichnung")};
}

// ------------------------------------------------------------ helpers

void TRohrAuswahl::meldung(const QString& text, const QString& sql) const
{
    // Silent without display, during the return to an older choice (stumm_) and when no handler is
    // set. The SQL text follows as a second message of its own.
    if (OhneAnzeige || stumm_ || !Meldung)
        return;
    Meldung(text);
    if (!sql.isEmpty())
        Meldung(sql);
}

// The choice may be confirmed when no entry is wrong and the lists led to a complete fixing. A pin
// is demanded only if the screw has no thread of its own, as stiftGueltig_ stays false for a screw
// that has one.
bool TRohrAuswahl::OkErlaubt() const
{
    return spanneFehler_.isEmpty() && zusatzFehler_.isEmpty() && auswahlFehler_.isEmpty() && rohrGueltig_
           && schelleGueltig_ && schraubeGueltig_ && (daten_.Schraube.Gewinde_vorhanden || stiftGueltig_);
}

// The span used for the calculation. A value up to 0.0005 m counts as not given and stands for the
// catalogue span of the pipe, so it follows when another pipe is chosen.
double TRohrAuswahl::spanne() const
{
    return nahe0(spanneWert_, Toleranz) ? double(daten_.Rohr.Stuetzeweite_Katalog_m) : spanneWert_;
}

// Needs no test of the entries: the weight per metre depends on pipe, filling and insulation, not
// on span or extra weight.
QString TRohrAuswahl::GewichtProMeterText() const { return fest(gm_) + QStringLiteral(" kg/m"); }
bool TRohrAuswahl::ErgebnisGueltig() const
{
    return spanneFehler_.isEmpty() && zusatzFehler_.isEmpty();
}

// While the span or the extra weight is wrong, the weight of a span and the
// load have no value: they show a dash instead of the last valid figures.
QString TRohrAuswahl::GewichtSpanneText() const
{
    return ErgebnisGueltig() ? fest(g_) + QStringLiteral(" kg") : KeinErgebnis;
}
QString TRohrAuswahl::LastText() const
{
    return ErgebnisGueltig() ? fest(daten_.Last) + QStringLiteral(" N") : KeinErgebnis;
}
QString TRohrAuswahl::ZulLastText() const { return fest(zulLast_) + QStringLiteral(" N"); }
QString TRohrAuswahl::KatalogSpanneText() const
{
    return fest(daten_.Rohr.Stuetzeweite_Katalog_m) + QStringLiteral(" m");
}

// Empty without insulation, even though the record may still hold a thickness from before.
QString TRohrAuswahl::DickeText() const
{
    return daten_.Daemmung.Vorhanden ? QString::number(std::int32_t(daten_.Daemmung.Daemmdicke)) : QString();
}

QString TRohrAuswahl::Bilddatei() const
{
    return Bilddatei(daten_.Daemmung.Vorhanden, daten_.Schelle_auf_Rohr, daten_.Rohr.Wassergefuellt);
}

QString TRohrAuswahl::Bilddatei(bool daemmung, bool schelleAufRohr, bool wasser)
{
    // Without insulation the clamp position has no influence on the picture; only the filling
    // counts.
    if (!daemmung)
        return wasser ? QStringLiteral("Rohr_ohne_Iso_mit_Fuellung.BMP") : QStringLiteral("Rohr_ohne_Iso_ohne_Fuellung.BMP");
    if (schelleAufRohr)
        return wasser ? QStringLiteral("Rohr_mit_Iso_mit_Fuellung.bmp") : QStringLiteral("Rohr_mit_Iso_ohne_Fuellung.bmp");
    return wasser ? QStringLiteral("Rohr_mit_auf_Iso_mit_Fuellung.bmp")
                  : QStringLiteral("Rohr_mit_auf_Iso_ohne_Fuellung.bmp");
}

// ------------------------------------------------------------ Init / Get

void TRohrAuswahl::Init(const TRohrbefestigungDaten& Daten, const TRohrKontext& Kontext, int Position)
{
    // Context and position must be set before laden, which derives the screw filter from them. The
    // old entry errors are cleared here and not in laden, because zurueck also uses laden and has
    // to keep what the user typed.
    kontext_ = Kontext;
    position_ = Position;
    spanneFehler_.clear();
    zusatzFehler_.clear();
    laden(Daten);
    // the span: the caller's, or for a new pipe the largest of the fixing
    const double s = nahe0(Daten.Stuetzweite, 1e-12) ? (Kontext.MitTraeger ? Kontext.MaxStuetzweite : 0.0)
                                                     : double(Daten.Stuetzweite);
    spanneWert_ = std::isfinite(s) ? s : 0.0;
    zusatzWert_ = std::isfinite(double(Daten.Zusatzgewicht)) ? double(Daten.Zusatzgewicht) : 0.0;
    daten_.Zusatzgewicht = zusatzWert_;
    spanneText_ = fest(spanne());
    zusatzText_ = fest(zusatzWert_);
    // Both flags are set only now, after span and extra weight are known: updateHints and the
    // calculation it ends with do nothing before that. From here on a choice runs through the
    // dependent lists, unless there is no display.
    initialisiert_ = true;
    kette_ = !OhneAnzeige;
    updateHints();
}

// Rebuilds all lists for a record, from the maker down to the pin, and selects the entries by the
// record's keys. A key that is no longer offered falls back to the first entry, an empty list to
// -1. Shared by Init and zurueck, which both switch calculation and chaining on again afterwards.
void TRohrAuswahl::laden(const TRohrbefestigungDaten& Daten)
{
    // With both flags off, the fill methods neither calculate nor select anything. Otherwise
    // filling the sizes would already pick the first pipe and overwrite the keys in daten_ that
    // are still needed further down.
    initialisiert_ = false;
    kette_ = false;
    daten_ = Daten;
    auswahlFehler_.clear();
    bedingung_ = SchiebeelementBedingung(kontext_, position_);
    rohrGueltig_ = schelleGueltig_ = schraubeGueltig_ = stiftGueltig_ = false;
    fuellungEnabled_ = true;

    // The order follows the dependencies: a maker limits the sizes, a size limits insulation and
    // clamps, a clamp limits the screws and a screw the pins.
    fillHersteller();
    // maker, size, insulation and thickness by the record's keys
    hersteller_.ItemIndex = hersteller_.Items.isEmpty() ? -1 : std::max<int>(0, int(hersteller_.Keys.indexOf(daten_.Rohr.Hersteller.Text())));
    herstellerChange();
    rohre_.ItemIndex = rohre_.Items.isEmpty() ? -1 : std::max<int>(0, int(rohre_.Keys.indexOf(QString::number(std::int32_t(daten_.Rohr.ArtNr)))));
    // The call stands first in the condition so that it runs in any case, since it fills
    // insulation and clamps. The error is not noted during a silent return.
    if (!rohrgroesseChange() && !rohre_.Items.isEmpty() && !stumm_)
        auswahlFehler_ = texte_.KeineSchelle;
    // The first entry has the key "0" and means no insulation. A record without insulation and one
    // whose insulation does not suit the pipe any more both end there.
    daemmung_.ItemIndex = std::max<int>(0, int(daemmung_.Keys.indexOf(QString::number(std::int32_t(daten_.Daemmung.ArtNr)))));
    // False means that the insulation has no thickness to offer. By then it is already marked as
    // present, so the first entry has to be chosen explicitly to take it out of the record again.
    if (!daemmungChange()) {
        daemmung_.ItemIndex = 0;
        daemmungChange();
    }
    if (daten_.Daemmung.Vorhanden) {
        dicken_.ItemIndex = dicken_.Items.isEmpty() ? -1 : std::max<int>(0, int(dicken_.Keys.indexOf(QString::number(std::int32_t(daten_.Daemmung.Daemmdicke)))));
        daemmungDickeChange();
    }
    // clamp position as the caller had it; without insulation on the pipe
    daten_.Schelle_auf_Rohr = daten_.Daemmung.Vorhanden ? bool(Daten.Schelle_auf_Rohr) : true;

    // A filled list is not enough: after a failed search fillRohrschellen leaves the earlier
    // entries in place, and only schelleGueltig_ tells that they do not fit.
    if (!schellen_.Items.isEmpty() && schelleGueltig_) {
        schellen_.ItemIndex = std::max<int>(0, int(schellen_.Keys.indexOf(daten_.Rohrschelle.ArtNr.Text())));
        rohrschelleChange();
        if (!schrauben_.Items.isEmpty()) {
            int i = -1;
            // A record may name a screw without its thread row (-1). Then the first entry with the
            // same article number is taken: for "4711" the key "4711,3" fits, as only the part
            // before the comma is compared. With a thread number the whole key must match.
            if (std::int32_t(daten_.Schraube.SchraubeGewindeNr) == -1) {
                for (int k = 0; k < schrauben_.Keys.size() && i < 0; ++k)
                    if (schrauben_.Keys[k].section(QLatin1Char(','), 0, 0) == daten_.Schraube.ArtNr.Text())
                        i = k;
            } else {
                i = int(schrauben_.Keys.indexOf(daten_.Schraube.ArtNr.Text() + QLatin1Char(',')
                                                + QString::number(std::int32_t(daten_.Schraube.SchraubeGewindeNr))));
            }
            schrauben_.ItemIndex = std::max(0, i);
            schraubeChange();
            // Reached after schraubeChange has read the screw and filled the pins. A screw with
            // its own thread has just a place holder in that list.
            if (!daten_.Schraube.Gewinde_vorhanden && !stifte_.Items.isEmpty()) {
                stifte_.ItemIndex = std::max<int>(0, int(stifte_.Keys.indexOf(daten_.Gewindestift.ArtNr.Text())));
                gewindestiftChange();
            }
        }
    }
}

// Writes the result to the caller. The chosen rows are read once more from the queries, so these
// must still stand on them. Afterwards initialisiert_ is false, and calculation and hints rest
// until the next Init.
void TRohrAuswahl::GetRohrDaten(TRohrbefestigungDaten& Daten)
{
    TDatMod& d = dm();
    if (rohrGueltig_ && d.QueryRohre->Active() && !d.QueryRohre->IsEmpty()) {
        // The filling is settled before the pipe is read, the same order as in FuellungUmschalten.
        // The test is repeated below for the case that no pipe could be read.
        if (!fuellungEnabled_)
            daten_.Rohr.Wassergefuellt = false;
        d.GetRohr(daten_.Rohr);
        daten_.Rohr.Rohrgroesse.SetText(ListenspaltenText(rohre_.Text()).left(50));
    }
    if (!fuellungEnabled_)
        daten_.Rohr.Wassergefuellt = false;
    daten_.Zusatzgewicht = zusatzWert_;
    daten_.Stuetzweite = spanne();
    // Without a valid clamp and screw the record keeps its former values, since the queries have
    // no matching row to read.
    if (schelleGueltig_ && schraubeGueltig_) {
        d.GetRohrschelle(daten_.Rohrschelle);
        d.GetSchraube(daten_.Schraube);
        if (!daten_.Schraube.Gewinde_vorhanden && stiftGueltig_)
            d.GetGewindestift(daten_.Gewindestift);
    }
    // The insulation weight is part of the record passed to Schellenlast and is therefore renewed
    // first.
    berechneDaemmGewicht();
    daten_.Last = Schellenlast(daten_);
    Daten = daten_;
    initialisiert_ = false;
}

// ------------------------------------------------------------ refills

void TRohrAuswahl::fillHersteller()
{
    TKvQuery* q = dm().QueryRohreHersteller;
    // An open query keeps its statement and its rows; language and country are applied only when
    // it is opened here.
    if (!q->Active()) {
        q->SetSQL(HerstellerSQL());
        q->Open();
    }
    const QString alt = hersteller_.Text();
    hersteller_.Clear();
    for (q->First(); !q->Eof(); q->Next()) {
        hersteller_.Items << feld(q, "HerstellerLg");
        hersteller_.Keys << feld(q, "HerstellerD");
    }
    hersteller_.SelectText(alt);
    if (hersteller_.Items.isEmpty()) {
        // Besides the message, the text is kept as an error, so that OkErlaubt refuses the
        // confirmation.
        auswahlFehler_ = texte_.KeinRohrImLand;
        meldung(texte_.KeinRohrImLand, QString());
    }
}

void TRohrAuswahl::herstellerChange()
{
    TDatMod& d = dm();
    rohre_.Clear();
    // The former pipe is given up at once; it becomes valid again only when rohrgroesseChange has
    // located a row. HerstellerWaehlen recognises a maker without pipes by this.
    rohrGueltig_ = false;
    if (hersteller_.ItemIndex < 0)
        return;
    if (!d.QueryRohreHersteller->Locate(QStringLiteral("HerstellerD"), {hersteller_.Key()}))
        fehler(QStringLiteral("Der Rohrhersteller \"%1\" ist nicht im Katalog.").arg(hersteller_.Key()));
    fillRohrgroessen();
}

void TRohrAuswahl::fillRohrgroessen()
{
    TKvQuery* q = dm().QueryRohre;
    rohre_.Clear();
    // As with the makers, the statement is set only while the query is closed. The rows belong to
    // the maker located before.
    if (!q->Active()) {
        q->SetSQL(RohreSQL());
        q->Open();
    }
    for (q->First(); !q->Eof(); q->Next()) {
        QString item;
        // A nominal width of 0 is left out, but the indents still keep the columns in line. A 2
        // inch pipe shows DN 50, then Da with its outer diameter from position 50 and 2" from
        // position 135.
        const int dn = q->FieldByName(QStringLiteral("Nennweite_DN")).AsInteger();
        if (dn > 0)
            item += QStringLiteral("DN <B>") + QString::number(dn) + QStringLiteral("</B>");
        item += ind(50) + QStringLiteral("|   Da <B>") + allgemein(zahl(q, "Aussendurchmesser_mm"))
                + QStringLiteral("</B> mm") + ind(135) + QStringLiteral("|   ");
        const double zoll = zahl(q, "Nennweite_Zoll");
        if (zoll > Toleranz)
            item += QStringLiteral("<B>") + ZollText(zoll) + QStringLiteral("\"</B>");
        rohre_.Items << item;
        rohre_.Keys << feld(q, "ArtNr");
    }
    if (rohre_.Items.isEmpty()) {
        meldung(texte_.KeinRohrDesHerstellers, q->SQLText());
        return;
    }
    // Continues with the first size when the user changes the maker. The result is not needed
    // here, as HerstellerWaehlen looks at the flags afterwards.
    if (kette_) {
        rohre_.ItemIndex = 0;
        rohrgroesseChange();
    }
}

// Takes over the selected pipe and refills what depends on it. False means that no clamp fits; the
// caller then decides whether to go back. Without a selection the lists are still filled, with the
// diameter held in daten_.
bool TRohrAuswahl::rohrgroesseChange()
{
    TDatMod& d = dm();
    if (rohre_.ItemIndex >= 0) {
        if (!d.QueryRohre->Locate(QStringLiteral("ArtNr"), {rohre_.Key().left(10).toLongLong()}))
            fehler(QStringLiteral("Das Rohr \"%1\" ist nicht im Katalog.").arg(rohre_.Key()));
        rohrGueltig_ = true;
        d.GetRohr(daten_.Rohr);
        // A missing span is replaced by that of the catalogue. The displayed text follows only if
        // the user gave none; spanneWert_ itself stays 0, so the next pipe brings its own span.
        if (nahe0(daten_.Stuetzweite, Toleranz)) {
            daten_.Stuetzweite = daten_.Rohr.Stuetzeweite_Katalog_m;
            if (nahe0(spanneWert_, Toleranz))
                spanneText_ = fest(daten_.Rohr.Stuetzeweite_Katalog_m);
        }
        // A filled weight of 0 in the catalogue means that there is none for this pipe, and
        // filling is then locked. If the record was filled, it is switched to empty; that reads
        // the pipe again, for which rohrGueltig_ must already be set.
        fuellungEnabled_ = !nahe0(zahl(d.QueryRohre, "Rohrgewicht_voll_kg_m"), Toleranz);
        if (!fuellungEnabled_ && daten_.Rohr.Wassergefuellt)
            FuellungUmschalten();
        aussenText_ = allgemein(zahl(d.QueryRohre, "Aussendurchmesser_mm"));
        wandText_ = allgemein(zahl(d.QueryRohre, "Wandstaerke_mm"));
    }
    // Both lists use the outer diameter just read. The result reports the clamps alone; an
    // insulation that does not fit is replaced within fillDaemmung by none.
    fillDaemmung();
    const bool ok = fillRohrschellen();
    lastBerechnen();
    return ok;
}

void TRohrAuswahl::fillDaemmung()
{
    TDatMod& d = dm();
    TKvTable* t = d.TableDaemmung;
    daemmung_.Clear();
    daemmung_.Items << texte_.OhneDaemmung;
    daemmung_.Keys << QStringLiteral("0");
    // The range test works with whole millimetres, a half going to the even number: 60.3 gives 60,
    // 88.5 gives 88 and 21.5 gives 22. An insulation for 60 to 64 mm is thus offered for a pipe of
    // 60.3 mm.
    const int D = RoundHalfEven(double(daten_.Rohr.Aussendurchmesser_mm));
    t->SetFilter(QStringLiteral("(Innendurchmesser_min <= ?) AND (Innendurchmesser_max >= ?)"), {D, D});
    t->SetFiltered(true);
    if (!t->Active())
        t->Open();
    // The thicknesses must be open before an insulation is selected, because daemmungChange leads
    // straight to them.
    if (!d.TableDaemmungDicke->Active())
        d.TableDaemmungDicke->Open();
    for (t->First(); !t->Eof(); t->Next()) {
        daemmung_.Items << (QStringLiteral("Wlf. <B>") + allgemein(zahl(t, "Waermeleitfaehigkeit")) + ind(60)
                            + feld(t, "Bezeichnung") + QStringLiteral("</B> / ") + feld(t, "Hersteller"))
                               .left(150);
        daemmung_.Keys << feld(t, "ArtNr");
    }
    // Keeps the present insulation if it also suits the new pipe, otherwise chooses none. Without
    // chaining only the index is set and daemmungChange is not called, so the record keeps the key
    // that laden looks for next.
    if (kette_) {
        daemmung_.ItemIndex
            = std::max<int>(0, int(daemmung_.Keys.indexOf(QString::number(std::int32_t(daten_.Daemmung.ArtNr)))));
        if (!daemmungChange()) {
            daemmung_.ItemIndex = 0;
            daemmungChange();
        }
    } else {
        daemmung_.ItemIndex = 0;
    }
}

bool TRohrAuswahl::daemmungChange()
{
    TDatMod& d = dm();
    bool ok = true;
    // Choosing none also resets what depended on the insulation: density 0 and the clamp directly
    // on the pipe. Key 0 in the record finds this first entry again later.
    if (daemmung_.ItemIndex <= 0) {
        daten_.Daemmung.Vorhanden = false;
        daten_.Daemmung.ArtNr = 0;
        daten_.Schelle_auf_Rohr = true;
        dichte_ = 0.0;
        dicken_.Clear();
    } else {
        if (!d.TableDaemmung->Locate(QStringLiteral("ArtNr"), {daemmung_.Key().toLongLong()}))
            fehler(QStringLiteral("Die Dämmung \"%1\" ist nicht im Katalog.").arg(daemmung_.Key()));
        // The mark is set before the thicknesses are filled, as fillDaemmungDicke does nothing
        // without it.
        daten_.Daemmung.Vorhanden = true;
        d.GetDaemmung(daten_.Daemmung);
        dichte_ = zahl(d.TableDaemmung, "Dichte_kg_m3");
        ok = fillDaemmungDicke();
    }
    // Also renews the weight and the load, since updateHints ends with the calculation.
    updateHints();
    return ok;
}

// False only if an insulation is chosen and the table shows no thickness for it. The old entries
// then stay in the list, and the caller has to choose another insulation or go back.
bool TRohrAuswahl::fillDaemmungDicke()
{
    TKvTable* t = dm().TableDaemmungDicke;
    if (!t->Active())
        t->Open();
    if (!daten_.Daemmung.Vorhanden)
        return true;
    if (t->IsEmpty()) {
        meldung(texte_.KeineDicken, QString());
        return false;
    }
    dicken_.Clear();
    for (t->First(); !t->Eof(); t->Next()) {
        dicken_.Items << (texte_.Dicke + QLatin1Char(' ') + feld(t, "Daemmdicke") + QLatin1Char(' ') + texte_.DickeMm)
                             .left(150);
        dicken_.Keys << feld(t, "Daemmdicke");
    }
    // Keeps the thickness when the new insulation offers it too, otherwise takes the first one.
    if (kette_) {
        dicken_.ItemIndex = std::max<int>(
            0, int(dicken_.Keys.indexOf(QString::number(std::int32_t(daten_.Daemmung.Daemmdicke)))));
        daemmungDickeChange();
    }
    return true;
}

void TRohrAuswahl::daemmungDickeChange()
{
    TDatMod& d = dm();
    if (daten_.Daemmung.Vorhanden && dicken_.ItemIndex >= 0) {
        // The thickness is looked up together with the series number of the current insulation
        // row, so TableDaemmung must stand on the chosen insulation. If no row is found, the
        // record keeps its thickness.
        const int serie = d.TableDaemmung->FieldByName(QStringLiteral("Dicke_SerieNr")).AsInteger();
        if (d.TableDaemmungDicke->Locate(QStringLiteral("SerieNr;Daemmdicke"), {serie, dicken_.Key().toInt()}))
            d.GetDaemmungDicke(daten_.Daemmung);
    }
    berechneDaemmGewicht();
    updateHints();
}

bool TRohrAuswahl::fillRohrschellen()
{
    TDatMod& d = dm();
    TKvQuery* q = d.QueryRohrschelle;
    // The statement depends on the sliding element condition and the country, so it is set afresh
    // for each search and the old parameters are dropped.
    q->Close();
    q->SetSQL(SchellenSQL(bedingung_));
    q->ClearParams();
    q->SetParam(QStringLiteral("Toleranz"), Toleranz);
    schiebeParam(q, bedingung_);
    // The diameter of the bare pipe, without insulation. The rail size comes from the first
    // profile in the screw record, which must therefore be filled before a screw has been chosen.
    q->SetParam(QStringLiteral("Aussendurchmesser"), double(daten_.Rohr.Aussendurchmesser_mm));
    q->SetParam(QStringLiteral("Breite"), std::int32_t(daten_.Schraube.Profile[0].Breite));
    q->SetParam(QStringLiteral("Hoehe"), std::int32_t(daten_.Schraube.Profile[0].Hoehe));
    q->Open();
    if (q->IsEmpty()) {
        // the lists keep what they offered; the caller goes back to the
        // last valid choice
        schelleGueltig_ = false;
        meldung(texte_.KeineSchelle, q->SQLText());
        return false;
    }
    const QString alt = schellen_.Text();
    schellen_.Clear();
    for (q->First(); !q->Eof(); q->Next()) {
        schellen_.Items << feld(q, "Beschreibung") + ind(160) + QStringLiteral("<B>") + feld(q, "Bezeichnung")
                               + QStringLiteral("</B>");
        schellen_.Keys << feld(q, "ArtNr");
    }
    schelleGueltig_ = true;
    // Selects by the old text, as the indexes may have shifted, and goes on to the screws.
    if (kette_) {
        schellen_.SelectText(alt);
        rohrschelleChange();
    }
    return schelleGueltig_;
}

void TRohrAuswahl::rohrschelleChange()
{
    TDatMod& d = dm();
    if (schellen_.ItemIndex >= 0) {
        if (!d.QueryRohrschelle->Locate(QStringLiteral("ArtNr"), {schellen_.Key().left(10)}))
            fehler(QStringLiteral("Die Rohrschelle \"%1\" ist nicht im Katalog.").arg(schellen_.Key()));
        // Has to come before fillSchrauben, which takes the connecting threads from this record.
        d.GetRohrschelle(daten_.Rohrschelle);
    }
    fillSchrauben();
    updateHints();
}

void TRohrAuswahl::fillSchrauben()
{
    TDatMod& d = dm();
    TKvQuery* q = d.QuerySchraube;
    const TRohrschelleDaten& s = daten_.Rohrschelle;
    q->Close();
    q->SetSQL(SchraubenSQL(bedingung_));
    q->ClearParams();
    // A clamp without a second thread binds 0 here; the statement's own test for more than zero
    // then excludes it. An inch thread of 0.5 is searched between 0.4995 and 0.5005, since stored
    // fractions need not agree to the last digit.
    q->SetParam(QStringLiteral("M1"), std::int32_t(s.Anschlussgewinde1_M));
    q->SetParam(QStringLiteral("M2"), std::int32_t(s.Anschlussgewinde2_M));
    q->SetParam(QStringLiteral("Z1Min"), double(s.Anschlussgewinde1_Z) - Toleranz);
    q->SetParam(QStringLiteral("Z1Max"), double(s.Anschlussgewinde1_Z) + Toleranz);
    q->SetParam(QStringLiteral("Z2Min"), double(s.Anschlussgewinde2_Z) - Toleranz);
    q->SetParam(QStringLiteral("Z2Max"), double(s.Anschlussgewinde2_Z) + Toleranz);
    q->SetParam(QStringLiteral("Toleranz"), Toleranz);
    schiebeParam(q, bedingung_);
    q->SetParam(QStringLiteral("Breite"), std::int32_t(daten_.Schraube.Profile[0].Breite));
    q->SetParam(QStringLiteral("Hoehe"), std::int32_t(daten_.Schraube.Profile[0].Hoehe));
    q->Open();
    const QString alt = schrauben_.Text();
    schrauben_.Clear();
    // The former screw is no longer valid from here on; schraubeChange sets the flag again when it
    // has located a row.
    schraubeGueltig_ = false;
    for (q->First(); !q->Eof(); q->Next()) {
        schrauben_.Items << feld(q, "Beschreibung") + ind(160) + QStringLiteral("<B>") + feld(q, "Bezeichnung")
                                + QStringLiteral("</B> (Ø") + feld(q, "Gewinde_M") + QLatin1Char(')');
        // The key joins article and thread number, such as "4711,3", because the same screw can
        // appear with several threads. laden and schraubeChange take it apart at the comma.
        schrauben_.Keys << feld(q, "ArtNr") + QLatin1Char(',') + feld(q, "SchraubeGewindeNr");
    }
    if (kette_) {
        schrauben_.SelectText(alt);
        schraubeChange();
    }
}

void TRohrAuswahl::schraubeChange()
{
    TDatMod& d = dm();
    // Reached with an empty list or without a selection. The callers see the cleared flag and
    // return to the former choice.
    if (schrauben_.ItemIndex < 0) {
        schraubeGueltig_ = false;
        meldung(QStringLiteral("Keine Schraube gefunden!"), d.QuerySchraube->SQLText());
        return;
    }
    const QString key = schrauben_.Key();
    const QString art = key.section(QLatin1Char(','), 0, 0).left(10);
    const int nr = key.section(QLatin1Char(','), 1, 1).toInt();
    // Both parts are needed to hit the right thread row. The row found stays current, and
    // fillGewindestifte reads the inch thread from it.
    if (!d.QuerySchraube->Locate(QStringLiteral("ArtNr;SchraubeGewindeNr"), {art, nr}))
        fehler(QStringLiteral("Die Schraube \"%1\" ist nicht im Katalog.").arg(key));
    schraubeGueltig_ = true;
    d.GetSchraube(daten_.Schraube);
    fillGewindestifte();
    updateHints();
}

// Fills the pins for the screw in daten_. If the screw has its own thread, the list is locked and
// shows a single grey entry with thread and length, such as 10/40. stiftGueltig_ remains false in
// that case, so whoever tests it must look at Gewinde_vorhanden first.
void TRohrAuswahl::fillGewindestifte()
{
    TDatMod& d = dm();
    const QString alt = stifte_.Text();
    stifte_.Enabled = !daten_.Schraube.Gewinde_vorhanden;
    stifte_.Clear();
    stiftGueltig_ = false;
    if (daten_.Schraube.Gewinde_vorhanden) {
        stifte_.Items << KatalogAuswahl::Grau(texte_.EigenesGewinde + ind(160) + QStringLiteral("<B>")
                                              + QString::number(std::int32_t(daten_.Schraube.Gewinde_M))
                                              + QLatin1Char('/')
                                              + QString::number(std::int32_t(daten_.Schraube.Laenge_L1_mm))
                                              + QStringLiteral("</B>"));
        // The empty key marks the entry as a place holder; gewindestiftChange leaves the record
        // alone for it.
        stifte_.Keys << QString();
        stifte_.ItemIndex = 0;
        return;
    }
    TKvQuery* q = d.QueryGewinde;
    // Read from the current row of the screw query, not from the record; the query must therefore
    // still stand where schraubeChange put it.
    const double z = zahl(d.QuerySchraube, "Gewinde_Z");
    q->Close();
    q->SetSQL(GewindestiftSQL());
    q->ClearParams();
    q->SetParam(QStringLiteral("M"), std::int32_t(daten_.Schraube.Gewinde_M));
    q->SetParam(QStringLiteral("ZMin"), z - Toleranz);
    q->SetParam(QStringLiteral("ZMax"), z + Toleranz);
    q->SetParam(QStringLiteral("Toleranz"), Toleranz);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        stifte_.Items << feld(q, "Beschreibung") + ind(160) + QStringLiteral("<B>") + feld(q, "Bezeichnung")
                             + QStringLiteral("</B>");
        stifte_.Keys << feld(q, "ArtNr");
    }
    if (kette_) {
        stifte_.SelectText(alt);
        gewindestiftChange();
    }
}

void TRohrAuswahl::gewindestiftChange()
{
    TDatMod& d = dm();
    if (stifte_.ItemIndex < 0) {
        stiftGueltig_ = false;
        meldung(QStringLiteral("Keine Gewindestifte gefunden!"), d.QueryGewinde->SQLText());
        return;
    }
    // The place holder of a screw with its own thread: there is no pin to locate, and that is no
    // error.
    if (stifte_.Key().isEmpty())
        return;
    if (!d.QueryGewinde->Locate(QStringLiteral("ArtNr"), {stifte_.Key().left(10)}))
        fehler(QStringLiteral("Der Gewindestift \"%1\" ist nicht im Katalog.").arg(stifte_.Key()));
    stiftGueltig_ = true;
    d.GetGewindestift(daten_.Gewindestift);
    updateHints();
}

// ------------------------------------------------------------ user actions

TRohrAuswahl::TStand TRohrAuswahl::sichern() const
{
    // A copy of the whole record, so later changes to daten_ do not reach it. It counts as
    // complete with pipe, clamp and screw; a pin is not considered.
    return {daten_, rohrGueltig_ && schelleGueltig_ && schraubeGueltig_};
}

// Goes back to the last valid choice after a change whose lists came out
// empty: the lists are rebuilt for the saved record, without messages; the
// typed span and extra weight stay.
void TRohrAuswahl::zurueck(const TStand& alt)
{
    // Without a complete earlier choice there is nothing to return to, and the present state
    // stays.
    if (!alt.Vollstaendig)
        return;
    // Suppresses messages while the lists are rebuilt. The flag is also cleared when laden throws,
    // otherwise later messages would be lost; the exception goes on to the caller.
    stumm_ = true;
    try {
        laden(alt.Daten);
    } catch (...) {
        stumm_ = false;
        throw;
    }
    stumm_ = false;
    // laden has switched off calculation and chaining. They are switched on again as at the end of
    // Init, but span and extra weight are not touched.
    initialisiert_ = true;
    kette_ = !OhneAnzeige;
    updateHints();
}

namespace {
// Refuses indexes outside the list, including -1, so that an action from the surface cannot clear
// a selection.
bool gueltigerIndex(const TAuswahlListe& l, int i)
{
    return i >= 0 && i < l.Items.size();
}
} // namespace

void TRohrAuswahl::HerstellerWaehlen(int Index)
{
    if (!gueltigerIndex(hersteller_, Index))
        return;
    // The state must be saved before the index changes, as herstellerChange gives up the pipe at
    // once.
    const TStand alt = sichern();
    hersteller_.ItemIndex = Index;
    herstellerChange();
    // Both flags are needed: a maker without pipes clears only rohrGueltig_, a pipe without a
    // fitting clamp only schelleGueltig_.
    if (!(rohrGueltig_ && schelleGueltig_))
        zurueck(alt);
}

void TRohrAuswahl::RohrgroesseWaehlen(int Index)
{
    if (!gueltigerIndex(rohre_, Index))
        return;
    const TStand alt = sichern();
    rohre_.ItemIndex = Index;
    // Fails when no clamp exists for this diameter on this rail; the former pipe then returns with
    // all its lists.
    if (!rohrgroesseChange())
        zurueck(alt);
}

void TRohrAuswahl::DaemmungWaehlen(int Index)
{
    if (!gueltigerIndex(daemmung_, Index))
        return;
    const TStand alt = sichern();
    daemmung_.ItemIndex = Index;
    // An insulation without thicknesses is refused and the former one comes back, not the entry
    // without insulation.
    if (!daemmungChange())
        zurueck(alt);
}

void TRohrAuswahl::DaemmDickeWaehlen(int Index)
{
    if (!gueltigerIndex(dicken_, Index))
        return;
    // No state is saved, because no other list depends on the thickness; only weight, load and the
    // geometry check change.
    dicken_.ItemIndex = Index;
    daemmungDickeChange();
}

void TRohrAuswahl::SchelleWaehlen(int Index)
{
    if (!gueltigerIndex(schellen_, Index))
        return;
    const TStand alt = sichern();
    schellen_.ItemIndex = Index;
    rohrschelleChange();
    // A clamp is kept only if a screw was found for it and, where that screw has no thread of its
    // own, a pin as well.
    if (!schraubeGueltig_ || (!daten_.Schraube.Gewinde_vorhanden && !stiftGueltig_))
        zurueck(alt);
}

void TRohrAuswahl::SchraubeWaehlen(int Index)
{
    if (!gueltigerIndex(schrauben_, Index))
        return;
    const TStand alt = sichern();
    schrauben_.ItemIndex = Index;
    schraubeChange();
    // The screw itself needs no test: with a valid index schraubeChange either locates it or
    // throws. Only the pin can be lacking.
    if (!daten_.Schraube.Gewinde_vorhanden && !stiftGueltig_)
        zurueck(alt);
}

void TRohrAuswahl::GewindestiftWaehlen(int Index)
{
    if (!gueltigerIndex(stifte_, Index))
        return;
    stifte_.ItemIndex = Index;
    gewindestiftChange();
}

// Switches between filled and empty and reads the pipe again after the change, so that
// lastBerechnen works with the record for the new state.
void TRohrAuswahl::FuellungUmschalten()
{
    daten_.Rohr.Wassergefuellt = !daten_.Rohr.Wassergefuellt;
    if (rohrGueltig_)
        dm().GetRohr(daten_.Rohr);
    lastBerechnen();
}

void TRohrAuswahl::SetWassergefuellt(bool Wasser)
{
    // Filling is refused for a pipe without a filled weight; emptying is possible at any time.
    if (Wasser && !fuellungEnabled_)
        return;
    // Sets the opposite first, because FuellungUmschalten inverts the flag. This way the pipe is
    // read again even if the state was already the wanted one.
    daten_.Rohr.Wassergefuellt = !Wasser;
    FuellungUmschalten();
}

void TRohrAuswahl::SchelleAufRohrUmschalten()
{
    SetSchelleAufRohr(!daten_.Schelle_auf_Rohr);
}

void TRohrAuswahl::SetSchelleAufRohr(bool AufRohr)
{
    // without insulation the clamp sits on the pipe
    daten_.Schelle_auf_Rohr = AufRohr || !daten_.Daemmung.Vorhanden;
    lastBerechnen();
}

// Takes the span as typed. The text is kept even when it is wrong, but spanneWert_ changes only
// with a valid number, so the last valid span is still there. An empty text gives 0 and thus the
// catalogue span.
void TRohrAuswahl::SetStuetzweiteText(const QString& Text)
{
    spanneText_ = Text;
    double v = 0.0;
    // The upper limit is the largest span of the whole catalogue, not that of the chosen pipe.
    // With 4 m for this pipe and 6 m as the largest, 5 is accepted but clears spanneOK_, while 7
    // is an error. A limit of 0 switches the test off.
    if (!leseZahl(Text, v))
        spanneFehler_ = texte_.KeineZahl;
    else if (v < 0.0)
        spanneFehler_ = texte_.NichtNegativ;
    else if (maxKatalogSpanne() > 0.0 && v > maxKatalogSpanne() + Toleranz)
        spanneFehler_ = QString(texte_.SpanneZuGross).replace(QStringLiteral("%s"), fest(maxKatalogSpanne()));
    else {
        spanneFehler_.clear();
        spanneWert_ = v;
    }
    lastBerechnen();
}

// Works like the entry of the span: a wrong text stays visible with its error and the last valid
// weight is kept. Empty means no extra weight, and exactly 10000 kg is still accepted.
void TRohrAuswahl::SetZusatzgewichtText(const QString& Text)
{
    zusatzText_ = Text;
    double v = 0.0;
    if (!leseZahl(Text, v))
        zusatzFehler_ = texte_.KeineZahl;
    else if (v < 0.0)
        zusatzFehler_ = texte_.NichtNegativ;
    else if (v > MaxZusatzgewicht)
        zusatzFehler_ = QString(texte_.GewichtZuGross).replace(QStringLiteral("%s"), fest(MaxZusatzgewicht));
    else {
        zusatzFehler_.clear();
        zusatzWert_ = v;
    }
    lastBerechnen();
}

void TRohrAuswahl::StuetzweiteKorrigieren()
{
    const double kat = daten_.Rohr.Stuetzeweite_Katalog_m;
    // Puts the catalogue span in place of a wrong entry, a span that is too large or one that is
    // not positive. A valid shorter span stays: with 4 m in the catalogue, 3 is kept and 5 becomes
    // 4.
    if (!spanneFehler_.isEmpty() || spanne() > kat || !(spanne() > 0.0)) {
        spanneWert_ = kat;
        spanneFehler_.clear();
        spanneText_ = fest(kat);
        lastBerechnen();
    }
}

double TRohrAuswahl::maxKatalogSpanne()
{
    // A negative value means not read yet. The maximum is read once and then kept, also when it is
    // 0. A query of its own leaves the shared queries on their rows.
    if (maxKatalogSpanne_ < 0.0) {
        TKvQuery q;
        q.SetDatabaseName(TDatMod::GetDatabaseName());
        q.SetSQL(QStringLiteral("Select Max(Stuetzeweite_Katalog_m) as M From Rohre Where Activ = True"));
        q.Open();
        maxKatalogSpanne_ = q.IsEmpty() ? 0.0 : q.FieldByName(QStringLiteral("M")).AsFloat();
    }
    return maxKatalogSpanne_;
}

// ------------------------------------------------------------ results and hints

void TRohrAuswahl::berechneDaemmGewicht()
{
    TDaemmungDaten& iso = daten_.Daemmung;
    if (!iso.Vorhanden) {
        iso.Gewicht = 0.0;
        return;
    }
    // Weight per metre as the area of the ring times the density, with millimetres turned into
    // metres. A pipe of 60.3 mm with 30 mm insulation is 120.3 mm wide outside; the ring has about
    // 0.00851 m², which at 100 kg/m³ gives about 0.85 kg/m.
    const double da = double(daten_.Rohr.Aussendurchmesser_mm) / 1000.0;
    const double dd = 2.0 * double(std::int32_t(iso.Daemmdicke)) / 1000.0;
    iso.Gewicht = ((da + dd) * (da + dd) - da * da) * M_PI / 4.0 * dichte_;
}

// Renews all results from daten_ and the two entries. It does nothing between laden and the end of
// Init, when the record is only partly filled, nor without display. While an entry is wrong it
// goes on with the last valid value, and the text methods show a dash instead.
void TRohrAuswahl::lastBerechnen()
{
    if (!initialisiert_ || OhneAnzeige)
        return;
    berechneDaemmGewicht();
    daten_.Zusatzgewicht = zusatzWert_;
    // The weight per metre comes first, then the span, then the total: 5 kg/m over 3 m with 2 kg
    // extra weight give 17 kg. The span is written to the record before Schellenlast reads it.
    gm_ = double(daten_.Rohr.Rohrgewicht) + double(daten_.Daemmung.Gewicht);
    if (nahe0(spanneWert_, Toleranz) && spanneFehler_.isEmpty())
        spanneText_ = fest(daten_.Rohr.Stuetzeweite_Katalog_m);
    daten_.Stuetzweite = spanne();
    g_ = gm_ * double(daten_.Stuetzweite) + double(daten_.Zusatzgewicht);
    daten_.Last = Schellenlast(daten_);
    // The weaker part decides: a screw for 1500 N with a clamp for 900 N allows 900 N. The hint
    // names both values.
    zulLast_ = std::min(double(daten_.Schraube.Zul_Zuglast_N), double(daten_.Rohrschelle.Nutzlast_zentr_Zug));
    hintZulLast_ = texte_.ZulLastKopf + texte_.Schraube + QLatin1Char(' ') + fest(daten_.Schraube.Zul_Zuglast_N)
                   + QStringLiteral(" N<br>") + texte_.Schelle + QLatin1Char(' ')
                   + fest(daten_.Rohrschelle.Nutzlast_zentr_Zug) + QStringLiteral(" N");

    const double kat = daten_.Rohr.Stuetzeweite_Katalog_m;
    const double s = daten_.Stuetzweite;
    // The limits themselves are allowed: a span equal to the catalogue span and a load equal to
    // the permitted one are in order.
    spanneOK_ = !(kat < s) && s > 0.0;
    lastOK_ = !(zulLast_ < double(daten_.Last));
    geometrieOK_ = true;
    // Checks whether the fixing reaches through the insulation. A screw with its own thread needs
    // a length L2 of at least the thickness. With a pin, the thickness of the screw part is taken
    // off its length: 60 mm less 8 mm leaves 52 mm, enough for 50 mm of insulation but not for 60
    // mm.
    if (daten_.Daemmung.Vorhanden) {
        const int dicke = daten_.Daemmung.Daemmdicke;
        if (daten_.Schraube.Gewinde_vorhanden)
            geometrieOK_ = !(dicke > std::int32_t(daten_.Schraube.Laenge_L2_mm));
        else
            geometrieOK_ = !(std::int32_t(daten_.Gewindestift.Laenge_mm) - std::int32_t(daten_.Schraube.Staerke_mm)
                             < dicke);
    }
    hintGeometrie_ = geometrieOK_ ? QStringLiteral("<FONT color=\"#008000\">OK</FONT>")
                                  : QStringLiteral("<FONT color=\"#FF0000\"><b>") + texte_.GeometriePruefen
                                        + QStringLiteral("</b></FONT>");
}

// Builds the hints for maker, insulation, clamp and screw from the record and the row counts of
// the three queries, and then calculates. A method that ends with updateHints thereby renews the
// load as well.
void TRohrAuswahl::updateHints()
{
    if (!initialisiert_ || OhneAnzeige)
        return;
    TDatMod& d = dm();
    const QString np = QString::number(d.QueryRohre->RecordCount()).left(4);
    const QString ns = QString::number(d.QueryRohrschelle->RecordCount()).left(4);
    const QString nc = QString::number(d.QuerySchraube->RecordCount()).left(4);
    const QString blau = QStringLiteral("<FONT color=\"#0000FF\"><B>");
    const QString blauEnde = QStringLiteral("</B></FONT>");
    // One line of a hint: the count, then its text from position 20. The count of the list to
    // which the hint belongs is shown in blue, the others only in bold.
    auto zeile = [](const QString& anfang, const QString& n, const QString& ende, const QString& text) {
        return anfang + n + ende + ind(20) + text + QStringLiteral("<BR>");
    };
    const QString b = QStringLiteral("<B>");
    const QString be = QStringLiteral("</B>");
    // The maker's name in the current language is taken from the current pipe row and is therefore
    // read only while a pipe is valid.
    const QString herstellerLg = rohrGueltig_ ? d.QueryRohre->FindField(QStringLiteral("HerstellerLG")).AsString()
                                              : QString();
    hintHersteller_ = zeile(blau, np, blauEnde, texte_.RohreVon + QLatin1Char(' ') + herstellerLg)
                      + zeile(b, ns, be, texte_.Rohrschellen) + zeile(b, nc, be, texte_.Schrauben);

    const TDaemmungDaten& iso = daten_.Daemmung;
    if (!iso.Vorhanden) {
        hintDaemmung_ = b + texte_.DaemmungOhne + QStringLiteral("</B><HR>");
    } else {
        auto reihe = [&](const QString& label, const QString& wert, const QString& ende) {
            return label + QLatin1Char(':') + ind(120) + b + wert + ende;
        };
        hintDaemmung_ = b + texte_.DaemmungKopf + QStringLiteral("</B><HR>")
                        + reihe(texte_.Bezeichnung, iso.Bezeichnung.Text(), QStringLiteral("</B><BR>"))
                        + reihe(texte_.Hersteller, iso.Hersteller.Text(), QStringLiteral("</B><BR>"))
                        + reihe(texte_.Material, iso.Material.Text(), QStringLiteral("</B><BR>"))
                        + reihe(texte_.DickeZeile, QString::number(std::int32_t(iso.Daemmdicke)),
                                QStringLiteral("</B> [mm]<BR>"))
                        + reihe(texte_.Baustoffklasse, iso.Baustoffklasse.Text(), QStringLiteral("</B><BR>"))
                        + reihe(texte_.Druckspannung, allgemein(iso.Zul_Druckspannung),
                                QStringLiteral("</B> [N/mm²]<BR>"));
    }
    hintSchelle_ = b + daten_.Rohrschelle.Bezeichnung.Text() + QStringLiteral("</B> ") + texte_.ArtNr
                   + QStringLiteral(" <B>") + daten_.Rohrschelle.ArtNr.Text() + QStringLiteral("</B><HR>")
                   + zeile(b, np, be, texte_.Rohre) + zeile(blau, ns, blauEnde, texte_.Rohrschellen)
                   + zeile(b, nc, be, texte_.Schrauben);
    hintSchraube_ = b + daten_.Schraube.Bezeichnung.Text() + QStringLiteral("</B>  ") + texte_.ArtNr
                    + QStringLiteral(" <B>") + daten_.Schraube.ArtNr.Text() + QStringLiteral("</B><HR>")
                    + zeile(b, np, be, texte_.Rohre) + zeile(b, ns, be, texte_.Rohrschellen)
                    + zeile(blau, nc, blauEnde, texte_.Schrauben);
    // Stands at the end so that the results also follow when only the hints were to be renewed.
    // lastBerechnen does not call back, so there is no loop.
    lastBerechnen();
}
