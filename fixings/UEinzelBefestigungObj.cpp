/*
 * Loads, saves, draws and checks two single fixings: a wall rail carrying beams, and a bracket
 * that consists of its beam. For the wall rail, the beams' end moments and shears go through
 * Wandschiene into GetStielNachweis, Urteil sets the results against the limits, and the checks
 * and the status text take their verdicts from there. None of this is cached, so a call works from
 * the present beams and rail. Loading reads the rail before the beams, and saving writes them in
 * that order.
 */
#include "fixings/UEinzelBefestigungObj.h"

#include "platform/KvRound.h"
#include "common/LoadSaveIni.h"
#include "fixings/UBegleitRecords.h"
#include "fixings/UGewindestabObj.h"
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "base/UTools.h"
#include "common/UNachweis.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/UStrukturHtml.h"
#include "fixings/UTraegerObj.h"
#include "fixings/UWandschiene.h"
#include "model/UStatusText.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::uint8_t TagSchiene = 1;
}  // namespace

// =========================================================================================
// TSchieneSchieneDirekt
// =========================================================================================

TSchieneSchieneDirekt::TSchieneSchieneDirekt(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                                             std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TBasicEinzelBefestigung(Name, Canvas, Position, Wachstumsrichtung, Trasse)
{
}

TSchieneSchieneDirekt::TSchieneSchieneDirekt(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                             const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicEinzelBefestigung(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo), Schiene(DefaultSchiene)
{
    SchieneSchluesselLesen(Ini, Section, Schiene);
    // A missing stream counts as a failed record; the short circuit keeps the null pointer from
    // being dereferenced.
    BegleitFehler = Stream == nullptr || !Begleitdatei::LeseRecord(*Stream, TagSchiene, Schiene);
    if (BegleitFehler) {
        if (ISchienenDialogOhneAnzeige* Dialog = ISchienenDialogOhneAnzeige::Instance())
            Dialog->DatenErgaenzen(&Schiene, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
}

TSchieneSchieneDirekt* TSchieneSchieneDirekt::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini,
                                                             QIODevice* Stream, const QString& Section,
                                                             int ProgressFrom, int ProgressTo)
{
    auto* B = new TSchieneSchieneDirekt(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo);
    // After a failed rail record the stream need not stand at the start of a beam's record, so the
    // beams get a null stream instead.
    return MitTraegernGelesen(B, Canvas, Ini, B->BegleitFehler ? nullptr : Stream, Section, ProgressFrom, ProgressTo);
}

TSchieneSchieneDirekt::~TSchieneSchieneDirekt() { FreeTraeger(); }

// The upper bound is applied last and therefore wins: with a minimum of 700 for the beams and a
// Laenge_mm of 600, a Value of 500 gives 600.
void TSchieneSchieneDirekt::SetLaenge(int Value)
{
    // The rail reaches at least half its height below the lowest beam.
    Schiene.Laenge = std::min(std::max(Value, MinLaengeUeberTraegern()), int(Schiene.Laenge_mm));
}

void TSchieneSchieneDirekt::LaengeBearbeiten()
{ LaengeEingeben(*this); }

void TSchieneSchieneDirekt::Bearbeiten() { SchieneKonfigurieren(); }

// Turns a vertical drag into a new rail length. The mouse point's Y follows the length actually
// gained, not the hand: at length 1000 with at most 1005 allowed, a shift of 12 lengthens the rail
// by 5 and moves the point by 5.
void TSchieneSchieneDirekt::Ziehen()
{
    const t_Double_Point d = GetVerschiebung();
    // Shifts of up to 2 do nothing, and the negated comparison lets a NaN shift return here too.
    if (!(std::fabs(d.Y) > 2.0))
        return;
    const int L0 = GetLaenge();
    SetLaenge(GetLaenge() + RoundHalfEven(d.Y));
    SetMausPunkt(Koord(GetMausPunkt().X + d.X, GetMausPunkt().Y + (GetLaenge() - L0)));
    Absolute_Masse_Berechnen();
    StrukturNeuzeichnen(0);
}

void TSchieneSchieneDirekt::Recalc()
{
    TBasicEinzelBefestigung::Recalc();
    HitRect1 = SchieneRechteck;
    HitRect2 = PlatteUnten;
}

void TSchieneSchieneDirekt::MouseEvent(t_MausEreignis& E)
{
    if (!MarkierenMitZiehgriff(E))
        TBasicEinzelBefestigung::MouseEvent(E);
}

// Sets the relative X of the rail and its beams, then lays out the rectangles that Paint draws.
// With Hoehe 40 the rail's centre is at 20 and the beams start at 40.
void TSchieneSchieneDirekt::Absolute_Masse_Berechnen()
{
    const TAnkerMasse A = AnkerMasse(Schiene.Breite);
    const double H = Schiene.Hoehe;
    const double L = Schiene.Laenge;
    SetRelativ(Koord(H / 2.0, GetRelativ().Y));
    // The beams start at the rail's front face.
    for (TTraeger* T : Traeger)
        T->SetRelativ(Koord(H, T->GetRelativ().Y));
    // For other growth directions the relative places above are still set, but the five rectangles
    // keep their previous values.
    if (GetWachstumsrichtung() != 3)
        return;
    const double X = GetAbsolut().X;
    const double Y = GetAbsolut().Y;
    // The anchor axes lie 60 inside the rail ends: Y 0 and L 1000 give 60 and 940.
    const double y1 = Y + 60.0;
    const double y2 = Y + L - 60.0;
    const double xf = X + H / 2.0;
    SchieneRechteck = KoordRect(X - H / 2.0, Y, X + H / 2.0, Y + L);
    // The plates stand upright on the front face xf, so Oben and Unten count along X here: Oben
    // reaches back into the rail, Unten out from it, and the nut begins where the plate ends.
    PlatteOben = KoordRect(xf - A.Oben, y1 - A.Breite / 2.0, xf + A.Unten, y1 + A.Breite / 2.0);
    PlatteUnten = KoordRect(xf - A.Oben, y2 - A.Breite / 2.0, xf + A.Unten, y2 + A.Breite / 2.0);
    MutterOben = KoordRect(xf + A.Unten, y1 - A.MutterBreite / 2.0, xf + A.Unten + A.MutterHoehe,
                           y1 + A.MutterBreite / 2.0);
    MutterUnten = KoordRect(xf + A.Unten, y2 - A.MutterBreite / 2.0, xf + A.Unten + A.MutterHoehe,
                            y2 + A.MutterBreite / 2.0);
}

// Later drawing covers earlier drawing: the first beam comes before the rail, the plates and the
// nuts, and the dimension comes last. Other beams are not painted from here.
void TSchieneSchieneDirekt::Paint()
{
    TBasicBefestigung::Paint();
    if (!Traeger.empty())
        Traeger.front()->Paint();
    TBasicBefestigung::Paint();
    if (TCanvas* C = GetCanvas()) {
        for (const t_Double_Rect* R : {&SchieneRechteck, &PlatteOben, &PlatteUnten, &MutterOben, &MutterUnten})
            C->Rectangle(KoordRectToRect(*R));
    }
    PaintBemassung();
}

void TSchieneSchieneDirekt::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    if (Stream != nullptr)
        Begleitdatei::SchreibeRecord(*Stream, TagSchiene, Schiene);
    TBasicEinzelBefestigung::SaveToFile(F, Stream, Section);
    // The wall rail has no angles; both keys are kept for the file's readers.
    WriteKeyValue(F, QStringLiteral("Winkel1_erforderlich"), QStringLiteral("0"));
    WriteKeyValue(F, QStringLiteral("Winkel2_erforderlich"), QStringLiteral("0"));
    SchieneSchluesselSchreiben(F, Schiene);
    SaveTraeger(F, Stream, Section);
}

// Collects one load per calculated beam at the beam's relative height and solves the rail under
// them. With no calculated beam the list is empty, and the solver still gets length and section.
TWandschieneErgebnis TSchieneSchieneDirekt::Wandschiene()
{
    // Each beam's governing end values of the last calculation; an
    // uncalculated beam puts nothing on the rail.
    std::vector<TWandschieneLast> Lasten;
    for (TTraeger* T : Traeger) {
        if (T->GetBerechnungsIndex() < 0)
            continue;
        TNachweisWerte B;
        T->GetTraegerNachweis(B);
        Lasten.push_back({T->GetRelativ().Y, B.Moment1, B.Last1Quer});
    }
    TWandschieneQuerschnitt Q;
    Q.Flaeche_A = Schiene.Flaeche_A;
    Q.Traegheitsmoment = Schiene.Traegheitsmoment_Y;
    Q.Widerstandsmoment = Schiene.Widerstandsmoment_Y;
    Q.E_Modul = Schiene.E_Modul;
    Q.Hoehe = Schiene.Hoehe;
    return WandschieneBerechnen(Schiene.Laenge, Q, Lasten);
}

void TSchieneSchieneDirekt::GetStielNachweis(TNachweisWerte& W)
{
    W = TNachweisWerte{};
    W.ZulSpannung = Schiene.Zulaessige_spanung_zug;
    const double L = Schiene.Laenge;
    const double r = Trasse != nullptr ? Trasse->GetDurchbiegKonsole() : 0.0;
    W.ZulDurchbiegung = r * (L - 2.0 * WandschieneAnkerRand);
    W.Stuetzweite = L - 2.0 * WandschieneAnkerRand;
    const TWandschieneErgebnis R = Wandschiene();
    W.Normalspannung = R.Normalspannung;
    W.Biegespannung = R.Biegespannung;
    W.KombinierteSpannung = R.KombinierteSpannung;
    W.Durchbiegung = R.Durchbiegung;
}

// The three stresses share one limit, the permitted tension, while the deflection has its own.
// Grenze holds the bare ratio, not the limit in millimetres, which goes into Durchbiegung.
TWandschieneUrteil TSchieneSchieneDirekt::Urteil()
{
    TNachweisWerte W;
    GetStielNachweis(W);
    TWandschieneUrteil U;
    U.Spannung.Normalspannung = Nachweis(W.Normalspannung, W.ZulSpannung);
    U.Spannung.Biegespannung = Nachweis(W.Biegespannung, W.ZulSpannung);
    U.Spannung.KombinierteSpannung = Nachweis(W.KombinierteSpannung, W.ZulSpannung);
    U.Durchbiegung = Nachweis(W.Durchbiegung, W.ZulDurchbiegung);
    U.Stuetzweite = W.Stuetzweite;
    U.Grenze = Trasse != nullptr ? Trasse->GetDurchbiegKonsole() : 0.0;
    return U;
}

// Both rail checks report under 15, so the status set shows that the rail failed but not in which
// respect.
bool TSchieneSchieneDirekt::NachweisSchieneSpannung()
{
    return NachweisMelden(Urteil().Spannung.Erfuellt(), 15);
}

bool TSchieneSchieneDirekt::NachweisSchieneDurchbiegung()
{
    return NachweisMelden(Urteil().Durchbiegung.Erfuellt(), 15);
}

bool TSchieneSchieneDirekt::NachweisOK()
{
    bool OK = TBasicEinzelBefestigung::NachweisOK();
    // The check stands left of && so that it runs even when OK is already false; the other way
    // round its status entry would be lost.
    OK = NachweisSchieneSpannung() && OK;
    OK = NachweisSchieneDurchbiegung() && OK;
    return OK;
}

// Builds a table with columns at 70, 200 and 330 for normal stress, bending stress and deflection:
// values, limits, utilisation, then a last row for the combined stress.
std::unique_ptr<TStatusText> TSchieneSchieneDirekt::GetStatusText()
{
    using namespace StrukturHtml;
    auto S = std::make_unique<TStatusText>();
    TNachweisWerte W;
    GetStielNachweis(W);
    // Here the deflection check is skipped after a failed stress check. The caption needs just the
    // joint verdict, and both report the same 15.
    const bool Bestanden = NachweisSchieneSpannung() && NachweisSchieneDurchbiegung();
    auto Spalte = [](int x) { return QStringLiteral("<IND x=\"%1\">").arg(x); };
    // the same verdicts as the checks and the fixing pages
    const TWandschieneUrteil U = Urteil();
    auto Prozentzelle = [&](int x, const TNachweis& N) { return Spalte(x) + Zelle(N); };
    const QString Wert = "<b>" + GetText(1450) + "</b><BR>" + Spalte(70) + GetText(553) + Spalte(200)
                         + GetText(541) + Spalte(330) + GetText(652) + "<HR>" + GetText(518) + ":" + Spalte(70)
                         + Zahl(W.Normalspannung) + " N/mm²" + Spalte(200) + Zahl(W.Biegespannung) + " N/mm²"
                         + Spalte(330) + Zahl(W.Durchbiegung) + " mm<BR>" + GetText(519) + ":" + Spalte(70)
                         + Zahl(W.ZulSpannung) + " N/mm²" + Spalte(200) + Zahl(W.ZulSpannung) + " N/mm²"
                         + Spalte(330) + Zahl(W.ZulDurchbiegung) + " mm<HR>"
                         + Prozentzelle(70, U.Spannung.Normalspannung)
                         + Prozentzelle(200, U.Spannung.Biegespannung)
                         + Prozentzelle(330, U.Durchbiegung) + "<HR>N/A + M/W:" + Spalte(70)
                         + Zahl(W.KombinierteSpannung) + " N/mm²"
                         + Prozentzelle(330, U.Spannung.KombinierteSpannung);
    S->Add(Caption(160, Bestanden), Wert);
    return S;
}

// =========================================================================================
// TSchieneEinzelHorizontal
// =========================================================================================

TSchieneEinzelHorizontal::TSchieneEinzelHorizontal(const QString& Name, TCanvas* Canvas,
                                                   const t_Double_Point& Position, std::uint8_t Wachstumsrichtung,
                                                   ITrasseKontext* Trasse)
    : TBasicEinzelDirekt(Name, Canvas, Position, Wachstumsrichtung, Trasse)
{
}

TSchieneEinzelHorizontal::TSchieneEinzelHorizontal(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                   const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicEinzelDirekt(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo)
{
}

TSchieneEinzelHorizontal* TSchieneEinzelHorizontal::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini,
                                                                   QIODevice* Stream, const QString& Section,
                                                                   int ProgressFrom, int ProgressTo)
{
    // This class reads no companion record of its own, so there is no failure flag to look at and
    // the stream goes straight on to the beams.
    return MitTraegernGelesen(new TSchieneEinzelHorizontal(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo),
                              Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo);
}

TSchieneEinzelHorizontal::~TSchieneEinzelHorizontal() { FreeTraeger(); }

void TSchieneEinzelHorizontal::Recalc()
{
    TBasicEinzelDirekt::Recalc();
    // Emptied after the base Recalc, so that hit areas it may set do not survive.
    HitRect1 = t_Double_Rect{};
    HitRect2 = t_Double_Rect{};
}

// The bracket has no rectangles of its own: measuring it means correcting the first beam's
// position.
void TSchieneEinzelHorizontal::Absolute_Masse_Berechnen()
{
    if (!Traeger.empty())
        Traeger.front()->PositionKorrigieren();
}

void TSchieneEinzelHorizontal::Paint()
{
    TBasicBefestigung::Paint();
    if (!Traeger.empty())
        Traeger.front()->Paint();
    PaintBemassung();
}

void TSchieneEinzelHorizontal::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TBasicEinzelDirekt::SaveToFile(F, Stream, Section);
    SaveTraeger(F, Stream, Section);
}
