/*
 * Models frames of two posts carrying beams: their geometry, dragging, drawing, post checks and
 * storage. Frame distance and beam length depend on each other through GetAuflagerAbstand, and
 * SetAbstandRahmen limits the distance before it rewrites the beams and drops intermediate
 * supports that no longer fit. Absolute_Masse_Berechnen then turns these values into the outlines
 * that drawing and hit testing read, so it has to follow a change of geometry. For the checks,
 * GetStielNachweis collects permitted values, then the forces of the last calculation, then the
 * buckling values, and the verdict methods compare them for both the status bar and the
 * check-status set. Loading takes keys from the section and records from a companion stream, whose
 * order must match the order of saving.
 */
#include "fixings/URahmenObj.h"

#include "common/UNachweis.h"

#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "common/TypeDefXH.h"
#include "model/UBegleitdatei.h"
#include "fixings/UNachweisStatus.h"
#include "fixings/URohrBefestigungObj.h"
#include "model/UStatusText.h"
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UStrukturHtml.h"
#include "base/UTools.h"
#include "fixings/UTraegerObj.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// The tags mark the records in the companion stream. Reading and writing must use the same number
// for the same record, so a changed value makes stored companions unreadable.
constexpr std::uint8_t TagSchiene = 1;
constexpr std::uint8_t TagWinkel = 2;
constexpr std::uint8_t TagGewindestab = 3;

// Lengths, stresses and loads within 0.0005 of zero count as zero, which absorbs rounding residue
// from floating-point arithmetic.
bool IstNull(double v) { return std::fabs(v) <= 0.0005; }

}  // namespace

// =========================================================================================
// TBasicDoppelSymBefestigung
// =========================================================================================

