/*
 * Keeps the beams of one fixing and carries drawing, mouse events, spans and file access through
 * to them. The beam list owns its beams, and a beam takes itself out of it when deleted, so code
 * that walks the list must allow for it shrinking. A redraw links the beams by height, computes
 * the layout and then draws. Reading from a file takes two steps: the constructor reads the
 * fixing's own keys, then LoadTraeger adds the beams and moves clamps onto the supported length.
 * Dimension lines borrow the canvas pen and font between BemassungBeginnen and BemassungBeenden.
 */
#include "fixings/UBefestigungObj.h"

#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "fixings/URohrBefestigungObj.h"
#include "model/UStatusText.h"
#include "fixings/UStrukturAnfragen.h"
#include "base/UTools.h"
#include "fixings/UTraegerObj.h"

#include <algorithm>
#include <cstdlib>

TBasicBefestigung::TBasicBefestigung(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                                     std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TZeichnungsobjekt(Name, Canvas, Wachstumsrichtung, Position, Koord(0.0, 0.0)),
      Befestigungspunkt(Position),
      Trasse(Trasse)
{
}

TBasicBefestigung::TBasicBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                                     int ProgressFrom, int ProgressTo)
    : TZeichnungsobjekt(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo)
{
    // The base constructor has already read the position, so it can be taken from there. The route
    // stays null until SetTrasse is called, and no beams exist until LoadTraeger.
    Befestigungspunkt = GetAbsolut();
    // Cut to 10 characters, the same limit as in SetArtNrAnker.
    ArtNrAnker = Ini.ReadString(Section, QStringLiteral("ArtNrAnker"), QString()).left(10);
}

TBasicBefestigung::~TBasicBefestigung() { FreeTraeger(); }

void TBasicBefestigung::FreeTraeger()
{
    // The loop ends only because each deletion shrinks the list. Working from the back means that
    // RemoveTraeger has nothing to move.
    while (!Traeger.empty())
        delete Traeger.back();  // each beam removes itself
}

TTraeger* TBasicBefestigung::GetTraeger(int Index) const
{
    if (Index < 0 || Index >= TraegerCount())
        return nullptr;
    return Traeger[static_cast<std::size_t>(Index)];
}

void TBasicBefestigung::GetStielNachweis(TNachweisWerte&)
{
    // Default for fixings without a calculated post; a class that has one must override this.
    throw EKolvanti("Die Befestigung hat keinen berechneten Stiel");
}

void TBasicBefestigung::SetArtNrAnker(const QString& ArtNr) { ArtNrAnker = ArtNr.left(10); }

// --- beams ------------------------------------------------------------------------------

TTraeger* TBasicBefestigung::AddTraeger(const QString& Name, int Hoehe, std::uint8_t Wachstumsrichtung,
                                        IZeichnungsButton* ButtonOben, IZeichnungsButton* ButtonUnten)
{
    auto* T = new TTraeger(Name, GetCanvas(), Hoehe, Wachstumsrichtung, ButtonOben, ButtonUnten, this);
    Traeger.push_back(T);

    TSchieneDaten Schiene = DefaultSchiene2;
    // The new beam is already in the list. In a single fixing the length comes from the front
    // beam, so the first beam added is asked for its own length, and later ones take that of the
    // front beam. A length of 0 becomes 200.
    const int Laenge = GetTraegerLaenge();
    Schiene.Laenge = Laenge != 0 ? Laenge : 200;
    if (auto* S = dynamic_cast<IBefSchiene*>(T))
        S->GetSchieneDaten() = Schiene;

    // Looked up before the first connection is filled, because its presence decides which angle
    // default the first one gets.
    TBefestigungAnschluss* Zweite = nullptr;
    if (auto* B2 = dynamic_cast<IBefestigung2*>(T))
        Zweite = B2->GetBefestigung2();
    if (Zweite != nullptr) {
        if (auto* W = dynamic_cast<IBefWinkel*>(Zweite))
            W->GetWinkelDaten() = DefaultWinkel2;
        else if (auto* K = dynamic_cast<IBefKlaue*>(Zweite))
            K->GetSchraubeDaten() = DefaultKlaue;
    }
    if (auto* B1 = dynamic_cast<IBefestigung1*>(T)) {
        TBefestigungAnschluss* Erste = B1->GetBefestigung1();
        // With a second connection both ends start from DefaultWinkel2; a beam with only the first
        // one starts from DefaultWinkel. Claws use the same default in either case.
        if (auto* W = dynamic_cast<IBefWinkel*>(Erste))
            W->GetWinkelDaten() = Zweite != nullptr ? DefaultWinkel2 : DefaultWinkel;
        else if (auto* K = dynamic_cast<IBefKlaue*>(Erste))
            K->GetSchraubeDaten() = DefaultKlaue;
    }
    return T;
}

