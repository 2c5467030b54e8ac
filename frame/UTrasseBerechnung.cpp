/*
 * Calculates a route's fixing over its load cases, merges the results into one record, evaluates
 * the checks and renders their status as HTML, and produces the drawing for the report.
 * Aktualisieren drives the refresh: Berechnen fills the input per load case, calls the library,
 * repeats without the supports that would pull, and merges the last calculation through
 * TakeResults. Load case 0 must be merged first, since it sets up the result record. The status
 * bits live outside the class: CheckStatus clears them and runs the checks, and
 * GetTrasseStatusHtml reads them afterwards.
 */
#include "frame/UTrasseBerechnung.h"

#include "fixings/UEinzelBefestigungObj.h"

#include "calc/Calcuvar.h"
#include "platform/KvCanvas.h"
#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "common/TYPEDEFQV.h"
#include "common/TypeDefKoord.h"
#include "fixings/UBefestigungObj.h"
#include "model/UInterfaces.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/URohrBefestigungObj.h"
#include "model/UStatusText.h"
#include "fixings/UStrukturHtml.h"
#include "common/UNachweis.h"
#include "fixings/UTraegerObj.h"
#include "model/UZeichnungsHost.h"
#include "catalogue/Spannungsquerschnitt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Genauigkeit = 0.0005;  // positions and values this close count as equal

// The limit itself still counts as zero; a NaN does not.
bool IstNull(double v) { return std::fabs(v) <= Genauigkeit; }

// The largest magnitude of a curve's values; 0 for an empty curve.
double Spitze(const t_array_Double_Point& Kurve)
{
    // A NaN in the curve is skipped, because max keeps m when the comparison fails.
    double m = 0.0;
    for (const t_Double_Point& P : Kurve)
        m = std::max(m, std::fabs(P.Y));
    return m;
}

void ErgebnisLeeren(t_Ergebnis& E)
{
    // Assigning a fresh record also resets the load case numbers, not just the curves and maxima.
    E = t_Ergebnis{};
}

}  // namespace

TBemessungsFunktion StandardBemessung()
{
    return [](t_Gesamtbefestigung& Gesamt) { BemessungskonzeptKolvanti(Gesamt); };
}

// An empty Bibliothek selects the standard design; passing another function replaces the library
// for this calculator.
TTrasseRechner::TTrasseRechner(TBasicBefestigung& Wurzel, std::uint8_t MontageArt, t_Gesamtbefestigung& Ergebnis,
                               TBemessungsFunktion Bibliothek)
    : Wurzel(Wurzel), MontageArt(MontageArt), Ergebnis(Ergebnis), Bibliothek(std::move(Bibliothek))
{
    // The parameter has the member's name and has been moved from, so without this-> the test
    // would look at the wrong one.
    if (!this->Bibliothek)
        this->Bibliothek = StandardBemessung();
}

// --- driver ----------------------------------------------------------------------------

void TTrasseRechner::Berechnen()
{
    // One record for every call; its arrays are released with it on every path.
    t_Gesamtbefestigung Rechnung;
    bool Verankert = false;
    const TZwischenauflagerListe Liste = GetZwischenauflager(Verankert);
    // The count depends on the full list of supports, before any of them is dropped.
    const int Lastfaelle = AnzahlLastfaelle(Liste);

    // The load case number is a bit pattern over the beam's fields: a set bit k empties the
    // water-filled pipes of field k. Case 0 leaves them full, and case 5 (binary 101) empties
    // fields 0 and 2.
    for (int Lastfall = 0; Lastfall < Lastfaelle; ++Lastfall) {
        // A set bit k leaves out support k of Liste. Each load case starts with all supports
        // again, because which of them lift depends on the load.
        unsigned Maske = 0;
        // The masks calculated in this load case: a mask that comes round
        // again would repeat the same calculations for ever.
        std::vector<unsigned> Gerechnet;
        // Repeats until the mask no longer changes or comes round again. If mask 0 leads to 1 and
        // 1 leads back to 0, the loop ends with the calculation for mask 1 in Rechnung, and that
        // one is merged.
        for (;;) {
            FillCalcInput(Rechnung, Lastfall, Liste, Maske);
            Bibliothek(Rechnung);
            Gerechnet.push_back(Maske);
            // Anchored supports are not dropped when the beam would lift, so one calculation with
            // all of them is enough.
            if (Verankert)
                break;
            if (!CheckQuerkraftlinie(Rechnung, Liste, Maske))
                break;
            if (std::find(Gerechnet.begin(), Gerechnet.end(), Maske) != Gerechnet.end())
                break;  // the last calculation is merged
        }
        // Outside the inner loop on purpose: the intermediate calculations with other supports
        // must not enter the maxima.
        TakeResults(Rechnung, Ergebnis, Lastfall);
    }
}