TBasicDoppelSymBefestigung::TBasicDoppelSymBefestigung(const QString& Name, TCanvas* Canvas,
                                                       const t_Double_Point& Position, double AbstandRahmen,
                                                       std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TBasicBefestigung(Name, Canvas, Position, Wachstumsrichtung, Trasse), AbstandRahmen(AbstandRahmen)
{
}

TBasicDoppelSymBefestigung::TBasicDoppelSymBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                       const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicBefestigung(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo)
{
    AbstandRahmen = Ini.ReadInteger(Section, QStringLiteral("AbstandRahmen"), 0);
}

TBasicDoppelSymBefestigung::~TBasicDoppelSymBefestigung()
{
    // The beams go first: they still ask their fixing while they are freed.
    FreeTraeger();
}

// The range is fetched before anything is assigned, so a beam without a rail raises its error
// while the frame is still unchanged. A value outside the range is moved to the nearer limit,
// which means callers must read AbstandRahmen back instead of relying on the value they passed.
void TBasicDoppelSymBefestigung::SetAbstandRahmen(double Value)
{
    // A practically unchanged distance ends here, so repeated calls do not rewrite the beams or
    // check the intermediate supports again.
    if (IstNull(Value - AbstandRahmen))
        return;
    const std::optional<TMassBereich> B = AbstandRahmenBereich();
    AbstandRahmen = std::min(B->Maximum, std::max(B->Minimum, Value));
    Recalc_Traeger_Laengen();
}

// Works in beam lengths first and converts to post distances at the end by subtracting 2 * A. With
// A = -20.5, a shortest beam of 1000 and a least length of 682.5, the permitted distance runs from
// 723.5 to 1041.
std::optional<TMassBereich> TBasicDoppelSymBefestigung::AbstandRahmenBereich()
{
    const double A = GetAuflagerAbstand();
    double MinA = 2.0 * GetMinRandabstand();
    double MaxL = 0.0;
    for (std::size_t i = 0; i < Traeger.size(); ++i) {
        TTraeger* T = Traeger[i];
        auto* S = dynamic_cast<IBefSchiene*>(T);
        if (S == nullptr)
            throw EKolvanti("TBasicDoppelSymBefestigung.SetAbstandRahmen  ist im Moment nur für Träger, die das "
                            "ISchiene Interface unterstützen, implementiert");
        const double L = S->GetSchieneDaten().Laenge_mm;
        // Despite its name, MaxL ends up as the shortest Laenge_mm among the beams, because all
        // beams share one length and the shortest article limits it. The first beam seeds the
        // value, as the starting 0 would otherwise win every minimum.
        MaxL = i == 0 ? L : std::min(MaxL, L);
        // The beam must reach past the right edge of each clamp plus the edge distance. A pipe at
        // 600 with diameter 110, clamp thickness 2.5 and edge distance 25 needs 600 + 55 + 2.5 +
        // 25 = 682.5.
        for (TRohrBefestigung* R : T->GetSchellen())
            MinA = std::max(MinA, R->GetRelativ().X + R->GetAussendurchmesser() / 2.0 + R->GetSchellenStaerke()
                                      + GetMinRandabstand());
    }
    // the least wins where the beams are too short for their clamps
    return TMassBereich{std::min(MinA, MaxL) - 2.0 * A, MaxL - 2.0 * A};
}

// Gives every beam the same length and the same horizontal start, keeping its height. The supports
// are fitted last because their limit is the new beam length.
void TBasicDoppelSymBefestigung::Recalc_Traeger_Laengen()
{
    const double A = GetAuflagerAbstand();
    for (TTraeger* T : Traeger) {
        auto* S = dynamic_cast<IBefSchiene*>(T);
        if (S == nullptr)
            throw EKolvanti("TBasicDoppelSymBefestigung.Recalc_Traeger_Laengen ist im Moment nur für Träger, die das "
                            "ISchiene Interface unterstützen, implementiert");
        S->GetSchieneDaten().Laenge = GetTraegerLaenge();
        // A negative support distance moves the beam start to the right of the left post's axis: A
        // = -20.5 puts it at +20.5, the inner face of a post 41 wide.
        T->SetRelativ(Koord(-A, T->GetRelativ().Y));
    }
    ZwischenauflagerEinpassen();
}

// Only a positive support distance shortens the usable length, since the beam then projects beyond
// both post axes. With a negative one the beam lies between the posts and its full length counts.
int TBasicDoppelSymBefestigung::ZwischenauflagerVerfuegbareLaenge()
{
    return static_cast<int>(std::lround(GetTraegerLaenge() - 2.0 * std::max(GetAuflagerAbstand(), 0.0)));
}

bool TBasicDoppelSymBefestigung::ZwischenauflagerEinpassen()
{
    // the supports object itself: a frame with more than one beam hides it
    // but keeps the positions for when it has one beam again
    TBasicZwischenauflager* Z = Zwischenauflager.get();
    // Without beams there is no length to measure against, so the stored positions stay untouched.
    if (Z == nullptr || Traeger.empty())
        return false;
    const int L = ZwischenauflagerVerfuegbareLaenge();
    std::array<std::int32_t, 2>& P = Z->GetPositionen();
    bool Entfernt = false;
    std::vector<std::int32_t> Bleiben;
    for (const std::int32_t p : P) {
        // Position 0 marks an empty slot and does not count as a dropped support.
        if (p == 0)
            continue;
        // A position equal to L is already outside. With L = 1000 and positions 1200 and 400, the
        // first is dropped and the slots become 400 and 0.
        if (p < 0 || p >= L) {
            Entfernt = true;
            continue;
        }
        if (std::find(Bleiben.begin(), Bleiben.end(), p) == Bleiben.end())
            Bleiben.push_back(p);
    }
    // If nothing had to go, the stored positions keep their order and no message appears.
    if (!Entfernt)
        return false;
    std::sort(Bleiben.begin(), Bleiben.end());
    P = {Bleiben.size() > 0 ? Bleiben[0] : 0, Bleiben.size() > 1 ? Bleiben[1] : 0};
    if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
        A->Hinweis(1360);
    return true;
}

// Inverse of AbstandVomErstenTraeger: a distance of 1041 with a support distance of -20.5 gives a
// beam of 1041 - 41 = 1000. Both formulas must be changed together, or the frame would alter its
// size at each recalculation.
int TBasicDoppelSymBefestigung::GetTraegerLaenge()
{
    return RoundHalfEven(AbstandRahmen + 2.0 * GetAuflagerAbstand());
}

// The dimension line runs between the inner faces of the posts, so half a post is taken off at
// each end and the printed number is the distance less 2 * h.
void TBasicDoppelSymBefestigung::PaintBemassung()
{
    const double h = BemassungHalbeHoehe();
    const double X = GetAbsolut().X;
    MassketteZeichnen(X + h, X + AbstandRahmen - h, GetAbsolut().Y + BemassungLaenge(),
                      RoundHalfEven(AbstandRahmen - 2.0 * h));
}

// The base class paints even without a canvas here; the frame's own parts need one. Beams come
// after posts and rods and therefore cover them where they overlap, and the dimension goes on top.
void TBasicDoppelSymBefestigung::RahmenZeichnen()
{
    TBasicBefestigung::Paint();
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    C->Rectangle(KoordRectToRect(StielRechteck[0]));
    C->Rectangle(KoordRectToRect(StielRechteck[1]));
    if (HatZwischenauflager()) {
        if (TBasicZwischenauflager* Z = GetZwischenauflager()) {
            // An empty slot still has a rectangle, placed at the start of the beam, so the
            // position has to be tested before drawing.
            for (int i = 0; i < 2; ++i)
                if (!IstNull(Z->GetPositionen()[i]))
                    C->Rectangle(KoordRectToRect(ZwischenauflagerRechteck[static_cast<std::size_t>(i)]));
        }
    }
    for (TTraeger* T : Traeger)
        T->Paint();
    PaintBemassung();
}

// Only the horizontal part of the drag changes the frame. Outlines are recalculated after the new
// distance is set and before the redraw, otherwise the old posts would be painted.
void TBasicDoppelSymBefestigung::RahmenZiehen()
{
    const t_Double_Point d = GetVerschiebung();
    // Movements up to 2 are ignored; the negated comparison also stops a displacement that is not
    // a number.
    if (!(std::fabs(d.X) > 2.0))
        return;
    const double R0 = AbstandRahmen;
    SetAbstandRahmen(AbstandRahmen + d.X);
    // The reference point follows the distance actually gained, not the mouse. If the drag asks
    // for 50 but the range allows 30, it moves by 30 and stays aligned with the post.
    SetMausPunkt(Koord(GetMausPunkt().X + (AbstandRahmen - R0), GetMausPunkt().Y + d.Y));
    Absolute_Masse_Berechnen();
    StrukturNeuzeichnen(0);
}

void TBasicDoppelSymBefestigung::MouseEvent(t_MausEreignis& E)
{
    // A double click on a rod is consumed here, even when no drawing window is registered, so that
    // neither the drag handle nor the base class reacts to it as well.
    if (E.Msg == ME_DOPPELKLICK && ZwischenauflagerGetroffen(E.X, E.Y)) {
        E.Handled = true;
        if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
            A->ZwischenauflagerBearbeitenPosten(TObjektRef<TZeichnungsobjekt>(this, Leben));
        return;
    }
    if (!MarkierenMitZiehgriff(E))
        TBasicBefestigung::MouseEvent(E);
}

// Tests against the rectangles of the last Absolute_Masse_Berechnen. The margin is converted from
// pixels to drawing units: at a scale of 0.5 three pixels are 6 mm.
bool TBasicDoppelSymBefestigung::ZwischenauflagerGetroffen(double X, double Y)
{
    if (!HatZwischenauflager())
        return false;
    TBasicZwischenauflager* Z = GetZwischenauflager();
    if (Z == nullptr)
        return false;
    // a rod is a few pixels wide: three pixels either side count
    const double Rand = Massstab > 0.0 ? 3.0 / Massstab : 3.0;
    for (std::size_t i = 0; i < 2; ++i) {
        if (Z->GetPositionen()[i] == 0)
            continue;
        const t_Double_Rect& R = ZwischenauflagerRechteck[i];
        // The sides are sorted by min and max, so the test does not depend on which way round a
        // rectangle was stored.
        if (X >= std::min(R.Left, R.Right) - Rand && X <= std::max(R.Left, R.Right) + Rand
            && Y >= std::min(R.Top, R.Bottom) - Rand && Y <= std::max(R.Top, R.Bottom) + Rand)
            return true;
    }
    return false;
}

// --- post checks ------------------------------------------------------------------------
// Every check is a TNachweis: the magnitude against the permitted value, so
// that compression and uplift load a post and its connection as much as
// their opposites, and a value that is not a number fails. The result pages
// show the same verdicts (StielUrteil, StielAnschlussUrteil).

namespace {

// The value of the largest magnitude; a value that is not a number stays
// one, so that its check fails.
double Groesster(std::initializer_list<double> Werte)
{
    // The sign survives the comparison: -120 and 80 give -120. On equal magnitudes the earlier
    // value stays, and an empty list gives 0.
    double r = 0.0;
    for (double x : Werte) {
        if (std::isnan(x))
            return x;
        if (std::fabs(x) > std::fabs(r))
            r = x;
    }
    return r;
}

// The stresses of one post of the governing result: the merge's signed
// maxima hold compression, which the calculation's own maxima (floored at
// 0) leave out. A result without the merge's combined value adds the post's
// two maxima, never less than their sum at one point.
void StielSpannungen(const t_Ergebnis& E, double& N, double& B, double& K)
{
    N = Groesster({E.MaxNormalspannung, E.Massgebend.Normalspannung});
    B = Groesster({E.MaxBiegespannung, E.Massgebend.Biegespannung});
    // A combined stress of exactly 0 is read as not supplied. The substitute takes the sign of the
    // normal stress: N = -50 and B = 80 give K = -130.
    if (E.Massgebend.KombinierteSpannung != 0.0)
        K = E.Massgebend.KombinierteSpannung;
    else
        K = (N < 0.0 ? -1.0 : 1.0) * (std::fabs(N) + std::fabs(B));
}

}  // namespace

double TBasicDoppelSymBefestigung::WirksameLaengslast(double N, double M, double s)
{
    // The leading colons select the free function; without them the method would call itself
    // without end.
    return ::WirksameLaengslast(N, M, s);
}

// Gives nullptr without a route, without a result or for an index outside the result. The pointer
// leads into the result's own vector, so it must not be kept across a new calculation.
const t_Stiel* TBasicDoppelSymBefestigung::ErgebnisStiel(int Index) const
{
    const t_Gesamtbefestigung* E = Trasse != nullptr ? Trasse->GetErgebnis() : nullptr;
    if (E == nullptr || Index < 0 || Index >= static_cast<int>(E->Stiele.size()))
        return nullptr;
    return &E->Stiele[static_cast<std::size_t>(Index)];
}

// Each call collects the permitted values afresh and holds normal, bending and combined stress of
// this one post against the same limit. A post missing from the result enters with stresses of 0.
TStielUrteil TBasicDoppelSymBefestigung::StielUrteil(int Index)
{
    TNachweisWerte W;
    GetStielNachweis(W);
    double N = 0.0, B = 0.0, K = 0.0;
    if (const t_Stiel* S = ErgebnisStiel(Index))
        StielSpannungen(S->Ergebnis, N, B, K);
    return {Nachweis(N, W.ZulSpannung), Nachweis(B, W.ZulSpannung), Nachweis(K, W.ZulSpannung)};
}

// Takes the forces from the post's first support row, the attachment. An index other than
// StielIndex1 gets the limits of the second connection; a missing post or an empty support list
// leaves the loads at 0.
TAnschlussUrteil TBasicDoppelSymBefestigung::StielAnschlussUrteil(int Index)
{
    TNachweisWerte W;
    GetStielNachweis(W);
    const bool Erster = Index == StielIndex1;
    double N = 0.0, Q = 0.0, M = 0.0;
    if (const t_Stiel* S = ErgebnisStiel(Index); S != nullptr && !S->Ergebnis.Lager.empty()) {
        N = S->Ergebnis.Lager.front().Normalkraft;
        Q = S->Ergebnis.Lager.front().Querkraft;
        M = S->Ergebnis.Lager.front().Moment;
    }
    return AnschlussUrteil(N, Q, M, AnschlussHebelarm(), Erster ? W.ZulLast1Laengs : W.ZulLast2Laengs,
                           Erster ? W.ZulLast1Quer : W.ZulLast2Quer);
}

bool TBasicDoppelSymBefestigung::NachweisStielSpannung()
{
    // Both posts share status 11, so the set does not tell which one failed. The second is not
    // evaluated once the first has failed, which changes nothing in the report.
    return NachweisMelden(StielUrteil(StielIndex1).Erfuellt() && StielUrteil(StielIndex2).Erfuellt(), 11);
}

// Only repackages values that GetStielNachweis has prepared through StielKnicken; a derived frame
// that leaves out that step would deliver no usable buckling verdict.
TKnickUrteil TBasicDoppelSymBefestigung::KnickUrteil()
{
    TNachweisWerte W;
    GetStielNachweis(W);
    TKnickUrteil U;
    U.Druckkraft = W.Druckkraft;
    U.Knicklaenge = W.Knicklaenge;
    U.Chi = W.KnickChi;
    U.Spannung = Nachweis(W.KnickSpannung, W.ZulDruckspannung);
    return U;
}

bool TBasicDoppelSymBefestigung::NachweisStielKnicken()
{
    return NachweisMelden(KnickUrteil().Erfuellt(), 13);
}

// Expects Druckkraft and Biegespannung to be filled already, with compression negative. A force of
// -10000 on an area of 200 with chi 0.5 gives 10000 / 100 = 100, and a bending stress of 40 raises
// it to 140. Without compression the buckling stress stays 0.
void TBasicDoppelSymBefestigung::StielKnicken(TNachweisWerte& W, double A, double I, double E, double ZulDruck,
                                              TKnicklinie Linie, double Laenge)
{
    const TKnickWerte K = Knicken(A, I, E, ZulDruck, KnicklaengeHaengend * Laenge, Linie);
    W.Knicklaenge = K.Knicklaenge;
    W.KnickChi = K.Chi;
    W.ZulDruckkraft = K.ZulDruckkraft;
    W.ZulDruckspannung = ZulDruck;
    W.KnickSpannung = 0.0;
    if (W.Druckkraft < 0.0) {
        // A section that carries nothing (chi 0) has an infinite stress.
        const double Traeger = K.Chi * A;
        W.KnickSpannung = (Traeger > 0.0 ? -W.Druckkraft / Traeger : std::numeric_limits<double>::infinity())
                          + std::fabs(W.Biegespannung);
    }
}

// Both connections report under the same status 12, so the set alone does not show which post is
// concerned.
bool TBasicDoppelSymBefestigung::NachweisAnschluss1()
{
    return NachweisMelden(StielAnschlussUrteil(StielIndex1).Erfuellt(), 12);
}

bool TBasicDoppelSymBefestigung::NachweisAnschluss2()
{
    return NachweisMelden(StielAnschlussUrteil(StielIndex2).Erfuellt(), 12);
}

// True only if all four limits are zero. As soon as one connection has a permitted value, both are
// checked, including the one without.
bool TBasicDoppelSymBefestigung::AnschlussOhneZulLast()
{
    TNachweisWerte W;
    GetStielNachweis(W);
    return IstNull(W.ZulLast1Laengs) && IstNull(W.ZulLast1Quer) && IstNull(W.ZulLast2Laengs)
           && IstNull(W.ZulLast2Quer);
}

bool TBasicDoppelSymBefestigung::NachweisAnschluss1Bedingt()
{
    // without a permitted value the connection is not checked, not passed
    if (AnschlussOhneZulLast()) {
        // The true returned here means no objection, while the status set records separately that
        // the check did not take place.
        NachweisNichtGeprueftSetzen(12);
        return true;
    }
    return NachweisMelden(StielAnschlussUrteil(StielIndex1).Erfuellt(), 12);
}

bool TBasicDoppelSymBefestigung::NachweisAnschluss2Bedingt()
{
    if (AnschlussOhneZulLast()) {
        NachweisNichtGeprueftSetzen(12);
        return true;
    }
    return NachweisMelden(StielAnschlussUrteil(StielIndex2).Erfuellt(), 12);
}

// Building the text also runs the checks, so calling it updates the check-status set. The figures
// come from GetStielNachweis, the captions from the verdicts.
std::unique_ptr<TStatusText> TBasicDoppelSymBefestigung::GetStatusText()
{
    using namespace StrukturHtml;
    auto S = std::make_unique<TStatusText>();
    TNachweisWerte W;
    GetStielNachweis(W);

    // The values of the more loaded post; the verdict is that of both posts.
    const bool Knicken = NachweisStielKnicken();
    const bool StielOK = NachweisStielSpannung() && Knicken;
    auto Spalte = [](int x) { return QStringLiteral("<IND x=\"%1\">").arg(x); };
    // Posts carry no deflection check: the calculation gives no deflection
    // of a post.
    QString Wert = "<b>" + GetText(936) + "</b><BR>" + Spalte(70) + GetText(553) + Spalte(200) + GetText(541)
                   + "<HR>" + GetText(518) + ":" + Spalte(70) + MitRichtung(W.Normalspannung, " N/mm²", true)
                   + Spalte(200) + Zahl(W.Biegespannung) + " N/mm²" + "<BR>" + GetText(519) + ":" + Spalte(70)
                   + Zahl(W.ZulSpannung) + " N/mm²" + Spalte(200) + Zahl(W.ZulSpannung) + " N/mm²" + "<HR>"
                   + Spalte(70) + Zelle(Nachweis(W.Normalspannung, W.ZulSpannung)) + Spalte(200)
                   + Zelle(Nachweis(W.Biegespannung, W.ZulSpannung))
                   // Normal and bending stress at one point together.
                   + "<HR>N/A + M/W:" + Spalte(70) + MitRichtung(W.KombinierteSpannung, " N/mm²", true) + Spalte(330)
                   + Zelle(Nachweis(W.KombinierteSpannung, W.ZulSpannung));
    // Buckling of a compressed post: its force, buckling length and chi,
    // then |N|/(chi A) + |M/W| against the permitted compressive stress.
    if (const TKnickUrteil K = KnickUrteil(); K.Gedrueckt())
        Wert += "<HR><b>" + GetText(1451) + "</b><BR>N = " + MitRichtung(K.Druckkraft, " N", true)
                + Spalte(200) + "Lcr = " + Zahl(K.Knicklaenge) + " mm" + Spalte(330)
                + QStringLiteral("\u03C7 = ") + Zahl(K.Chi) + "<BR>N/(\u03C7A) + M/W:" + Spalte(200)
                + Zahl(K.Spannung.Wert) + " N/mm²" + Spalte(330) + Zahl(K.Spannung.Zulaessig) + " N/mm²<BR>"
                + Spalte(330) + Zelle(K.Spannung);
    S->Add(Caption(160, StielOK), Wert);

    // One block per connection, transverse load on the left and longitudinal load on the right.
    // Bestanden colours only the caption's verdict, while the cells show each direction by itself.
    auto Anschluss = [&](int Bild, int TextNr, const TAnschlussUrteil& U, bool Bestanden) {
        QString V = "<b>" + GetText(TextNr) + "</b><BR>" + Spalte(70) + GetText(664) + Spalte(140) + GetText(665)
                    + "<HR>" + GetText(518) + ":" + Spalte(70) + Zahl(U.Q) + " N" + Spalte(140)
                    + MitRichtung(U.N, " N", true) + "<BR>";
        // The moment at the attachment and the longitudinal load it adds.
        if (U.MitMoment())
            V += "M = " + Zahl(U.M) + " Nm:" + Spalte(140) + Zahl(U.Laengs.Wert) + " N<BR>";
        V += GetText(519) + ":" + Spalte(70) + Zahl(U.Quer.Zulaessig) + " N" + Spalte(140)
             + Zahl(U.Laengs.Zulaessig) + " N<HR>" + Spalte(70) + Zelle(U.Quer) + Spalte(140) + Zelle(U.Laengs);
        S->Add(Caption(Bild, Bestanden), V);
    };
    // The block appears only if this connection has a permitted value. AnschlussOhneZulLast is
    // then false, so the conditional check really compares the loads.
    if (!IstNull(W.ZulLast1Quer) || !IstNull(W.ZulLast1Laengs))
        Anschluss(149, 521, StielAnschlussUrteil(StielIndex1), NachweisAnschluss1Bedingt());
    if (!IstNull(W.ZulLast2Quer) || !IstNull(W.ZulLast2Laengs))
        Anschluss(150, 524, StielAnschlussUrteil(StielIndex2), NachweisAnschluss2Bedingt());
    return S;
}

void TBasicDoppelSymBefestigung::AbstandVomErstenTraeger(const char* Fehlertext)
{
    if (Traeger.empty())
        return;
    auto* S = dynamic_cast<IBefSchiene*>(Traeger.front());
    if (S == nullptr)
        throw EKolvanti(Fehlertext);
    SetAbstandRahmen(int(S->GetSchieneDaten().Laenge) - 2.0 * GetAuflagerAbstand());
}

// Centres each rod on its position with the thread size as width: X0 = 100, position 400 and size
// 10 give 495 to 505. Supports of another type than threaded rods raise an error.
void TBasicDoppelSymBefestigung::GewindeauflagerRechtecke(double X0, double Y, double L)
{
    if (!HatZwischenauflager())
        return;
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(GetZwischenauflager());
    if (Z == nullptr)
        throw EKolvanti("Zwischenauflager nicht gesetzt oder vom falschen Typ");
    const double d = Z->GetGewindestabDaten().Gewinde_M;
    for (std::size_t i = 0; i < 2; ++i) {
        const double p = Z->GetPositionen()[i];
        ZwischenauflagerRechteck[i] = KoordRect(X0 + p - d / 2.0, Y, X0 + p + d / 2.0, Y + L);
    }
}

// Everything is zeroed first so that an early return leaves defined values. The extremes of the
// two posts are merged one by one, so normal and bending stress may stem from different posts.
void TBasicDoppelSymBefestigung::StielErgebnisse(TNachweisWerte& W)
{
    W.Durchbiegung = W.Biegespannung = W.Normalspannung = 0.0;
    W.Last1Laengs = W.Last1Quer = W.Last2Laengs = W.Last2Quer = 0.0;
    W.Moment1 = W.Moment2 = W.KombinierteSpannung = 0.0;
    W.Druckkraft = 0.0;
    // Indices from the last calculation; a result without these posts gives no values.
    const t_Stiel* S1 = ErgebnisStiel(StielIndex1);
    const t_Stiel* S2 = ErgebnisStiel(StielIndex2);
    if (S1 == nullptr || S2 == nullptr)
        return;
    const t_Ergebnis& E1 = S1->Ergebnis;
    const t_Ergebnis& E2 = S2->Ergebnis;
    W.Durchbiegung = AbsMax(E1.MaxDurchbiegung, E2.MaxDurchbiegung);
    double N1, B1, K1, N2, B2, K2;
    StielSpannungen(E1, N1, B1, K1);
    StielSpannungen(E2, N2, B2, K2);
    W.Normalspannung = Groesster({N1, N2});
    W.Biegespannung = Groesster({B1, B2});
    W.KombinierteSpannung = Groesster({K1, K2});
    // Compression is negative, so the minimum picks the more compressed post: -800 and -1200 give
    // -1200.
    W.Druckkraft = std::min(E1.Massgebend.Druckkraft, E2.Massgebend.Druckkraft);
    if (!E1.Lager.empty()) {
        W.Last1Laengs = E1.Lager.front().Normalkraft;
        W.Last1Quer = E1.Lager.front().Querkraft;
        W.Moment1 = E1.Lager.front().Moment;
    }
    if (!E2.Lager.empty()) {
        W.Last2Laengs = E2.Lager.front().Normalkraft;
        W.Last2Quer = E2.Lager.front().Querkraft;
        W.Moment2 = E2.Lager.front().Moment;
    }
}

// A missing key yields 0, which means an empty slot.
void TBasicDoppelSymBefestigung::ZwischenauflagerLesen(const TLoadSaveIni& Ini, const QString& Section,
                                                       TBasicZwischenauflager& Z)
{
    Z.GetPositionen()[0] = Ini.ReadInteger(Section, QStringLiteral("Zwischenaufl0"), 0);
    Z.GetPositionen()[1] = Ini.ReadInteger(Section, QStringLiteral("Zwischenaufl1"), 0);
}

// Both keys are written even without a support object, with 0 for an empty slot.
void TBasicDoppelSymBefestigung::ZwischenauflagerSchreiben(KvTextWriter& F, TBasicZwischenauflager* Z)
{
    WriteKeyInt(F, QStringLiteral("Zwischenaufl0"), Z != nullptr ? Z->GetPositionen()[0] : 0);
    WriteKeyInt(F, QStringLiteral("Zwischenaufl1"), Z != nullptr ? Z->GetPositionen()[1] : 0);
}

void TBasicDoppelSymBefestigung::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TBasicBefestigung::SaveToFile(F, Stream, Section);
    WriteKeyFloat(F, QStringLiteral("AbstandRahmen"), AbstandRahmen);
}

