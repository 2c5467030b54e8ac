/*
 * Models one pipe clamp hung from a beam: its position along the rail, its drawing, its structural
 * checks and its storage in a project. Size, product and load values sit in the Daten record; the
 * geometry turns them into rectangles around the beam's axis, which serve painting, hit testing
 * and the collision check alike. Positions are kept relative to the beam and converted to
 * distances from the edge reference or from the left neighbour for input and dimension lines. The
 * checks record a status number when they fail, and the pen colour and the status text are chosen
 * from their results. The beam is a plain link that the clamp does not own, and the destructor
 * uses it to sign off from the beam.
 */
#include "fixings/URohrBefestigungObj.h"

#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "fixings/UBefestigungObj.h"
#include "model/UBegleitdatei.h"
#include "fixings/UNachweisStatus.h"
#include "model/UStatusText.h"
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UStrukturHtml.h"
#include "base/UTools.h"
#include "fixings/UTraegerObj.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Marks the clamp's record in the companion stream. CreateFromFile and SaveToFile must use the
// same value, or saved records are not found again.
constexpr std::uint8_t TagRohrbefestigung = 0;

// Distances of the dimension line are drawn outwards from the beam: upwards
// on side 2, downwards on side 3.
double Richtung(std::uint8_t Seite) { return Seite == 3 ? 1.0 : -1.0; }

}  // namespace

// Traeger is dereferenced while the base class is being initialised, so it must not be null.
// Position counts from the beam's origin: with the beam at X 200 and Position 150 the absolute X
// is 350. The clamp is not added to the beam here; the creator does that with AddSchelle.
TRohrBefestigung::TRohrBefestigung(const QString& Name, TCanvas* Canvas, double Position,
                                   std::uint8_t Wachstumsrichtung, TTraeger* Traeger)
    : TZeichnungsobjekt(Name, Canvas, Wachstumsrichtung,
                        Koord(Traeger->GetAbsolut().X + Position, Traeger->GetAbsolut().Y), Koord(Position, 0.0)),
      Traeger(Traeger)
{
}

// Used only by CreateFromFile, which fills the record and sets the beam link afterwards. Until
// then the object is incomplete.
TRohrBefestigung::TRohrBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, const QString& Section, int ProgressFrom,
                                   int ProgressTo)
    : TZeichnungsobjekt(Canvas, Ini, nullptr, Section, ProgressFrom, ProgressTo)
{
}

// Builds the clamp in stages: the base part from the section, then the text keys, then the beam's
// rail data, and last the binary record. The caller receives ownership of the result. The beam is
// linked but AddSchelle is not called here.
TRohrBefestigung* TRohrBefestigung::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                   const QString& Section, TTraeger* Traeger, int ProgressFrom,
                                                   int ProgressTo)
{
    // Owned here until it is complete: every read below may raise on a
    // damaged file.
    std::unique_ptr<TRohrBefestigung> S(new TRohrBefestigung(Canvas, Ini, Section, ProgressFrom, ProgressTo));
    TRohrbefestigungDaten& D = S->Daten;
    D.Medientemperatur = Ini.ReadInteger(Section, QStringLiteral("Medientemperatur"), -273);
    D.Stuetzweite = Ini.ReadFloat(Section, QStringLiteral("Stuetzweite"), 0.0);
    D.Zusatzgewicht = Ini.ReadFloat(Section, QStringLiteral("Zusatzgewicht"), 0.0);
    D.Schelle_auf_Rohr = Ini.ReadBool(Section, QStringLiteral("Schelle_auf_Rohr"), true);
    D.Rohr.ArtNr = Ini.ReadInteger(Section, QStringLiteral("RohrArtNr"), 0);
    D.Rohr.Stuetzeweite_Katalog_m = Ini.ReadFloat(Section, QStringLiteral("RohrStuetzweite"), 0.0);
    D.Rohr.Hersteller.SetText(Ini.ReadString(Section, QStringLiteral("RohrHersteller"), QString()));
    D.Rohr.HerstellerLg.SetText(Ini.ReadString(Section, QStringLiteral("RohrHerstellerLg"), QString()));
    // Stored as a number, so any value other than 0 counts as filled; SaveToFile writes 1 or 0.
    D.Rohr.Wassergefuellt = Ini.ReadInteger(Section, QStringLiteral("RohrFuellung"), 0) != 0;
    D.Rohrschelle.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("SchelleArtNr"), QString()));
    D.Rohrschelle.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("SchelleBezeichnung"), QString()));
    D.Schraube.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("SchraubeArtNr"), QString()));
    D.Schraube.SchraubeGewindeNr = Ini.ReadInteger(Section, QStringLiteral("SchraubeArtNrZ"), -1);
    D.Schraube.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("SchraubeBezeichnung"), QString()));
    D.Gewindestift.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("GewindeArtNr"), QString()));
    D.Gewindestift.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("GewindeBezeichnung"), QString()));
    D.Daemmung.ArtNr = Ini.ReadInteger(Section, QStringLiteral("DaemmungArtNr"), 0);
    D.Daemmung.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("DaemmungBezeichnung"), QString()));
    D.Daemmung.Vorhanden = Ini.ReadBool(Section, QStringLiteral("DaemmungVorhanden"), false);
    D.Daemmung.Daemmdicke = Ini.ReadInteger(Section, QStringLiteral("DaemmungDicke"), 0);
    if (Traeger == nullptr)
        throw EKolvanti("Der Träger unterstützte nicht das erforderliche Interface");
    S->Traeger = Traeger;
    // The base constructor has already read the direction from the section; the record keeps its
    // own copy, which has to agree with the object.
    D.Wachstumsrichtung = S->GetWachstumsrichtung();
    const TSchieneDaten& Schiene = Traeger->GetSchieneDaten();
    // Entry 0 of the profile table describes the rail of this beam; SchraubePasst compares the
    // other entries with it. It is filled before the fallback below because RohrDatenNeu is handed
    // the whole record.
    D.Schraube.Profile[0].Breite = Schiene.Breite;
    D.Schraube.Profile[0].Hoehe = Schiene.Hoehe;

    // Stays false both without a stream and when the record cannot be read, so the two cases share
    // one fallback.
    bool RecordGelesen = false;
    if (Stream != nullptr)
        RecordGelesen = Begleitdatei::LeseRecord(*Stream, TagRohrbefestigung, D);
    // The text keys hold no pipe diameter, clamp thickness or thread size. Without the binary
    // record the dialog object completes the data from what the keys supplied; if there is no such
    // object either, the record stays as read from the keys.
    if (!RecordGelesen) {
        if (IRohrDialogOhneAnzeige* Dialog = IRohrDialogOhneAnzeige::Instance())
            D = Dialog->RohrDatenNeu(D, nullptr, 2);
    }
    return S.release();
}