void TBasicBefestigung::RemoveTraeger(TTraeger* T)
{
    // The last beam moves into the gap, so the order changes: removing A from A, B, C leaves C, B.
    // Indexes and the front beam must not be remembered across a removal. The beam itself is not
    // deleted here, and an unknown one changes nothing.
    for (std::size_t i = Traeger.size(); i-- > 0;) {
        if (Traeger[i] == T) {
            Traeger[i] = Traeger.back();
            Traeger.pop_back();
            return;
        }
    }
}

void TBasicBefestigung::VerketteTraeger()
{
    // A beam that no beam names as its upper neighbour has no lower one.
    for (TTraeger* T : Traeger)
        T->SetTraegerUnten(nullptr);
    // For each beam, finds the nearest one above it, which is the largest Y still smaller than its
    // own. With beams at 500, 1000 and 1500, the one at 1500 gets 1000 as upper neighbour, 1000
    // gets 500, and 500 gets none.
    for (TTraeger* B : Traeger) {
        TTraeger* N = nullptr;
        double MaxY = 0.0;
        const double Y = B->GetAbsolut().Y;
        for (TTraeger* K : Traeger) {
            const double KY = K->GetAbsolut().Y;
            // The strict comparison keeps a beam from choosing itself or another at the same
            // height; beams at Y 0 or less are not taken as neighbours.
            if (KY < Y && KY > 0.0 && KY > MaxY) {
                MaxY = KY;
                N = K;
            }
        }
        B->SetTraegerOben(N);
        if (N != nullptr)
            N->SetTraegerUnten(B);
    }
}

void TBasicBefestigung::Neuzeichnen(int Flags)
{
    // The links come first, so that the layout and the beams' drawing already see the neighbours
    // found in this pass.
    VerketteTraeger();
    Absolute_Masse_Berechnen();
    for (TTraeger* T : Traeger)
        T->Neuzeichnen(Flags);
    Paint();
}

void TBasicBefestigung::Paint()
{
    // Only sets the pen colour for the selected or normal state; the base draws no lines of its
    // own.
    if (TCanvas* C = GetCanvas())
        C->Pen.Color = (GetAktiv() ? ColorSelction : ColorPaint);
}

// --- spans ------------------------------------------------------------------------------

void TBasicBefestigung::GetStuetzweiten(double& Min, double& Max, const TRohrbefestigungDaten* Daten)
{
    // -1 means that no span has been found yet; the beams then widen the range in turn. If they
    // give 1500 to 2000 and Daten adds 2500, the result is 1500 to 2500. Without beams or Daten
    // both stay -1.
    Min = -1.0;
    Max = -1.0;
    for (TTraeger* T : Traeger)
        T->GetStuetzweiten(Min, Max);
    if (Daten != nullptr) {
        const double s = Daten->Stuetzweite;
        if (s < Min || Min < 0.0)
            Min = s;
        if (s > Max || Max < 0.0)
            Max = s;
    }
}

double TBasicBefestigung::GetMaxStuetzweite()
{
    double Min = 0.0, Max = 0.0;
    GetStuetzweiten(Min, Max, nullptr);
    // Turns the -1 for "no pipes" into 0, so callers never get a negative marker.
    return Max < 0.0 ? 0.0 : Max;
}

void TBasicBefestigung::SetStuetzweite(double Value)
{
    for (TTraeger* T : Traeger)
        T->SetStuetzweite(Value);
}

// --- dimension lines ----------------------------------------------------------------------