// Returns the support positions in ascending order, without zeros and duplicates: 2000, 0, 1000,
// 2000 becomes 1000, 2000. The index in this list is the support's bit in the mask, so the order
// must stay fixed during a calculation. The list is empty when the root has no intermediate
// supports.
TZwischenauflagerListe TTrasseRechner::GetZwischenauflager(bool& Verankert) const
{
    TZwischenauflagerListe Liste;
    Verankert = false;
    auto* Z = Supports<IZwischenauflager>(&Wurzel);
    if (Z == nullptr || !Z->HatZwischenauflager())
        return Liste;
    TBasicZwischenauflager* Auflager = Z->GetZwischenauflager();
    if (Auflager == nullptr)
        return Liste;
    Verankert = dynamic_cast<TZwischenauflAnker*>(Auflager) != nullptr;
    for (const std::int32_t p : Auflager->GetPositionen()) {
        if (IstNull(p))
            continue;
        if (std::find(Liste.begin(), Liste.end(), p) == Liste.end())
            Liste.push_back(p);
    }
    std::sort(Liste.begin(), Liste.end());
    return Liste;
}

// Gives the same list and order that Berechnen works with, so indexes taken from it match the
// calculation.
TZwischenauflagerListe TTrasseRechner::ZwischenauflagerListe() const
{
    bool Verankert = false;
    return GetZwischenauflager(Verankert);
}

t_Querschnitt TTrasseRechner::SchieneQuerschnitt(const TSchieneDaten& S)
{
    t_Querschnitt Q;
    Q.Traegheitsmoment_Y = S.Traegheitsmoment_Y;
    Q.Traegheitsmoment_Z = S.Traegheitsmoment_Z;
    Q.Widerstandsmoment_Y = S.Widerstandsmoment_Y;
    Q.Widerstandsmoment_Z = S.Widerstandsmoment_Z;
    Q.Flaeche_A = S.Flaeche_A;
    Q.EY1 = S.EY1;
    Q.EY2 = S.EY2;
    Q.EZ1 = S.EZ1;
    Q.EZ2 = S.EZ2;
    Q.E_Modul = S.E_Modul;
    Q.Schub_Modul_G = S.Schub_Modul_G;
    Q.Zulaessige_Spannung_Zug = S.Zulaessige_spanung_zug;
    Q.Zulaessige_Spannung_Druck = S.Zulaessige_spannung_druck;
    Q.Hoehe = S.Hoehe;
    // The radius is the root of moment over area: 400 over 4 gives 10. Without an area the radii
    // keep their initial values instead of being divided by zero.
    if (!IstNull(Q.Flaeche_A)) {
        Q.Traegheitsradius_Y = std::sqrt(Q.Traegheitsmoment_Y / Q.Flaeche_A);
        Q.Traegheitsradius_Z = std::sqrt(Q.Traegheitsmoment_Z / Q.Flaeche_A);
    }
    return Q;
}

t_Querschnitt TTrasseRechner::GewindestabQuerschnitt(const TGewindestabDaten& Stab)
{
    // A rod carries its normal force on the tensile stress area of its thread.
    t_Querschnitt Q;
    // Only the area is set; the bending values stay as the empty record has them.
    Q.Flaeche_A = GewindeSpannungsquerschnitt(Stab.Gewinde_M);
    return Q;
}

// Fills the input for one load case and one support mask. Gesamt is reused from call to call, so
// its lists are cleared or resized, not just appended to. The call also changes the fixing itself:
// it sets the root's post indexes, sorts the clamps and numbers the beams.
void TTrasseRechner::FillCalcInput(t_Gesamtbefestigung& Gesamt, int Lastfall, const TZwischenauflagerListe& Liste,
                                   unsigned Maske)
{
    std::vector<double> Aktiv;
    Aktiv.reserve(Liste.size());
    // With supports at 1000, 2000 and 3000 and mask 2, bit 1 is set, so Aktiv holds 1000 and 3000.
    for (std::size_t k = 0; k < Liste.size(); ++k)
        if ((Maske & (1u << k)) == 0)
            Aktiv.push_back(Liste[k]);

    Gesamt.StatischesSystem = MontageArt;
    if (Supports<IBefestigungselement>(&Wurzel) == nullptr)
        throw EKolvanti("Stiel ist kein Befestigungselement");

    // Posts: a two-post frame whose post length can be edited.
    auto* Laenge = Supports<EditLaenge>(&Wurzel);
    auto* Rahmen = Supports<IRahmen>(&Wurzel);
    // Both interfaces are needed for posts; a root with only one of them is calculated from its
    // beams alone.
    if (Laenge != nullptr && Rahmen != nullptr) {
        // The indexes match the two entries of Gesamt.Stiele filled below.
        Rahmen->SetStielIndex1(0);
        Rahmen->SetStielIndex2(1);
        t_Querschnitt Q;
        if (auto* S = Supports<IBefSchiene>(&Wurzel))
            Q = SchieneQuerschnitt(S->GetSchieneDaten());
        else if (auto* G = Supports<IBefGewindestab>(&Wurzel))
            Q = GewindestabQuerschnitt(G->GetGewindestabDaten());
        else
            throw EKolvanti("Kein passendens Interface für Stiel gefunden");
        Gesamt.Stiele.resize(2);
        // Both posts share length and section; only the first is marked as the left one. Resizing
        // keeps entries from the previous call, so their loads are cleared and their supports
        // replaced by a single one at position 0.
        for (std::size_t i = 0; i < 2; ++i) {
            t_Stiel& St = Gesamt.Stiele[i];
            St.Laenge = Laenge->GetLaenge();
            St.Querschnitt = Q;
            St.Links = i == 0 ? 1 : 0;
            St.Punktlasten.clear();
            St.Streckenlasten.clear();
            St.Lager.assign(1, t_Lager{0, 0.0});
        }
    } else {
        Gesamt.Stiele.clear();
    }

    const t_array_Traeger& Liste_T = Wurzel.GetTraegerListe();
    Gesamt.Traeger.resize(Liste_T.size());
    // Input entry j belongs to beam j of the root, and TakeResults keeps this order in the result.
    for (std::size_t j = 0; j < Liste_T.size(); ++j)
        FillTraeger(Gesamt.Traeger[j], *Liste_T[j], static_cast<int>(j), Lastfall, Aktiv);
}

