/*
 * Implements a beam of a fixing with its rail, its end connections and the pipe clamps on it. The
 * beam owns its clamps and connections but not its buttons or its fixing. Layout is done on
 * demand: a query or redraw on an invalid beam runs Recalc first, and Neuzeichnen then links the
 * clamps before painting. The stress, deflection and connection checks share GetTraegerNachweis,
 * which sets permitted values beside those of the route's result at BerechnungsIndex; the verdict
 * methods judge them, and GetStatusText prints them.
 */
#include "fixings/UTraegerObj.h"

#include "platform/KvError.h"
#include "platform/KvRound.h"
#include "common/LoadSaveIni.h"
#include "common/TYPEDEFQV.h"
#include "fixings/UBefestigungObj.h"
#include "catalogue/UArtikelPool.h"
#include "model/UBegleitdatei.h"
#include "catalogue/UDBModul.h"
#include "fixings/UNachweisStatus.h"
#include "common/UNachweis.h"
#include "fixings/URohrBefestigungObj.h"
#include "model/UStatusText.h"
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "fixings/UStrukturHtml.h"
#include "base/UTools.h"
#include "catalogue/Spannungsquerschnitt.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

// Tags of the records in the binary companion. SaveToFile and CreateFromFile have to use the same
// tag for the same kind of record.
constexpr std::uint8_t TagSchiene = 1;
constexpr std::uint8_t TagWinkel = 2;
constexpr std::uint8_t TagKlaue = 5;

template <class I>
I* Als(void* Objekt)
{
    return dynamic_cast<I*>(static_cast<TNonRefcountInterfacedObject*>(Objekt));
}

// The rail profile fields Breite, Hoehe, Nut and Dicke as one entry.
void ProfilUebernehmen(TProfilPassung& Ziel, const TSchieneDaten& Schiene) { Ziel = ProfilVonSchiene(Schiene); }

// Replaces only width and height; slot and thickness in the entry stay as they were. Neuzeichnen
// later copies the whole profile.
void BreiteHoeheUebernehmen(TProfilPassung& Ziel, const TSchieneDaten& Schiene)
{
    Ziel.Breite = Schiene.Breite;
    Ziel.Hoehe = Schiene.Hoehe;
}

}  // namespace

// --- construction ---------------------------------------------------------------------

TTraeger::TTraeger(const QString& Name, TCanvas* Canvas, double Position, std::uint8_t Wachstumsrichtung,
                   IZeichnungsButton* ButtonOben, IZeichnungsButton* ButtonUnten, TBasicBefestigung* Owner)
    : TZeichnungsobjekt(Name, Canvas, Wachstumsrichtung,
                        Koord(Owner->GetAbsolut().X - Owner->GetAuflagerAbstand(), Owner->GetAbsolut().Y + Position),
                        Koord(-Owner->GetAuflagerAbstand(), Position)),
      ButtonOben(ButtonOben),
      ButtonUnten(ButtonUnten),
      Befestigung(Owner)
{
    // The owner decides the connections. A fixing that is no frame gets a single angle at end 1, a
    // rail frame gets an angle at both ends, and a frame on threaded rods gets a claw at both
    // ends. The owner must not be null, since the base class is already given coordinates taken
    // from it.
    if (dynamic_cast<IRahmen*>(Owner) == nullptr) {
        Befestigung1 = new TSchieneWinkelBef(DefaultWinkel);
    } else if (dynamic_cast<IBefSchiene*>(Owner) != nullptr) {
        Befestigung1 = new TSchieneWinkelBef(DefaultWinkel2);
        Befestigung2 = new TSchieneWinkelBef(DefaultWinkel2);
    } else if (dynamic_cast<IBefGewindestab*>(Owner) != nullptr) {
        Befestigung1 = new TSchieneGewindeBef(DefaultKlaue);
        Befestigung2 = new TSchieneGewindeBef(DefaultKlaue);
    }
    Paint();
}

// Reads the base fields only. The rest happens in CreateFromFile on a fully constructed object, so
// that a failure there can run the destructor and free the connections and clamps already made.
TTraeger::TTraeger(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section, int ProgressFrom,
                   int ProgressTo)
    : TZeichnungsobjekt(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo)
{
}

// Builds a beam from its text section and the optional companion stream. The text keys are read
// first, the companion's records are then read into the same fields, and when a record is missing
// the rail dialog completes what is there. The clamps come last because they are created on the
// finished beam. The caller owns the result, and neither its fixing nor its buttons are set here.
TTraeger* TTraeger::CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                                   int ProgressFrom, int ProgressTo)
{
    auto* T = new TTraeger(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo);
    try {
        // The default goes in first: fields without a text key keep it when there is neither a
        // companion record nor a rail dialog.
        T->Schiene = DefaultSchiene;
        // -1 says that no calculated beam belongs to this one; ErgebnisTraeger then returns
        // nullptr.
        T->BerechnungsIndex = -1;

        // Connection 2 first: it decides which angle connection 1 gets.
        if (Ini.ReadBool(Section, QStringLiteral("Winkel2"), true))
            T->Befestigung2 = new TSchieneWinkelBef(DefaultWinkel2);
        else if (Ini.ReadBool(Section, QStringLiteral("Klaue2"), false))
            T->Befestigung2 = new TSchieneGewindeBef(DefaultKlaue);
        // An angle with a partner at end 2 starts from DefaultWinkel2, a lone one from
        // DefaultWinkel, which matches the constructor. A missing angle key counts as true, so a
        // section without these keys gets two angles.
        if (Ini.ReadBool(Section, QStringLiteral("Winkel1"), true))
            T->Befestigung1 = new TSchieneWinkelBef(T->Befestigung2 != nullptr ? DefaultWinkel2 : DefaultWinkel);
        else if (Ini.ReadBool(Section, QStringLiteral("Klaue1"), false))
            T->Befestigung1 = new TSchieneGewindeBef(DefaultKlaue);

        TSchieneDaten& S = T->Schiene;
        S.Lage = static_cast<std::uint8_t>(Ini.ReadInteger(Section, QStringLiteral("Lage"), 0));
        S.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("SchieneArtNr"), QString()));
        S.Bezeichnung.SetText(Ini.ReadString(Section, QStringLiteral("SchieneBezeichnung"), QString()));
        S.Laenge_mm = Ini.ReadInteger(Section, QStringLiteral("Laenge_Max"), 0);
        S.Laenge = Ini.ReadInteger(Section, QStringLiteral("Laenge"), 0);

        // Works on whichever kind of connection was created above. A null connection fails both
        // casts and is passed over.
        auto Anschluss = [&](TBefestigungAnschluss* A, const QString& Nr) {
            if (auto* W = dynamic_cast<IBefWinkel*>(A)) {
                TWinkelDaten& D = W->GetWinkelDaten();
                D.Erforderlich = Ini.ReadBool(Section, QStringLiteral("Winkel") + Nr + QStringLiteral("_erforderlich"), false);
                D.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("Winkel") + Nr + QStringLiteral("ArtNr"), QString()));
                D.Bezeichnung.SetText(
                    Ini.ReadString(Section, QStringLiteral("Winkel") + Nr + QStringLiteral("Bezeichnung"), QString()));
            } else if (auto* K = dynamic_cast<IBefKlaue*>(A)) {
                TSchraubeDaten& D = K->GetSchraubeDaten();
                D.ArtNr.SetText(Ini.ReadString(Section, QStringLiteral("Klaue") + Nr + QStringLiteral("ArtNr"), QString()));
                D.Bezeichnung.SetText(
                    Ini.ReadString(Section, QStringLiteral("Klaue") + Nr + QStringLiteral("Bezeichnung"), QString()));
            }
        };
        Anschluss(T->Befestigung1, QStringLiteral("1"));
        Anschluss(T->Befestigung2, QStringLiteral("2"));

        auto* W1 = dynamic_cast<IBefWinkel*>(T->Befestigung1);
        auto* W2 = dynamic_cast<IBefWinkel*>(T->Befestigung2);
        auto* K1 = dynamic_cast<IBefKlaue*>(T->Befestigung1);
        auto* K2 = dynamic_cast<IBefKlaue*>(T->Befestigung2);

        bool Vollstaendig = Stream != nullptr;
        if (Stream != nullptr) {
            // The read stands left of && so that it is made even when an earlier one failed. With
            // the operands swapped, one missing record would keep the later ones from being read.
            Vollstaendig = Begleitdatei::LeseRecord(*Stream, TagSchiene, S) && Vollstaendig;
            if (W1)
                Vollstaendig = Begleitdatei::LeseRecord(*Stream, TagWinkel, W1->GetWinkelDaten()) && Vollstaendig;
            if (W2)
                Vollstaendig = Begleitdatei::LeseRecord(*Stream, TagWinkel, W2->GetWinkelDaten()) && Vollstaendig;
            if (K1)
                Vollstaendig = Begleitdatei::LeseRecord(*Stream, TagKlaue, K1->GetSchraubeDaten()) && Vollstaendig;
            if (K2)
                Vollstaendig = Begleitdatei::LeseRecord(*Stream, TagKlaue, K2->GetSchraubeDaten()) && Vollstaendig;
        }
        if (!Vollstaendig) {
            // The dialog gets pointers to the beam's own records and fills them in place. Kinds
            // that this beam lacks are passed as null.
            if (ISchienenDialogOhneAnzeige* Dialog = ISchienenDialogOhneAnzeige::Instance())
                Dialog->DatenErgaenzen(&S, nullptr, W1 ? &W1->GetWinkelDaten() : nullptr,
                                       W2 ? &W2->GetWinkelDaten() : nullptr, K1 ? &K1->GetSchraubeDaten() : nullptr,
                                       K2 ? &K2->GetSchraubeDaten() : nullptr, nullptr);
        }

        // A count from outside input: checked before anything is read.
        const int High = Ini.ReadRequiredInteger(Section, QStringLiteral("HighSchelle"));
        // The key holds the highest index, not the count: -1 is a beam without clamps, and 2 means
        // three clamps in the sections _0 to _2.
        if (High < -1 || High >= MaxSchellen)
            throw EKolvanti(QStringLiteral("Ungültige Anzahl Rohrschellen (%1) im Abschnitt %2")
                                .arg(qint64(High) + 1)
                                .arg(Section)
                                .toStdString());
        const int n = High + 1;
        // With three clamps this names section _3, one past the last. A clamp stored there would
        // mean that the stated count is too low.
        Ini.RefuseSection(Section + QStringLiteral("_") + QString::number(n));
        // With the room reserved, the push_back below cannot fail for lack of memory and lose the
        // clamp just created.
        T->Schellen.reserve(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            // Gives each clamp an equal share of the progress range. From 0 to 100 with four
            // clamps, the second runs from 25 to 50. The cast to double keeps the division from
            // cutting off fractions.
            const int Von = ProgressFrom + RoundHalfEven(double(ProgressTo - ProgressFrom) * i / n);
            const int Bis = ProgressFrom + RoundHalfEven(double(ProgressTo - ProgressFrom) * (i + 1) / n);
            TRohrBefestigung* Schelle = TRohrBefestigung::CreateFromFile(
                Canvas, Ini, Stream, Section + QStringLiteral("_") + QString::number(i), T, Von, Bis);
            T->Schellen.push_back(Schelle);
        }
    } catch (...) {
        // The destructor also frees the connections and the clamps already in the list.
        delete T;
        throw;
    }
    return T;
}

