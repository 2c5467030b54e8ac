#pragma once
// The single fixings, which carry their beams without a second post:
// TSchieneSchieneDirekt is the wall mounting of mounting type 7 (a vertical
// rail anchored to the wall at two points, carrying horizontal beams);
// TSchieneEinzelHorizontal is the wall bracket of mounting type 8 (one
// horizontal beam whose first end is the anchorage).

#include "fixings/UBefestigungObj.h"
#include "common/UNachweis.h"
#include "fixings/UWandschiene.h"

class TSchieneSchieneDirekt : public TBasicEinzelBefestigung,
                              public EditLaenge,
                              public IBearbeiten,
                              public IZiehen,
                              public IBefSchiene {
public:
    TSchieneSchieneDirekt(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                          std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    static TSchieneSchieneDirekt* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                 const QString& Section, int ProgressFrom, int ProgressTo);
    ~TSchieneSchieneDirekt() override;

    // IBefestigungselement: the height of the attachment point
    void SetBefestigungsPosition(double Value) override { Befestigungspunkt.Y = Value; }
    double GetBefestigungsPosition() override { return Befestigungspunkt.Y; }

    // EditLaenge: the rail length
    int GetLaenge() override { return Schiene.Laenge; }
    void SetLaenge(int Value) override;
    std::optional<TMassBereich> LaengeBereich() override
    {
        return LaengenBereich(MinLaengeUeberTraegern(), int(Schiene.Laenge_mm));
    }
    void LaengeBearbeiten() override;

    void Bearbeiten() override;
    void Ziehen() override;
    TSchieneDaten& GetSchieneDaten() override { return Schiene; }

    double GetAuflagerAbstand() override { return -int(Schiene.Hoehe) / 2.0; }
    // The wall rail as a member: the beams' governing fixed-end moments and
    // shears on the rail between its two anchors (fixings/UWandschiene.h).
    // Stress: normal, bending and both together; deflection: the largest
    // displacement across the wall against the bracket ratio of the
    // project times the anchor spacing. No connection loads (the anchors
    // are checked on the anchor page).
    void GetStielNachweis(TNachweisWerte& Werte) override;
    // The wall rail's statics with each calculated beam's governing
    // fixed-end moment and shear: the values its checks and its anchors take.
    TWandschieneErgebnis Wandschiene();
    bool NachweisOK() override;
    // Each adds bit 15 (the wall rail) when it fails.
    bool NachweisSchieneSpannung();
    bool NachweisSchieneDurchbiegung();
    // The wall rail's member checks, shown by the status bar and the
    // beams' fixing pages.
    TWandschieneUrteil Urteil();
    std::unique_ptr<TStatusText> GetStatusText() override;

    void Recalc() override;
    void MouseEvent(t_MausEreignis& Ereignis) override;
    void Paint() override;
    void Absolute_Masse_Berechnen() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;

    const t_Double_Rect& GetSchieneRechteck() const { return SchieneRechteck; }
    const t_Double_Rect& GetPlatteOben() const { return PlatteOben; }
    const t_Double_Rect& GetMutterOben() const { return MutterOben; }
    const t_Double_Rect& GetPlatteUnten() const { return PlatteUnten; }
    const t_Double_Rect& GetMutterUnten() const { return MutterUnten; }

private:
    TSchieneSchieneDirekt(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                          int ProgressFrom, int ProgressTo);

    TSchieneDaten Schiene{};
    t_Double_Rect SchieneRechteck{};
    t_Double_Rect PlatteOben{};
    t_Double_Rect MutterOben{};
    t_Double_Rect PlatteUnten{};
    t_Double_Rect MutterUnten{};
    // The companion failed: the beams are read without it.
    bool BegleitFehler = false;
};

// Base of the single fixings anchored directly; adds nothing.
class TBasicEinzelDirekt : public TBasicEinzelBefestigung {
public:
    using TBasicEinzelBefestigung::TBasicEinzelBefestigung;
};

class TSchieneEinzelHorizontal : public TBasicEinzelDirekt {
public:
    TSchieneEinzelHorizontal(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                             std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    static TSchieneEinzelHorizontal* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                    const QString& Section, int ProgressFrom, int ProgressTo);
    ~TSchieneEinzelHorizontal() override;

    // IBefestigungselement: the horizontal place of the attachment point
    void SetBefestigungsPosition(double Value) override { Befestigungspunkt.X = Value; }
    double GetBefestigungsPosition() override { return Befestigungspunkt.X; }

    double GetAuflagerAbstand() override { return 0.0; }

    // The bracket itself cannot be hit; its beam can.
    void Recalc() override;
    void Paint() override;
    void Absolute_Masse_Berechnen() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;

private:
    TSchieneEinzelHorizontal(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                             int ProgressFrom, int ProgressTo);
};