TRohrBefestigung::~TRohrBefestigung()
{
    // Takes the clamp out of the beam's list so that no dangling pointer remains there. Code that
    // deletes a clamp the beam never accepted clears Traeger first, as Duplizieren does.
    if (Traeger != nullptr)
        Traeger->RemoveSchelle(this);
}

// Copies the clamp's own state and leaves the base class part to IntAssignTo. Neighbours and beam
// are copied as pointers, so the copy refers to the same objects as its source and is not thereby
// known to the beam.
void TRohrBefestigung::AssignTo(TRohrBefestigung& Dest) const
{
    Dest.RectSchraube = RectSchraube;
    Dest.RectKopf = RectKopf;
    Dest.RectRohr = RectRohr;
    Dest.RectDaemmung = RectDaemmung;
    Dest.RectSchelle = RectSchelle;
    Dest.LinkerNachbar = LinkerNachbar;
    Dest.RechterNachbar = RechterNachbar;
    Dest.Traeger = Traeger;
    Dest.MaxAbstand = MaxAbstand;
    Dest.Daten = Daten;
    IntAssignTo(&Dest);
}

TBasicBefestigung* TRohrBefestigung::Befestigung() const
{
    return Traeger != nullptr ? Traeger->GetBefestigungObjekt() : nullptr;
}

// Offset of the edge reference from the beam's origin. Distances shown to the user count from
// there, relative positions from the origin; without a fastening both coincide.
double TRohrBefestigung::RandPosition() const
{
    TBasicBefestigung* B = Befestigung();
    return B != nullptr ? B->GetRandPosition() : 0.0;
}

// Rebuilds the absolute position from the beam's, keeping the relative one, so a clamp follows its
// beam when that has moved. The beam must be set.
void TRohrBefestigung::PositionAktualisieren()
{
    SetPosition(Koord(Traeger->GetAbsolut().X + GetRelativ().X, Traeger->GetAbsolut().Y), GetRelativ());
}

// --- derived values --------------------------------------------------------------

double TRohrBefestigung::GetAussendurchmesser() const { return Daten.Rohr.Aussendurchmesser_mm; }

double TRohrBefestigung::GetSchellenStaerke() const { return Daten.Rohrschelle.Staerke; }

// A screw with its own thread decides the size; otherwise the separate threaded pin does.
// GetSchraubenlaenge branches on the same flag, so diameter and length describe the same part.
int TRohrBefestigung::GetGewindeM() const
{
    return Daten.Schraube.Gewinde_vorhanden ? int(Daten.Schraube.Gewinde_M) : int(Daten.Gewindestift.Gewinde_M);
}

// Free length between the rail face and the clamp. A pin loses the part that sits in the plate: 60
// mm of pin with an 8 mm plate leaves 52 mm.
int TRohrBefestigung::GetSchraubenlaenge() const
{
    if (Daten.Schraube.Gewinde_vorhanden)
        return Daten.Schraube.Laenge_L2_mm;
    return Daten.Gewindestift.Laenge_mm - Daten.Schraube.Staerke_mm;
}