// The clamps go first, while the beam can still take the call with which each one leaves the list.
// The loop ends only because that call shrinks Schellen, so a clamp that did not remove itself
// would be deleted twice. The fixing is told last, and only when the beam has one.
TTraeger::~TTraeger()
{
    while (!Schellen.empty())
        delete Schellen.back();  // each clamp removes itself
    ButtonOben = nullptr;
    ButtonUnten = nullptr;
    delete Befestigung1;
    Befestigung1 = nullptr;
    delete Befestigung2;
    Befestigung2 = nullptr;
    if (Befestigung != nullptr)
        Befestigung->RemoveTraeger(this);
}

// Either button may be null. The beam places and shows the buttons but does not delete them.
void TTraeger::SetButtons(IZeichnungsButton* Oben, IZeichnungsButton* Unten)
{
    ButtonOben = Oben;
    ButtonUnten = Unten;
}

// --- clamps ------------------------------------------------------------------------------

TRohrBefestigung* TTraeger::GetSchelle(int Index) const
{
    // An index is good only until the list changes: RemoveSchelle moves the last clamp into the
    // gap, and SortSchellen reorders the list.
    if (Index < 0 || Index >= SchellenCount())
        return nullptr;
    return Schellen[static_cast<std::size_t>(Index)];
}

// Asks for the pipe data before creating anything, so a cancel or a missing request handler leaves
// the beam unchanged. The limit is tested even earlier, which spares the user a dialog whose
// result could not be added.
void TTraeger::AddRohrBefestigung(const QString& Name, int Position, std::uint8_t Seite)
{
    IStrukturAnfragen* Anfragen = IStrukturAnfragen::Instance();
    if (SchellenCount() >= MaxSchellen) {
        if (Anfragen != nullptr)
            Anfragen->FehlerMeldung(711);
        return;
    }
    TRohrbefestigungDaten Daten = DefaultRohrbefestigung;
    // Gives the dialog the width and height of this beam's rail, in place of those in the default
    // record.
    BreiteHoeheUebernehmen(Daten.Schraube.Profile[0], Schiene);
    Daten.Wachstumsrichtung = Seite;
    // The beam is passed with the request; the record's reference bytes stay.
    if (Anfragen == nullptr || Anfragen->RohrschelleBearbeiten(Daten, this) != 1)
        return;
    auto* Schelle = new TRohrBefestigung(Name, GetCanvas(), Position, Seite, this);
    Schellen.push_back(Schelle);
    Schelle->SetDaten(Daten);
    // Comes after SetDaten, so that the correction works with the chosen record and not with the
    // one the constructor left.
    Schelle->PositionKorrigieren();
    StrukturNeuzeichnen(6);
}

// On true the beam owns the clamp and its destructor will delete it; on false the clamp stays with
// the caller. The clamp's own pointer to its beam is not set here, and a clamp already in the list
// is not detected.
bool TTraeger::AddSchelle(TRohrBefestigung* Schelle)
{
    if (SchellenCount() >= MaxSchellen) {
        if (IStrukturAnfragen* Anfragen = IStrukturAnfragen::Instance())
            Anfragen->FehlerMeldung(711);
        return false;
    }
    Schellen.push_back(Schelle);
    return true;
}

void TTraeger::RemoveSchelle(TRohrBefestigung* Schelle)
{
    for (std::size_t i = Schellen.size(); i-- > 0;) {
        if (Schellen[i] == Schelle) {
            // Fills the gap with the last clamp, which is quick but does not keep the order:
            // removing B from A, B, C, D leaves A, D, C. The clamp itself is not deleted, and one
            // that is not in the list changes nothing.
            Schellen[i] = Schellen.back();
            Schellen.pop_back();
            return;
        }
    }
}

// Finds the clamp of a side with the largest absolute X. Clamps at X = 0 or less are passed over,
// and nullptr is returned when no other remains.
TRohrBefestigung* TTraeger::LetzteSchelle(std::uint8_t Seite) const
{
    TRohrBefestigung* Ergebnis = nullptr;
    double MaxX = 0.0;
    for (TRohrBefestigung* S : Schellen) {
        if (S->GetWachstumsrichtung() != Seite)
            continue;
        const double X = S->GetAbsolut().X;
        if (X > 0.0 && X > MaxX) {
            MaxX = X;
            Ergebnis = S;
        }
    }
    return Ergebnis;
}

// Finds the nearest clamp of the side that stands strictly left of the given one. With clamps at
// 100, 250 and 400, the one at 400 gets the one at 250, and the one at 100 gets nullptr. The
// strict comparison keeps a clamp from naming itself, and two clamps at the same X do not name
// each other.
TRohrBefestigung* TTraeger::LinkerNachbar(const TRohrBefestigung* Schelle, std::uint8_t Seite) const
{
    TRohrBefestigung* Ergebnis = nullptr;
    double MaxX = 0.0;
    const double Grenze = Schelle->GetAbsolut().X;
    for (TRohrBefestigung* S : Schellen) {
        if (S->GetWachstumsrichtung() != Seite)
            continue;
        const double X = S->GetAbsolut().X;
        if (X < Grenze && X > 0.0 && X > MaxX) {
            MaxX = X;
            Ergebnis = S;
        }
    }
    return Ergebnis;
}

// Bubble sort by the position along the beam: each pass carries the largest remaining X to index
// n. Only a strictly larger X is swapped, so clamps at equal positions keep their order. With no
// clamp or just one the loops do not run.
void TTraeger::SortSchellen()
{
    const int High = SchellenCount() - 1;
    for (int n = High; n >= 1; --n)
        for (int j = 1; j <= n; ++j)
            if (Schellen[j - 1]->GetRelativ().X > Schellen[j]->GetRelativ().X)
                std::swap(Schellen[j - 1], Schellen[j]);
}