void TBasicBefestigung::BemassungBeginnen()
{
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    // There is room for one saved state only. A second call before BemassungBeenden would
    // overwrite the original pen and font with the dimension settings.
    AlteStiftfarbe = C->Pen.Color;
    AlteSchrift = std::make_unique<TFont>(C->Font);
    // A pen in the background colour is erasing and must stay so, or the old dimension would be
    // redrawn instead of removed.
    if (C->Pen.Color != ColorClear)
        C->Pen.Color = (ColorMasze);
    C->Font.Name = FontNameKlein;
    C->Font.Size = FontSizeKlein;
    C->Font.Color = BemassungsTextfarbe(C->Pen.Color);
}

TColor BemassungsTextfarbe(TColor Stift)
{
    // erasing draws in the background colour; otherwise the values are read
    // in the drawing colour, whatever shade the dimension lines have
    return Stift == ColorClear ? ColorClear : ColorPaint;
}

void TBasicBefestigung::BemassungBeenden()
{
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    if (AlteSchrift)
        C->Font = *AlteSchrift;
    AlteSchrift.reset();
    // The pen is set even when no font was saved, so this call must follow a BemassungBeginnen.
    C->Pen.Color = (AlteStiftfarbe);
}

double TBasicBefestigung::BemassungHalbeHoehe()
{
    if (auto* S = dynamic_cast<IBefSchiene*>(this))
        return S->GetSchieneDaten().Hoehe / 2.0;
    return 0.0;
}

double TBasicBefestigung::BemassungLaenge()
{
    if (auto* L = dynamic_cast<EditLaenge*>(this))
        return L->GetLaenge();
    // Without a beam there is no rail to measure from.
    return Traeger.empty() ? 10.0 : Traeger.front()->GetSchienenHoehe() + 10.0;
}

void TBasicBefestigung::MassketteZeichnen(double x1, double x2, double y, int Wert)
{
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    TPoint Pa, Pb, Pc, Pd;
    if (GetWachstumsrichtung() == 3) {
        Pa = KoordToPoint(x1, y);
        Pc = KoordToPoint(x2, y);
        Pb = TPoint{Pa.X, Pa.Y + PixelAbstand};
        Pd = TPoint{Pc.X, Pc.Y + PixelAbstand};
    }
    const QString Text = QString::number(Wert);
    BemassungBeginnen();
    C->Polyline({Pa, Pb, Pd, Pc});
    // Measured after BemassungBeginnen, because the text size depends on the small dimension font
    // set there.
    const int tw = C->TextWidth(Text);
    const int th = C->TextHeight(Text);
    // a value longer than its line is left out (small scales)
    if (tw > std::abs(Pd.X - Pb.X)) {
        // This early exit must also give the canvas its pen and font back.
        BemassungBeenden();
        return;
    }
    // Integer division truncates towards zero, as the layout always has.
    C->TextOut(Pb.X + ((Pd.X - Pb.X) - th) / 2, Pb.Y + ((Pd.Y - Pb.Y) - tw) / 2, Text);
    BemassungBeenden();
}

// --- drawing-object operations ------------------------------------------------------------

void TBasicBefestigung::Invalidate()
{
    TZeichnungsobjekt::Invalidate();
    for (TTraeger* T : Traeger)
        T->Invalidate();
}

bool TBasicBefestigung::GetObjektAktion(TObjektAktion Aktion)
{
    // Deletion is answered with false; every other action throws, so a derived class has to handle
    // the actions it supports before calling this.
    if (Aktion == TObjektAktion::oaLoeschen)
        return false;
    throw EKolvanti("TBasicBefestigung.GetObjektAktion: Aktion noch nicht verknüpft");
}

void TBasicBefestigung::MouseEvent(t_MausEreignis& E)
{
    TZeichnungsobjekt::MouseEvent(E);
    // The fixing gets the event before its beams. Once something has marked it as handled, no
    // further beam receives it.
    if (E.Msg == ME_DOPPELKLICK && HitTest(E.X, E.Y)) {
        if (auto* B = dynamic_cast<IBearbeiten*>(this)) {
            E.Handled = true;
            B->Bearbeiten();
        }
    }
    if (E.Msg == ME_MAUSBEWEGUNG && GetMausGedrueckt()) {
        if (auto* Z = dynamic_cast<IZiehen*>(this)) {
            E.Handled = true;
            // The shift is measured from the stored press point, not from the last move: pressed
            // at (100, 50) and now at (130, 45) gives (30, -5).
            SetVerschiebung(Koord(E.X - GetMausPunkt().X, E.Y - GetMausPunkt().Y));
            Z->Ziehen();
        }
    }
    // A beam may remove itself while it handles the event; walk by index.
    for (std::size_t i = 0; i < Traeger.size() && !E.Handled; ++i)
        Traeger[i]->MouseEvent(E);
}