// Distance from the beam's axis to the outer edge of the clamp, or of the insulation if there is
// one. With length 50, diameter 60, clamp thickness 2, rail height 40 and no offset it is 50 + 60
// + 4 + 20 = 134; insulation of 20 makes it 154. It has to agree with the rectangles in
// GeometrieBerechnen, since the dimension line starts at this distance.
double TRohrBefestigung::GetAbstand() const
{
    const double H = Traeger != nullptr ? Traeger->GetSchienenHoehe() : 0.0;
    const double v = Traeger != nullptr ? Traeger->GetSchienenVersatz() : 0.0;
    double Abstand = GetSchraubenlaenge() + GetAussendurchmesser() + 2.0 * GetSchellenStaerke() - v + H / 2.0;
    if (Daten.Daemmung.Vorhanden)
        Abstand += Daten.Daemmung.Daemmdicke;
    return Abstand;
}

// --- geometry ----------------------------------------------------------------------

void TRohrBefestigung::GeometrieBerechnen()
{
    const double X = GetAbsolut().X;
    const double Y = GetAbsolut().Y;  // the beam's axis
    const double H = Traeger != nullptr ? Traeger->GetSchienenHoehe() : 0.0;
    const double v = Traeger != nullptr ? Traeger->GetSchienenVersatz() : 0.0;
    const double s = Daten.Schraube.Staerke_mm;
    const double M = GetGewindeM();
    const double L = GetSchraubenlaenge();
    const double D = GetAussendurchmesser();
    const double t = GetSchellenStaerke();

    // Y grows downwards, so side 2 subtracts from the axis and side 3 adds to it. For another
    // direction the four rectangles keep their former values.
    if (GetWachstumsrichtung() == 2) {
        // Traced with Y 500, H 40, v 0, s 8, L 50, D 60 and t 2: the face lies at 480, the head
        // spans 480 to 488, the screw 430 to 480, the clamp 366 to 430 and the pipe 368 to 428.
        // The clamp's top is 134 from the axis, the value GetAbstand returns.
        const double F = Y - H / 2.0 + v;  // the rail's upper face
        // The head lies inside the rail, behind the face, and is drawn 20 wide whatever the thread
        // size.
        RectKopf = KoordRect(X - 10.0, F, X + 10.0, F + s);
        RectSchraube = KoordRect(X - M / 2.0, F - L, X + M / 2.0, F);
        RectSchelle = KoordRect(X - D / 2.0 - t, F - L - D - 2.0 * t, X + D / 2.0 + t, F - L);
        RectRohr = KoordRect(X - D / 2.0, F - L - D - t, X + D / 2.0, F - L - t);
    } else if (GetWachstumsrichtung() == 3) {
        // Below the beam the rectangles are kept as they are computed, some
        // with their top below their bottom.
        const double F = Y + H / 2.0 - v;  // the rail's lower face
        RectKopf = KoordRect(X - 10.0, F, X + 10.0, F - s);
        RectSchraube = KoordRect(X - M / 2.0, F + L, X + M / 2.0, F);
        RectSchelle = KoordRect(X - D / 2.0 - t, F + L, X + D / 2.0 + t, F + L + D + 2.0 * t);
        RectRohr = KoordRect(X - D / 2.0, F + L + D + t, X + D / 2.0, F + L + t);
    }
    // Without insulation this equals the clamp's rectangle, so the hit area below still covers the
    // clamp and pipe.
    RectDaemmung = RectSchelle;
    if (Daten.Daemmung.Vorhanden) {
        const double d = Daten.Daemmung.Daemmdicke;
        // The clamp's rectangle has its top above its bottom on both sides of the beam, so this
        // enlarges it by d in each direction.
        RectDaemmung = KoordRect(RectSchelle.Left - d, RectSchelle.Top - d, RectSchelle.Right + d,
                                 RectSchelle.Bottom + d);
    }
    // KollisionFrei works with these two areas. The head is left out of them because it sits
    // within the rail.
    HitRect1 = RectSchraube;
    HitRect2 = RectDaemmung;
}

void TRohrBefestigung::Recalc()
{
    GeometrieBerechnen();
    TZeichnungsobjekt::Recalc();
}

// Computes the geometry on demand. The rectangle getters go through here, so they return current
// values as long as a change has marked the object invalid.
void TRohrBefestigung::GeometrieSichern()
{
    if (!GetValid())
        Recalc();
}

t_Double_Rect TRohrBefestigung::GetRectSchraube()
{
    GeometrieSichern();
    return RectSchraube;
}

t_Double_Rect TRohrBefestigung::GetRectKopf()
{
    GeometrieSichern();
    return RectKopf;
}

t_Double_Rect TRohrBefestigung::GetRectRohr()
{
    GeometrieSichern();
    return RectRohr;
}

t_Double_Rect TRohrBefestigung::GetRectDaemmung()
{
    GeometrieSichern();
    return RectDaemmung;
}

t_Double_Rect TRohrBefestigung::GetRectSchelle()
{
    GeometrieSichern();
    return RectSchelle;
}

