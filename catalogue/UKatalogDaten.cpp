/*
 * Builds the start values of the catalogue records and derives a few values from records or
 * catalogue rows. Constexpr builders supply both the initial contents of the mutable globals and
 * the values InitDefaultRecords puts back, so a default changed in its builder takes effect in
 * both places. The remaining functions work only on their arguments and touch no global.
 */
#include "catalogue/UKatalogDaten.h"

#include "platform/KvRound.h"

namespace {

constexpr TRohrbefestigungDaten MakeDefaultRohrbefestigung()
{
    TRohrbefestigungDaten r{};
    r.Rohr.ArtNr = 0;
    r.Rohr.Wassergefuellt = false;
    r.Rohr.Aussendurchmesser_mm = 60.0;
    // The braces above zero every field, and 0 would not read as "none chosen" here.
    r.Schraube.SchraubeGewindeNr = -1;
    r.Schraube.Gewinde_M = 5;
    r.Schraube.Laenge_L1_mm = 25;
    r.Schraube.Laenge_L2_mm = 20;
    r.Daemmung.ArtNr = 0;
    r.Daemmung.Vorhanden = false;
    r.Medientemperatur = 25;
    r.Schelle_auf_Rohr = true;
    r.Laengenausdehnung = 0.0;
    r.Zusatzgewicht = 0.0;
    return r;
}

constexpr TSchieneDaten MakeDefaultSchiene()
{
    TSchieneDaten r{};
    r.Lage = 1;
    r.Breite = 30;
    return r;
}

constexpr TSchieneDaten MakeDefaultSchiene2()
{
    TSchieneDaten r{};
    r.Lage = 0;
    r.Hoehe = 30;
    return r;
}

constexpr TWinkelDaten MakeDefaultWinkel()
{
    TWinkelDaten r{};
    r.Erforderlich = true;
    r.ErlaubteSchlussarten = 1;  // form-fit only
    return r;
}

constexpr TWinkelDaten MakeDefaultWinkel2()
{
    TWinkelDaten r{};
    r.Erforderlich = true;
    // SetBytes works in a constant expression, which the constinit globals need; SetText goes
    // through QString and would not.
    r.ArtNr.SetBytes("79655");
    r.ErlaubteSchlussarten = 3;  // form-fit and force-fit
    return r;
}

constexpr TSchraubeDaten MakeDefaultKlaue()
{
    TSchraubeDaten r{};
    r.SchraubeGewindeNr = -1;
    return r;
}

}  // namespace

// Constant initialisation lets static initialisers in other units copy these records regardless of
// order.
constinit TRohrbefestigungDaten DefaultRohrbefestigung = MakeDefaultRohrbefestigung();
constinit TSchieneDaten DefaultSchiene = MakeDefaultSchiene();
constinit TSchieneDaten DefaultSchiene2 = MakeDefaultSchiene2();
constinit TWinkelDaten DefaultWinkel = MakeDefaultWinkel();
constinit TWinkelDaten DefaultWinkel2 = MakeDefaultWinkel2();
constinit TSchraubeDaten DefaultKlaue = MakeDefaultKlaue();
constinit TGewindestabDaten DefaultGewindestab{};
constinit TScrewPackageAnchor DefaultScrewPackageAnchor{};

// Replaces whole records, so any run-time change to a default is lost.
void InitDefaultRecords()
{
    DefaultRohrbefestigung = MakeDefaultRohrbefestigung();
    DefaultSchiene = MakeDefaultSchiene();
    DefaultSchiene2 = MakeDefaultSchiene2();
    DefaultWinkel = MakeDefaultWinkel();
    DefaultWinkel2 = MakeDefaultWinkel2();
    DefaultKlaue = MakeDefaultKlaue();
    DefaultGewindestab = TGewindestabDaten{};
    DefaultScrewPackageAnchor = TScrewPackageAnchor{};
}

TProfilPassung ProfilVonSchiene(const TSchieneDaten& schiene)
{
    TProfilPassung p;
    p.Breite = schiene.Breite;
    p.Hoehe = schiene.Hoehe;
    p.Nut = schiene.Nut;
    p.Dicke = schiene.Dicke;
    return p;
}

std::int32_t GewindeGroesseM(double D_Gewinde_M, double D_Gewinde_Zoll)
{
    // The rounded value decides: 0.4 also falls through to inches. With M 0 and 0.5 inch, 12.7
    // gives 13; both zero give 0.
    const std::int32_t m = RoundHalfEven(D_Gewinde_M);
    return m != 0 ? m : RoundHalfEven(D_Gewinde_Zoll * 25.4);
}

double Schellenlast(const TRohrbefestigungDaten& D)
{
    // Example: (5 + 1) kg/m over 2 m plus 3 kg is 15 kg, giving 150 N. Vorhanden is not consulted,
    // so Gewicht counts even without insulation marked present.
    return ((double(D.Rohr.Rohrgewicht) + double(D.Daemmung.Gewicht)) * double(D.Stuetzweite) + double(D.Zusatzgewicht))
           * Erdbeschleunigung;
}