void TTrasseRechner::FillTraeger(t_Traeger& T, TTraeger& Traeger, int Index, int Lastfall,
                                 const std::vector<double>& Aktiv)
{
    // Sorted before the clamps are read, so the point loads follow the sorted order.
    Traeger.SortSchellen();
    // The beam remembers its index in Gesamt.Traeger, which is also its index in the result.
    Traeger.SetBerechnungsIndex(Index);
    auto* Schiene = Supports<IBefSchiene>(&Traeger);
    auto* B1 = Supports<IBefestigung1>(&Traeger);
    auto* B2 = Supports<IBefestigung2>(&Traeger);
    if (Schiene == nullptr || B1 == nullptr || B2 == nullptr)
        throw EKolvanti("Die erforderlichen Interfaces wurden nicht gefunden");
    const TSchieneDaten& S = Schiene->GetSchieneDaten();

    // The beam spans between its end supports, each this far inside the rail's end; a negative
    // distance counts as 0. A rail of 2000 with a distance of 50 spans 1900, and a clamp at 300 on
    // the rail lies at 250 on the beam.
    const double a = std::max(Wurzel.GetAuflagerAbstand(), 0.0);
    T.Laenge = double(S.Laenge) - 2.0 * a;
    T.Querschnitt = SchieneQuerschnitt(S);
    T.Typ = 3;
    T.Position = Traeger.GetRelativ().Y;

    T.Lager.clear();
    for (double p : Aktiv)
        T.Lager.push_back(t_Lager{0, p});

    // Self weight per field: the rail's weight per catalogue length.
    const double Katalog_m = double(S.Laenge_mm) / 1000.0;
    // Written as a negation so that a NaN is refused too, before the division below.
    if (!(Katalog_m > 0.0))
        throw EKolvanti(("Die Schiene " + S.ArtNr.Text().toStdString()
                         + " hat keine Kataloglänge; ihr Eigengewicht kann nicht berechnet werden"));
    // For example, a weight of 12 on a catalogue length of 6000 gives 12 / 6 = 2 times
    // Erdbeschleunigung.
    const double q = double(S.Eigengewicht_m) * Erdbeschleunigung / Katalog_m;
    T.Streckenlasten.clear();
    // n active supports make n + 1 fields. A support at 1000 on a length of 1900 gives one load
    // from 0 to 999.9995 and one from 1000.0005 to 1900; the small gap keeps the two from
    // overlapping at the support.
    for (std::size_t k = 0; k <= Aktiv.size(); ++k) {
        t_Streckenlast L;
        L.Von = k == 0 ? 0.0 : Aktiv[k - 1] + Genauigkeit;
        L.Bis = k == Aktiv.size() ? T.Laenge : Aktiv[k] - Genauigkeit;
        L.Last = q;
        T.Streckenlasten.push_back(L);
    }

    // One point load per clamp; the pipes of an emptied field lose the water
    // of their span.
    T.Punktlasten.clear();
    for (const TRohrBefestigung* Schelle : Traeger.GetSchellen()) {
        const TRohrbefestigungDaten& D = Schelle->GetDaten();
        t_Punktlast P;
        P.Position = Schelle->GetRelativ().X - a;
        P.Kraft = D.Last;
        if (D.Rohr.Wassergefuellt) {
            // The field number is the count of active supports before the clamp, so a dropped
            // support joins its two neighbouring fields. With one support at 1000, a clamp at 1500
            // lies in field 1 and loses its water in load cases 2 and 3. A clamp exactly on a
            // support belongs to the field before it.
            int Feld = 0;
            for (double p : Aktiv)
                if (p < P.Position - Genauigkeit)
                    ++Feld;
            // D.Last contains the water, so its share over the pipe's span is taken off again. The
            // limit of 31 keeps the shift within the positive range of an int.
            if (Feld < 31 && (Lastfall & (1 << Feld)) != 0)
                P.Kraft -= double(D.Rohr.Wassergewicht) * double(D.Stuetzweite) * Erdbeschleunigung;
        }
        P.Richtung = Schelle->GetWachstumsrichtung();
        P.Moment = 0.0;
        T.Punktlasten.push_back(P);
    }

    // End supports and the eccentricities of the angles.
    TBefestigungAnschluss* A1 = B1->GetBefestigung1();
    TBefestigungAnschluss* A2 = B2->GetBefestigung2();
    // Reset before the early returns below, because the record still holds the values of the
    // previous call. A beam without a first connection keeps these zeros.
    T.Auflager1 = 0;
    T.Auflager2 = 0;
    T.Exzentrizitaet1 = 0;
    T.Exzentrizitaet2 = 0;
    if (A1 == nullptr)
        return;
    // With only the first connection the two ends get different support codes, and there is no
    // eccentricity.
    if (A2 == nullptr) {
        T.Auflager1 = 1;
        T.Auflager2 = 2;
        return;
    }
    auto* W1 = Supports<IBefWinkel>(A1);
    auto* W2 = Supports<IBefWinkel>(A2);
    // The ends must be of the same kind: two angles supply their eccentricities, two IBefKlaue
    // connections keep 0, and a mixed or unknown pair raises an error.
    if (W1 != nullptr && W2 != nullptr) {
        T.Exzentrizitaet1 = W1->GetWinkelDaten().Auflager_Exentritaet;
        T.Exzentrizitaet2 = W2->GetWinkelDaten().Auflager_Exentritaet;
    } else if (Supports<IBefKlaue>(A1) == nullptr || Supports<IBefKlaue>(A2) == nullptr) {
        throw EKolvanti("Interface der Befestigung des Trägers nicht gefunden");
    }
}