// =========================================================================================
// TBasicDoppelSchiene
// =========================================================================================

TBasicDoppelSchiene::TBasicDoppelSchiene(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                                         double AbstandRahmen, std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TBasicDoppelSymBefestigung(Name, Canvas, Position, AbstandRahmen, Wachstumsrichtung, Trasse),
      StielBefestigung(std::make_unique<TSchieneWinkelBef>(DefaultWinkel))
{
    // During construction virtual calls stop at this class, so HatZwischenauflager still answers
    // false and the support that a derived constructor creates later is not touched. There are no
    // beams yet either, which leaves AbstandRahmen as passed in.
    Absolute_Masse_Berechnen();
    Paint();
}

// Defaults come first, then the keys of the section, then the companion records. If a record fails
// or there is no stream, the dialog interface completes rail and angle from what the keys
// supplied.
TBasicDoppelSchiene::TBasicDoppelSchiene(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                         const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicDoppelSymBefestigung(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo),
      Schiene(DefaultSchiene),
      StielBefestigung(std::make_unique<TSchieneWinkelBef>(DefaultWinkel))
{
    SchieneSchluesselLesen(Ini, Section, Schiene);
    TWinkelDaten& Winkel = StielBefestigung->GetWinkelDaten();
    Winkel.Erforderlich = Ini.ReadBool(Section, QStringLiteral("Winkel1_erforderlich"), false);
    Winkel.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("Winkel1ArtNr"), QString()));
    Winkel.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("Winkel1Bezeichnung"), QString()));

    if (Stream != nullptr) {
        // Both results are stored before they are combined, so the second read is attempted even
        // if the first fails. The order rail, then angle, is that of SaveToFile.
        const bool SchieneGelesen = Begleitdatei::LeseRecord(*Stream, TagSchiene, Schiene);
        const bool WinkelGelesen = Begleitdatei::LeseRecord(*Stream, TagWinkel, Winkel);
        BegleitFehler = !SchieneGelesen || !WinkelGelesen;
    } else {
        BegleitFehler = true;
    }
    if (BegleitFehler) {
        if (ISchienenDialogOhneAnzeige* Dialog = ISchienenDialogOhneAnzeige::Instance())
            Dialog->DatenErgaenzen(&Schiene, nullptr, &Winkel, nullptr, nullptr, nullptr, nullptr);
    }
}