// Widens a range that the caller can carry from beam to beam. A negative value means not set yet,
// so the caller starts with -1 for both; spans of 1500 and 2000 then give 1500 and 2000. Starting
// with 0 would leave the minimum at 0. A beam without clamps changes neither value.
void TTraeger::GetStuetzweiten(double& Min, double& Max) const
{
    for (const TRohrBefestigung* S : Schellen) {
        const double s = S->GetDaten().Stuetzweite;
        if (s < Min || Min < 0.0)
            Min = s;
        if (s > Max || Max < 0.0)
            Max = s;
    }
}

void TTraeger::SetStuetzweite(double Value)
{
    for (TRohrBefestigung* S : Schellen)
        S->SetStuetzweite(Value);
}

// This is more than a count: it first writes the current rail's width and height into each clamp's
// record, so that SchraubePasst judges the screw against the present rail.
int TTraeger::CountUnpassendeSchrauben()
{
    int n = 0;
    for (TRohrBefestigung* S : Schellen) {
        BreiteHoeheUebernehmen(S->GetDaten().Schraube.Profile[0], Schiene);
        if (!S->SchraubePasst())
            ++n;
    }
    return n;
}

// Updates the profile entries as CountUnpassendeSchrauben does, but replaces the whole record of a
// clamp whose screw does not fit by the one the pipe dialog works out unseen. Without a registered
// dialog only the profile entries change.
void TTraeger::SchraubenAnpassen()
{
    IStrukturAnfragen* Anfragen = IStrukturAnfragen::Instance();
    const QString Caption = QStringLiteral("Schrauben werden geändert");
    if (Anfragen != nullptr)
        Anfragen->Fortschritt(Caption, 0.0);
    const int n = SchellenCount();
    for (int i = 0; i < n; ++i) {
        // The division is reached only with at least one clamp, so n is not zero here.
        if (Anfragen != nullptr)
            Anfragen->Fortschritt(Caption, double(i) / n);
        TRohrBefestigung* S = Schellen[static_cast<std::size_t>(i)];
        BreiteHoeheUebernehmen(S->GetDaten().Schraube.Profile[0], Schiene);
        if (!S->SchraubePasst()) {
            if (IRohrDialogOhneAnzeige* Dialog = IRohrDialogOhneAnzeige::Instance())
                S->SetDaten(Dialog->RohrDatenNeu(S->GetDaten(), this, S->GetWachstumsrichtung()));
        }
    }
    if (Anfragen != nullptr)
        Anfragen->Fortschritt(Caption, 1.0);
}

// Returns 0 for a side without clamps; HoehenBereich then falls back to half the rail height.
double TTraeger::GetMaxSchellenAbstand(std::uint8_t Seite) const
{
    double Max = 0.0;
    for (const TRohrBefestigung* S : Schellen)
        if (S->GetWachstumsrichtung() == Seite)
            Max = std::max(Max, S->GetAbstand());
    return Max;
}

// Rebuilds the neighbour links from the absolute positions, with a separate chain for each side.
// Only left neighbours are searched for: when N is found to the left of S, S is entered as the
// right neighbour of N in the same step. Call it after clamps were moved, added or removed, or the
// links may name the wrong clamp.
void TTraeger::VerketteSchellen()
{
    // A clamp that no later clamp names as its left neighbour has no right one.
    for (TRohrBefestigung* S : Schellen)
        S->SetRechterNachbar(nullptr);
    for (std::uint8_t Seite : {std::uint8_t(3), std::uint8_t(2)}) {
        if (TRohrBefestigung* Letzte = LetzteSchelle(Seite))
            Letzte->SetRechterNachbar(nullptr);
        for (TRohrBefestigung* S : Schellen) {
            if (S->GetWachstumsrichtung() != Seite)
                continue;
            TRohrBefestigung* N = LinkerNachbar(S, Seite);
            S->SetLinkerNachbar(N);
            if (N != nullptr)
                N->SetRechterNachbar(S);
        }
    }
}

void TTraeger::SetMaxSchellenAbstand()
{
    for (std::uint8_t Seite : {std::uint8_t(3), std::uint8_t(2)}) {
        // Taken once per side before the inner loop, so that clamps above the beam do not receive
        // a distance from below it.
        const double Max = GetMaxSchellenAbstand(Seite);
        for (TRohrBefestigung* S : Schellen)
            if (S->GetWachstumsrichtung() == Seite)
                S->SetMaxAbstand(Max);
    }
}

// --- rail ---------------------------------------------------------------------------------

int TTraeger::GetSchienenLaenge() const { return Schiene.Laenge; }
int TTraeger::GetSchienenHoehe() const { return Schiene.Hoehe; }
int TTraeger::GetSchienenBreite() const { return Schiene.Breite; }
int TTraeger::GetDurchgangslochMax() const { return Schiene.Durchgangsloch_max; }
int TTraeger::GetKlemmdicke() const { return Schiene.Klemmdicke; }

double TTraeger::GetSchienenVersatz() const
{
    // The offset lies in the record's reserved bytes as the raw bytes of a double. memcpy reads it
    // whatever the alignment, and the assertion stops the build if the size of the field ever
    // changes.
    double v = 0.0;
    static_assert(sizeof(Schiene.Reserviert) == sizeof(double));
    std::memcpy(&v, Schiene.Reserviert.data(), sizeof(double));
    return v;
}

void TTraeger::UpdateSchiebeelementMaske()
{
    // State of the sides 2 and 3: 2 means no clamp, 1 means clamps without a sliding element, 0
    // means at least one clamp with one. Once a side is at 0, later clamps do not raise it again.
    int s2 = 2, s3 = 2;
    for (const TRohrBefestigung* S : Schellen) {
        int* s = S->GetWachstumsrichtung() == 2 ? &s2 : S->GetWachstumsrichtung() == 3 ? &s3 : nullptr;
        if (s == nullptr)
            continue;
        if (S->GetDaten().Schraube.Schiebeelement)
            *s = 0;
        else if (*s == 2)
            *s = 1;
    }
    // The order of the tests matters. A rail open on both sides gets 3 whatever its clamps are,
    // and a beam with a connection but no clamps on either side gets 12. A sliding element above
    // but none below gives 1. What remains gives 2, including sliding elements on both sides.
    if (Schiene.Doppelseitig_offen)
        Schiene.Flags = 3;
    else if (s2 == 2 && s3 == 2 && (Befestigung1 != nullptr || Befestigung2 != nullptr))
        Schiene.Flags = 12;
    else if (s2 == 0 && (s3 == 1 || s3 == 2))
        Schiene.Flags = 1;
    else
        Schiene.Flags = 2;
}

// --- geometry and layout -------------------------------------------------------------------

void TTraeger::GeometrieBerechnen()
{
    for (std::size_t i = Schellen.size(); i-- > 0;)
        Schellen[i]->PositionAktualisieren();

    const double H = Schiene.Hoehe;
    // Y is the axis of the rail, so half the height lies on each side: an axis at 200 and a height
    // of 40 give 180 to 220. For other growth directions the outline keeps its former value.
    if (GetWachstumsrichtung() == 1)
        Rechteck = KoordRect(GetAbsolut().X, GetAbsolut().Y - H / 2.0, GetAbsolut().X + int(Schiene.Laenge),
                             GetAbsolut().Y + H / 2.0);

    if (Befestigung != nullptr) {
        const double A = Befestigung->GetAuflagerAbstand();
        // Only a negative bearing distance pushes the buttons outwards, by twice its amount: -30
        // gives 60 mm, +30 gives nothing. In a frame they stand left of the beam, otherwise right
        // of it.
        const double E = A < 0.0 ? -2.0 * A : 0.0;
        const bool Rahmen = dynamic_cast<IRahmen*>(Befestigung) != nullptr;
        const int x = Rahmen ? MmToPixel(Rechteck.Left - E) : MmToPixel(Rechteck.Right + E);
        const int Oben = MmToPixel(Rechteck.Top);
        const int Unten = MmToPixel(Rechteck.Bottom);
        // The upper button sits on the beam, the lower one under it. When
        // the beam above is so close that its lower button and this upper
        // one would share pixels, the upper one moves one column away from
        // the beam, every second level one column further, so that the
        // buttons of close levels never cover each other.
        int Spalte = 0;
        if (ButtonOben != nullptr) {
            // the nearest beam above and the number of beams above
            // (by their axes; a beam not laid out yet has no outline)
            const double Y = GetAbsolut().Y;
            const TTraeger* Darueber = nullptr;
            int Ebene = 0;
            for (int i = 0; i < Befestigung->TraegerCount(); ++i) {
                const TTraeger* T = Befestigung->GetTraeger(i);
                // The tolerance keeps beams on practically the same axis from counting as above
                // one another.
                if (T == this || !(T->GetAbsolut().Y < Y - KoordToleranz))
                    continue;
                ++Ebene;
                if (Darueber == nullptr || T->GetAbsolut().Y > Darueber->GetAbsolut().Y)
                    Darueber = T;
            }
            if (Darueber != nullptr) {
                const double Unterkante = Darueber->GetAbsolut().Y + Darueber->Schiene.Hoehe / 2.0;
                // The gap has to hold two button heights, the lower button of the beam above and
                // this one. Otherwise the column alternates with the number of beams above: one
                // gives 1, two give 2, three give 1 again.
                if (Oben - MmToPixel(Unterkante) < 2 * ButtonOben->Hoehe())
                    Spalte = 1 + (Ebene + 1) % 2;
            }
        }
        ButtonFlaeche = TRect{};
        bool Erster = true;
        for (IZeichnungsButton* B : {ButtonOben, ButtonUnten}) {
            if (B == nullptr)
                continue;
            const int w = B->Breite();
            const int h = B->Hoehe();
            // One column is a button's width plus 2 pixels, so a button 20 wide moves by 22 or 44.
            // The lower button stays in place.
            const int Versatz = B == ButtonOben ? Spalte * (w + 2) : 0;
            const int Left = Rahmen ? x - w - 5 - Versatz : x + 5 + Versatz;
            const int Top = B == ButtonOben ? Oben - h : Unten;
            B->SetBounds(Left, Top, w, h);
            const TRect r{Left, Top, Left + w, Top + h};
            // The first button starts the common area. Joining it to the empty rectangle instead
            // would stretch the area to the origin.
            if (Erster)
                ButtonFlaeche = r;
            else
                ButtonFlaeche = TRect{std::min(ButtonFlaeche.Left, r.Left), std::min(ButtonFlaeche.Top, r.Top),
                                      std::max(ButtonFlaeche.Right, r.Right), std::max(ButtonFlaeche.Bottom, r.Bottom)};
            Erster = false;
        }
    }
    HitRect1 = Rechteck;
    HitRect2 = Rechteck;
}