// Rebuilds the mask from the shear line and tells whether it differs from the one just calculated.
// With any other number of beams than one the mask stays as it was and no repetition follows.
bool TTrasseRechner::CheckQuerkraftlinie(const t_Gesamtbefestigung& Gesamt, const TZwischenauflagerListe& Liste,
                                         unsigned& Maske)
{
    if (Gesamt.Traeger.size() != 1)
        return false;
    const unsigned Alt = Maske;
    Maske = 0;
    const t_array_Double_Point& Q = Gesamt.Traeger.front().Ergebnis.Querkraft;
    // Tests the whole list, including supports already left out, so a dropped support can come
    // back.
    for (std::size_t k = 0; k < Liste.size(); ++k) {
        const double p = Liste[k];
        // The first point beyond the support and the one before it enclose the jump. From -50 to
        // 30 the line rises, the support pushes and stays; from 40 to 25 it falls and the
        // support's bit is set. A line that ends at or before the support raises an error.
        const auto Nach = std::find_if(Q.begin(), Q.end(), [p](const t_Double_Point& P) { return P.X > p; });
        if (Nach == Q.end())
            throw EKolvanti("Auflager in Querkraftlinie nicht gefunden");
        // The shear line falls across the support: it pulls the beam down.
        if (Nach != Q.begin() && std::prev(Nach)->Y > Nach->Y)
            Maske |= 1u << k;
    }
    return Maske != Alt;
}

// --- merge ---------------------------------------------------------------------------------

void TTrasseRechner::UebernehmeMaximum(int Lastfall, double& Maximum, std::int32_t& LastfallMaximum, double Wert)
{
    // a NaN is taken and kept, so every check against the maximum fails
    if (std::isnan(Maximum))
        return;
    // Compares magnitudes but stores the signed value: after -5, a 4 changes nothing and a -7
    // replaces it. An equal magnitude keeps the earlier load case.
    if (std::isnan(Wert) || std::fabs(Wert) > std::fabs(Maximum)) {
        Maximum = Wert;
        LastfallMaximum = Lastfall;
    }
}

// Merges one support reaction by position, not by index, because dropped supports shift the
// indexes. If case 0 has supports at 1000 and 2000 and case 1 only the one at 2000, the latter's
// first row must meet the second kept row.
void TTrasseRechner::UebernehmeLager(const t_Lager& Lager, const t_Lager_Ergebnis& Zeile, int Lastfall,
                                     t_array_Lager_Ergebnis& Zeilen, t_array_Lager& Auflager)
{
    std::size_t k = 0;
    // The negated comparison lets a NaN position match nothing, so such a support is appended.
    while (k < Auflager.size() && !(std::fabs(Auflager[k].Position - Lager.Position) <= Genauigkeit))
        ++k;
    t_Lager_Ergebnis Neu = Zeile;
    Neu.Lastfall = Lastfall;
    // Both lists grow together, which keeps row k with support k. New supports go to the end, so
    // the rows stand in order of first appearance, not of position.
    if (k == Auflager.size() || k >= Zeilen.size()) {
        Auflager.push_back(Lager);
        Zeilen.push_back(Neu);
        return;
    }
    t_Lager_Ergebnis& Alt = Zeilen[k];
    const double rAlt = std::hypot(Alt.Normalkraft, Alt.Querkraft);
    const double rNeu = std::hypot(Zeile.Normalkraft, Zeile.Querkraft);
    // Either a larger resultant or a larger moment replaces the whole row, so its forces and
    // moment come from the same load case.
    if (rAlt < rNeu || std::fabs(Alt.Moment) < std::fabs(Zeile.Moment))
        Alt = Neu;
}

void TTrasseRechner::UebernehmeKurve(const t_array_Double_Point& Kurve, int Lastfall, t_array_Double_Point& Behalten,
                                     std::int32_t& LastfallKurve)
{
    // Curves are replaced whole, never point by point, so the kept one is the true line of one
    // load case. Peaks of 12, 9 and 15 keep case 0 first and then case 2; an equal peak keeps the
    // earlier one.
    const bool Ersetzen = Behalten.empty() || Spitze(Kurve) > Spitze(Behalten);
    if (Ersetzen) {
        Behalten = Kurve;
        LastfallKurve = Lastfall;
    }
}

