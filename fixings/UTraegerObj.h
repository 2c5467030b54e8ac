#pragma once
// A beam: one horizontal mounting rail of a fixing with its own rail record,
// up to two end connections and at most 25 pipe clamps.

#include "model/UZeichnungsObj.h"
#include "model/UInterfaces.h"
#include "common/TypeDefKoord.h"
#include "fixings/UObjektRef.h"
#include "common/UNachweis.h"

#include <QString>
#include <array>
#include <vector>

class TBasicBefestigung;
class TRohrBefestigung;
class TLoadSaveIni;
class KvTextWriter;
struct TNachweisWerte;

// An add-pipe button of the drawing window as the beam places it: pixel
// geometry and visibility. The drawing window owns the buttons.
class IZeichnungsButton {
public:
    virtual ~IZeichnungsButton() = default;
    virtual int Breite() const = 0;
    virtual int Hoehe() const = 0;
    virtual void SetBounds(int Left, int Top, int Width, int Height) = 0;
    virtual void SetSichtbar(bool Value) = 0;
};

using t_array_Schelle = std::vector<TRohrBefestigung*>;

// The most pipe clamps one beam carries.
constexpr int MaxSchellen = 25;

// Where the beam checks find the permitted load (kN) of the package row of a
// claw and thread. Without a registered source the data module's claw-package
// pool answers (raising its exception when there is no such row); without a
// catalogue a claw carries nothing.
class IKlauePackageLast {
public:
    virtual ~IKlauePackageLast() = default;
    virtual double ZulLastKN(const QString& ArtNrKlaue, int GewindeM) = 0;

    static IKlauePackageLast* Instance();
    static void SetInstance(IKlauePackageLast* Quelle);
};