// The button area exists only after a layout, so an invalid beam is laid out first. GetRechteck
// does the same for the outline.
TRect TTraeger::GetButtonFlaeche()
{
    if (!GetValid())
        Recalc();
    return ButtonFlaeche;
}

void TTraeger::Recalc()
{
    GeometrieBerechnen();
    TZeichnungsobjekt::Recalc();
}

// The clamps are placed from the beam, so their layout becomes stale together with the beam's.
void TTraeger::Invalidate()
{
    TZeichnungsobjekt::Invalidate();
    for (TRohrBefestigung* S : Schellen)
        S->Invalidate();
}

void TTraeger::GetRechteck(t_Double_Rect& R)
{
    if (!GetValid())
        Recalc();
    R = Rechteck;
}

void TTraeger::Neuzeichnen(int Flags)
{
    // The clamps take their positions from the beam before it lays them out.
    if (!GetValid())
        Recalc();
    // Neighbours and the common distances are set for the whole beam before the first clamp is
    // painted, so that none is drawn with links from an earlier arrangement.
    VerketteSchellen();
    SetMaxSchellenAbstand();
    for (TRohrBefestigung* S : Schellen) {
        // Carries a changed rail into the clamp's record, this time with slot and thickness as
        // well.
        ProfilUebernehmen(S->GetDaten().Schraube.Profile[0], Schiene);
        S->Paint();
    }
    Paint();
    // The flag can only switch the buttons on; without it their visibility stays as it is.
    if ((Flags & 8) != 0) {
        if (ButtonOben != nullptr)
            ButtonOben->SetSichtbar(true);
        if (ButtonUnten != nullptr)
            ButtonUnten->SetSichtbar(true);
    }
}

void TTraeger::Paint()
{
    TCanvas* C = GetCanvas();
    if (C == nullptr)
        return;
    C->Pen.Color = (GetAktiv() ? ColorSelction : ColorPaint);
    C->Rectangle(KoordRectToRect(Rechteck));
    // The clamps follow the rail, whose rectangle could otherwise cover them. That includes those
    // Neuzeichnen has painted just before.
    for (TRohrBefestigung* S : Schellen)
        S->Paint();
    if (dynamic_cast<EditLaenge*>(Befestigung) != nullptr)
        PaintBemassung();
}

// Draws a bracket from Y0 to Y1 whose open side faces left, with the number standing on its outer
// line. The ends are converted to pixels first, so the test whether the text fits depends on the
// scale. The font is restored here because PaintBemassung calls this twice with the same settings.
void TTraeger::BemassungZeichnen(double X, double Y0, double Y1, int Wert)
{
    TCanvas* C = GetCanvas();
    const TPoint a = KoordToPoint(X, Y0);
    const TPoint b = KoordToPoint(X, Y1);
    const int Aussen = a.X + PixelAbstand;
    C->Polyline({a, TPoint{Aussen, a.Y}, TPoint{Aussen, b.Y}, b});
    const QString Text = QString::number(Wert);
    const int tw = C->TextWidth(Text);
    const int th = C->TextHeight(Text);
    // a value longer than its bracket would run into the next one's: the
    // bracket alone is drawn then (small scales)
    if (tw > std::abs(b.Y - a.Y))
        return;
    const int Mitte = (a.Y + b.Y) / 2;
    const TFont Alt = C->Font;
    // The angle is in tenths of a degree, so 2700 is 270 degrees and the text runs downwards. It
    // therefore starts half its width above the middle: a bracket from 100 to 160 and a text 20
    // wide start at 120. The sideways shift of half the text height centres it on the line.
    C->Font.Escapement = 2700;
    C->TextOut(Aussen + th / 2 + 1, Mitte - tw / 2, Text);
    C->Font = Alt;
}

void TTraeger::PaintBemassung()
{
    TCanvas* C = GetCanvas();
    if (C == nullptr || Befestigung == nullptr || GetWachstumsrichtung() != 1)
        return;
    const double A = Befestigung->GetAuflagerAbstand();
    const double H = Schiene.Hoehe;
    // Places the brackets right of the fixing. Twice a negative bearing distance is added, while a
    // positive one is taken off once: with a length of 1000, a distance of -30 gives 1060 and 20
    // gives 980, each plus half the post's height.
    const double x = Befestigung->GetAbsolut().X + int(Schiene.Laenge) - 2.0 * A + (A > 0.0 ? A : 0.0)
                     + Befestigung->GetStielHalbeHoehe();

    const TColor AltStift = C->Pen.Color;
    const TFont AltSchrift = C->Font;
    if (C->Pen.Color != ColorClear)
        C->Pen.Color = (ColorMasze);
    C->Font.Name = FontNameNormal;
    C->Font.Size = FontSizeNormal;
    C->Font.Color = BemassungsTextfarbe(C->Pen.Color);

    double y0, Wert;
    // The value is the clear gap between edges, not between axes. With beams at 200 and 500, both
    // 40 high, it is 480 - 220 = 260. Without a beam above, the gap counts from the fixing's
    // origin.
    if (TraegerOben != nullptr) {
        const double Ho = TraegerOben->GetSchienenHoehe();
        y0 = TraegerOben->GetAbsolut().Y + Ho / 2.0;
        Wert = GetRelativ().Y - H / 2.0 - (TraegerOben->GetRelativ().Y + Ho / 2.0);
    } else {
        y0 = Befestigung->GetAbsolut().Y;
        Wert = GetRelativ().Y - H / 2.0;
    }
    BemassungZeichnen(x, y0, GetAbsolut().Y - H / 2.0, RoundHalfEven(Wert));

    auto* L = dynamic_cast<EditLaenge*>(Befestigung);
    // Only the lowest beam shows the gap to the fixing's end, as a beam below already shows the
    // gap between the two. With a length of 1000, an axis at 500 and a height of 40 it is 480.
    if (TraegerUnten == nullptr && L != nullptr) {
        const double Laenge = L->GetLaenge();
        BemassungZeichnen(x, GetAbsolut().Y + H / 2.0, Befestigung->GetAbsolut().Y + Laenge,
                          RoundHalfEven(Laenge - GetRelativ().Y - H / 2.0));
    }
    C->Font = AltSchrift;
    C->Pen.Color = (AltStift);
}

// --- interfaces ---------------------------------------------------------------------------

void TTraeger::Bearbeiten()
{
    if (IStrukturAnfragen* A = IStrukturAnfragen::Instance())
        A->SchieneKonfigurierenPosten(TObjektRef<TZeichnungsobjekt>(this, Leben));
}