// The beams are freed here already, while Schiene and the overrides of this class exist. In the
// base destructor their calls would reach only the base versions.
TBasicDoppelSchiene::~TBasicDoppelSchiene() { FreeTraeger(); }

int TBasicDoppelSchiene::GetLaenge() { return Schiene.Laenge; }

void TBasicDoppelSchiene::SetLaenge(int Value)
{
    // The upper limit is applied last and therefore wins: if the beams need 700 but the rail
    // article is only 600 long, the post gets 600.
    Schiene.Laenge = std::min(std::max(Value, MinLaengeUeberTraegern()), int(Schiene.Laenge_mm));
}

std::optional<TMassBereich> TBasicDoppelSchiene::LaengeBereich()
{
    return LaengenBereich(MinLaengeUeberTraegern(), int(Schiene.Laenge_mm));
}

void TBasicDoppelSchiene::LaengeBearbeiten()
{ LaengeEingeben(*this); }

void TBasicDoppelSchiene::Bearbeiten() { SchieneKonfigurieren(); }

void TBasicDoppelSchiene::Ziehen() { RahmenZiehen(); }

void TBasicDoppelSchiene::Recalc()
{
    // The base recalculation has to run first, because the hit areas are plain copies of the post
    // outlines and would otherwise lag behind the drawing.
    TBasicDoppelSymBefestigung::Recalc();
    HitRect1 = StielRechteck[0];
    HitRect2 = StielRechteck[1];
}