// --- position along the beam ---------------------------------------------------------

std::optional<TMassBereich> TRohrBefestigung::PositionsBereich()
{
    if (Traeger == nullptr)
        return std::nullopt;
    TBasicBefestigung* B = Befestigung();
    // The clamp's outer radius plus the fastening's minimum edge distance. Thickness 2, diameter
    // 60 and edge distance 30 give 62, so on a beam 1000 long the centre may lie from 62 to 938.
    // Insulation does not enter into it.
    const double m = GetSchellenStaerke() + GetAussendurchmesser() / 2.0 + (B != nullptr ? B->GetMinRandabstand() : 0.0);
    const double Laenge = Traeger->GetSchienenLaenge();
    // The negated comparison also rejects NaN. A beam of exactly twice the margin still passes and
    // leaves a single permitted position.
    if (!(Laenge - m >= m))
        return std::nullopt;  // a beam shorter than twice the margin leaves the clamp where it is
    return TMassBereich{m, Laenge - m};
}

// Moves the clamp to the nearer limit only when it lies outside the range; positions on a limit or
// inside stay untouched.
void TRohrBefestigung::PositionKorrigieren()
{
    const std::optional<TMassBereich> P = PositionsBereich();
    if (!P)
        return;
    if (GetRelativ().X < P->Minimum)
        SetRelativ(Koord(P->Minimum, 0.0));
    else if (GetRelativ().X > P->Maximum)
        SetRelativ(Koord(P->Maximum, 0.0));
}

// The permitted range expressed as distances from the edge reference, the scale SetAbstandAbs
// takes. A range of 62 to 938 with the reference at 20 becomes 42 to 918.
std::optional<TMassBereich> TRohrBefestigung::AbstandAbsBereich()
{
    std::optional<TMassBereich> P = PositionsBereich();
    if (P) {
        P->Minimum -= RandPosition();
        P->Maximum -= RandPosition();
    }
    return P;
}

// The same range measured from the left neighbour. With the neighbour at 300, the range 62 to 938
// becomes -238 to 638; a negative distance places the clamp left of that neighbour.
std::optional<TMassBereich> TRohrBefestigung::AbstandIncBereich()
{
    if (LinkerNachbar == nullptr)
        return AbstandAbsBereich();
    std::optional<TMassBereich> P = PositionsBereich();
    if (P) {
        P->Minimum -= LinkerNachbar->GetRelativ().X;
        P->Maximum -= LinkerNachbar->GetRelativ().X;
    }
    return P;
}

double TRohrBefestigung::GetAbstandAbs() { return GetRelativ().X - RandPosition(); }

// Inverse of GetAbstandAbs. The value is not checked against AbstandAbsBereich here.
void TRohrBefestigung::SetAbstandAbs(double Value) { SetRelativ(Koord(Value + RandPosition(), GetRelativ().Y)); }

double TRohrBefestigung::GetAbstandInc()
{
    if (LinkerNachbar == nullptr)
        return GetAbstandAbs();
    return GetRelativ().X - LinkerNachbar->GetRelativ().X;
}

// Inverse of GetAbstandInc, with the same fallback to the edge reference for a clamp without a
// left neighbour. Both must choose the same origin, or reading a distance and setting it again
// would move the clamp.
void TRohrBefestigung::SetAbstandInc(double Value)
{
    if (LinkerNachbar == nullptr) {
        SetAbstandAbs(Value);
        return;
    }
    SetRelativ(Koord(LinkerNachbar->GetRelativ().X + Value, GetRelativ().Y));
}

// --- load ------------------------------------------------------------------------------

void TRohrBefestigung::SetStuetzweite(double Value)
{
    // The load depends on the span, so both change together. Writing the span straight into the
    // record would leave LastOK judging the old load.
    Daten.Stuetzweite = Value;
    Daten.Last = Schellenlast(Daten);
}

// --- checks ------------------------------------------------------------------------------

bool TRohrBefestigung::SchraubePasst()
{
    // A screw fits if one of the entries 1 to 5 matches the rail in entry 0. Fractions are cut off
    // before comparing, so 41.4 by 21.0 matches 41 by 21, while 40.9 by 21 does not.
    const TProfilPassung& P0 = Daten.Schraube.Profile[0];
    for (int i = 1; i <= 5; ++i) {
        const TProfilPassung& P = Daten.Schraube.Profile[i];
        if (int(P.Breite) == int(P0.Breite) && int(P.Hoehe) == int(P0.Hoehe))
            return true;
    }
    NachweisStatusSetzen(1);
    return false;
}