int TBasicBefestigung::MinLaengeUeberTraegern()
{
    const double A = GetAuflagerAbstand();
    // Starting at 0 discards negative results. With a support distance of 50 and beams at 400 and
    // 900 the result is 850.
    int m = 0;
    for (TTraeger* T : Traeger)
        m = std::max(m, RoundHalfEven(T->GetRelativ().Y - A));
    return m;
}

void TBasicBefestigung::SchieneKonfigurieren()
{
    // Without a registered instance the request is dropped.
    if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
        A->SchieneKonfigurierenPosten(TObjektRef<TZeichnungsobjekt>(this, Leben));
}

bool TBasicBefestigung::MarkierenMitZiehgriff(t_MausEreignis& E)
{
    if (E.Msg != ME_LINKS_AB || !HitTest(E.X, E.Y))
        return false;
    E.Handled = true;
    SetAktiv(true);
    if (PunktInRect(GetHitRect2(), Koord(E.X, E.Y))) {
        // MouseEvent drags only while this flag is set, and measures the shift from the point
        // stored with it.
        SetMausGedrueckt(true);
        SetMausPunkt(Koord(E.X, E.Y));
    }
    return true;
}

std::unique_ptr<TStatusText> TBasicBefestigung::GetStatusText() { return std::make_unique<TStatusText>(); }

// --- project file -------------------------------------------------------------------------

void TBasicBefestigung::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TZeichnungsobjekt::SaveToFile(F, Stream, Section);
    // The highest index is written, not the count: three beams give 2, none gives -1. The beams'
    // own sections are written separately by SaveTraeger.
    WriteKeyInt(F, QStringLiteral("HighTraeger"), TraegerCount() - 1);
    WriteKeyValue(F, QStringLiteral("ArtNrAnker"), ArtNrAnker);
}

void TBasicBefestigung::SaveTraeger(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    for (int i = 0; i < TraegerCount(); ++i)
        Traeger[static_cast<std::size_t>(i)]->SaveToFile(F, Stream, Section + QStringLiteral("_") + QString::number(i));
}

void TBasicBefestigung::LoadTraeger(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                                    int ProgressFrom, int ProgressTo)
{
    // A count from outside input: checked before anything is read.
    const int High = Ini.ReadRequiredInteger(Section, QStringLiteral("HighTraeger"));
    // Valid values run from -1 (no beams) to 2. The message adds 1 in 64 bits, so that even the
    // largest int does not overflow there.
    if (High < -1 || High >= MaxTraegerAnzahl)
        throw EKolvanti(QStringLiteral("Ungültige Anzahl Träger (%1) im Abschnitt %2")
                            .arg(qint64(High) + 1)
                            .arg(Section)
                            .toStdString());
    const int n = High + 1;
    // Names the section just past the last expected beam: with two beams, the one ending in "_2".
    Ini.RefuseSection(Section + QStringLiteral("_") + QString::number(n));
    for (int i = 0; i < n; ++i) {
        // Each beam gets an equal share of the progress range: for 0 to 100 and three beams these
        // are 0 to 33, 33 to 67 and 67 to 100. Neighbouring shares meet without gaps, and n is
        // above 0 inside the loop.
        const int Von = ProgressFrom + RoundHalfEven(double(ProgressTo - ProgressFrom) * i / n);
        const int Bis = ProgressFrom + RoundHalfEven(double(ProgressTo - ProgressFrom) * (i + 1) / n);
        TTraeger* T = TTraeger::CreateFromFile(Canvas, Ini, Stream, Section + QStringLiteral("_") + QString::number(i),
                                               Von, Bis);
        T->SetBefestigung(this);
        IStrukturAnfragen* Anfragen = IStrukturAnfragen::Instance();
        if (Anfragen != nullptr)
            T->SetButtons(Anfragen->RohrButton(i, 2), Anfragen->RohrButton(i, 3));
        // From here on the fixing owns the beam. If a later one fails to load, MitTraegernGelesen
        // deletes the fixing and with it the beams already listed.
        Traeger.push_back(T);
    }
    // Needs the complete beams with their clamps and rail lengths, so it runs after the loop.
    SchellenEinpassen();
}