class TTraeger : public TZeichnungsobjekt,
                 public IBefestigung2,
                 public IBefestigung1,
                 public IBemassung,
                 public IBearbeiten,
                 public EditLaenge,
                 public IBefSchiene,
                 public IPositionierung,
                 public IZwischenauflager {
public:
    TTraeger(const QString& Name, TCanvas* Canvas, double Position, std::uint8_t Wachstumsrichtung,
             IZeichnungsButton* ButtonOben, IZeichnungsButton* ButtonUnten, TBasicBefestigung* Owner);
    // Reading from the project file; the caller sets the fixing and the buttons.
    static TTraeger* CreateFromFile(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream,
                                    const QString& Section, int ProgressFrom, int ProgressTo);
    ~TTraeger() override;

    void SetBefestigung(TBasicBefestigung* Owner) { Befestigung = Owner; }
    TBasicBefestigung* GetBefestigungObjekt() const { return Befestigung; }
    void SetTraegerOben(TTraeger* T) { TraegerOben = T; }
    void SetTraegerUnten(TTraeger* T) { TraegerUnten = T; }
    TTraeger* GetTraegerOben() const { return TraegerOben; }
    TTraeger* GetTraegerUnten() const { return TraegerUnten; }
    void SetButtons(IZeichnungsButton* Oben, IZeichnungsButton* Unten);
    int GetBerechnungsIndex() const { return BerechnungsIndex; }
    void SetBerechnungsIndex(int Value) { BerechnungsIndex = Value; }

    // --- clamps
    void AddRohrBefestigung(const QString& Name, int Position, std::uint8_t Seite);
    // Appends an existing clamp; false (after text 711) when the beam is full,
    // the caller then still owns the clamp.
    bool AddSchelle(TRohrBefestigung* Schelle);
    void RemoveSchelle(TRohrBefestigung* Schelle);
    int SchellenCount() const { return static_cast<int>(Schellen.size()); }
    TRohrBefestigung* GetSchelle(int Index) const;
    const t_array_Schelle& GetSchellen() const { return Schellen; }
    TRohrBefestigung* LetzteSchelle(std::uint8_t Seite) const;
    TRohrBefestigung* LinkerNachbar(const TRohrBefestigung* Schelle, std::uint8_t Seite) const;
    void SortSchellen();
    void GetStuetzweiten(double& Min, double& Max) const;
    void SetStuetzweite(double Value);
    int CountUnpassendeSchrauben();
    void SchraubenAnpassen();
    double GetMaxSchellenAbstand(std::uint8_t Seite) const;

    // --- rail and geometry
    TSchieneDaten& GetSchieneDaten() override { return Schiene; }
    int GetSchienenLaenge() const;
    int GetSchienenHoehe() const;
    int GetSchienenBreite() const;
    int GetDurchgangslochMax() const;
    int GetKlemmdicke() const;
    double GetSchienenVersatz() const;
    void GetRechteck(t_Double_Rect& R);
    // The pixels the add-pipe buttons of this beam take (both buttons
    // together, whether shown or not); empty without buttons. The drawing
    // must reach this far for the buttons to be seen and clicked.
    TRect GetButtonFlaeche();
    void UpdateSchiebeelementMaske();
    void Neuzeichnen(int Flags);
    void Paint();

    // --- interfaces
    TBefestigungAnschluss* GetBefestigung1() override { return Befestigung1; }
    TBefestigungAnschluss* GetBefestigung2() override { return Befestigung2; }
    void PaintBemassung() override;
    void Bearbeiten() override;
    void SetLaenge(int Value) override;
    int GetLaenge() override;
    std::optional<TMassBereich> LaengeBereich() override;
    void LaengeBearbeiten() override;
    void PositionKorrigieren() override;
    bool AbstandAbsEditierbar() override;
    double GetAbstandAbs() override;
    void SetAbstandAbs(double Value) override;
    bool AbstandIncEditierbar() override;
    double GetAbstandInc() override;
    void SetAbstandInc(double Value) override;
    std::optional<TMassBereich> AbstandAbsBereich() override;
    std::optional<TMassBereich> AbstandIncBereich() override;
    // Where the beam may stand on its fixing (Relativ.Y) between its
    // neighbours or the fixing's ends; none when it is not limited there.
    std::optional<TMassBereich> HoehenBereich();
    bool HatZwischenauflager() override;
    TBasicZwischenauflager* GetZwischenauflager() override;

    // --- drawing-object operations
    void Recalc() override;
    void Invalidate() override;
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) override;
    bool GetObjektAktion(TObjektAktion Aktion) override;
    void Verschieben() override;
    void MouseEvent(t_MausEreignis& Ereignis) override;
    std::unique_ptr<TStatusText> GetStatusText() override;

    // --- checks after a calculation, from the route's governing result; each
    // check computes the values afresh and adds its bit when it fails
    void GetTraegerNachweis(TNachweisWerte& Werte);
    bool NachweisOK() override;
    bool SpannungOK();
    bool DurchbiegungOK();
    bool BefestigungenPassen();
    bool Befestigung1Passt();
    bool Befestigung2Passt();
    bool Befestigung1LastOK();
    bool Befestigung2LastOK();
    bool ZwischenauflagerOK();
    // A cantilever (first end connection only) carries its fixed-end moment
    // through that connection.
    bool IstKragarm() const { return Befestigung1 != nullptr && Befestigung2 == nullptr; }
    // The lever arm (mm) of the first end connection's bolts: the angle's
    // bolt spacing when it is a separate article, else the beam rail's;
    // 0 for a connection that is no angle.
    double AnschlussHebelarm1();
    // The longitudinal load that end connection 1 is checked with: of a
    // cantilever |N| + 2000*|M|/s (the fixed-end moment as a force couple
    // over the bolts' lever arm s), else |N|.
    double WirksameLast1Laengs(const TNachweisWerte& W);
    // The verdicts the checks above decide on; the status bar and the result
    // pages show these. A missing connection gives an empty verdict (0
    // against 0).
    TTraegerUrteil Urteil();
    TAnschlussUrteil Anschluss1Urteil();
    TAnschlussUrteil Anschluss2Urteil();
    // The shortest span between the beam's ends and its set intermediate
    // supports, for a beam of length L.
    static double MassgebendeStuetzweite(double L, const std::array<std::int32_t, 2>& Positionen);

    TObjektRef<TTraeger> Ref() { return TObjektRef<TTraeger>(this, Leben); }

private:
    TTraeger(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
             int ProgressFrom, int ProgressTo);
    void GeometrieBerechnen();
    void VerketteSchellen();
    void SetMaxSchellenAbstand();
    void BemassungZeichnen(double X, double Y0, double Y1, int Wert);
    // The beam's member of the route's governing result, or nullptr while
    // the beam has not been calculated.
    const t_Traeger* ErgebnisTraeger() const;
    bool BefestigungPasst(TBefestigungAnschluss* Anschluss);

    TBefestigungAnschluss* Befestigung1 = nullptr;
    TBefestigungAnschluss* Befestigung2 = nullptr;
    t_Double_Rect Rechteck;
    t_array_Schelle Schellen;
    IZeichnungsButton* ButtonOben = nullptr;
    IZeichnungsButton* ButtonUnten = nullptr;
    TRect ButtonFlaeche{};
    TBasicBefestigung* Befestigung = nullptr;
    TTraeger* TraegerUnten = nullptr;
    TTraeger* TraegerOben = nullptr;
    int BerechnungsIndex = -1;
    TSchieneDaten Schiene{};
    bool KorrekturLaeuft = false;
    TLebenszeichen Leben;
};