namespace {

// A stress from a force and a section value; a force on a zero section value
// is an infinite stress of the force's sign, which fails every check.
double Spannung(double Kraft, double Wert)
{
    // Tested first, so that an unloaded member without a section value yields 0 and not infinity.
    if (Kraft == 0.0)
        return 0.0;
    if (!(Wert > 0.0))
        return std::copysign(std::numeric_limits<double>::infinity(), Kraft);
    return Kraft / Wert;
}

// Keeps the value of larger magnitude with its load case; equal magnitudes
// keep the earlier case.
void BetragMaximum(double Wert, int Lastfall, double& Maximum, std::int32_t& LastfallMaximum)
{
    // Compares magnitudes and keeps the sign, so the stored stress still shows its direction.
    if (std::fabs(Wert) > std::fabs(Maximum)) {
        Maximum = Wert;
        LastfallMaximum = Lastfall;
    }
}

// Keeps the end reaction of the larger resultant, or failing that of the
// larger end moment (a cantilever's fixed end), with its load case: the
// whole row of one load case, as the support rows are kept.
void EndeUebernehmen(double Normalkraft, double Querkraft, double Moment, int Lastfall, t_Lager_Ergebnis& Ende)
{
    if (std::hypot(Ende.Normalkraft, Ende.Querkraft) < std::hypot(Normalkraft, Querkraft)
        || std::fabs(Ende.Moment) < std::fabs(Moment)) {
        Ende.Normalkraft = Normalkraft;
        Ende.Querkraft = Querkraft;
        Ende.Moment = Moment;
        Ende.Lastfall = Lastfall;
    }
}

// Beams: both end reactions and the field of the largest deflection against
// its own span, the fields bounded by the beam's ends and the supports of
// this calculation.
void MassgebendUebernehmen(const t_Traeger& Neu, t_Traeger& Route, int Lastfall)
{
    const t_Ergebnis& N = Neu.Ergebnis;
    t_Massgebend& M = Route.Ergebnis.Massgebend;
    if (!N.Querkraft.empty()) {
        // The end forces are read from the first and last points of the curves; a missing normal
        // force or moment curve counts as 0.
        const double L1 = N.Normalkraft.empty() ? 0.0 : N.Normalkraft.front().Y;
        const double L2 = N.Normalkraft.empty() ? 0.0 : N.Normalkraft.back().Y;
        const double M1 = N.Moment.empty() ? 0.0 : N.Moment.front().Y;
        const double M2 = N.Moment.empty() ? 0.0 : N.Moment.back().Y;
        EndeUebernehmen(L1, N.Querkraft.front().Y, M1, Lastfall, M.Ende1);
        // The shear force at the far end has the opposite sign to the reaction there: a line
        // running from 50 to -50 gives a reaction of 50 at both ends.
        EndeUebernehmen(L2, -N.Querkraft.back().Y, M2, Lastfall, M.Ende2);
    }
    const t_array_Double_Point& w = N.Durchbiegung;
    if (w.empty())
        return;
    std::vector<double> Punkte{w.front().X};
    // Relies on ascending supports, as each is compared with the last point taken. A support at a
    // beam end or a repeated one adds no point, so it creates no empty field.
    for (const t_Lager& L : Neu.Lager)
        if (L.Position > Punkte.back() + Genauigkeit && L.Position < w.back().X - Genauigkeit)
            Punkte.push_back(L.Position);
    Punkte.push_back(w.back().X);
    for (std::size_t k = 0; k + 1 < Punkte.size(); ++k) {
        const double Von = Punkte[k];
        const double Bis = Punkte[k + 1];
        const double Stuetzweite = Bis - Von;
        // Skips a field without length, which would otherwise be a divisor below.
        if (!(Stuetzweite > Genauigkeit))
            continue;
        double Feldwert = 0.0;
        // Points on a boundary count for both neighbouring fields.
        for (const t_Double_Point& P : w)
            if (P.X >= Von - Genauigkeit && P.X <= Bis + Genauigkeit && std::fabs(P.Y) > std::fabs(Feldwert))
                Feldwert = P.Y;
        // Until a field has been stored there is no span to divide by, so the first field is taken
        // unconditionally, even with no deflection.
        const bool Erstes = !(M.FeldStuetzweite > 0.0);
        // The ratio decides, not the deflection itself: 4 on a span of 1000 (0.004) outranks 5 on
        // a span of 2000 (0.0025).
        if (Erstes || std::fabs(Feldwert) / Stuetzweite > std::fabs(M.FeldDurchbiegung) / M.FeldStuetzweite) {
            M.FeldDurchbiegung = Feldwert;
            M.FeldStuetzweite = Stuetzweite;
            // Counts the fields of this calculation, in which dropped supports no longer separate
            // fields.
            M.Feld = static_cast<std::int32_t>(k);
            M.LastfallFeld = Lastfall;
        }
    }
}

// Posts: normal, bending and combined stress point by point; the combined
// stress adds both magnitudes (the outer fibre on the side the moment
// stresses like the normal force) and carries the sign of the normal force.
void MassgebendUebernehmen(const t_Stiel& Neu, t_Stiel& Route, int Lastfall)
{
    const t_Ergebnis& N = Neu.Ergebnis;
    t_Massgebend& M = Route.Ergebnis.Massgebend;
    const double A = Neu.Querschnitt.Flaeche_A;
    const double W = Neu.Querschnitt.Widerstandsmoment_Y;
    // The two curves may differ in length; a value missing from the shorter one counts as 0.
    const std::size_t n = std::max(N.Normalkraft.size(), N.Moment.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double Kraft = i < N.Normalkraft.size() ? N.Normalkraft[i].Y : 0.0;
        const double Moment = i < N.Moment.size() ? N.Moment[i].Y : 0.0;
        const double sN = Spannung(Kraft, A);
        const double sM = Spannung(1000.0 * Moment, W);
        // A normal stress of -40 with a bending stress of 25 gives -65, and 40 with 25 gives 65.
        // Without a normal force the sum is positive.
        const double Kombiniert = (sN < 0.0 ? -1.0 : 1.0) * (std::fabs(sN) + std::fabs(sM));
        BetragMaximum(sN, Lastfall, M.Normalspannung, M.LastfallNormalspannung);
        BetragMaximum(sM, Lastfall, M.Biegespannung, M.LastfallBiegespannung);
        BetragMaximum(Kombiniert, Lastfall, M.KombinierteSpannung, M.LastfallKombinierteSpannung);
        // Compression is negative, so the smallest value is the governing one: of -3, -8 and 5 the
        // -8 is kept.
        if (Kraft < M.Druckkraft) {
            M.Druckkraft = Kraft;
            M.LastfallDruckkraft = Lastfall;
        }
    }
}

// Merges one post or beam of a load case into its counterpart in the result. The member type
// selects the matching MassgebendUebernehmen; the rest is the same for both.
template <class Glied>
void GliedUebernehmen(const Glied& Neu, Glied& Route, int Lastfall)
{
    MassgebendUebernehmen(Neu, Route, Lastfall);
    const t_Ergebnis& N = Neu.Ergebnis;
    t_Ergebnis& E = Route.Ergebnis;
    TTrasseRechner::UebernehmeMaximum(Lastfall, E.MaxDurchbiegung, E.LastfallMaxDurchbiegung, N.MaxDurchbiegung);
    TTrasseRechner::UebernehmeMaximum(Lastfall, E.MaxBiegespannung, E.LastfallMaxBiegespannung, N.MaxBiegespannung);
    TTrasseRechner::UebernehmeMaximum(Lastfall, E.MaxNormalspannung, E.LastfallMaxNormalspannung,
                                      N.MaxNormalspannung);
    // Input supports and result rows are paired by index in the loop below, so unequal counts must
    // stop the merge.
    if (N.Lager.size() != Neu.Lager.size())
        throw EKolvanti("Das Ergebnis brachte eine andere Anzahl von Auflagern hervor, wie die Eingabe!");
    for (std::size_t k = 0; k < Neu.Lager.size(); ++k)
        TTrasseRechner::UebernehmeLager(Neu.Lager[k], N.Lager[k], Lastfall, E.Lager, Route.Lager);
    TTrasseRechner::UebernehmeKurve(N.Querkraft, Lastfall, E.Querkraft, E.LastfallQuerkraft);
    TTrasseRechner::UebernehmeKurve(N.Normalkraft, Lastfall, E.Normalkraft, E.LastfallNormalkraft);
    TTrasseRechner::UebernehmeKurve(N.Moment, Lastfall, E.Moment, E.LastfallMoment);
    TTrasseRechner::UebernehmeKurve(N.Durchbiegung, Lastfall, E.Durchbiegung, E.LastfallDurchbiegung);
}

}  // namespace

