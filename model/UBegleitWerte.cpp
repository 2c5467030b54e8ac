/*
 * Rejects damaged numbers in catalogue records by comparing one field after another with fixed
 * limits. Each WertePruefen overload sends its fields through Bereich, for values from zero
 * upwards, or Betrag, for values of either sign. A failed comparison ends in Ungueltig, which
 * throws, so later fields are no longer looked at. Groups of fields that several records share go
 * through Anschluss, Schraube and Profile. The records are not changed and no state is kept, so
 * the order of the checks decides only which field the message names.
 */
#include "model/UBegleitWerte.h"

#include "platform/KvError.h"

#include <cmath>

namespace Begleitdatei {

namespace {

// Upper limits, in the record's units (mm, mm², mm⁴, N, N/mm², kg).
constexpr double MaxLaenge = 1.0e5;       // 100 m
// Also limits a rail's edge distances, the through hole and the clamping thickness, so a lower
// value would reject more than profiles.
constexpr double MaxQuerschnitt = 1.0e5;  // profile width, height, groove
// Also bounds the nominal pipe width, which is in inches, not millimetres.
constexpr double MaxDicke = 1.0e3;
constexpr double MaxModul = 1.0e7;        // E and G modulus
// One limit serves quantities of different dimensions, so it catches gross damage only: an area of
// 1.0e12 still passes.
constexpr double MaxFlaechenwert = 1.0e13; // moments of inertia and of resistance, areas
constexpr double MaxSpannung = 1.0e5;
constexpr double MaxKraft = 1.0e9;
constexpr double MaxGewicht = 1.0e6;
constexpr double MaxGewinde = 1.0e3;

// The field comes before the record in the text, so callers pass the record name in the genitive
// with its article: Breite, "der Schiene" and -5 give "Breite der Schiene = -5". The names hold
// umlauts and are therefore decoded as UTF-8.
[[noreturn]] void Ungueltig(const char* Datensatz, const char* Feld, double Wert)
{
    throw EKolvanti(QStringLiteral("Ungültiger Wert in der Begleitdatei: %1 %2 = %3")
                        .arg(QString::fromUtf8(Feld), QString::fromUtf8(Datensatz),
                             std::isnan(Wert) ? QStringLiteral("NaN") : QString::number(Wert, 'g', 15))
                        .toStdString());
}

// From 0 to Max; NaN and infinities fail.
void Bereich(const char* Datensatz, const char* Feld, double Wert, double Max)
{
    // The negated form matters: comparisons with NaN are false, so the negation catches it, while
    // "Wert < 0 || Wert > Max" would let it pass. Infinity fails because Max is finite.
    if (!(Wert >= 0.0 && Wert <= Max))
        Ungueltig(Datensatz, Feld, Wert);
}

// From -Max to Max (offsets, eccentricities, loads with a direction).
void Betrag(const char* Datensatz, const char* Feld, double Wert, double Max)
{
    // With a Max of 1.0e5 a value of -250 passes here, though Bereich would refuse it. NaN stays
    // NaN through fabs and fails as above.
    if (!(std::fabs(Wert) <= Max))
        Ungueltig(Datensatz, Feld, Wert);
}

// The message names the record and the dimension but not which entry of the list was bad. Entries
// that are all zero pass.
void Profile(const char* Datensatz, const TProfilListe& Liste)
{
    for (const TProfilPassung& p : Liste) {
        Bereich(Datensatz, "Profilbreite", p.Breite, MaxQuerschnitt);
        Bereich(Datensatz, "Profilhöhe", p.Hoehe, MaxQuerschnitt);
        Bereich(Datensatz, "Profilnut", p.Nut, MaxQuerschnitt);
        Bereich(Datensatz, "Profildicke", p.Dicke, MaxDicke);
    }
}

// A template because rail and angle records are separate types that carry these connection fields
// under the same names; renaming one in either record breaks the build here.
template <typename R>
void Anschluss(const char* D, const R& r)
{
    Bereich(D, "zulässige Last längs (verschoben)", r.Zul_Last_laengs_vers, MaxKraft);
    Bereich(D, "zulässige Last quer (verschoben)", r.Zul_Last_quervers, MaxKraft);
    Bereich(D, "zulässige Last längs (Reibung)", r.Zul_Last_laengs_Reib, MaxKraft);
    Bereich(D, "zulässige Last quer (Reibung)", r.Zul_Last_quer_Reib, MaxKraft);
    Betrag(D, "Symmetrieachse", r.Sym_Achse, MaxLaenge);
    Betrag(D, "Abstand der Asymmetrie", r.ASym_Abstand, MaxLaenge);
    Betrag(D, "Asymmetrieachse", r.ASym_Achse, MaxLaenge);
    Bereich(D, "Durchgangsloch", r.Durchgangsloch_max, MaxQuerschnitt);
    Bereich(D, "Klemmdicke", r.Klemmdicke, MaxQuerschnitt);
    Profile(D, r.Passend_zu);
}

// The record name is a parameter because a screw is checked on its own and as part of a pipe
// fixing; in the second case a bad L1 is reported as "Länge L1 der Rohrbefestigung".
void Schraube(const char* D, const TSchraubeDaten& R)
{
    Bereich(D, "Eigengewicht", R.Eigengewicht, MaxGewicht);
    Bereich(D, "Gewinde M", R.Gewinde_M, MaxGewinde);
    Bereich(D, "Stärke", R.Staerke_mm, MaxLaenge);
    Bereich(D, "Länge L1", R.Laenge_L1_mm, MaxLaenge);
    Bereich(D, "Länge L2", R.Laenge_L2_mm, MaxLaenge);
    Bereich(D, "zulässige Zuglast", R.Zul_Zuglast_N, MaxKraft);
    Profile(D, R.Profile);
}

} // namespace

// Each field is checked by itself; relations between fields, such as Laenge against Laenge_mm, are
// not tested.
void WertePruefen(const TSchieneDaten& R)
{
    const char* D = "der Schiene";
    Bereich(D, "Kataloglänge", R.Laenge_mm, MaxLaenge);
    Bereich(D, "Länge", R.Laenge, MaxLaenge);
    Bereich(D, "Breite", R.Breite, MaxQuerschnitt);
    Bereich(D, "Höhe", R.Hoehe, MaxQuerschnitt);
    Bereich(D, "Nut", R.Nut, MaxQuerschnitt);
    Bereich(D, "Dicke", R.Dicke, MaxDicke);
    Bereich(D, "Eigengewicht", R.Eigengewicht_m, MaxGewicht);
    Bereich(D, "Trägheitsmoment Iy", R.Traegheitsmoment_Y, MaxFlaechenwert);
    Bereich(D, "Trägheitsmoment Iz", R.Traegheitsmoment_Z, MaxFlaechenwert);
    Bereich(D, "Widerstandsmoment Wy", R.Widerstandsmoment_Y, MaxFlaechenwert);
    Bereich(D, "Widerstandsmoment Wz", R.Widerstandsmoment_Z, MaxFlaechenwert);
    Bereich(D, "Fläche A", R.Flaeche_A, MaxFlaechenwert);
    Betrag(D, "Randabstand ey1", R.EY1, MaxQuerschnitt);
    Betrag(D, "Randabstand ey2", R.EY2, MaxQuerschnitt);
    Betrag(D, "Randabstand ez1", R.EZ1, MaxQuerschnitt);
    Betrag(D, "Randabstand ez2", R.EZ2, MaxQuerschnitt);
    Bereich(D, "E-Modul", R.E_Modul, MaxModul);
    Bereich(D, "Schubmodul", R.Schub_Modul_G, MaxModul);
    Bereich(D, "zulässige Zugspannung", R.Zulaessige_spanung_zug, MaxSpannung);
    Bereich(D, "zulässige Druckspannung", R.Zulaessige_spannung_druck, MaxSpannung);
    Anschluss(D, R);
}

// Overload resolution prefers this exact match to the empty template in the header. A new record
// type with numbers needs its own overload, or the template accepts it unchecked.
void WertePruefen(const TWinkelDaten& R)
{
    const char* D = "des Winkels";
    Betrag(D, "Auflagerexzentrizität", R.Auflager_Exentritaet, MaxLaenge);
    Anschluss(D, R);
}

void WertePruefen(const TSchraubeDaten& R)
{
    Schraube("der Schraube", R);
}

void WertePruefen(const TGewindestabDaten& R)
{
    const char* D = "des Gewindestabs";
    Bereich(D, "Kataloglänge", R.Laenge_mm, MaxLaenge);
    Bereich(D, "Länge", R.Laenge, MaxLaenge);
    Bereich(D, "Gewinde M", R.Gewinde_M, MaxGewinde);
    Bereich(D, "Eigengewicht", R.Eigengewicht, MaxGewicht);
    Bereich(D, "zulässige Zugspannung", R.Zulaessige_spanung_zug, MaxSpannung);
    Bereich(D, "zulässige Druckspannung", R.Zulaessige_spannung_druck, MaxSpannung);
}

void WertePruefen(const TRohrbefestigungDaten& R)
{
    const char* D = "der Rohrbefestigung";
    Bereich(D, "Wassergewicht", R.Rohr.Wassergewicht, MaxGewicht);
    Bereich(D, "Rohrgewicht", R.Rohr.Rohrgewicht, MaxGewicht);
    // This span is held in metres, so the millimetre limit is divided by 1000: at most 100.
    Bereich(D, "Stützweite laut Katalog", R.Rohr.Stuetzeweite_Katalog_m, MaxLaenge / 1000.0);
    Bereich(D, "Nennweite (Zoll)", R.Rohr.Nennweite_Zoll, MaxDicke);
    Bereich(D, "Außendurchmesser", R.Rohr.Aussendurchmesser_mm, MaxLaenge);
    Bereich(D, "Innendurchmesser", R.Rohr.Innendurchmesser_mm, MaxLaenge);
    Bereich(D, "Eigengewicht der Schelle", R.Rohrschelle.Eigengewicht, MaxGewicht);
    Bereich(D, "kleinster Rohrdurchmesser der Schelle", R.Rohrschelle.I_Rohrdurchmesser_min, MaxLaenge);
    Bereich(D, "größter Rohrdurchmesser der Schelle", R.Rohrschelle.I_Rohrdurchmesser_max, MaxLaenge);
    Bereich(D, "Stärke der Schelle", R.Rohrschelle.Staerke, MaxDicke);
    Bereich(D, "Nutzlast der Schelle", R.Rohrschelle.Nutzlast_zentr_Zug, MaxKraft);
    // Runs the full screw check, profile list included, under the name of the pipe fixing.
    Schraube(D, R.Schraube);
    Bereich(D, "Dämmdicke", R.Daemmung.Daemmdicke, MaxLaenge);
    Bereich(D, "Dämmgewicht", R.Daemmung.Gewicht, MaxGewicht);
    Betrag(D, "Last", R.Last, MaxKraft);
    Bereich(D, "Stützweite", R.Stuetzweite, MaxLaenge / 1000.0);
    Betrag(D, "Längenausdehnung", R.Laengenausdehnung, MaxLaenge);
    Bereich(D, "Zusatzgewicht", R.Zusatzgewicht, MaxGewicht);
    // Either sign is allowed, so a medium at -20 passes.
    Betrag(D, "Medientemperatur", R.Medientemperatur, 1.0e4);
}

} // namespace Begleitdatei
