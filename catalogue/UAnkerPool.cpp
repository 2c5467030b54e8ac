/*
 * Chooses anchors from a catalogue list by sharing the loads between one or two anchors and
 * comparing them with each anchor's resistances. The setters of TAnkerPool store type, geometry
 * and loads and mark the forces as stale; Berechnen works them out again on the next read. Each
 * TAnker reaches those shared forces through its Pool pointer and derives its utilisation from
 * them. Selection then filters the list by fit and by verdict. The type has to be set before the
 * distances, because their setters check it.
 */
#include "catalogue/UAnkerPool.h"
#include "common/UNachweis.h"

#include "platform/KvDataset.h"
#include "platform/KvError.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {
// Not owned: nothing here deletes it, and it is null until a source is set.
IStuecklisteAnkerQuelle* gAnkerQuelle = nullptr;
} // namespace

// The source must outlive its registration; passing null removes it.
void SetStuecklisteAnkerQuelle(IStuecklisteAnkerQuelle* Quelle)
{
    gAnkerQuelle = Quelle;
}

IStuecklisteAnkerQuelle* StuecklisteAnkerQuelle()
{
    return gAnkerQuelle;
}

namespace {

// Loads below this are treated as zero.
constexpr double LastNull = 0.0005;

// Partial factor of the actions applied to every characteristic resistance.
constexpr double GammaF = 1.5;

[[noreturn]] void ListenindexFehler(int index)
{
    throw EKolvanti("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
}

// Checks the range before the conversion, since a negative index would turn into a huge size_t.
size_t Stelle(int Ankerstelle)
{
    if (Ankerstelle < 0 || Ankerstelle >= AnkerstellenAnzahl)
        ListenindexFehler(Ankerstelle);
    return size_t(Ankerstelle);
}

// The lesser value; NaN when either is NaN, so that an unusable resistance
// never turns into a passing check.
double Min(double a, double b)
{
    // std::min alone depends on the order of its arguments: std::min(5.0, NaN) returns 5.0 and
    // would hide the NaN.
    if (std::isnan(a) || std::isnan(b))
        return std::numeric_limits<double>::quiet_NaN();
    return std::min(a, b);
}

bool NichtNull(double v)
{
    return std::fabs(v) > LastNull;
}

} // namespace

// --- TAnker -------------------------------------------------------------------

double TAnker::NRd(int Ankerstelle) const
{
    Pool->Berechnen();
    // Characteristic kN become design N: 28 kN with a material factor of 1.4 gives 28000 / (1.5 *
    // 1.4) = 13333 N.
    const double stahl = N_Rks_kN * 1000.0 / (GammaF * Gamma_Ms_N);
    const double herausziehen = N_Rkp_kN * 1000.0 / (GammaF * Gamma_Mp);
    // For a pair the concrete cone is left out here, because NRdPaar checks it against the sum of
    // both forces.
    if (IstPaar(Ankerstelle))
        return Min(stahl, herausziehen);
    const double kegel = N0_Rkc_kN * 1000.0 / (GammaF * Gamma_Mc);
    return Min(Min(stahl, herausziehen), kegel);
}

// Cone resistance of two anchors acting together, raised for the spacing and lowered for uneven
// loading. Call it only when IstPaar holds: otherwise n1 + n2 may be 0 and the eccentricity
// undefined.
double TAnker::NRdPaar(int Ankerstelle) const
{
    Pool->Berechnen();
    const size_t k = Stelle(Ankerstelle);
    const double s = Pool->Abstand;
    const double hef = H_eff_mm;
    const double n1 = Pool->N1[k];
    const double n2 = Pool->N2[k];
    // Distance of the resultant force from the middle of the pair. With s = 100, hef = 50 and
    // forces of 3000 and 1000 N, e is |50 - 75| = 25 mm; the spacing factor 250/150 times the
    // eccentricity factor 0.75 gives 1.25 single cones.
    const double e = std::fabs(s / 2.0 - s * n1 / (n1 + n2));
    return N0_Rkc_kN * 1000.0 * ((s + 3.0 * hef) / (3.0 * hef)) * 1.0 / (1.0 + 2.0 * e / (3.0 * hef)) * 1.0
           / (GammaF * Gamma_Mc);
}

double TAnker::VRd(int Ankerstelle) const
{
    Pool->Berechnen();
    // Called only for its range check; the shear resistance is the same at every position.
    Stelle(Ankerstelle);
    const double stahl = V_Rks_kN * 1000.0 / (GammaF * Gamma_Ms_Q);
    const double pryout = K * N0_Rkc_kN * 1000.0 / (GammaF * Gamma_Mcp);
    return Min(stahl, pryout);
}

double TAnker::NMax(int Ankerstelle) const
{
    Pool->Berechnen();
    const size_t k = Stelle(Ankerstelle);
    // Magnitudes: a force of either sign loads the anchor.
    return std::max(std::fabs(Pool->N1[k]), std::fabs(Pool->N2[k]));
}

double TAnker::VMax(int Ankerstelle) const
{
    Pool->Berechnen();
    const size_t k = Stelle(Ankerstelle);
    return std::max(std::fabs(Pool->V1[k]), std::fabs(Pool->V2[k]));
}

// Two anchors form a pair when both are in tension and stand close together: with H_eff_mm = 50,
// up to 150 mm apart. At that limit an evenly loaded pair reaches twice the single cone in
// NRdPaar, so wider spacings are checked anchor by anchor.
bool TAnker::IstPaar(int Ankerstelle) const
{
    Pool->Berechnen();
    const size_t k = Stelle(Ankerstelle);
    return Pool->Ankertyp == 1 && Pool->N1[k] > 0 && Pool->N2[k] > 0 && Pool->Abstand <= 3.0 * H_eff_mm;
}

double TAnker::Ausnutzung(int Ankerstelle) const
{
    const double nMax = NMax(Ankerstelle);
    const double zug = nMax / NRd(Ankerstelle);
    // No shear part is needed for a pair: two positive forces mean a positive N, and Berechnen
    // refuses N and V together once both exceed LastNull.
    if (IstPaar(Ankerstelle)) {
        const size_t k = Stelle(Ankerstelle);
        const double paar = (Pool->N1[k] + Pool->N2[k]) / NRdPaar(Ankerstelle);
        if (std::isnan(zug) || std::isnan(paar))
            return std::numeric_limits<double>::quiet_NaN();
        return std::max(zug, paar);
    }
    const double quer = VMax(Ankerstelle) / VRd(Ankerstelle);
    // Tension and shear can pass singly and fail together: 0.7 and 0.6 give 1.3 / 1.2 = 1.08. Both
    // occur when a moment acts along with a shear load.
    const double kombiniert = (zug + quer) / 1.2;
    if (std::isnan(zug) || std::isnan(quer))
        return std::numeric_limits<double>::quiet_NaN();
    return std::max({zug, quer, kombiniert});
}

double TAnker::MaxAusnutzung() const
{
    // A check that cannot be evaluated (NaN) stays NaN so that it never passes.
    double m = 0;
    for (int k = 0; k < AnkerstellenAnzahl; ++k) {
        const double u = Ausnutzung(k);
        if (std::isnan(u))
            return u;
        m = std::max(m, u);
    }
    return m;
}

// Position with the highest utilisation, the first one on a tie, or -1 when none is above 0.
int TAnker::MassgebenderLastfall() const
{
    double best = 0;
    int stelle = -1;
    for (int k = 0; k < AnkerstellenAnzahl; ++k) {
        const double u = Ausnutzung(k);
        if (u > best) {
            best = u;
            stelle = k;
        }
    }
    return stelle;
}

bool TAnker::NachweisOK() const
{
    return Urteil().Erfuellt();
}

TNachweis TAnker::Urteil() const
{
    // The utilisation against 1: the anchor page, the status bar and the
    // printed anchor check all show this verdict.
    return Nachweis(MaxAusnutzung(), 1.0);
}

TNachweis TAnker::Urteil(int Ankerstelle) const
{
    return Nachweis(Ausnutzung(Ankerstelle), 1.0);
}

// Looks at dimensions and mounting flags only, not at loads, so it needs no calculated forces.
// Type 2 requires the exact thread; the other types require a length window and a thread that goes
// through the hole.
bool TAnker::IstGeeignet() const
{
    if (Pool->Ankertyp == 2)
        return Anschlussgewinde == Pool->Gewinde && Gewindebefestigung;
    // The length must exceed Klemmdicke by at most 30: for Klemmdicke 10, lengths 11 to 40 fit.
    return Pool->Klemmdicke < Nutzlaenge && Nutzlaenge <= Pool->Klemmdicke + 30
           && Anschlussgewinde <= Pool->Durchgangsloch_max && Winkelbefestigung;
}

// Anchors per fixing by type; a type without an entry throws rather than yielding a wrong
// quantity.
int TAnker::Ankeranzahl() const
{
    switch (Pool->Ankertyp) {
    case 0:
    case 1:
        return 2;
    case 2:
    case 3:
        return 1;
    default:
        throw EKolvanti("Ankertyp noch nicht hinterlegt!");
    }
}

// --- TAnkerPool ---------------------------------------------------------------

TAnkerPool::TAnkerPool() = default;

TAnkerPool::TAnkerPool(const QString& databaseName) : databaseName_(databaseName)
{
    TKvTable t;
    t.setObjectName(QStringLiteral("Anker"));
    t.SetDatabaseName(databaseName);
    t.SetTableName(QStringLiteral("Anker"));
    // This order becomes the order of Liste, and so decides which of several passing anchors is
    // selected automatically.
    t.SetIndexFieldNames(QStringLiteral("SortNr;ArtNr"));
    t.SetReadOnly(true);
    t.Open();
    // Looks the field up on each call, so it reads the record the table stands on.
    auto f = [&t](const char* name) { return t.FieldByName(QString::fromLatin1(name)); };
    for (t.First(); !t.Eof(); t.Next()) {
        if (!f("Activ").AsBoolean())
            continue;
        auto a = std::make_unique<TAnker>();
        // SetSelectedAnker cuts to the same 10 characters; the two must agree or a chosen number
        // would not be found.
        a->ArtNr = f("ArtNr").AsString().left(10);
        a->Bezeichnung = f("Bezeichnung").AsString();
        a->Anschlussgewinde = qint16(f("Anschlussgewinde").AsInteger());
        a->Nutzlaenge = qint16(f("Nutzlaenge").AsInteger());
        a->N_Rks_kN = f("N_Rks_kN").AsFloat();
        a->Gamma_Ms_N = f("Gamma_Ms_N").AsFloat();
        a->N_Rkp_kN = f("N_Rkp_kN").AsFloat();
        a->Gamma_Mp = f("Gamma_Mp").AsFloat();
        a->N0_Rkc_kN = f("N0_Rkc_kN").AsFloat();
        a->Gamma_Mc = f("Gamma_Mc").AsFloat();
        a->S_min_mm = f("S_min_mm").AsFloat();
        a->H_eff_mm = f("H_eff_mm").AsFloat();
        a->V_Rks_kN = f("V_Rks_kN").AsFloat();
        a->Gamma_Ms_Q = f("Gamma_Ms_Q").AsFloat();
        a->K = f("K").AsFloat();
        a->Gamma_Mcp = f("Gamma_Mcp").AsFloat();
        a->Winkelbefestigung = f("Winkelbefestigung").AsBoolean();
        a->Gewindebefestigung = f("Gewindebefestigung").AsBoolean();
        Add(std::move(a));
    }
    t.Close();
}

TAnkerPool::~TAnkerPool() = default;

// Takes ownership and sets the back pointer that the checks of TAnker depend on. The returned
// pointer stays valid as Liste grows, because the list moves the owning pointers and not the
// anchors.
TAnker* TAnkerPool::Add(std::unique_ptr<TAnker> A)
{
    A->Pool = this;
    Liste.push_back(std::move(A));
    return Liste.back().get();
}

// Each set filter bit adds a condition, and without bits every anchor passes. The verdict triggers
// the calculation, so its exceptions can surface here.
bool TAnkerPool::Passt(const TAnker& A, TAnkerFilter Filter) const
{
    if ((Filter & AnkerFilterGeeignet) && !A.IstGeeignet())
        return false;
    if ((Filter & AnkerFilterNachweisOK) && !A.NachweisOK())
        return false;
    return true;
}

int TAnkerPool::Count(TAnkerFilter Filter) const
{
    int n = 0;
    for (const auto& a : Liste)
        if (Passt(*a, Filter))
            ++n;
    return n;
}

// Starts a walk whose position is kept in the pool, so only one walk can run at a time.
// GetSelectedAnker, and IndexOf with an empty number, call this too and would reset a walk in
// progress.
TAnker* TAnkerPool::FindFirst(TAnkerFilter Filter)
{
    Iterator = -1;
    return FindNext(Filter);
}

TAnker* TAnkerPool::FindNext(TAnkerFilter Filter)
{
    for (int i = Iterator + 1; i < int(Liste.size()); ++i) {
        if (Passt(*Liste[size_t(i)], Filter)) {
            Iterator = i;
            return Liste[size_t(i)].get();
        }
    }
    // Iterator stays on the last match, so a further call searches the rest again and returns null
    // again.
    return nullptr;
}

TAnker* TAnkerPool::Items(int Index) const
{
    if (Index < 0 || Index >= int(Liste.size()))
        ListenindexFehler(Index);
    return Liste[size_t(Index)].get();
}

// An empty number stands for the current selection. Returns -1 when nothing matches, which Items
// then rejects.
int TAnkerPool::IndexOf(const QString& ArtNr)
{
    const QString nr = ArtNr.isEmpty() ? GetSelectedAnker() : ArtNr;
    for (int i = 0; i < int(Liste.size()); ++i)
        if (Liste[size_t(i)]->ArtNr == nr)
            return i;
    return -1;
}

void TAnkerPool::SetAnkertyp(quint8 Value)
{
    if (Value != Ankertyp) {
        Ankertyp = Value;
        Berechnet = false;
    }
}

void TAnkerPool::SetAbstand(qint32 Value)
{
    if (Ankertyp == 2 || Ankertyp == 3)
        throw EKolvanti("Bei einem Anker gibt es keinen Abstand der Anker!");
    // Berechnen divides by this distance.
    if (Value == 0)
        throw EKolvanti("Der Abstand zwischen den Ankern darf nicht NULL sein");
    if (Value != Abstand) {
        Abstand = Value;
        Berechnet = false;
    }
}

qint32 TAnkerPool::GetAbstand() const
{
    if (Ankertyp == 2 || Ankertyp == 3)
        throw EKolvanti("Bei einem Anker gibt es keinen Abstand der Anker!");
    if (Abstand == 0)
        throw EKolvanti("Der Abstand zwischen den Ankern darf nicht NULL sein");
    return Abstand;
}

// Only the force split of type 1 uses this value, so other types refuse it.
void TAnkerPool::SetAchsabstand(qint32 Value)
{
    if (Ankertyp != 1)
        throw EKolvanti("Der Achsabstand zwischen den Ankern kann nur bei Asymmetrie festgelegt werden.");
    if (Value != Achsabstand) {
        Achsabstand = Value;
        Berechnet = false;
    }
}

void TAnkerPool::SetSchienenhoehe(qint32 Value)
{
    Schienenhoehe = Value;
    Berechnet = false;
}

void TAnkerPool::SetM(int Ankerstelle, double Value)
{
    M[Stelle(Ankerstelle)] = Value;
    Berechnet = false;
}

void TAnkerPool::SetN(int Ankerstelle, double Value)
{
    N[Stelle(Ankerstelle)] = Value;
    Berechnet = false;
}

void TAnkerPool::SetV(int Ankerstelle, double Value)
{
    V[Stelle(Ankerstelle)] = Value;
    Berechnet = false;
}

double TAnkerPool::GetN1(int Ankerstelle)
{
    Berechnen();
    return N1[Stelle(Ankerstelle)];
}

double TAnkerPool::GetN2(int Ankerstelle)
{
    Berechnen();
    return N2[Stelle(Ankerstelle)];
}

double TAnkerPool::GetV1(int Ankerstelle)
{
    Berechnen();
    return V1[Stelle(Ankerstelle)];
}

double TAnkerPool::GetV2(int Ankerstelle)
{
    Berechnen();
    return V2[Stelle(Ankerstelle)];
}

// Splits the loads of every position into forces per anchor, and does nothing while the last
// result is still valid. An exception leaves Berechnet false, so the next read tries again.
void TAnkerPool::Berechnen()
{
    if (Berechnet)
        return;
    const double s = Abstand;
    const double a = Achsabstand;
    const double h = Schienenhoehe;
    for (size_t k = 0; k < size_t(AnkerstellenAnzahl); ++k) {
        if (NichtNull(N[k]) && NichtNull(V[k]))
            throw EKolvanti("Kein gleichzeitiger Nachweis von Querkraft und Normalkraft");
        // Positions 0 and 1 are split by anchor type; from position 2 on a single anchor carries
        // the whole load.
        const bool befestigungspunkt = k < 2;
        if (!befestigungspunkt) {
            N1[k] = N[k];
            N2[k] = 0;
        } else if (Ankertyp == 0) {
            // The moment acts as a force couple over the spacing, with 1000 turning Nm into Nmm. M
            // = 50, s = 100 and N = 400 give 500 + 200 = 700 N and 200 - 500 = -300 N, which add
            // up to N again.
            N1[k] = 1000.0 * M[k] / s + N[k] / 2.0;
            N2[k] = N[k] / 2.0 - 1000.0 * M[k] / s;
        } else if (Ankertyp == 1) {
            // N acts off the middle of the pair, with half the rail height, the axis distance and
            // half the spacing as its lever. With h = 40, a = 30, s = 100, N = 400 and no moment,
            // T is -40000 Nmm, so N1 = 600 and N2 = -200 N.
            const double T = 1000.0 * M[k] - (h / 2.0 + a + s / 2.0) * N[k];
            N1[k] = N[k] / 2.0 - T / s;
            N2[k] = N[k] / 2.0 + T / s;
        } else if (Ankertyp == 2 || Ankertyp == 3) {
            // A single anchor has no second force to form a couple, so a moment is refused.
            if (NichtNull(M[k]))
                throw EKolvanti("Bei Einzelankern ist der Nachweis eines Moments nicht hinterlegt!");
            N1[k] = N[k];
            N2[k] = 0;
        }
        // Shear is not halved: both anchors get the full V.
        V1[k] = V[k];
        V2[k] = V[k];
    }
    Berechnet = true;
}

// Returns the explicit choice while it still fits, else the first fitting anchor that passes, else
// the fitting one with the lowest utilisation, else an empty string. An automatic result is not
// stored, so it follows later changes of loads or geometry.
QString TAnkerPool::GetSelectedAnker()
{
    if (!SelectedAnker.isEmpty()) {
        const TAnker* gewaehlt = nullptr;
        for (const auto& a : Liste)
            if (a->ArtNr == SelectedAnker) {
                gewaehlt = a.get();
                break;
            }
        // Only a missing or unsuitable anchor cancels the choice; one that merely fails its check
        // stays selected.
        if (!gewaehlt || !gewaehlt->IstGeeignet())
            SelectedAnker.clear();
    }
    if (!SelectedAnker.isEmpty())
        return SelectedAnker;
    if (const TAnker* a = FindFirst(AnkerFilterGeeignet | AnkerFilterNachweisOK))
        return a->ArtNr;
    QString best;
    double bestAusnutzung = 1.7E308;
    for (const auto& a : Liste) {
        if (!a->IstGeeignet())
            continue;
        const double u = a->MaxAusnutzung();
        // NaN is never less, so an anchor whose check cannot be evaluated is not picked.
        // Utilisations of 1.4 and 1.2 select the second.
        if (u < bestAusnutzung) {
            bestAusnutzung = u;
            best = a->ArtNr;
        }
    }
    return best;
}

// Stores the number without looking it up; GetSelectedAnker drops it later if it does not fit. The
// callback runs after the store and sees the shortened number.
void TAnkerPool::SetSelectedAnker(const QString& ArtNr)
{
    SelectedAnker = ArtNr.left(10);
    if (OnSelectedAnkerChanged)
        OnSelectedAnkerChanged(SelectedAnker);
}

void TAnkerPool::SetAutoSelect(bool Value)
{
    if (!Value)
        throw EKolvanti("Dieser Wert kann nur durch das Setzen von SelectedAnker deaktiviert werden.");
    // An empty SelectedAnker is what automatic selection means here.
    SelectedAnker.clear();
}

TStuecklisteAnker TAnkerPool::Anker(const QString& ArtNrAnker)
{
    // An unknown number, or no selectable anchor, ends in the index error of Items.
    const TAnker* a = Items(IndexOf(ArtNrAnker));
    return TStuecklisteAnker{a->ArtNr, a->Bezeichnung, a->Ankeranzahl()};
}

TStuecklisteAnker TAnkerPool::Stabanker(int Gewinde, const std::vector<double>& Zug)
{
    // Works on copies, so the type, loads and selection of this pool stay untouched. Add points
    // each copy at Kopie; otherwise it would still read the forces of the old pool.
    TAnkerPool Kopie;
    for (const auto& a : Liste)
        Kopie.Add(std::make_unique<TAnker>(*a));
    const TAnker* a = StabankerWaehlen(Kopie, Gewinde, Zug);
    if (!a)
        ListenindexFehler(-1);
    // The chosen anchor belongs to Kopie, so the pointer must not leave this function.
    return TStuecklisteAnker{a->ArtNr, a->Bezeichnung, a->Ankeranzahl()};
}

// Overwrites type, thread, loads and selection of the given pool, so pass one whose state may be
// lost. Returns null when no anchor fits; the pointer otherwise belongs to the pool.
TAnker* StabankerWaehlen(TAnkerPool& Pool, int Gewinde, const std::vector<double>& Zug)
{
    Pool.SetAnkertyp(2);
    Pool.SetGewinde(qint16(Gewinde));
    // Clears old loads at all positions first, as a leftover moment or shear could make Berechnen
    // throw.
    for (int k = 0; k < AnkerstellenAnzahl; ++k) {
        Pool.SetM(k, 0.0);
        Pool.SetN(k, 0.0);
        Pool.SetV(k, 0.0);
    }
    // Tension goes to positions 2 and 3: {1500, 900} sets N[2] = 1500 and N[3] = 900. Further
    // entries are ignored, and a missing one leaves 0.
    for (std::size_t i = 0; i < Zug.size() && i < 2; ++i)
        Pool.SetN(2 + int(i), Zug[i]);
    // Drops an earlier explicit choice, which would otherwise win over the automatic selection.
    Pool.SetAutoSelect(true);
    const int i = Pool.IndexOf(Pool.GetSelectedAnker());
    return i >= 0 && i < Pool.Count() ? Pool.Items(i) : nullptr;
}