// In a frame the length follows from the distance between the posts, and a negative bearing
// distance shortens it at both ends: 1000 with -30 gives 940, while +30 leaves 1000. Elsewhere it
// is the rail's own length.
int TTraeger::GetLaenge()
{
    if (auto* R = dynamic_cast<IRahmen*>(Befestigung)) {
        const double A = Befestigung->GetAuflagerAbstand();
        return RoundHalfEven(R->GetAbstandRahmen() + std::min(2.0 * A, 0.0));
    }
    return Schiene.Laenge;
}

// The reverse of GetLaenge. In a frame it changes the frame's width instead of the rail: 940 with
// a bearing distance of -30 sets 1000. Elsewhere the rail length is capped at Laenge_mm, but no
// lower limit is applied here.
void TTraeger::SetLaenge(int Value)
{
    if (auto* R = dynamic_cast<IRahmen*>(Befestigung)) {
        const double A = Befestigung->GetAuflagerAbstand();
        R->SetAbstandRahmen(Value - std::min(2.0 * A, 0.0));
        return;
    }
    Schiene.Laenge = std::min(Value, int(Schiene.Laenge_mm));
}

std::optional<TMassBereich> TTraeger::LaengeBereich()
{
    if (auto* R = dynamic_cast<IRahmen*>(Befestigung)) {
        const std::optional<TMassBereich> B = R->AbstandRahmenBereich();
        if (!B)
            return std::nullopt;
        // Converts the frame's range into beam lengths with the shift GetLaenge uses. A frame
        // range of 500 to 2000 with a bearing distance of -30 becomes 440 to 1940.
        const double Rand = std::min(2.0 * Befestigung->GetAuflagerAbstand(), 0.0);
        return TMassBereich{B->Minimum + Rand, B->Maximum + Rand};
    }
    // no lower limit of its own: the input's least length holds
    return TMassBereich{1.0, double(Schiene.Laenge_mm)};
}

void TTraeger::LaengeBearbeiten()
{ LaengeEingeben(*this); }

void TTraeger::PositionKorrigieren()
{
    // Returns at once if a correction is already under way, so a call set off by SetRelativ below
    // cannot recurse. The local Ende object clears the flag on each way out, exceptions included.
    if (KorrekturLaeuft)
        return;
    KorrekturLaeuft = true;
    struct Ende {
        bool& f;
        ~Ende() { f = false; }
    } ende{KorrekturLaeuft};

    const double H = Schiene.Hoehe;
    const double Y = GetRelativ().Y;
    const double X = GetRelativ().X;
    auto* L = dynamic_cast<EditLaenge*>(Befestigung);
    // In a fixing element with an editable length the beam is moved to the nearer limit of
    // HoehenBereich, or left alone when there is no range. In other fixings its axis goes to half
    // the rail height, which puts the upper edge at 0.
    if (dynamic_cast<IBefestigungselement*>(Befestigung) != nullptr && L != nullptr) {
        if (const std::optional<TMassBereich> B = HoehenBereich()) {
            if (Y < B->Minimum)
                SetRelativ(Koord(X, B->Minimum));
            else if (Y > B->Maximum)
                SetRelativ(Koord(X, B->Maximum));
        }
        return;
    }
    SetRelativ(Koord(X, H / 2.0));
}

// Works out where the beam's axis may stand between its neighbours or the ends of the fixing. In a
// frame 1000 long without other beams, a rail 40 high with clamps reaching 80 above it gets r2 =
// 85 and r3 = 25, so the range is 85 to 975. A beam above at 200 with clamps reaching 70 below it
// raises the minimum to 270 + 85 = 355.
std::optional<TMassBereich> TTraeger::HoehenBereich()
{
    auto* L = dynamic_cast<EditLaenge*>(Befestigung);
    if (dynamic_cast<IBefestigungselement*>(Befestigung) == nullptr || L == nullptr)
        return std::nullopt;
    const double H = Schiene.Hoehe;
    const double ext2 = GetMaxSchellenAbstand(2);
    const double ext3 = GetMaxSchellenAbstand(3);
    const double r2 = std::max(H / 2.0, ext2) + 5.0;
    // Clamps hanging below count only towards a beam underneath. At the open end just half the
    // rail height and the 5 mm gap are kept.
    const double r3 = TraegerUnten != nullptr ? std::max(H / 2.0, ext3) + 5.0 : H / 2.0 + 5.0;
    const double F = dynamic_cast<IRahmen*>(Befestigung) != nullptr ? 0.0 : 60.0;
    double Ymin = F;
    if (TraegerOben != nullptr)
        Ymin = TraegerOben->GetRelativ().Y
               + std::max(TraegerOben->GetSchienenHoehe() / 2.0, TraegerOben->GetMaxSchellenAbstand(3));

    double Ymax = L->GetLaenge() - F;
    if (TraegerUnten != nullptr)
        Ymax = TraegerUnten->GetRelativ().Y
               - std::max(TraegerUnten->GetSchienenHoehe() / 2.0, TraegerUnten->GetMaxSchellenAbstand(2));
    // a band narrower than r2 + r3 leaves the beam where it is
    if (!(Ymin + r2 + r3 < Ymax))
        return std::nullopt;
    return TMassBereich{Ymin + r2, Ymax - r3};
}

std::optional<TMassBereich> TTraeger::AbstandAbsBereich()
{
    return HoehenBereich();
}

std::optional<TMassBereich> TTraeger::AbstandIncBereich()
{
    std::optional<TMassBereich> B = HoehenBereich();
    // Turns axis positions into distances from the beam above: 355 to 975 with that beam at 200
    // becomes 155 to 775. Without a beam above both kinds of distance are the same.
    if (B && TraegerOben != nullptr) {
        B->Minimum -= TraegerOben->GetRelativ().Y;
        B->Maximum -= TraegerOben->GetRelativ().Y;
    }
    return B;
}

bool TTraeger::AbstandAbsEditierbar()
{
    return dynamic_cast<IBefSchiene*>(Befestigung) != nullptr || dynamic_cast<IBefGewindestab*>(Befestigung) != nullptr;
}

double TTraeger::GetAbstandAbs() { return GetRelativ().Y; }

void TTraeger::SetAbstandAbs(double Value)
{
    SetRelativ(Koord(GetRelativ().X, Value));
    StrukturNeuzeichnen(0);
}

bool TTraeger::AbstandIncEditierbar() { return AbstandAbsEditierbar() && TraegerOben != nullptr; }

double TTraeger::GetAbstandInc()
{
    const double Oben = TraegerOben != nullptr ? TraegerOben->GetRelativ().Y : 0.0;
    return GetRelativ().Y - Oben;
}

void TTraeger::SetAbstandInc(double Value)
{
    const double Oben = TraegerOben != nullptr ? TraegerOben->GetRelativ().Y : 0.0;
    SetRelativ(Koord(GetRelativ().X, Oben + Value));
    StrukturNeuzeichnen(0);
}

bool TTraeger::HatZwischenauflager()
{
    auto* Z = dynamic_cast<IZwischenauflager*>(Befestigung);
    return Z != nullptr && Z->HatZwischenauflager();
}

TBasicZwischenauflager* TTraeger::GetZwischenauflager()
{
    auto* Z = dynamic_cast<IZwischenauflager*>(Befestigung);
    return Z != nullptr ? Z->GetZwischenauflager() : nullptr;
}

// --- drawing-object operations ------------------------------------------------------------

bool TTraeger::GetObjektAktion(TObjektAktion Aktion)
{
    if (Aktion == TObjektAktion::oaLoeschen)
        return false;
    throw EKolvanti("Aktion noch nicht verknüpft");
}

void TTraeger::Verschieben()
{
    TZeichnungsobjekt::Verschieben();
    StrukturNeuzeichnen(0);
}

void TTraeger::MouseEvent(t_MausEreignis& E)
{
    TZeichnungsobjekt::MouseEvent(E);
    if (E.Msg == ME_DOPPELKLICK && HitTest(E.X, E.Y)) {
        E.Handled = true;
        Bearbeiten();
    }
    if (E.Msg == ME_MAUSBEWEGUNG && GetMausGedrueckt()) {
        E.Handled = true;
        // The drag is vertical only, and the beam does not move until the mouse is at least 2
        // units from where it was pressed, so a slightly unsteady click does not shift it.
        SetVerschiebung(Koord(0.0, E.Y - GetMausPunkt().Y));
        if (std::fabs(GetVerschiebung().Y) >= 2.0)
            Verschieben();
    }
    // Clamps see the event only while nobody has handled it, so the first one to take it ends the
    // loop. The size is read anew on each pass because a handler may remove a clamp from the list.
    for (std::size_t i = 0; i < Schellen.size() && !E.Handled; ++i)
        Schellen[i]->MouseEvent(E);
}