bool TBasicDoppelSchiene::NachweisOK()
{
    // every check is asked, so that each failure lands in the status set
    bool OK = TBasicDoppelSymBefestigung::NachweisOK();
    OK = NachweisStielSpannung() && OK;
    OK = NachweisStielKnicken() && OK;
    OK = NachweisAnschluss1() && OK;
    OK = NachweisAnschluss2() && OK;
    return OK;
}

void TBasicDoppelSchiene::Paint() { RahmenZeichnen(); }

double TBasicDoppelSchiene::AnschlussHebelarm()
{
    const TWinkelDaten& Winkel = StielBefestigung->GetWinkelDaten();
    return Winkel.Vorhanden ? double(Winkel.Sym_Achse) : double(Schiene.Sym_Achse);
}

// Negative because the beam fits between the posts and ends half a post before each axis: a rail
// height of 41 gives -20.5.
double TBasicDoppelSchiene::GetAuflagerAbstand() { return -int(Schiene.Hoehe) / 2.0; }

// Integer division drops the half that GetAuflagerAbstand keeps: a height of 41 gives 20 here.
int TBasicDoppelSchiene::GetStielHalbeHoehe() { return int(Schiene.Hoehe) / 2; }

// Fills limits first, then forces, then buckling. StielKnicken reads the force and bending stress
// that StielErgebnisse sets, so these two calls cannot be swapped.
void TBasicDoppelSchiene::GetStielNachweis(TNachweisWerte& W)
{
    W.ZulLast1Laengs = W.ZulLast1Quer = W.ZulLast2Laengs = W.ZulLast2Quer = 0.0;
    W.ZulDurchbiegung = GetLaenge() * (Trasse != nullptr ? Trasse->GetDurchbiegKonsole() : 0.0);
    W.ZulSpannung = Schiene.Zulaessige_spanung_zug;

    const TWinkelDaten& Winkel = StielBefestigung->GetWinkelDaten();
    // If no angle is required, the connection limits stay 0. Otherwise the loads come from the
    // angle if it is a separate article and from the rail if not, but the choice between the two
    // load pairs follows the angle's Schlussart in both cases.
    if (Winkel.Erforderlich) {
        double Laengs, Quer;
        auto Waehlen = [&](const auto& R, std::uint8_t Anschluss) {
            if (Anschluss == 0) {
                Laengs = R.Zul_Last_laengs_vers;
                Quer = R.Zul_Last_quervers;
            } else {
                Laengs = R.Zul_Last_laengs_Reib;
                Quer = R.Zul_Last_quer_Reib;
            }
        };
        Laengs = Quer = 0.0;
        if (Winkel.Vorhanden)
            Waehlen(Winkel, Winkel.Schlussart);
        else
            Waehlen(Schiene, Winkel.Schlussart);
        W.ZulLast1Laengs = Laengs;
        W.ZulLast1Quer = Quer;
    }
    // The article values are in thousands of newtons while the results are in newtons: 2.5 becomes
    // 2500. The second post hangs by the same kind of angle and takes the same limits.
    W.ZulLast1Laengs *= 1000.0;
    W.ZulLast1Quer *= 1000.0;
    W.ZulLast2Laengs = W.ZulLast1Laengs;
    W.ZulLast2Quer = W.ZulLast1Quer;

    StielErgebnisse(W);
    // A rail post may buckle about either axis: the weaker one counts.
    const double Druck = Schiene.Zulaessige_spannung_druck > 0.0 ? double(Schiene.Zulaessige_spannung_druck)
                                                                 : double(Schiene.Zulaessige_spanung_zug);
    StielKnicken(W, Schiene.Flaeche_A, std::min(double(Schiene.Traegheitsmoment_Y), double(Schiene.Traegheitsmoment_Z)),
                 Schiene.E_Modul, Druck, TKnicklinie::b, GetLaenge());
}