bool TRohrBefestigung::SchiebeelementOK()
{
    if (Traeger == nullptr)
        throw EKolvanti("Der Träger unterstützte nicht das erforderliche Interface");
    // The flags are read only after this update, so that they reflect the current state of the
    // beam.
    Traeger->UpdateSchiebeelementMaske();
    const std::uint8_t f = Traeger->GetSchieneDaten().Flags;
    const bool Schiebeelement = Daten.Schraube.Schiebeelement;
    bool OK = false;
    // Bits 1 and 4 belong to side 2, bits 2 and 8 to side 3. On side 2, flags of 1 accept only a
    // screw with a sliding element, flags of 0 only one without, and flags of 4 accept both. For a
    // direction other than 2 or 3 the check fails.
    if (GetWachstumsrichtung() == 2)
        OK = Schiebeelement ? ((f & 1) != 0 || (f & 4) != 0) : (f & 1) == 0;
    else if (GetWachstumsrichtung() == 3)
        OK = Schiebeelement ? ((f & 2) != 0 || (f & 8) != 0) : (f & 2) == 0;
    if (!OK)
        NachweisStatusSetzen(Schiebeelement ? 3 : 2);
    return OK;
}

// Tests the clamp's two hit areas against each beam of the fastening, a zone at the fixing point
// and the clamps on those beams. The first overlap ends the search and records status 0. Without a
// fastening there is nothing to collide with, so the result is true.
bool TRohrBefestigung::KollisionFrei()
{
    TBasicBefestigung* B = Befestigung();
    if (B == nullptr)
        return true;
    const t_Double_Rect Eigen1 = GetHitRect1();
    const t_Double_Rect Eigen2 = GetHitRect2();
    const t_Double_Point P = B->GetBefestigungspunkt();
    for (TTraeger* T : B->GetTraegerListe()) {
        const t_Double_Rect T1 = T->GetHitRect1();
        const t_Double_Rect T2 = T->GetHitRect2();
        t_Double_Rect Zone;
        // A single fastening blocks a strip 100 wide to the left of its fixing point; otherwise
        // the strip is 100 high, above the fixing point, and as wide as the beam's first hit area.
        if (dynamic_cast<TBasicEinzelBefestigung*>(B) != nullptr)
            Zone = KoordRect(P.X - 100.0, 0.0, P.X, 10000.0);
        else
            Zone = KoordRect(T1.Left, P.Y - 100.0, T1.Right, P.Y);
        // RectsOverlap takes two rectangles per party, so the single zone is passed twice.
        bool Kollision = RectsOverlap(Eigen1, Eigen2, T1, T2) || RectsOverlap(Eigen1, Eigen2, Zone, Zone);
        if (!Kollision) {
            for (TRohrBefestigung* S : T->GetSchellen()) {
                // The clamp's own areas coincide with themselves and would otherwise be reported
                // as a collision.
                if (S == this)
                    continue;
                if (RectsOverlap(Eigen1, Eigen2, S->GetHitRect1(), S->GetHitRect2())) {
                    Kollision = true;
                    break;
                }
            }
        }
        if (Kollision) {
            NachweisStatusSetzen(0);
            return false;
        }
    }
    return true;
}

// The gap between rail and clamp is as long as the screw, so thicker insulation would reach into
// the rail. Insulation of 50 on a length of 50 just fits.
bool TRohrBefestigung::DaemmungOK()
{
    return NachweisMelden(!Daten.Daemmung.Vorhanden || int(Daten.Daemmung.Daemmdicke) <= GetSchraubenlaenge(), 4);
}

// Stops at the first failure, so later checks then neither run nor record their status.
// GetStatusText calls them one by one for that reason.
bool TRohrBefestigung::MontageOK()
{
    return SchraubePasst() && SchiebeelementOK() && KollisionFrei() && DaemmungOK();
}

// The weaker of clamp and screw sets the limit: with 1500 N and 1200 N a load of 1200 N passes and
// 1201 N fails.
bool TRohrBefestigung::LastOK()
{
    // Written so that a NaN load fails.
    const double Zul = std::min(double(Daten.Rohrschelle.Nutzlast_zentr_Zug), double(Daten.Schraube.Zul_Zuglast_N));
    return NachweisMelden(double(Daten.Last) <= Zul, 6);
}

// A negative or NaN span fails, and a span equal to the catalogue value passes. With a catalogue
// value of 0, the default when its key is missing, only a span of 0 is accepted.
bool TRohrBefestigung::StuetzweiteOK()
{
    const double s = Daten.Stuetzweite;
    return NachweisMelden(s >= 0.0 && s <= double(Daten.Rohr.Stuetzeweite_Katalog_m), 5);
}

bool TRohrBefestigung::NachweisOK()
{
    return TZeichnungsobjekt::NachweisOK() && MontageOK() && LastOK() && StuetzweiteOK();
}

// --- actions -------------------------------------------------------------------------------

bool TRohrBefestigung::GetObjektAktion(TObjektAktion Aktion)
{
    // Deleting is the only action supported; other actions raise instead of being silently
    // ignored.
    if (Aktion == TObjektAktion::oaLoeschen)
        return true;
    throw EKolvanti("Aktion noch nicht verknüpft");
}

void TRohrBefestigung::Verschieben()
{
    TZeichnungsobjekt::Verschieben();
    StrukturNeuzeichnen(0);
}