// --- project file -------------------------------------------------------------------------

void TTraeger::SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section)
{
    TZeichnungsobjekt::SaveToFile(F, Stream, Section);
    // The highest index, so an empty beam writes -1. CreateFromFile derives the number of clamp
    // sections from it.
    WriteKeyInt(F, QStringLiteral("HighSchelle"), SchellenCount() - 1);
    WriteKeyInt(F, QStringLiteral("Lage"), Schiene.Lage);
    WriteKeyValue(F, QStringLiteral("SchieneArtNr"), Schiene.ArtNr.Text());
    WriteKeyValue(F, QStringLiteral("SchieneBezeichnung"), Schiene.Bezeichnung.Text());
    WriteKeyInt(F, QStringLiteral("Laenge_Max"), Schiene.Laenge_mm);
    WriteKeyInt(F, QStringLiteral("Laenge"), Schiene.Laenge);

    auto Anschluss = [&](TBefestigungAnschluss* A, const QString& Nr) {
        auto* W = dynamic_cast<IBefWinkel*>(A);
        auto* K = dynamic_cast<IBefKlaue*>(A);
        if (A != nullptr && W == nullptr && K == nullptr)
            throw EKolvanti("Weder Winkel noch Klaue als Befestigung definiert");
        // Both keys are written as false for a missing connection too. They cannot be left out,
        // because CreateFromFile takes a missing angle key as true and would create an angle.
        WriteKeyBool(F, QStringLiteral("Klaue") + Nr, K != nullptr);
        WriteKeyBool(F, QStringLiteral("Winkel") + Nr, W != nullptr);
        if (W != nullptr) {
            const TWinkelDaten& D = W->GetWinkelDaten();
            WriteKeyBool(F, QStringLiteral("Winkel") + Nr + QStringLiteral("_erforderlich"), D.Erforderlich);
            WriteKeyValue(F, QStringLiteral("Winkel") + Nr + QStringLiteral("ArtNr"), D.ArtNr.Text());
            WriteKeyValue(F, QStringLiteral("Winkel") + Nr + QStringLiteral("Bezeichnung"), D.Bezeichnung.Text());
        }
        if (K != nullptr) {
            const TSchraubeDaten& D = K->GetSchraubeDaten();
            WriteKeyValue(F, QStringLiteral("Klaue") + Nr + QStringLiteral("ArtNr"), D.ArtNr.Text());
            WriteKeyValue(F, QStringLiteral("Klaue") + Nr + QStringLiteral("Bezeichnung"), D.Bezeichnung.Text());
        }
    };
    Anschluss(Befestigung1, QStringLiteral("1"));
    Anschluss(Befestigung2, QStringLiteral("2"));

    // The text keys above hold only part of each record; the companion takes the full ones.
    // Without a stream, loading depends on the defaults and the rail dialog for the rest.
    if (Stream != nullptr) {
        Begleitdatei::SchreibeRecord(*Stream, TagSchiene, Schiene);
        for (TBefestigungAnschluss* A : {Befestigung1, Befestigung2}) {
            if (auto* W = dynamic_cast<IBefWinkel*>(A))
                Begleitdatei::SchreibeRecord(*Stream, TagWinkel, W->GetWinkelDaten());
            else if (auto* K = dynamic_cast<IBefKlaue*>(A))
                Begleitdatei::SchreibeRecord(*Stream, TagKlaue, K->GetSchraubeDaten());
        }
    }
    for (int i = 0; i < SchellenCount(); ++i)
        Schellen[static_cast<std::size_t>(i)]->SaveToFile(F, Stream, Section + QStringLiteral("_") + QString::number(i));
}

// --- checks ---------------------------------------------------------------------------------

namespace {

// While set, this source replaces the catalogue lookup. It is not owned, so whoever registers it
// has to reset it before destroying it.
IKlauePackageLast* KlauePackageLast = nullptr;

// The permitted load (kN) of a claw's package row: from the registered source,
// else from the data module's pool; nothing without a catalogue.
double KlauePackageZulLast(const QString& ArtNr, int GewindeM)
{
    if (KlauePackageLast != nullptr)
        return KlauePackageLast->ZulLastKN(ArtNr, GewindeM);
    if (DatMod == nullptr || DatMod->KlauePackages() == nullptr)
        return 0.0;
    TKlauePackageRow Zeile;
    DatMod->KlauePackages()->Find(ArtNr, GewindeM, Zeile);
    return Zeile.Zul_Last_kN;
}

bool NahNull(double v) { return std::fabs(v) <= 0.0005; }

// The permitted longitudinal and transverse loads (kN) of an angle
// connection: friction values for a force fit, else the form-fit values; from
// the angle when it is a separate article, else from the rail.
template <class R>
void WinkelLasten(const R& Quelle, std::uint8_t Schlussart, double& Laengs, double& Quer)
{
    // Only 1 selects the friction values; any other Schlussart is treated as a form fit.
    if (Schlussart == 1) {
        Laengs = Quelle.Zul_Last_laengs_Reib;
        Quer = Quelle.Zul_Last_quer_Reib;
    } else {
        Laengs = Quelle.Zul_Last_laengs_vers;
        Quer = Quelle.Zul_Last_quervers;
    }
}

}  // namespace

IKlauePackageLast* IKlauePackageLast::Instance() { return KlauePackageLast; }
void IKlauePackageLast::SetInstance(IKlauePackageLast* Quelle) { KlauePackageLast = Quelle; }

// Returns nullptr when the beam has no index, fixing, route or result, or when the index lies
// beyond the calculated beams. The pointer leads into the route's own list, so fetch it anew and
// do not keep it across a calculation.
const t_Traeger* TTraeger::ErgebnisTraeger() const
{
    if (BerechnungsIndex < 0 || Befestigung == nullptr || Befestigung->GetTrasse() == nullptr)
        return nullptr;
    const t_Gesamtbefestigung* E = Befestigung->GetTrasse()->GetErgebnis();
    if (E == nullptr || BerechnungsIndex >= static_cast<int>(E->Traeger.size()))
        return nullptr;
    return &E->Traeger[static_cast<std::size_t>(BerechnungsIndex)];
}

// Returns the shortest field of a beam of length L. Supports at 1000 and 1800 on a length of 3000
// give fields of 1000, 800 and 1200, so the result is 800. Positions at or below 0 or not below L
// are dropped, and without a remaining support the result is L itself.
double TTraeger::MassgebendeStuetzweite(double L, const std::array<std::int32_t, 2>& Positionen)
{
    // The spans between the ends and the distinct set supports in ascending
    // order; a position on another or on an end bounds no span of its own.
    std::vector<double> Punkte{0.0};
    for (std::int32_t p : Positionen)
        if (p > 0 && p < L)
            Punkte.push_back(p);
    std::sort(Punkte.begin() + 1, Punkte.end());
    Punkte.erase(std::unique(Punkte.begin(), Punkte.end()), Punkte.end());
    Punkte.push_back(L);
    double S = L;
    for (std::size_t i = 1; i < Punkte.size(); ++i)
        S = std::min(S, Punkte[i] - Punkte[i - 1]);
    return S;
}