bool TBasicBefestigung::SchellenEinpassen()
{
    // the end supports: the calculated beam runs from a to the rail's
    // length less a (Positions of the calculation: X - a)
    const double a = std::max(GetAuflagerAbstand(), 0.0);
    bool Verschoben = false;
    for (TTraeger* T : Traeger) {
        // With a = 50 and a rail of 1000 the supported length runs from 50 to 950, both ends
        // included.
        const double Ende = double(T->GetSchienenLaenge()) - a;
        if (!(Ende >= a))
            continue;  // no supported length to move onto
        for (TRohrBefestigung* S : T->GetSchellen()) {
            const double X = S->GetRelativ().X;
            if (X >= a && X <= Ende)
                continue;
            // The clamp's own correction goes first; the clamping below steps in only if the
            // result is still outside. A clamp that stays at 980 on that rail ends at 950, and its
            // Y is kept.
            S->PositionKorrigieren();
            const double Neu = S->GetRelativ().X;
            if (!(Neu >= a && Neu <= Ende))
                S->SetRelativ(Koord(std::clamp(Neu, a, Ende), S->GetRelativ().Y));
            Verschoben = true;
        }
    }
    if (Verschoben) {
        // One notice covers all the clamps moved, however many there were.
        if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
            A->Hinweis(1690);
    }
    return Verschoben;
}

void SchieneSchluesselSchreiben(KvTextWriter& F, const TSchieneDaten& Schiene)
{
    WriteKeyInt(F, QStringLiteral("Lage"), Schiene.Lage);
    WriteKeyValue(F, QStringLiteral("SchieneArtNr"), Schiene.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("SchieneBezeichnung"), Schiene.Bezeichnung.Text());
    WriteKeyInt(F, QStringLiteral("Laenge_Max"), Schiene.Laenge_mm);
    WriteKeyInt(F, QStringLiteral("Laenge"), Schiene.Laenge);
}

void SchieneSchluesselLesen(const TLoadSaveIni& Ini, const QString& Section, TSchieneDaten& Schiene)
{
    // Zero and empty text are the defaults passed for the keys.
    Schiene.Lage = static_cast<std::uint8_t>(Ini.ReadInteger(Section, QStringLiteral("Lage"), 0));
    Schiene.Laenge_mm = Ini.ReadInteger(Section, QStringLiteral("Laenge_Max"), 0);
    Schiene.Laenge = Ini.ReadInteger(Section, QStringLiteral("Laenge"), 0);
    Schiene.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("SchieneArtNr"), QString()));
    Schiene.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("SchieneBezeichnung"), QString()));
}

// =========================================================================================
// TBasicEinzelBefestigung
// =========================================================================================

TBasicEinzelBefestigung::TBasicEinzelBefestigung(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                                                 std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse)
    : TBasicBefestigung(Name, Canvas, Position, Wachstumsrichtung, Trasse),
      AnkerAnschluss(std::make_unique<TSchieneAnkerBef>())
{
}

TBasicEinzelBefestigung::TBasicEinzelBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                 const QString& Section, int ProgressFrom, int ProgressTo)
    : TBasicBefestigung(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo),
      AnkerAnschluss(std::make_unique<TSchieneAnkerBef>())
{
}

// Frees the beams while AnkerAnschluss still exists; the base destructor would do so only after
// that member is gone. Its own call then finds an empty list.
TBasicEinzelBefestigung::~TBasicEinzelBefestigung() { FreeTraeger(); }

int TBasicEinzelBefestigung::GetTraegerLaenge()
{
    // The front beam stands for all of them, so removing it can change this length.
    return Traeger.empty() ? 0 : Traeger.front()->GetSchienenLaenge();
}

void TBasicEinzelBefestigung::PaintBemassung()
{
    const double h = BemassungHalbeHoehe();
    const int T = GetTraegerLaenge();
    const double X = GetAbsolut().X;
    // Both ends are shifted by half the rail height, so the line keeps the beam's length: X = 0, h
    // = 20.5 and T = 600 give 20.5 to 620.5, labelled 600.
    MassketteZeichnen(X + h, X + T + h, GetAbsolut().Y + BemassungLaenge(), T);
}