void TRohrBefestigung::MouseEvent(t_MausEreignis& E)
{
    TZeichnungsobjekt::MouseEvent(E);
    if (E.Msg == ME_MAUSBEWEGUNG && GetMausGedrueckt()) {
        E.Handled = true;
        // The clamp can only slide along the beam, hence the fixed 0 for Y. Offsets below 2 are
        // noted but do not move it yet: with the mouse point at 100, X 101 does nothing and X 102
        // triggers the move.
        SetVerschiebung(Koord(E.X - GetMausPunkt().X, 0.0));
        if (std::fabs(GetVerschiebung().X) >= 2.0)
            Verschieben();
    }
    if (E.Msg == ME_DOPPELKLICK && HitTest(E.X, E.Y)) {
        E.Handled = true;
        Bearbeiten();
    }
}

void TRohrBefestigung::Bearbeiten()
{
    if (Traeger == nullptr)
        throw EKolvanti("Träger hatte nicht das erforderliche Interface");
    const TSchieneDaten& Schiene = Traeger->GetSchieneDaten();
    // The rail or the side may have changed since the record was filled, so both are refreshed
    // before the editor gets to see them.
    Daten.Schraube.Profile[0].Breite = Schiene.Breite;
    Daten.Schraube.Profile[0].Hoehe = Schiene.Hoehe;
    Daten.Wachstumsrichtung = GetWachstumsrichtung();
    // The beam is the clamp's own link; the record's four reference bytes are
    // not a pointer and stay as they are.
    if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
        A->RohrschelleBearbeitenPosten(Ref());
}

void TRohrBefestigung::Duplizieren()
{
    if (Traeger == nullptr)
        return;
    // The reference is the last clamp on the same side, which may be this one. It is deactivated
    // first so that it does not stay selected beside the copy.
    TRohrBefestigung* Letzte = Traeger->LetzteSchelle(GetWachstumsrichtung());
    if (Letzte != nullptr)
        Letzte->SetAktiv(false);
    auto* Kopie = new TRohrBefestigung(GetName(), GetCanvas(), 0.0, GetWachstumsrichtung(), Traeger);
    AssignTo(*Kopie);
    // Without a clamp right of the origin on this side the copy is placed
    // after the copied clamp itself.
    const TRohrBefestigung* Bezug = Letzte != nullptr ? Letzte : this;
    // Set after AssignTo, so that nothing copied there can replace the new position. A reference
    // clamp at 400 puts the copy at 500.
    Kopie->SetAbstandAbs(const_cast<TRohrBefestigung*>(Bezug)->GetAbstandAbs() + 100.0);
    // Once accepted, the copy is left to the beam. If it is refused, it is still owned here and
    // must be deleted.
    if (!Traeger->AddSchelle(Kopie)) {
        Kopie->Traeger = nullptr;  // never registered with the beam
        delete Kopie;
    }
}

// --- painting --------------------------------------------------------------------------------

void TRohrBefestigung::Paint()
{
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    // The selection colour takes precedence, so the checks run here only for a clamp that is not
    // active.
    if (GetAktiv())
        C->Pen.Color = (ColorSelction);
    else if (NachweisOK())
        C->Pen.Color = (ColorPaint);
    else
        C->Pen.Color = (ColorError);

    C->Rectangle(KoordRectToRect(GetRectSchraube()));
    C->Rectangle(KoordRectToRect(GetRectKopf()));

    const TRect P = KoordRectToRect(GetRectSchelle());
    // One wall thickness in pixels is used on all four sides, so the inner ellipse stays
    // concentric with the outer one instead of shifting through separate rounding.
    const int Dicke = MmToPixel(GetRectRohr().Left - GetRectSchelle().Left);
    const TRect Q{P.Left + Dicke, P.Top + Dicke, P.Right - Dicke, P.Bottom - Dicke};
    const bool Ziehen = GetMausGedrueckt();

    // Drawn from the outside inwards, insulation, clamp, pipe, because a later filled ellipse
    // covers the earlier one. During a drag the special fills are left out.
    if (Daten.Daemmung.Vorhanden) {
        const TBrush Alt = C->Brush;
        if (!Ziehen) {
            // Averages one colour channel at a time, so no carry spills into the next: 0x00 and
            // 0xFF give 0x7F.
            auto Mitte = [](TColor a, TColor b, int Shift) { return ((((a >> Shift) & 0xFF) + ((b >> Shift) & 0xFF)) / 2) << Shift; };
            const TColor Farbe = Mitte(ColorPaint, ColorClear, 0) | Mitte(ColorPaint, ColorClear, 8)
                                 | Mitte(ColorPaint, ColorClear, 16);
            C->Brush = TBrush{Farbe, TBrushStyle::bsSolid};
        }
        C->Ellipse(KoordRectToRect(GetRectDaemmung()));
        C->Brush = Alt;
    }
    C->Ellipse(P);
    if (Daten.Rohr.Wassergefuellt && !Ziehen) {
        const TBrush Alt = C->Brush;
        C->Brush = TBrush{clBlue, TBrushStyle::bsVertical};
        C->Ellipse(Q);
        C->Brush = Alt;
    } else {
        C->Ellipse(Q);
    }
    PaintAbstand(Ziehen);
}

