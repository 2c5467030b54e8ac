#pragma once
// Two more two-post frames: TGewindestabDoppel hangs its beams on two threaded
// rods (mounting types 3 and 4), TDirektDoppel fixes one beam directly to the
// ceiling at two anchor points (mounting type 5). AnkerMasse gives the size of
// an anchor point (plate and nut) on a rail of a given width.

#include "fixings/URahmenObj.h"

// The outline of an anchor point on a rail, all in mm.
struct TAnkerMasse {
    double Breite;      // plate width W
    double Oben;        // plate above the rail face c
    double Unten;       // plate below the rail face t
    double MutterBreite;  // nut width n
    double MutterHoehe;   // nut height h
};

// The anchor point on a rail of the given width (mm).
TAnkerMasse AnkerMasse(int Breite);

class TGewindestabDoppel : public TBasicDoppelSymBefestigung,
                           public EditLaenge,
                           public IBearbeiten,
                           public IZiehen,
                           public IBefGewindestab {
public:
    TGewindestabDoppel(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position, double AbstandRahmen,
                       std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    static TGewindestabDoppel* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                              const QString& Section, int ProgressFrom, int ProgressTo);
    ~TGewindestabDoppel() override;

    TBefestigungAnschluss* GetBefestigung1() override { return Ankermutter.get(); }
    TGewindeAnkerBef* GetAnkermutter() const { return Ankermutter.get(); }
    TGewindestabDaten& GetGewindestabDaten() override { return Gewindestab; }

    // EditLaenge: the rod length
    int GetLaenge() override { return Gewindestab.Laenge; }
    void SetLaenge(int Value) override;
    std::optional<TMassBereich> LaengeBereich() override
    {
        return LaengenBereich(MinLaengeUeberTraegern(), int(Gewindestab.Laenge_mm));
    }
    void LaengeBearbeiten() override;

    void Bearbeiten() override;
    void Ziehen() override { RahmenZiehen(); }

    bool HatZwischenauflager() override { return TraegerCount() == 1; }
    TBasicZwischenauflager* GetZwischenauflager() override;

    double GetAuflagerAbstand() override { return 60.0; }
    double GetMinRandabstand() override { return 60.0 + int(Gewindestab.Gewinde_M) / 2.0; }
    double GetRandPosition() override { return 60.0; }
    int GetStielHalbeHoehe() override { return 0; }

    void Recalc() override;
    void Paint() override { RahmenZeichnen(); }
    void Absolute_Masse_Berechnen() override;
    void GetStielNachweis(TNachweisWerte& Werte) override;
    bool NachweisOK() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;

private:
    TGewindestabDoppel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                       int ProgressFrom, int ProgressTo);

    TGewindestabDaten Gewindestab{};
    std::unique_ptr<TGewindeAnkerBef> Ankermutter;
    // The companion failed: the beams are read without it.
    bool BegleitFehler = false;
};

class TDirektDoppel : public TBasicDoppelSymBefestigung, public IZiehen {
public:
    TDirektDoppel(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position, double AbstandRahmen,
                  std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    static TDirektDoppel* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                         const QString& Section, int ProgressFrom, int ProgressTo);
    ~TDirektDoppel() override;

    TBefestigungAnschluss* GetBefestigung1() override { return AnkerAnschluss.get(); }
    void Ziehen() override { RahmenZiehen(); }

    bool HatZwischenauflager() override { return true; }
    TBasicZwischenauflager* GetZwischenauflager() override { return Zwischenauflager.get(); }

    double GetAuflagerAbstand() override { return 60.0; }
    double GetMinRandabstand() override { return 70.0; }
    double GetRandPosition() override { return 60.0; }
    int GetStielHalbeHoehe() override { return 0; }

    // No calculated post: the base's post checks are not asked for, and the
    // status text is empty.
    void GetStielNachweis(TNachweisWerte& Werte) override { TBasicBefestigung::GetStielNachweis(Werte); }
    std::unique_ptr<TStatusText> GetStatusText() override { return std::make_unique<TStatusText>(); }

    void Recalc() override;
    void Paint() override;
    void Absolute_Masse_Berechnen() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;

    const std::array<t_Double_Rect, 2>& GetMutterRechtecke() const { return MutterRechteck; }
    const std::array<t_Double_Rect, 2>& GetStielMutterRechtecke() const { return StielMutterRechteck; }

private:
    TDirektDoppel(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                  int ProgressFrom, int ProgressTo);

    std::array<t_Double_Rect, 2> MutterRechteck{};
    std::array<t_Double_Rect, 2> StielMutterRechteck{};
    std::unique_ptr<TSchieneAnkerBef> AnkerAnschluss;
};