// The distance must be settled from the first beam before R is read. For X = 0, H = 41 and R =
// 1041 the posts span -20.5 to 20.5 and 1020.5 to 1061.5, which leaves exactly 1000 for the beam.
void TBasicDoppelSchiene::Absolute_Masse_Berechnen()
{
    AbstandVomErstenTraeger("TBasicDoppelSchiene.Absolute_Masse_Berechnen ist im Moment nur für Träger "
                            "implementiert, die das Interface ISchiene unterstützen");
    const double X = GetAbsolut().X;
    const double Y = GetAbsolut().Y;
    const double H = Schiene.Hoehe;
    const double L = Schiene.Laenge;
    const double R = AbstandRahmen;
    // Other growth directions leave the post outlines as they were.
    if (GetWachstumsrichtung() == 3) {
        StielRechteck[0] = KoordRect(X - H / 2.0, Y, X + H / 2.0, Y + L);
        StielRechteck[1] = KoordRect(X + R - H / 2.0, Y, X + R + H / 2.0, Y + L);
    }
    // The positions count from the inner face of the left post.
    GewindeauflagerRechtecke(X + H / 2.0, Y, L);
}

void TBasicDoppelSchiene::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    const TWinkelDaten& Winkel = StielBefestigung->GetWinkelDaten();
    // The records go out in the order in which the reading constructor fetches them, rail before
    // angle; a new record has to be added at the same place on both sides.
    if (Stream != nullptr) {
        Begleitdatei::SchreibeRecord(*Stream, TagSchiene, Schiene);
        Begleitdatei::SchreibeRecord(*Stream, TagWinkel, Winkel);
    }
    TBasicDoppelSymBefestigung::SaveToFile(F, Stream, Section);
    WriteKeyBool(F, QStringLiteral("Winkel1_erforderlich"), Winkel.Erforderlich);
    // The reading constructor does not ask for this key; it is written as a constant 0.
    WriteKeyValue(F, QStringLiteral("Winkel2_erforderlich"), QStringLiteral("0"));
    SchieneSchluesselSchreiben(F, Schiene);
    WriteKeyValue(F, QStringLiteral("Winkel1ArtNr"), Winkel.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("Winkel1Bezeichnung"), Winkel.Bezeichnung.Text());
}