// Merges one calculated load case into the route's result. Call it with load case 0 first: the
// later cases only compare with what is already there.
void TTrasseRechner::TakeResults(const t_Gesamtbefestigung& Gesamt, t_Gesamtbefestigung& Ergebnis, int Lastfall)
{
    Ergebnis.StatischesSystem = Gesamt.StatischesSystem;
    // Case 0 sets the shape and clears the results of an earlier run, so old maxima cannot outlast
    // a changed route. The loads copied here are those with full pipes.
    if (Lastfall == 0) {
        Ergebnis.Stiele.resize(Gesamt.Stiele.size());
        for (std::size_t i = 0; i < Gesamt.Stiele.size(); ++i) {
            const t_Stiel& S = Gesamt.Stiele[i];
            t_Stiel& E = Ergebnis.Stiele[i];
            E.Laenge = S.Laenge;
            E.Querschnitt = S.Querschnitt;
            E.Links = S.Links;
            E.Punktlasten = S.Punktlasten;
            E.Streckenlasten = S.Streckenlasten;
            // Left empty because UebernehmeLager appends each support together with its result
            // row; copying the supports here would put the two lists out of step.
            E.Lager.clear();
            ErgebnisLeeren(E.Ergebnis);
        }
        Ergebnis.Traeger.resize(Gesamt.Traeger.size());
        for (std::size_t i = 0; i < Gesamt.Traeger.size(); ++i) {
            const t_Traeger& T = Gesamt.Traeger[i];
            t_Traeger& E = Ergebnis.Traeger[i];
            E.Laenge = T.Laenge;
            E.Exzentrizitaet1 = T.Exzentrizitaet1;
            E.Exzentrizitaet2 = T.Exzentrizitaet2;
            E.Auflager1 = T.Auflager1;
            E.Auflager2 = T.Auflager2;
            E.Querschnitt = T.Querschnitt;
            E.Typ = T.Typ;
            E.Position = T.Position;
            E.Punktlasten = T.Punktlasten;
            E.Streckenlasten = T.Streckenlasten;
            E.Lager.clear();
            ErgebnisLeeren(E.Ergebnis);
        }
    }
    // The members correspond by index; a record of another shape merges only
    // the members both hold.
    const std::size_t nS = std::min(Gesamt.Stiele.size(), Ergebnis.Stiele.size());
    // Each member meets the entry of the same index prepared in case 0.
    for (std::size_t i = 0; i < nS; ++i)
        GliedUebernehmen(Gesamt.Stiele[i], Ergebnis.Stiele[i], Lastfall);
    const std::size_t nT = std::min(Gesamt.Traeger.size(), Ergebnis.Traeger.size());
    for (std::size_t i = 0; i < nT; ++i)
        GliedUebernehmen(Gesamt.Traeger[i], Ergebnis.Traeger[i], Lastfall);
}

