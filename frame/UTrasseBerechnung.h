#pragma once
// The calculation side of a route: the driver that turns the root fixing into
// calculation records for every load case and calls the calculation library,
// lets lifted-off intermediate supports drop out, merges the governing results
// into the route's record, runs the checks of every structure object and
// builds the route's status-bar text and its report picture.
//
// TTrasseRechner works on the parts of a route it needs (root fixing,
// mounting type, governing result) so that the route calls it with a line of
// glue; the calculation library is reached through an exchangeable function
// so that tests can record what the driver hands it.

#include "common/TypeDefXH.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBasicBefestigung;
class TCanvas;
class TStatusText;
class TTraeger;
struct TSchieneDaten;
struct TGewindestabDaten;

// One call of the calculation library on a record.
using TBemessungsFunktion = std::function<void(t_Gesamtbefestigung& Gesamt)>;

// The library's export BemessungskonzeptKolvanti.
TBemessungsFunktion StandardBemessung();

// Positions of intermediate supports (mm along the beam from its first
// support axis), distinct, non-zero and ascending; at most two.
using TZwischenauflagerListe = std::vector<int>;

// What a refresh of the route does after the calculation; each may be empty.
struct TAktualisierenSchritte {
    std::function<void()> ErgebnisAnzeigen;      // the result view's Init with the route
    std::function<void()> MontagelisteVeraltet;  // the assembly list marked as not generated
    std::function<void()> AnkerAktualisieren;    // the anchor page's RefreshAnker
    // After the anchors: whether the anchor in use passes its checks (no
    // anchor in use passes); a failure adds bit 14 to the check-status set.
    std::function<bool()> AnkerBestanden;
};

class TTrasseRechner {
public:
    // Ergebnis is the route's governing result; the calculator writes it.
    TTrasseRechner(TBasicBefestigung& Wurzel, std::uint8_t MontageArt, t_Gesamtbefestigung& Ergebnis,
                   TBemessungsFunktion Bibliothek = StandardBemessung());

    // Calculates every load case with its support iteration and merges each
    // into Ergebnis. Exceptions of the library and the merge pass through;
    // the load cases merged until then stay.
    void Berechnen();

    // The support list of the root fixing and whether its supports are
    // anchored directly (they then take tension and never lift off).
    TZwischenauflagerListe GetZwischenauflager(bool& Verankert) const;
    TZwischenauflagerListe ZwischenauflagerListe() const;

    // Fills Gesamt for one calculation: load case, support list and the mask
    // of supports left out (bit k: support k of the list lifted off).
    void FillCalcInput(t_Gesamtbefestigung& Gesamt, int Lastfall, const TZwischenauflagerListe& Liste,
                       unsigned Maske);

    // The mask of the supports that pull the single beam down, from its shear
    // line; true when it differs from the one passed in.
    static bool CheckQuerkraftlinie(const t_Gesamtbefestigung& Gesamt, const TZwischenauflagerListe& Liste,
                                    unsigned& Maske);

    // --- merge of one load case into the governing result
    static void TakeResults(const t_Gesamtbefestigung& Gesamt, t_Gesamtbefestigung& Ergebnis, int Lastfall);
    static void UebernehmeMaximum(int Lastfall, double& Maximum, std::int32_t& LastfallMaximum, double Wert);
    static void UebernehmeLager(const t_Lager& Lager, const t_Lager_Ergebnis& Zeile, int Lastfall,
                                t_array_Lager_Ergebnis& Zeilen, t_array_Lager& Auflager);
    static void UebernehmeKurve(const t_array_Double_Point& Kurve, int Lastfall, t_array_Double_Point& Behalten,
                                std::int32_t& LastfallKurve);

    // --- checks and refresh
    // Empties the check-status set and asks every object (fixing, each beam
    // and after it its clamps) for its checks; true when all pass.
    bool CheckStatus();
    // Calculation, result view, checks, assembly list, anchors: in this order.
    void Aktualisieren(const TAktualisierenSchritte& Schritte);

    // The section values of a rail and of a threaded rod.
    static t_Querschnitt SchieneQuerschnitt(const TSchieneDaten& Schiene);
    static t_Querschnitt GewindestabQuerschnitt(const TGewindestabDaten& Stab);

    // Load cases of a support list: 2^(n+1).
    static int AnzahlLastfaelle(const TZwischenauflagerListe& Liste)
    {
        return 1 << (static_cast<int>(Liste.size()) + 1);
    }

private:
    void FillTraeger(t_Traeger& T, TTraeger& Traeger, int Index, int Lastfall, const std::vector<double>& Aktiv);

    TBasicBefestigung& Wurzel;
    std::uint8_t MontageArt;
    t_Gesamtbefestigung& Ergebnis;
    TBemessungsFunktion Bibliothek;
};

// Whether the route's status bar shows the post group: its result holds
// posts (rail frames, the rods of a rod frame), or its root fixing is the
// wall rail, which is checked as a member of its own.
bool StatusMitStielen(const TBasicBefestigung* Wurzel, const t_Gesamtbefestigung& Ergebnis);

// The status-bar pairs of a route from the check-status set: clamps, beams
// and, when the route has posts, posts.
// A route whose calculation failed adds a last pair with the message.
std::unique_ptr<TStatusText> GetTrasseStatusHtml(bool MitStielen, const QString& Berechnungsfehler = QString());

// The route's picture for the report: drawn once with the report's settings
// (white background, 150/72 of the screen's distances and fonts, Arial),
// copied as a 256-colour picture ready for a GIF file, then the screen
// settings are restored and the route is drawn again, also when drawing or
// copying fails. The canvas must paint into an image; an empty picture
// otherwise.
QImage GetTrasseGif(TCanvas* Image);
// The same picture in the canvas's own format, for a caller that writes it
// as a GIF file elsewhere (SaveGif reduces it to its 256 colours there).
QImage GetTrasseBild(TCanvas* Image);