// Fills W for the checks and the status text: first the permitted values, which need no
// calculation, then the actual ones, which stay 0 without a result. Connection loads leave here in
// N and stresses in N/mm², whatever unit the source used.
void TTraeger::GetTraegerNachweis(TNachweisWerte& W)
{
    W.ZulLast1Laengs = W.ZulLast1Quer = W.ZulLast2Laengs = W.ZulLast2Quer = 0.0;
    const t_Traeger* E = ErgebnisTraeger();

    double L = Schiene.Laenge;
    // A result brings its own length, from the first to the last point of the normal-force curve,
    // cut to whole millimetres: 1299.7 becomes 1299.
    if (E != nullptr && !E->Ergebnis.Normalkraft.empty())
        L = std::trunc(E->Ergebnis.Normalkraft.back().X - E->Ergebnis.Normalkraft.front().X);
    // Each field is judged against its own span: the merge of the route's
    // calculation keeps the field of the largest deflection per span; before
    // a calculation the shortest span stands for all.
    double S = L;
    if (TBasicZwischenauflager* Z = GetZwischenauflager())
        S = MassgebendeStuetzweite(L, Z->GetPositionen());
    // Decides once for the whole method whether the merged governing values are used. Span, field
    // and deflection have to come from the same source, or a deflection would be judged against
    // the span of another field.
    const bool Feldweise = E != nullptr && E->Ergebnis.Massgebend.FeldStuetzweite > 0.0;
    if (Feldweise)
        S = E->Ergebnis.Massgebend.FeldStuetzweite;
    W.Stuetzweite = S;
    W.Feld = Feldweise ? E->Ergebnis.Massgebend.Feld : 0;

    ITrasseKontext* Trasse = Befestigung != nullptr ? Befestigung->GetTrasse() : nullptr;
    double r = 0.0;
    if (Trasse != nullptr)
        r = dynamic_cast<TBasicEinzelBefestigung*>(Befestigung) != nullptr ? Trasse->GetDurchbiegKonsole()
                                                                           : Trasse->GetDurchbiegSchiene();
    // The limit is a fraction of the span: 0.005 on a span of 1300 permits 6.5 mm. A single fixing
    // uses the route's fraction for brackets, others the one for rails, and without a route the
    // limit is 0.
    W.ZulDurchbiegung = r * S;
    W.ZulSpannung = Schiene.Zulaessige_spanung_zug;

    auto Anschluss = [&](TBefestigungAnschluss* A, double& Laengs, double& Quer) {
        if (A == nullptr)
            return;
        if (auto* Wi = Supports<IBefWinkel>(A)) {
            const TWinkelDaten& D = Wi->GetWinkelDaten();
            // An angle that is not required returns here, and its permitted loads keep the 0 set
            // at the top.
            if (!D.Erforderlich)
                return;
            if (D.Vorhanden)
                WinkelLasten(D, D.Schlussart, Laengs, Quer);
            else
                WinkelLasten(Schiene, D.Schlussart, Laengs, Quer);
        } else if (auto* K = Supports<IBefKlaue>(A)) {
            const TSchraubeDaten& D = K->GetSchraubeDaten();
            // A claw is given no permitted longitudinal load, only the transverse one of its
            // package row.
            Laengs = 0.0;
            Quer = KlauePackageZulLast(D.ArtNr.Text(), D.Gewinde_M);
        } else {
            throw EKolvanti("Es muss zwei mal Winkel oder Klaue da sein!");
        }
    };
    Anschluss(Befestigung1, W.ZulLast1Laengs, W.ZulLast1Quer);
    Anschluss(Befestigung2, W.ZulLast2Laengs, W.ZulLast2Quer);
    // The permitted loads come in kN and the reactions in N, so 2.5 becomes 2500. Scaling after
    // both connections are read covers angle, rail and claw values alike.
    W.ZulLast1Laengs *= 1000.0;
    W.ZulLast1Quer *= 1000.0;
    W.ZulLast2Laengs *= 1000.0;
    W.ZulLast2Quer *= 1000.0;

    // Set before the early return, so that a beam without a result reports zeros and not whatever
    // W held.
    W.Durchbiegung = W.Biegespannung = W.Normalspannung = 0.0;
    W.Last1Laengs = W.Last1Quer = W.Last2Laengs = W.Last2Quer = 0.0;
    W.Moment1 = W.Moment2 = 0.0;
    if (E == nullptr)
        return;
    const t_Ergebnis& R = E->Ergebnis;
    W.Durchbiegung = Feldweise ? R.Massgebend.FeldDurchbiegung : R.MaxDurchbiegung;
    W.Biegespannung = R.MaxBiegespannung;
    W.Normalspannung = R.MaxNormalspannung;
    if (Feldweise) {
        // Each end's governing reaction over all load cases.
        W.Last1Laengs = R.Massgebend.Ende1.Normalkraft;
        W.Last1Quer = R.Massgebend.Ende1.Querkraft;
        W.Last2Laengs = R.Massgebend.Ende2.Normalkraft;
        W.Last2Quer = R.Massgebend.Ende2.Querkraft;
        if (IstKragarm())
            W.Moment1 = R.Massgebend.Ende1.Moment;
        return;
    }
    // Without governing values the ends are read from the curves, whose first and last points
    // belong to connections 1 and 2.
    if (IstKragarm() && !R.Moment.empty())
        W.Moment1 = R.Moment.front().Y;
    if (!R.Normalkraft.empty()) {
        W.Last1Laengs = R.Normalkraft.front().Y;
        W.Last2Laengs = R.Normalkraft.back().Y;
    }
    if (!R.Querkraft.empty()) {
        W.Last1Quer = R.Querkraft.front().Y;
        // Shear at the far end has the opposite sign to the support's reaction. Under an even load
        // of 1000 N the curve runs from 500 to -500, and the change of sign makes both reactions
        // +500.
        W.Last2Quer = -R.Querkraft.back().Y;
    }
}

// Every check is a TNachweis: the magnitude against the permitted value, so
// that uplift and compression load a connection as much as their opposites,
// and a value that is not a number fails.
TTraegerUrteil TTraeger::Urteil()
{
    TNachweisWerte W;
    GetTraegerNachweis(W);
    TTraegerUrteil U;
    U.Spannung = Nachweis(W.Biegespannung, W.ZulSpannung);
    U.Durchbiegung = Nachweis(W.Durchbiegung, W.ZulDurchbiegung);
    U.Stuetzweite = W.Stuetzweite;
    // Gives back the fraction behind the limit, such as 6.5 / 1300 = 0.005; a span of 0 gives 0
    // instead of a division by zero.
    U.Grenze = W.Stuetzweite > 0.0 ? W.ZulDurchbiegung / W.Stuetzweite : 0.0;
    U.Feld = W.Feld;
    return U;
}

TAnschlussUrteil TTraeger::Anschluss1Urteil()
{
    if (Befestigung1 == nullptr)
        return {};
    TNachweisWerte W;
    GetTraegerNachweis(W);
    // a cantilever's fixed-end moment as a force couple over the angle's bolts
    return AnschlussUrteil(W.Last1Laengs, W.Last1Quer, W.Moment1, AnschlussHebelarm1(), W.ZulLast1Laengs,
                           W.ZulLast1Quer);
}

TAnschlussUrteil TTraeger::Anschluss2Urteil()
{
    if (Befestigung2 == nullptr)
        return {};
    TNachweisWerte W;
    GetTraegerNachweis(W);
    // Moment and lever arm are 0 because the fixed-end moment of a cantilever goes to connection 1
    // alone.
    return AnschlussUrteil(W.Last2Laengs, W.Last2Quer, 0.0, 0.0, W.ZulLast2Laengs, W.ZulLast2Quer);
}

bool TTraeger::SpannungOK()
{
    return NachweisMelden(Urteil().Spannung.Erfuellt(), 7);
}

bool TTraeger::DurchbiegungOK()
{
    return NachweisMelden(Urteil().Durchbiegung.Erfuellt(), 7);
}

bool TTraeger::BefestigungenPassen()
{
    if (Befestigung1 == nullptr || Befestigung2 == nullptr)
        return true;
    // The second connection is not checked when the first already fails, so a caller that needs
    // both answers has to call both methods itself, as GetStatusText does.
    return Befestigung1Passt() && Befestigung2Passt();
}

// Accepts two pairings. An angle on a rail post fits when the post's width and height equal one of
// the entries 3 to 5 of its list; a claw on a rod fits when both have the same thread. Any other
// pairing raises an error, as does an angle marked as not present, so this must not be called for
// a missing connection.
bool TTraeger::BefestigungPasst(TBefestigungAnschluss* A)
{
    if (Supports<IBefWinkel>(A) != nullptr && Supports<IBefSchiene>(Befestigung) != nullptr) {
        const TWinkelDaten& D = Supports<IBefWinkel>(A)->GetWinkelDaten();
        if (!D.Vorhanden)
            throw EKolvanti("Es wurde kein Winkel ermittel!");
        const TSchieneDaten& Stiel = Supports<IBefSchiene>(Befestigung)->GetSchieneDaten();
        bool Passt = false;
        for (std::size_t n = 3; n < 6; ++n)
            if (D.Passend_zu[n].Breite == Stiel.Breite && D.Passend_zu[n].Hoehe == Stiel.Hoehe)
                Passt = true;
        return NachweisMelden(Passt, 8);
    }
    if (Supports<IBefKlaue>(A) != nullptr && Supports<IBefGewindestab>(Befestigung) != nullptr) {
        const int Klaue = Supports<IBefKlaue>(A)->GetSchraubeDaten().Gewinde_M;
        const int Stab = Supports<IBefGewindestab>(Befestigung)->GetGewindestabDaten().Gewinde_M;
        return NachweisMelden(Klaue == Stab, 8);
    }
    throw EKolvanti("kein passendes Interface für Befestigungselement gefunden");
}

bool TTraeger::Befestigung1Passt()
{
    auto* B = Supports<IBefestigung1>(this);
    if (B == nullptr)
        throw EKolvanti("Interface der Befestigung1 des Trägers nicht gefunden");
    return BefestigungPasst(B->GetBefestigung1());
}