// --- checks and refresh ----------------------------------------------------------------------

bool TTrasseRechner::CheckStatus()
{
    // Cleared before the checks, so a failure from an earlier run does not remain.
    NachweisStatusLeeren();
    bool OK = Wurzel.NachweisOK();
    for (TTraeger* T : Wurzel.GetTraegerListe()) {
        // The check stands left of the && so that it runs even after a failure. The other way
        // round, the first failure would skip the remaining checks and their status bits.
        OK = T->NachweisOK() && OK;
        for (TRohrBefestigung* S : T->GetSchellen())
            OK = S->NachweisOK() && OK;
    }
    return OK;
}

void TTrasseRechner::Aktualisieren(const TAktualisierenSchritte& Schritte)
{
    // Comes first, because the display and the checks work on its results. If it raises, none of
    // the steps below runs.
    Berechnen();
    if (Schritte.ErgebnisAnzeigen)
        Schritte.ErgebnisAnzeigen();
    CheckStatus();
    if (Schritte.MontagelisteVeraltet)
        Schritte.MontagelisteVeraltet();
    if (Schritte.AnkerAktualisieren)
        Schritte.AnkerAktualisieren();
    // Must follow CheckStatus, which clears the status bits and would wipe out bit 14. An empty
    // function leaves the bit alone.
    if (Schritte.AnkerBestanden && !Schritte.AnkerBestanden())
        NachweisStatusSetzen(14);
}

// --- status text ---------------------------------------------------------------------------

namespace {

// Ties a status bit to the text number of its line in the status view.
struct TStatusZeile {
    int Bit;
    int Text;  // 0: no line of its own
};

// Adds one group of the status view: a caption with the group's picture and verdict, and a body
// with one line per check. Bits decides the verdict and may name more checks than Zeilen shows, so
// a group can fail on a bit that has no line.
void StatusGruppe(TStatusText& S, int Bild, int Ueberschrift, const std::vector<TStatusZeile>& Zeilen,
                  const std::vector<int>& Bits)
{
    using namespace StrukturHtml;
    bool Bestanden = true;
    for (int b : Bits)
        if (NachweisStatusGesetzt(b))
            Bestanden = false;
    // The same verdict picture is used in the caption and in the closing line, so the two cannot
    // disagree.
    const QString Ergebnisbild = QString::number(Bestanden ? 157 : 156);

    const QString Caption = QStringLiteral("<IMG src=\"idx:") + QString::number(Bild)
                            + QStringLiteral("\"> <IMG src=\"idx:") + Ergebnisbild + QStringLiteral("\">");

    QString Wert = QStringLiteral("<IMG src=\"idx:") + QString::number(Bild) + QStringLiteral("\"> ")
                   + GetText(Ueberschrift) + QStringLiteral("<HR>");
    for (std::size_t i = 0; i < Zeilen.size(); ++i) {
        // A set bit takes precedence over the mark for an unchecked value. That mark alone does
        // not fail the group, since the verdict looks only at the set bits.
        const bool Gesetzt = NachweisStatusGesetzt(Zeilen[i].Bit);
        // a check without a permitted value is neither ticked nor crossed
        const QString Zeichen
            = Gesetzt ? QStringLiteral("<FONT color=\"#FF0000\"><FONT size=\"10\" face=\"Wingdings\" >\u00FB</FONT></FONT>")
              : NachweisNichtGeprueftGesetzt(Zeilen[i].Bit)
                  ? QStringLiteral("<FONT color=\"#808080\">") + GetText(TextNichtGeprueft) + QStringLiteral("</FONT>")
                  : QStringLiteral("<FONT color=\"#008000\"><FONT size=\"10\" face=\"Wingdings\" >\u00FC</FONT></FONT>");
        // The last line closes with a rule that separates the checks from the overall verdict.
        Wert += GetText(Zeilen[i].Text) + QStringLiteral(":<IND x=\"150\"><B>") + Zeichen
                + (i + 1 == Zeilen.size() ? QStringLiteral("</B><HR>") : QStringLiteral("</B><BR>"));
    }
    Wert += QStringLiteral("<B>") + GetText(533) + QStringLiteral(":<IND x=\"150\">") + QStringLiteral("<IMG src=\"idx:")
            + Ergebnisbild + QStringLiteral("\">") + QStringLiteral("</B>");
    S.Add(Caption, Wert);
}

}  // namespace