// =========================================================================================
// TSchieneDoppelHaengend
// =========================================================================================

TSchieneDoppelHaengend::TSchieneDoppelHaengend(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                                               double AbstandRahmen, std::uint8_t Wachstumsrichtung,
                                               ITrasseKontext* Trasse)
    : TBasicDoppelSchiene(Name, Canvas, Position, AbstandRahmen, Wachstumsrichtung, Trasse)
{
    // The support object exists from the start, whatever the number of beams; GetZwischenauflager
    // decides whether others get to see it.
    Zwischenauflager = std::make_unique<TZwischenauflGewinde>(this);
}

TSchieneDoppelHaengend::TSchieneDoppelHaengend(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                               const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicDoppelSchiene(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo)
{
    auto Z = std::make_unique<TZwischenauflGewinde>(this);
    ZwischenauflagerLesen(Ini, Section, *Z);
    // Stab refers into Z, so the assignments below change the support itself. The default must be
    // copied before the keys are read, or it would overwrite them.
    TGewindestabDaten& Stab = Z->GetGewindestabDaten();
    Stab = DefaultGewindestab;
    Stab.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("GewindestArtNr"), QString()));
    Stab.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("GewindestBezeichnung"), QString()));
    // The section names "Laenge_Max" and "Laenge" twice; the first (the
    // post rail's) is read, and the companion or the dialog replaces it.
    Stab.Laenge_mm = Ini.ReadInteger(Section, QStringLiteral("Laenge_Max"), 0);
    Stab.Laenge = Ini.ReadInteger(Section, QStringLiteral("Laenge"), 0);
    // The rod record is tried only if the earlier records were read, since after a failure the
    // stream no longer stands at a known place.
    if (!BegleitFehler && Stream != nullptr) {
        if (!Begleitdatei::LeseRecord(*Stream, TagGewindestab, Stab))
            BegleitFehler = true;
    }
    if (BegleitFehler) {
        if (IZwischenauflagerDialogOhneAnzeige* Dialog = IZwischenauflagerDialogOhneAnzeige::Instance())
            Stab = Dialog->GewindestabNeu(Z->GetPositionen(), Stab, 0);
    }
    Zwischenauflager = std::move(Z);
}

