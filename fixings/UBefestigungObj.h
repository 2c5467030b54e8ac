#pragma once
// The fixing of a route: the support frame with its posts, rods or anchorages
// and the beams it carries. TBasicBefestigung is the base of every fixing
// class; it owns the beams, lays out and paints the structure, passes mouse
// events on and writes and reads the common part of the fixing's section.

#include "model/UZeichnungsObj.h"
#include "model/UInterfaces.h"
#include "common/TypeDefKoord.h"
#include "fixings/UObjektRef.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class TTraeger;
class TLoadSaveIni;
class KvTextWriter;
class IZeichnungsButton;
struct t_Gesamtbefestigung;
struct TRohrbefestigungDaten;

// Permitted and actual check values of a post or a beam.
struct TNachweisWerte {
    double ZulDurchbiegung = 0.0;  // mm
    double ZulSpannung = 0.0;      // N/mm²
    double ZulLast1Laengs = 0.0;   // N
    double ZulLast1Quer = 0.0;
    double ZulLast2Laengs = 0.0;
    double ZulLast2Quer = 0.0;
    double Durchbiegung = 0.0;     // mm
    double Biegespannung = 0.0;    // N/mm²
    double Normalspannung = 0.0;
    double Last1Laengs = 0.0;      // N
    double Last1Quer = 0.0;
    double Last2Laengs = 0.0;
    double Last2Quer = 0.0;
    // Beams: the governing field of the deflection check (0 from the start)
    // and its span (mm) that ZulDurchbiegung is taken from.
    std::int32_t Feld = 0;
    double Stuetzweite = 0.0;
    // Posts: the moment at each attachment (N*m) and the largest combined
    // stress N/A + M/W (N/mm², negative = compression).
    double Moment1 = 0.0;
    double Moment2 = 0.0;
    double KombinierteSpannung = 0.0;
    // Posts: flexural buckling. The largest compressive force of either
    // post over all load cases (N, negative; 0 = never compressed), its
    // buckling length (mm), reduction factor chi and the force chi*A*sigma
    // it may carry (N); the check compares |N|/(chi A) + |M/W| (N/mm², 0
    // without compression) with the permitted compressive stress.
    double Druckkraft = 0.0;
    double Knicklaenge = 0.0;
    double KnickChi = 1.0;
    double ZulDruckkraft = 0.0;
    double KnickSpannung = 0.0;
    double ZulDruckspannung = 0.0;
};

// What a fixing reads from its route: the project's permitted deflection
// ratios and the route's governing result of the last calculation. The route
// implements it.
class ITrasseKontext {
public:
    virtual ~ITrasseKontext() = default;
    virtual double GetDurchbiegKonsole() const = 0;
    virtual double GetDurchbiegSchiene() const = 0;
    // nullptr while the route has not been calculated
    virtual const t_Gesamtbefestigung* GetErgebnis() const = 0;
};

using t_array_Traeger = std::vector<TTraeger*>;

// The colour of a dimension's value for the dimension pen's colour: the
// background colour while erasing, else the drawing colour.
TColor BemassungsTextfarbe(TColor Stift);