void TRohrBefestigung::PaintAbstand(bool Ziehen)
{
    TCanvas* C = GetCanvas();
    if (C == nullptr || Traeger == nullptr)
        return;
    const std::uint8_t Seite = GetWachstumsrichtung();
    const double r = Richtung(Seite);
    const double X = GetAbsolut().X;
    const double Y = GetAbsolut().Y;
    // While dragging, the distance is always shown from the edge reference, even if there is a
    // left neighbour.
    TRohrBefestigung* N = Ziehen ? nullptr : LinkerNachbar;

    t_Double_Point P0, P1;
    if (N == nullptr) {
        // With no neighbour both points start out equal; the pixel shift below separates them,
        // which leaves a short tick at the reference.
        P0 = Koord(Traeger->GetAbsolut().X + RandPosition(), Y + r * MaxAbstand);
        P1 = P0;
    } else {
        P0 = Koord(N->GetAbsolut().X, N->GetAbsolut().Y + r * N->GetAbstand());
        P1 = Koord(N->GetAbsolut().X, N->GetAbsolut().Y + r * MaxAbstand);
    }
    const t_Double_Point P2 = Koord(X, Y + r * MaxAbstand);
    const t_Double_Point P3 = Koord(X, Y + r * GetAbstand());

    TPoint p0 = KoordToPoint(P0), p1 = KoordToPoint(P1), p2 = KoordToPoint(P2), p3 = KoordToPoint(P3);
    // Added after the conversion to pixels, so the gap is a fixed number of pixels at any scale.
    // Only the two points of the long line move; the end points stay put.
    const int d = PixelAbstand * (Seite == 3 ? 1 : -1);
    p1.Y += d;
    p2.Y += d;

    const QString Text = N == nullptr ? QString::number(RoundHalfEven(GetRelativ().X - RandPosition()))
                                      : QString::number(RoundHalfEven(X - N->GetAbsolut().X));

    const TColor AltStift = C->Pen.Color;
    const TFont AltSchrift = C->Font;
    // A pen already set to ColorClear is kept, and the text follows it because its colour is taken
    // from the pen afterwards.
    if (C->Pen.Color != ColorClear)
        C->Pen.Color = (Ziehen ? ColorSelction : ColorMasze);
    C->Font.Name = FontNameKlein;
    C->Font.Size = FontSizeKlein;
    C->Font.Color = C->Pen.Color;

    C->Polyline({p0, p1, p2, p3});
    const int tw = C->TextWidth(Text);
    const int th = C->TextHeight(Text);
    const int ty = p1.Y - th / 2;
    // Normally centred between the two ends: from 100 to 200 a text 40 wide starts at 130. While
    // dragging it ends 2 pixels left of the clamp's own line, so it travels along with it.
    const int tx = Ziehen ? p2.X - tw - 2 : p1.X + (p2.X - p1.X - tw) / 2;
    C->TextOut(tx, ty, Text);

    C->Font = AltSchrift;
    C->Pen.Color = (AltStift);
}

// --- status text -------------------------------------------------------------------------------

