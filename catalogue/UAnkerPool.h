#pragma once
// The anchors of the catalogue with the anchor arrangement, the loads of the
// active route's anchor points and the anchor checks. The data module creates
// and owns the one pool; the anchor page configures it, the parts lists and
// the result pages read the chosen anchor.
//
// Units: forces in N, moments in N·m, lengths in mm; the catalogue gives the
// characteristic resistances in kN.

#include "platform/KvError.h"
#include "common/UNachweis.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

// The anchor a route uses, as the anchor pool gives it to a parts list.
struct TStuecklisteAnker {
    QString ArtNr;
    QString Bezeichnung;
    int Ankeranzahl = 0;    // anchors per fixing point
};

// Looks an anchor up by its article number (an empty number names the
// anchor the pool selects). Raises the pool's index error for an unknown
// number. The anchor pool implements it.
class IStuecklisteAnkerQuelle {
public:
    virtual ~IStuecklisteAnkerQuelle() = default;
    virtual TStuecklisteAnker Anker(const QString& ArtNrAnker) = 0;
    // The ceiling anchor of threaded rods of thread M (mm) that hang with
    // the tensions Zug (N, one per rod): one anchor on each rod, chosen as
    // the rods' check chooses it (StabankerWaehlen). Raises the pool's index
    // error when no anchor fits the thread.
    virtual TStuecklisteAnker Stabanker(int Gewinde, const std::vector<double>& Zug) = 0;
};
// The process-wide anchor source (not owned); nullptr while there is none,
// and then every anchor look-up raises the pool's index error.
void SetStuecklisteAnkerQuelle(IStuecklisteAnkerQuelle* Quelle);
IStuecklisteAnkerQuelle* StuecklisteAnkerQuelle();

class TAnkerPool;

// Filter of the anchor search: an empty set takes every anchor.
enum class TAnkerFilterFlag { IstGeeignet = 1, NachweisOK = 2 };
using TAnkerFilter = unsigned;
inline constexpr TAnkerFilter AnkerFilterAlle = 0;
inline constexpr TAnkerFilter AnkerFilterGeeignet = unsigned(TAnkerFilterFlag::IstGeeignet);
inline constexpr TAnkerFilter AnkerFilterNachweisOK = unsigned(TAnkerFilterFlag::NachweisOK);

// Anchor points: 0 and 1 are the frame's two fixing points, 2 and 3 its two
// intermediate supports.
inline constexpr int AnkerstellenAnzahl = 4;

// One row of the anchor table.
class TAnker {
public:
    QString ArtNr;          // at most 10 characters
    QString Bezeichnung;
    qint16 Anschlussgewinde = 0;
    qint16 Nutzlaenge = 0;
    double N_Rks_kN = 0;
    double Gamma_Ms_N = 0;
    double N_Rkp_kN = 0;
    double Gamma_Mp = 0;
    double N0_Rkc_kN = 0;
    double Gamma_Mc = 0;
    double S_min_mm = 0;    // read, not used by the checks
    double H_eff_mm = 0;
    bool Winkelbefestigung = false;
    bool Gewindebefestigung = false;
    double V_Rks_kN = 0;
    double Gamma_Ms_Q = 0;
    double K = 0;
    double Gamma_Mcp = 0;
    TAnkerPool* Pool = nullptr;

    // Design resistances at an anchor point (N); each computes the pool's
    // forces first.
    double NRd(int Ankerstelle) const;
    double NRdPaar(int Ankerstelle) const;
    double VRd(int Ankerstelle) const;
    double NMax(int Ankerstelle) const;
    double VMax(int Ankerstelle) const;
    bool IstPaar(int Ankerstelle) const;
    double Ausnutzung(int Ankerstelle) const;
    double MaxAusnutzung() const;
    int MassgebenderLastfall() const;   // -1 when no point is loaded
    bool NachweisOK() const;
    // The verdict of the anchor: its largest utilisation against 1.
    TNachweis Urteil() const;            // NaN fails
    // The verdict at one anchor point: its utilisation against 1.
    TNachweis Urteil(int Ankerstelle) const;
    bool IstGeeignet() const;
    int Ankeranzahl() const;
};

// Configures Pool for ceiling anchors of threaded rods of thread M (mm):
// one anchor on a threaded rod (arrangement 2), the rods' tensions Zug (N,
// at most two) at the intermediate-support points 2 and 3, every other load
// 0, and the automatic choice: the first anchor for the thread that passes,
// else the least utilised one. Returns the chosen anchor; none when no
// anchor fits the thread.
TAnker* StabankerWaehlen(TAnkerPool& Pool, int Gewinde, const std::vector<double>& Zug);