bool StatusMitStielen(const TBasicBefestigung* Wurzel, const t_Gesamtbefestigung& Ergebnis)
{
    // A TSchieneSchieneDirekt root counts as having posts even though the result holds none. A
    // null root is allowed and leaves the decision to the result.
    return !Ergebnis.Stiele.empty() || dynamic_cast<const TSchieneSchieneDirekt*>(Wurzel) != nullptr;
}

// Builds the view from the current status bits, so the checks must have run before.
std::unique_ptr<TStatusText> GetTrasseStatusHtml(bool MitStielen, const QString& Berechnungsfehler)
{
    auto S = std::make_unique<TStatusText>();
    // Bit 4 has no line of its own but still fails this group.
    StatusGruppe(*S, 153, 528, {{0, 529}, {1, 530}, {2, 912}, {3, 913}, {5, 531}, {6, 532}}, {0, 1, 2, 3, 4, 5, 6});
    // The anchors sit where the route meets the building: on the posts'
    // group when the route has posts, else (beam ends) on the beams'.
    if (MitStielen) {
        StatusGruppe(*S, 154, 534, {{7, 535}, {9, 536}, {10, 537}, {8, 914}}, {7, 8, 9, 10});
        StatusGruppe(*S, 155, 538, {{11, 539}, {13, 1452}, {15, 1454}, {12, 536}, {14, 1453}}, {11, 12, 13, 14, 15});
    } else {
        // Without posts the third group is missing, so bit 14 moves here and stays visible; bits
        // 11, 12, 13 and 15 are not shown.
        StatusGruppe(*S, 154, 534, {{7, 535}, {9, 536}, {10, 537}, {8, 914}, {14, 1453}}, {7, 8, 9, 10, 14});
    }
    // The error text is escaped, because characters such as < would otherwise be read as markup.
    if (!Berechnungsfehler.isEmpty())
        S->Add(StrukturHtml::Caption(153, false), StrukturHtml::RotTag + "<B>" + Berechnungsfehler.toHtmlEscaped()
                                                      + "</B></FONT>");
    return S;
}

// --- report picture ------------------------------------------------------------------------

QImage GetTrasseGif(TCanvas* Image)
{
    const QImage Bild = GetTrasseBild(Image);
    // Reduces the picture to a palette of at most 256 colours, without dithering so that flat
    // areas stay even. A null picture is returned as it is.
    return Bild.isNull() ? Bild : Bild.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
}

QImage GetTrasseBild(TCanvas* Image)
{
    // The drawing settings are shared with the screen, so they are saved here, enlarged for one
    // redraw and put back afterwards.
    const TColor AltClear = ColorClear;
    const double AltMassstab = Massstab;
    const int AltAbstand = PixelAbstand;
    const int AltKlein = FontSizeKlein;
    const int AltNormal = FontSizeNormal;
    const QString AltNameKlein = FontNameKlein;
    const QString AltNameNormal = FontNameNormal;

    // Also called from the catch block below, so it must not raise an error of its own.
    auto Zuruecksetzen = [&]() noexcept {
        ColorClear = AltClear;
        Massstab = AltMassstab;
        PixelAbstand = AltAbstand;
        FontSizeKlein = AltKlein;
        FontSizeNormal = AltNormal;
        FontNameKlein = AltNameKlein;
        FontNameNormal = AltNameNormal;
    };
    auto Neuzeichnen = []() {
        // Without a host nothing is redrawn, and the copy then shows what the canvas already
        // holds.
        if (IZeichnungsHost* Host = ZeichnungsHost())
            Host->Neuzeichnen(ZF_OHNE_BERECHNUNG);
    };

    constexpr double Bildschirm = 72.0;
    constexpr double Druck = 150.0;
    // The factor is 150 / 72, about 2.083: a PixelAbstand of 10 becomes 20.83, rounded to 21.
    const double f = Druck / Bildschirm;
    QImage Bild;
    try {
        ColorClear = 0xFFFFFF;
        PixelAbstand = RoundHalfEven(f * PixelAbstand);
        // Set from a fixed 0.5, not from the current scale, so the report picture does not depend
        // on the zoom of the screen.
        Massstab = f * 0.5;
        FontSizeNormal = RoundHalfEven(f * FontSizeNormal);
        // Takes the normal size after its enlargement, so both fonts come out equal; placed before
        // that line it would get the screen size.
        FontSizeKlein = FontSizeNormal;
        FontNameKlein = QStringLiteral("Arial");
        FontNameNormal = QStringLiteral("Arial");
        Neuzeichnen();
        // a copy that keeps this drawing when the canvas draws again
        if (auto* C = dynamic_cast<TImageCanvas*>(Image); C != nullptr && C->Image() != nullptr)
            Bild = C->Image()->copy();
    } catch (...) {
        // On failure the screen settings return and the drawing is renewed before the error goes
        // on to the caller.
        Zuruecksetzen();
        Neuzeichnen();
        throw;
    }
    // Only after the copy is taken: the settings must be back before the redraw, or the screen
    // would keep the report's scale and fonts.
    Zuruecksetzen();
    Neuzeichnen();
    // Null when the canvas is not a TImageCanvas or holds no image.
    return Bild;
}