std::unique_ptr<TStatusText> TRohrBefestigung::GetStatusText()
{
    using namespace StrukturHtml;
    auto S = std::make_unique<TStatusText>();
    const double Last = Daten.Last;
    const double ZulSchraube = Daten.Schraube.Zul_Zuglast_N;
    const double ZulSchelle = Daten.Rohrschelle.Nutzlast_zentr_Zug;

    // Load
    const bool LastBestanden = LastOK();
    // Each limit is coloured by its own excess, so the part that is too weak stands out; the
    // closing line is coloured by the overall result and measures the load against the lower
    // limit.
    QString Wert = GetText(542) + "<HR>" + GetText(518) + ":<IND x=\"140\"><b>" + Zahl(Last) + " N</b><BR>" + GetText(519)
                   + ":<BR>" + " " + GetText(639) + ":<IND x=\"140\"><b>" + FarbTag(Ueberschritten(Last, ZulSchraube))
                   + Zahl(ZulSchraube) + " N" + "</FONT>" + "</b><BR>" + " " + GetText(640) + ":<IND x=\"140\"><b>"
                   + FarbTag(Ueberschritten(Last, ZulSchelle)) + Zahl(ZulSchelle) + " N" + "</FONT>" + "</b><HR>"
                   + "<IND x=\"140\"><b>" + FarbTag(!LastBestanden) + Prozent(Last, std::min(ZulSchraube, ZulSchelle))
                   + "</FONT>" + "</B>";
    S->Add(Caption(160, LastBestanden), Wert);

    // Mounting; every check runs here
    const bool Kollisionsfrei = KollisionFrei();
    const bool Passt = SchraubePasst();
    const bool Schiebeelement = SchiebeelementOK();
    const bool Daemmung = DaemmungOK();
    // Repeats the four checks above for the overall verdict. It cannot replace the single calls,
    // because it stops at the first failure.
    const bool Montage = MontageOK();
    // The collision row shows text 546 on success and 547 on failure; the three rows after it use
    // the two numbers the other way round.
    Wert = QStringLiteral("<IMG src=\"idx:") + "296" + "\"> " + GetText(543) + "<HR>" + GetText(544)
           + ":<IND x=\"150\"><B>" + FarbTag(!Kollisionsfrei) + GetText(Kollisionsfrei ? 546 : 547) + "</FONT>"
           + "</B><BR>" + GetText(810) + ":<IND x=\"150\"><B>" + Antwort(Passt, Passt ? 547 : 546) + "</B><BR>"
           + GetText(870) + ":<IND x=\"150\"><B>" + Antwort(Schiebeelement, Schiebeelement ? 547 : 546) + "</B><BR>"
           + GetText(811) + ":<IND x=\"150\"><B>" + Antwort(Daemmung, Daemmung ? 547 : 546) + "</B><HR>" + GetText(548)
           + ":<IND x=\"150\"><B>" + Antwort(Montage, Montage ? 22 : 549) + "</B>";
    S->Add(Caption(296, Montage), Wert);

    // Span
    const bool SpannweiteBestanden = StuetzweiteOK();
    const double Katalog = Daten.Rohr.Stuetzeweite_Katalog_m;
    const double Stuetzweite = Daten.Stuetzweite;
    Wert = GetText(550) + "<HR>" + GetText(518) + ":<IND x=\"140\"><b>" + Zahl(Stuetzweite) + " m</b><BR>" + GetText(519)
           + ":<IND x=\"140\"><b>" + FarbTag(!SpannweiteBestanden) + Zahl(Katalog) + " m" + "</FONT>" + "</b><HR>"
           + "<IND x=\"140\"><b>" + FarbTag(!SpannweiteBestanden) + Prozent(Stuetzweite, Katalog) + "</FONT>"
           + "</B>";
    S->Add(Caption(162, SpannweiteBestanden), Wert);
    return S;
}

// --- project file --------------------------------------------------------------------------------

void TRohrBefestigung::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    // The base class writes its part first. The keys cover only a portion of the record: the load,
    // outer diameter and profile table, for example, are not among them.
    TZeichnungsobjekt::SaveToFile(F, Stream, Section);
    const TRohrbefestigungDaten& D = Daten;
    WriteKeyInt(F, QStringLiteral("Medientemperatur"), D.Medientemperatur);
    WriteKeyBool(F, QStringLiteral("Schelle_auf_Rohr"), D.Schelle_auf_Rohr);
    WriteKeyFloat(F, QStringLiteral("Stuetzweite"), D.Stuetzweite);
    WriteKeyFloat(F, QStringLiteral("Zusatzgewicht"), D.Zusatzgewicht);
    WriteKeyInt(F, QStringLiteral("RohrArtNr"), D.Rohr.ArtNr);
    WriteKeyFloat(F, QStringLiteral("RohrStuetzweite"), D.Rohr.Stuetzeweite_Katalog_m);
    WriteKeyValue(F, QStringLiteral("RohrHersteller"), D.Rohr.Hersteller.Text());
    WriteKeyValue(F, QStringLiteral("RohrHerstellerLG"), D.Rohr.HerstellerLg.Text());
    WriteKeyInt(F, QStringLiteral("RohrFuellung"), D.Rohr.Wassergefuellt ? 1 : 0);
    WriteKeyValue(F, QStringLiteral("SchelleArtNr"), D.Rohrschelle.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("SchelleBezeichnung"), D.Rohrschelle.Bezeichnung.Text());
    WriteKeyValue(F, QStringLiteral("SchraubeArtNr"), D.Schraube.ArtNr.Text());
    WriteKeyInt(F, QStringLiteral("SchraubeArtNrZ"), D.Schraube.SchraubeGewindeNr);
    WriteKeyValue(F, QStringLiteral("SchraubeBezeichnung"), D.Schraube.Bezeichnung.Text());
    WriteKeyValue(F, QStringLiteral("GewindeArtNr"), D.Gewindestift.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("GewindeBezeichnung"), D.Gewindestift.Bezeichnung.Text());
    WriteKeyInt(F, QStringLiteral("DaemmungArtNr"), D.Daemmung.ArtNr);
    WriteKeyValue(F, QStringLiteral("DaemmungBezeichnung"), D.Daemmung.Bezeichnung.Text());
    WriteKeyBool(F, QStringLiteral("DaemmungVorhanden"), D.Daemmung.Vorhanden);
    WriteKeyInt(F, QStringLiteral("DaemmungDicke"), D.Daemmung.Daemmdicke);
    // The complete record goes into the companion stream. When saved without one, the next load
    // has to complete the data through RohrDatenNeu.
    if (Stream != nullptr)
        Begleitdatei::SchreibeRecord(*Stream, TagRohrbefestigung, Daten);
}