// The fixing gives the anchors no layout the pool can take (an angle
// without an arrangement, a spacing of 0): its anchors are not checked.
// Raised by the pool's configuration with a message for the user; the
// anchor page shows it instead of the list.
class EAnkerLage : public EKolvanti {
public:
    using EKolvanti::EKolvanti;
};

class TAnkerPool : public IStuecklisteAnkerQuelle {
public:
    // Reads the active anchors of "Anker" in the order SortNr, ArtNr.
    explicit TAnkerPool(const QString& databaseName);
    // An empty pool (anchors are appended with Add).
    TAnkerPool();
    ~TAnkerPool() override;
    TAnkerPool(const TAnkerPool&) = delete;
    TAnkerPool& operator=(const TAnkerPool&) = delete;

    const QString& DatabaseName() const { return databaseName_; }

    // Takes ownership and appends in list order.
    TAnker* Add(std::unique_ptr<TAnker> A);

    int Count(TAnkerFilter Filter = AnkerFilterAlle) const;
    TAnker* FindFirst(TAnkerFilter Filter);
    TAnker* FindNext(TAnkerFilter Filter);
    TAnker* Items(int Index) const;              // throws for an index outside the list
    int IndexOf(const QString& ArtNr = {});      // empty = the anchor in use

    void SetAnkertyp(quint8 Value);
    quint8 GetAnkertyp() const { return Ankertyp; }
    void SetAbstand(qint32 Value);
    qint32 GetAbstand() const;
    void SetAchsabstand(qint32 Value);
    qint32 GetAchsabstand() const { return Achsabstand; }
    void SetSchienenhoehe(qint32 Value);
    qint32 GetSchienenhoehe() const { return Schienenhoehe; }
    void SetGewinde(qint16 Value) { Gewinde = Value; }
    qint16 GetGewinde() const { return Gewinde; }
    void SetDurchgangslochMax(qint16 Value) { Durchgangsloch_max = Value; }
    qint16 GetDurchgangslochMax() const { return Durchgangsloch_max; }
    void SetKlemmdicke(qint16 Value) { Klemmdicke = Value; }
    qint16 GetKlemmdicke() const { return Klemmdicke; }

    void SetM(int Ankerstelle, double Value);
    void SetN(int Ankerstelle, double Value);
    void SetV(int Ankerstelle, double Value);
    double GetM(int Ankerstelle) const { return M.at(size_t(Ankerstelle)); }
    double GetV(int Ankerstelle) const { return V.at(size_t(Ankerstelle)); }
    double GetN(int Ankerstelle) const { return N.at(size_t(Ankerstelle)); }
    double GetN1(int Ankerstelle);
    double GetN2(int Ankerstelle);
    double GetV1(int Ankerstelle);
    double GetV2(int Ankerstelle);

    // Distributes the loads onto the anchors; skipped while up to date.
    void Berechnen();
    bool IstBerechnet() const { return Berechnet; }

    QString GetSelectedAnker();
    void SetSelectedAnker(const QString& ArtNr);
    bool GetAutoSelect() const { return SelectedAnker.isEmpty(); }
    void SetAutoSelect(bool Value);

    // Called with the new article number after SetSelectedAnker; the owner
    // hands it to the active route's fixing and rebuilds its result view.
    std::function<void(const QString&)> OnSelectedAnkerChanged;

    // The parts lists' view of an anchor (empty number = the anchor in use).
    TStuecklisteAnker Anker(const QString& ArtNrAnker) override;
    // Chooses among copies of this pool's anchors, so that this pool's
    // arrangement, loads and choice stay as they are.
    TStuecklisteAnker Stabanker(int Gewinde, const std::vector<double>& Zug) override;

private:
    friend class TAnker;
    bool Passt(const TAnker& A, TAnkerFilter Filter) const;

    QString databaseName_;
    QString SelectedAnker;
    bool Berechnet = false;
    std::vector<std::unique_ptr<TAnker>> Liste;
    quint8 Ankertyp = 0;
    qint32 Abstand = 0;
    qint32 Achsabstand = 0;
    qint32 Schienenhoehe = 0;
    std::array<double, AnkerstellenAnzahl> M{}, N{}, V{};
    std::array<double, AnkerstellenAnzahl> N1{}, N2{}, V1{}, V2{};
    qint16 Durchgangsloch_max = 0;
    qint16 Klemmdicke = 0;
    qint32 Iterator = -1;
    qint16 Gewinde = 0;
};