class TBasicBefestigung : public TZeichnungsobjekt {
public:
    TBasicBefestigung(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                      std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    ~TBasicBefestigung() override;

    // --- operations the branches of the family fill in
    virtual int GetTraegerLaenge() = 0;
    virtual double GetAuflagerAbstand() = 0;
    virtual int GetStielHalbeHoehe() = 0;
    virtual double GetMinRandabstand() { return 0.0; }
    virtual double GetRandPosition() { return 0.0; }
    virtual void Paint();
    virtual void GetStielNachweis(TNachweisWerte& Werte);
    virtual void Absolute_Masse_Berechnen() = 0;

    // --- beams
    int TraegerCount() const { return static_cast<int>(Traeger.size()); }
    TTraeger* GetTraeger(int Index) const;
    const t_array_Traeger& GetTraegerListe() const { return Traeger; }
    TTraeger* AddTraeger(const QString& Name, int Hoehe, std::uint8_t Wachstumsrichtung,
                         IZeichnungsButton* ButtonOben, IZeichnungsButton* ButtonUnten);
    void RemoveTraeger(TTraeger* T);
    void VerketteTraeger();
    void Neuzeichnen(int Flags);

    void SetTrasse(ITrasseKontext* Value) { Trasse = Value; }
    ITrasseKontext* GetTrasse() const { return Trasse; }
    void SetArtNrAnker(const QString& ArtNr);
    QString GetArtNrAnker() const { return ArtNrAnker; }
    t_Double_Point GetBefestigungspunkt() const { return Befestigungspunkt; }

    // --- pipe spans over all beams
    void GetStuetzweiten(double& Min, double& Max, const TRohrbefestigungDaten* Daten);
    double GetMaxStuetzweite();
    void SetStuetzweite(double Value);

    // --- canvas state around dimension lines
    void BemassungBeginnen();
    void BemassungBeenden();

    // --- drawing-object operations
    void Invalidate() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;
    bool GetObjektAktion(TObjektAktion Aktion) override;
    void MouseEvent(t_MausEreignis& Ereignis) override;
    std::unique_ptr<TStatusText> GetStatusText() override;

    TObjektRef<TBasicBefestigung> Ref() { return TObjektRef<TBasicBefestigung>(this, Leben); }

    // The beams' sections: the fixing's section name, "_" and the index.
    void SaveTraeger(KvTextWriter& F, QIODevice* Stream, const QString& Section);
    void LoadTraeger(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                     int ProgressFrom, int ProgressTo);
    // Moves every clamp whose load lies outside its beam's end supports (a
    // file may hold one; the window keeps clamps inside) to where the window
    // would keep it, at least onto the supported length, and tells the user
    // (text 1690). The calculation has no overhangs beyond the end supports.
    // True when a clamp was moved.
    bool SchellenEinpassen();

protected:
    // Reading from the project file: the base keys and "ArtNrAnker".
    TBasicBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                      int ProgressFrom, int ProgressTo);
    // Half the height of the fixing's own rail (0 without one): the offset of
    // a dimension from the post axis.
    double BemassungHalbeHoehe();
    // Where a dimension below the structure lies: the fixing's length, or the
    // first beam's rail height + 10 (10 without beams).
    double BemassungLaenge();
    // The horizontal dimension below the structure from x1 to x2 at height y
    // (mm), drawn for growth direction 3 (downwards); its text is the value.
    void MassketteZeichnen(double x1, double x2, double y, int Wert);
    // The least length of posts, rods or rail that still reaches the lowest
    // beam: the largest Round(Relativ.Y - GetAuflagerAbstand()) over the beams,
    // 0 without beams.
    int MinLaengeUeberTraegern();
    // Posts the rail dialog for this fixing to the drawing window.
    void SchieneKonfigurieren();
    // A left press on the fixing marks it and starts a drag only inside hit
    // rectangle 2; true when the press was handled so.
    bool MarkierenMitZiehgriff(t_MausEreignis& E);
    // Frees the beams; run by the destructor, and by a derived destructor that
    // must see its beams gone before it frees its own parts.
    void FreeTraeger();

    TColor AlteStiftfarbe = 0;
    std::unique_ptr<TFont> AlteSchrift;
    t_array_Traeger Traeger;
    t_Double_Point Befestigungspunkt;
    ITrasseKontext* Trasse = nullptr;
    QString ArtNrAnker;
    TLebenszeichen Leben;
};

// Base of the single fixings, which carry their beams without a second post:
// one anchorage connection and the dimension of the beam length. The wall
// rail and the wall bracket derive from it and give the attachment position.
class TBasicEinzelBefestigung : public TBasicBefestigung,
                                public IBemassung,
                                public IBefestigung1,
                                public IBefestigungselement {
public:
    TBasicEinzelBefestigung(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                            std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    ~TBasicEinzelBefestigung() override;

    TBefestigungAnschluss* GetBefestigung1() override { return AnkerAnschluss.get(); }
    // The beam-length dimension below the structure.
    void PaintBemassung() override;
    // The first beam's cut length (0 without beams).
    int GetTraegerLaenge() override;
    int GetStielHalbeHoehe() override { return 0; }

protected:
    TBasicEinzelBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                            int ProgressFrom, int ProgressTo);

    std::unique_ptr<TSchieneAnkerBef> AnkerAnschluss;
};

// The keys of a fixing's own rail: "Lage", "SchieneArtNr",
// "SchieneBezeichnung", "Laenge_Max", "Laenge", in this order.
void SchieneSchluesselSchreiben(KvTextWriter& F, const TSchieneDaten& Schiene);
void SchieneSchluesselLesen(const TLoadSaveIni& Ini, const QString& Section, TSchieneDaten& Schiene);

// The largest count of beams a fixing holds (three levels).
constexpr int MaxTraegerAnzahl = 3;

// Completes a fixing just read from its section by reading its beams; frees
// the fixing and passes the exception on when the beams fail.
template <class B>
B* MitTraegernGelesen(B* Befestigung, TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                      const QString& Section, int ProgressFrom, int ProgressTo)
{
    try {
        Befestigung->LoadTraeger(Canvas, Ini, Stream, Section, ProgressFrom, ProgressTo);
    } catch (...) {
        delete Befestigung;
        throw;
    }
    return Befestigung;
}