bool TTraeger::Befestigung2Passt()
{
    auto* B = Supports<IBefestigung2>(this);
    if (B == nullptr)
        throw EKolvanti("Interface der Befestigung2 des Trägers nicht gefunden");
    return BefestigungPasst(B->GetBefestigung2());
}

// The lever arm comes from the angle when it is a separate article and otherwise from the rail,
// the same choice GetTraegerNachweis makes for the permitted loads. A connection without an angle
// has no lever arm and gives 0.
double TTraeger::AnschlussHebelarm1()
{
    auto* Wi = Supports<IBefWinkel>(Befestigung1);
    if (Wi == nullptr)
        return 0.0;
    const TWinkelDaten& D = Wi->GetWinkelDaten();
    return D.Vorhanden ? double(D.Sym_Achse) : double(Schiene.Sym_Achse);
}

double TTraeger::WirksameLast1Laengs(const TNachweisWerte& W)
{
    return WirksameLaengslast(W.Last1Laengs, W.Moment1, AnschlussHebelarm1());
}

bool TTraeger::Befestigung1LastOK()
{
    if (Befestigung1 == nullptr)
        return true;
    return NachweisMelden(Anschluss1Urteil().Erfuellt(), 9);
}

bool TTraeger::Befestigung2LastOK()
{
    if (Befestigung2 == nullptr)
        return true;
    return NachweisMelden(Anschluss2Urteil().Erfuellt(), 9);
}

// Checks the tension in the rods of the intermediate supports. It passes when there is no result
// or the supports are not on threaded rods, since there is then nothing to judge.
bool TTraeger::ZwischenauflagerOK()
{
    const t_Traeger* E = ErgebnisTraeger();
    auto* Z = dynamic_cast<TZwischenauflGewinde*>(GetZwischenauflager());
    if (E == nullptr || Z == nullptr)
        return true;
    // In a frame on threaded rods the frame's rod data apply, in other fixings those of the
    // support itself.
    const TGewindestabDaten& Stab = Supports<IBefGewindestab>(Befestigung) != nullptr
                                        ? Supports<IBefGewindestab>(Befestigung)->GetGewindestabDaten()
                                        : Z->GetGewindestabDaten();
    // The rod carries its reaction on the tensile stress area of its thread.
    const double Flaeche = GewindeSpannungsquerschnitt(Stab.Gewinde_M);
    bool OK = true;
    for (std::int32_t p : Z->GetPositionen()) {
        if (p <= 0)
            continue;
        // The row of the support at this position; a position without a row
        // (support not calculated) has nothing to check.
        for (std::size_t i = 0; i < E->Lager.size() && i < E->Ergebnis.Lager.size(); ++i) {
            if (!NahNull(E->Lager[i].Position - p))
                continue;
            // Force over area gives N/mm²: 5800 N on an M10 rod with about 58 mm² is 100. One rod
            // over its limit fails the check, but the loop goes on to the other position.
            if (!Nachweis(E->Ergebnis.Lager[i].Querkraft / Flaeche, double(Stab.Zulaessige_spanung_zug)).Erfuellt())
                OK = false;
            break;
        }
    }
    return NachweisMelden(OK, 10);
}

bool TTraeger::NachweisOK()
{
    bool OK = TZeichnungsobjekt::NachweisOK();
    // Each check stands left of && so that it runs and reports its result even after an earlier
    // failure. Swapping the operands would stop the reports at the first failed check.
    OK = SpannungOK() && OK;
    OK = DurchbiegungOK() && OK;
    OK = BefestigungenPassen() && OK;
    OK = Befestigung1LastOK() && OK;
    OK = Befestigung2LastOK() && OK;
    OK = ZwischenauflagerOK() && OK;
    return OK;
}

// Builds the entries of the status text: stress and deflection first, then one entry for each
// existing connection, and the fit of the connections when there are two. It is not a plain query,
// because the checks it calls report their results as they do in NachweisOK.
std::unique_ptr<TStatusText> TTraeger::GetStatusText()
{
    using namespace StrukturHtml;
    auto S = std::make_unique<TStatusText>();
    TNachweisWerte W;
    GetTraegerNachweis(W);
    auto Ind = [](int x) { return QStringLiteral("<IND x=\"%1\">").arg(x); };
    const TTraegerUrteil U = Urteil();
    // The beam's percentage keeps its " %" even when it is left empty.
    auto TraegerZelle = [](const TNachweis& N) {
        QString P = ProzentText(N);
        // Takes the ending off so that the next line can add it in every case: a normal percentage
        // comes out unchanged, an empty one becomes a bare percent sign, and a dash gets the sign
        // after it.
        P.chop(P.endsWith(QStringLiteral(" %")) ? 2 : 0);
        return FarbTag(!N.Erfuellt()) + "<B>" + P + " %</B></FONT>";
    };

    // A beam of several fields names the field its deflection is judged in:
    // "(L2 = 1300 mm)" for the second field, 1300 mm long.
    QString Feld;
    // The field is named only when at least one support is set. Feld counts from 0, hence the 1
    // added for display.
    if (TBasicZwischenauflager* Z = GetZwischenauflager();
        Z != nullptr && (Z->GetPositionen()[0] > 0 || Z->GetPositionen()[1] > 0) && W.Stuetzweite > 0.0)
        Feld = QStringLiteral(" (L%1 = %2 mm)").arg(W.Feld + 1).arg(RoundHalfEven(W.Stuetzweite));
    const QString Traeger = "<b>" + GetText(638) + "</b><BR>" + Ind(70) + GetText(541) + Ind(200) + GetText(350)
                            + "<HR>" + GetText(518) + ":" + Ind(70) + Zahl(W.Biegespannung) + " N/mm²" + Ind(200)
                            + Zahl(W.Durchbiegung) + " mm<BR>" + GetText(519) + ":" + Ind(70) + Zahl(W.ZulSpannung)
                            + " N/mm²" + Ind(200) + Zahl(W.ZulDurchbiegung) + " mm" + Feld + "<HR>" + Ind(70)
                            + TraegerZelle(U.Spannung) + Ind(200) + TraegerZelle(U.Durchbiegung);
    // Both checks run before they are combined; called inside the && below, the second would not
    // report after the first had failed.
    const bool SpannungBestanden = SpannungOK();
    const bool DurchbiegungBestanden = DurchbiegungOK();
    S->Add(Caption(160, SpannungBestanden && DurchbiegungBestanden), Traeger);

    auto Anschluss = [&](int Bild, int TextNr, const TAnschlussUrteil& A, bool Bestanden) {
        QString V = "<b>" + GetText(TextNr) + "</b><BR>" + Ind(70) + GetText(664) + Ind(140) + GetText(665) + "<HR>"
                    + GetText(518) + ":" + Ind(70) + MitRichtung(A.Q, " N", false) + Ind(140)
                    + MitRichtung(A.N, " N", true) + "<BR>";
        // The moment at the connection and the longitudinal load it adds.
        if (A.MitMoment())
            V += "M = " + Zahl(A.M) + " Nm:" + Ind(140) + Zahl(A.Laengs.Wert) + " N<BR>";
        V += GetText(519) + ":" + Ind(70) + Zahl(A.Quer.Zulaessig) + " N" + Ind(140) + Zahl(A.Laengs.Zulaessig)
             + " N<HR>" + Ind(70) + Zelle(A.Quer) + Ind(140) + Zelle(A.Laengs);
        S->Add(Caption(Bild, Bestanden), V);
    };
    if (Befestigung1 != nullptr)
        Anschluss(149, 521, Anschluss1Urteil(), Befestigung1LastOK());
    if (Befestigung2 != nullptr)
        Anschluss(150, 524, Anschluss2Urteil(), Befestigung2LastOK());

    // The fit is shown only for a beam held at both ends, the case in which BefestigungenPassen
    // makes a comparison. With one connection missing, the single methods would raise an error for
    // it.
    if (Befestigung1 != nullptr && Befestigung2 != nullptr) {
        const bool P1 = Befestigung1Passt();
        const bool P2 = Befestigung2Passt();
        const bool Alle = BefestigungenPassen();
        const QString V = QStringLiteral("<IMG src=\"idx:") + "296" + "\"> " + GetText(855) + "<HR>" + GetText(934)
                          + ":<IND x=\"180\"><B>" + Antwort(P1, P1 ? 547 : 546) + "</B><BR>" + GetText(935)
                          + ":<IND x=\"180\"><B>" + Antwort(P2, P2 ? 547 : 546) + "</B><HR>" + GetText(548)
                          + ":<IND x=\"180\"><B>" + Antwort(Alle, Alle ? 22 : 549) + "</B>";
        S->Add(Caption(296, Alle), V);
    }
    return S;
}
