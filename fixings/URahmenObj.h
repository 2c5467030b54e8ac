#pragma once
// Two-post frames. TBasicDoppelSymBefestigung keeps the frame distance, the
// post outlines, the posts' indices in the calculation and an intermediate
// support, and draws the frame's dimension; TBasicDoppelSchiene makes the
// posts of a mounting rail hung by an angle; TSchieneDoppelHaengend is the
// suspended rail frame of the mounting types 0, 1 and 2.

#include "fixings/UBefestigungObj.h"
#include "fixings/UKnicken.h"
#include "common/TypeDefXH.h"
#include "common/UNachweis.h"

#include <array>

class TBasicDoppelSymBefestigung : public TBasicBefestigung,
                                   public IBefestigung1,
                                   public IRahmen,
                                   public IBefestigungselement,
                                   public IBemassung,
                                   public IZwischenauflager {
public:
    TBasicDoppelSymBefestigung(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                               double AbstandRahmen, std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    ~TBasicDoppelSymBefestigung() override;

    // IRahmen
    int GetStielIndex1() override { return StielIndex1; }
    void SetStielIndex1(int Value) override { StielIndex1 = Value; }
    int GetStielIndex2() override { return StielIndex2; }
    void SetStielIndex2(int Value) override { StielIndex2 = Value; }
    double GetAbstandRahmen() override { return AbstandRahmen; }
    void SetAbstandRahmen(double Value) override;
    std::optional<TMassBereich> AbstandRahmenBereich() override;

    // IBefestigungselement
    void SetBefestigungsPosition(double Value) override { Befestigungspunkt.X = Value; }
    double GetBefestigungsPosition() override { return Befestigungspunkt.X; }

    // IBemassung: the clear distance between the posts
    void PaintBemassung() override;

    // IZwischenauflager
    bool HatZwischenauflager() override { return false; }
    TBasicZwischenauflager* GetZwischenauflager() override { return nullptr; }

    void Recalc_Traeger_Laengen();
    int GetTraegerLaenge() override;

    // The length (mm) that intermediate supports may use: the beam length
    // less twice the support distance (when positive). Positions lie
    // strictly inside, 1 .. length - 1.
    int ZwischenauflagerVerfuegbareLaenge();
    // Keeps the intermediate supports on the beam: a position at or beyond
    // the available length is dropped, the rest are put in ascending order
    // with the second 0 when there is only one. True when a support was
    // dropped; the drawing window is then told (text 1360).
    bool ZwischenauflagerEinpassen();
    // True when the point (mm) lies on a drawn intermediate support.
    bool ZwischenauflagerGetroffen(double X, double Y);

    // Checks of the posts; each evaluates GetStielNachweis afresh and adds its
    // bit to the check-status set when it fails. A post has no deflection
    // check: the calculation gives no deflection of a post.
    bool NachweisStielSpannung();
    // Flexural buckling of a compressed post; adds bit 13 when it fails.
    bool NachweisStielKnicken();
    bool NachweisAnschluss1();
    bool NachweisAnschluss2();
    bool NachweisAnschluss1Bedingt();
    bool NachweisAnschluss2Bedingt();

    // The longitudinal load a post connection takes from the normal force N
    // (N) and the moment M (N*m) at the attachment: the moment as a force
    // couple over the lever arm s (mm) of the connection's bolts, the more
    // loaded bolt taking |N|/2 + 1000*|M|/s, compared with the connection's
    // permitted load as |N| + 2000*|M|/s. A moment without a lever arm is an
    // infinite load.
    static double WirksameLaengslast(double N, double M, double s);

    // The verdicts of post Index of the route's governing result (the
    // result's post index): its stresses against the permitted stress, and
    // its connection with the moment at the attachment (force couple over
    // AnschlussHebelarm). The status bar and the result pages both show them.
    TStielUrteil StielUrteil(int Index);
    TAnschlussUrteil StielAnschlussUrteil(int Index);
    // The buckling verdict of the posts (the more compressed one governs),
    // shown by the status bar and the posts' statics pages.
    TKnickUrteil KnickUrteil();

    const std::array<t_Double_Rect, 2>& GetStielRechtecke() const { return StielRechteck; }
    const std::array<t_Double_Rect, 2>& GetZwischenauflagerRechtecke() const { return ZwischenauflagerRechteck; }

    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;
    void MouseEvent(t_MausEreignis& Ereignis) override;
    std::unique_ptr<TStatusText> GetStatusText() override;

protected:
    TBasicDoppelSymBefestigung(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                               int ProgressFrom, int ProgressTo);
    // The drag of the right post, shared by the frames that can be dragged.
    void RahmenZiehen();
    // Posts, intermediate supports, beams and the frame dimension.
    void RahmenZeichnen();
    // The frame distance from the first beam's rail length (beyond each post
    // axis by GetAuflagerAbstand); Fehlertext is raised when that beam has
    // no rail. Nothing without beams.
    void AbstandVomErstenTraeger(const char* Fehlertext);
    // The outlines of the intermediate rods, from X0 along the beam, between
    // the heights Y and Y + L, when the frame has intermediate supports.
    void GewindeauflagerRechtecke(double X0, double Y, double L);
    // The actual post values of the last calculation (AbsMax of the two
    // posts, their first support rows); zero without a result or posts.
    void StielErgebnisse(TNachweisWerte& W);
    // The buckling values of W from its compressive force (after
    // StielErgebnisse) for posts of area A, second moment of area I (mm⁴,
    // the weaker axis), modulus E and permitted compressive stress; the
    // posts hang from the building with their lower ends free to sway.
    static void StielKnicken(TNachweisWerte& W, double A, double I, double E, double ZulDruck, TKnicklinie Linie,
                             double Laenge);
    // Post Index of the governing result, or nullptr.
    const t_Stiel* ErgebnisStiel(int Index) const;
    // True when the post connection has no permitted load at all (a rod
    // frame's anchor nut): its load is then not checked.
    bool AnschlussOhneZulLast();
    // The lever arm (mm) of the post connection's bolts; 0 = none.
    virtual double AnschlussHebelarm() { return 0.0; }
    // The intermediate-support positions "Zwischenaufl0" and "Zwischenaufl1".
    static void ZwischenauflagerLesen(const TLoadSaveIni& Ini, const QString& Section, TBasicZwischenauflager& Z);
    static void ZwischenauflagerSchreiben(KvTextWriter& F, TBasicZwischenauflager* Z);

    std::unique_ptr<TBasicZwischenauflager> Zwischenauflager;
    double AbstandRahmen = 0.0;
    std::array<t_Double_Rect, 2> ZwischenauflagerRechteck{};
    std::array<t_Double_Rect, 2> StielRechteck{};
    int StielIndex1 = 0;
    int StielIndex2 = 0;
};

class TBasicDoppelSchiene : public TBasicDoppelSymBefestigung,
                            public EditLaenge,
                            public IBearbeiten,
                            public IZiehen,
                            public IBefSchiene {
public:
    TBasicDoppelSchiene(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                        double AbstandRahmen, std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    ~TBasicDoppelSchiene() override;

    TBefestigungAnschluss* GetBefestigung1() override { return StielBefestigung.get(); }
    TSchieneWinkelBef* GetStielBefestigung() const { return StielBefestigung.get(); }

    // EditLaenge: the post length
    int GetLaenge() override;
    void SetLaenge(int Value) override;
    std::optional<TMassBereich> LaengeBereich() override;
    void LaengeBearbeiten() override;

    void Bearbeiten() override;
    void Ziehen() override;
    TSchieneDaten& GetSchieneDaten() override { return Schiene; }

    void Recalc() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;
    bool NachweisOK() override;
    void Paint() override;
    void GetStielNachweis(TNachweisWerte& Werte) override;
    void Absolute_Masse_Berechnen() override;
    double GetAuflagerAbstand() override;
    int GetStielHalbeHoehe() override;

protected:
    // The post angle's bolt spacing when it is a separate article, else the
    // post rail's.
    double AnschlussHebelarm() override;
    TBasicDoppelSchiene(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                        int ProgressFrom, int ProgressTo);
    // The companion failed (missing, or a record of another tag or size):
    // this object and its children read nothing more from it.
    bool BegleitFehler = false;

    TSchieneDaten Schiene{};
    std::unique_ptr<TSchieneWinkelBef> StielBefestigung;
};

class TSchieneDoppelHaengend : public TBasicDoppelSchiene {
public:
    TSchieneDoppelHaengend(const QString& Name, TCanvas* Canvas, const t_Double_Point& Position,
                           double AbstandRahmen, std::uint8_t Wachstumsrichtung, ITrasseKontext* Trasse);
    static TSchieneDoppelHaengend* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                  const QString& Section, int ProgressFrom, int ProgressTo);

    bool HatZwischenauflager() override;
    TBasicZwischenauflager* GetZwischenauflager() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;

private:
    TSchieneDoppelHaengend(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                           int ProgressFrom, int ProgressTo);
    TZwischenauflGewinde* Gewindeauflager() const;
};