// The beams are read after the frame is complete, and get no stream if the companion has failed.
// The caller receives a raw pointer, which may be null.
TSchieneDoppelHaengend* TSchieneDoppelHaengend::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                               const QString& Section, int ProgressFrom,
                                                               int ProgressTo)
{
    auto* B = new TSchieneDoppelHaengend(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo);
    B = MitTraegernGelesen(B, Canvas, Ini, B->BegleitFehler ? nullptr : Stream, Section, ProgressFrom, ProgressTo);
    // a file written with a support beyond its beam still opens
    if (B != nullptr)
        B->ZwischenauflagerEinpassen();
    return B;
}

TZwischenauflGewinde* TSchieneDoppelHaengend::Gewindeauflager() const
{
    return dynamic_cast<TZwischenauflGewinde*>(Zwischenauflager.get());
}

// Exactly one beam is required; with none or several the support is hidden but kept.
bool TSchieneDoppelHaengend::HatZwischenauflager() { return TraegerCount() == 1; }

TBasicZwischenauflager* TSchieneDoppelHaengend::GetZwischenauflager()
{
    return HatZwischenauflager() ? Zwischenauflager.get() : nullptr;
}

void TSchieneDoppelHaengend::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TBasicDoppelSchiene::SaveToFile(F, Stream, Section);
    // Asks for the stored support directly instead of through GetZwischenauflager, so positions
    // and rod survive saving while several beams hide them.
    TZwischenauflGewinde* Z = Gewindeauflager();
    const TGewindestabDaten Stab = Z != nullptr ? Z->GetGewindestabDaten() : DefaultGewindestab;
    if (Stream != nullptr)
        Begleitdatei::SchreibeRecord(*Stream, TagGewindestab, Stab);
    ZwischenauflagerSchreiben(F, Z);
    WriteKeyValue(F, QStringLiteral("GewindestArtNr"), Stab.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("GewindestBezeichnung"), Stab.Bezeichnung.Text());
    // These keys repeat names already used for the post rail and must stay behind the base class's
    // output, because reading takes the first occurrence.
    WriteKeyInt(F, QStringLiteral("Laenge_Max"), Stab.Laenge_mm);
    WriteKeyInt(F, QStringLiteral("Laenge"), Stab.Laenge);
    SaveTraeger(F, Stream, Section);
}
