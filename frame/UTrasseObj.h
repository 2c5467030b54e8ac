#pragma once
// TTrasse: one route of the project, a support frame of one mounting type with
// its project data, its parts lists, the record of its last calculation and
// its root fixing. The route draws on the drawing window's canvas, forwards
// mouse events to its structure and reads and writes its section of the
// project file.
//
// The route reaches the fixing family, the parts lists and the calculation
// through the seams below, which those parts install at start (the route
// works without them: no fixing class means "Montageart nicht definiert").

#include "common/TypeDefKoord.h"
#include "common/TypeDefXH.h"
#include "fixings/UBefestigungObj.h"
#include "frame/UProjektDataObj.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class KvTextWriter;
class QIODevice;
class TCanvas;
class TLoadSaveIni;
class TProjekt;
class TTrasse;
class TZeichnungsobjekt;

// The mounting type of a route; the same code is the calculation's static
// system.
using TMontageArt = std::uint8_t;
constexpr TMontageArt MontageArtKeine = 10;

// --- Seam: the root fixing as the route uses it ----------------------------------
// The fixing family returns its root fixing behind this interface; the
// interface owns the root and frees it with itself.
class ITrasseBefestigung {
public:
    virtual ~ITrasseBefestigung() = default;
    // The root as a drawing object (section writer, mouse events, hit rects).
    virtual TZeichnungsobjekt& Objekt() = 0;
    virtual void SetTrasse(TTrasse* Trasse) = 0;
    virtual void Invalidate() = 0;
    virtual void Absolute_Masse_Berechnen() = 0;
    // Lays out and draws the whole structure.
    virtual void Neuzeichnen(int Flags) = 0;
    // The root, then each beam followed by its pipe clamps, in order.
    virtual std::vector<TZeichnungsobjekt*> ZeichnungsObjekte() = 0;
    // A single fixing (wall mounting): the building is drawn as a wall.
    virtual bool IstEinzelbefestigung() const = 0;
};

// The root classes of the fixing family.
enum class TBefestigungsKlasse : std::uint8_t {
    SchieneDoppelHaengend,   // mounting types 0 to 2
    GewindestabDoppel,       // 3 and 4
    DirektDoppel,            // 5
    SchieneSchieneDirekt,    // 7
    SchieneEinzelHorizontal, // 8
};
// The root class of a mounting type; no value for 6, 9 and 10 upwards.
std::optional<TBefestigungsKlasse> KlasseVonMontageArt(TMontageArt Art);

// What a creation routine asks of the fixing family.
struct TBefestigungsParameter {
    TBefestigungsKlasse Klasse = TBefestigungsKlasse::SchieneDoppelHaengend;
    TMontageArt MontageArt = 0;
    QString Name;
    t_Double_Point Position;
    int Rahmenabstand = 0;       // frame distance (frames)
    int Laenge = 0;              // post, rod or rail length
    std::uint8_t Wachstumsrichtung = 0;
};

// --- Seam: the fixing classes by mounting type --------------------------------------
class IBefestigungsFabrik {
public:
    virtual ~IBefestigungsFabrik() = default;
    // Returns nullptr (Erzeugen, CreateFromFile) for a class it does not
    // build; the route then raises "Montageart nicht definiert".
    // Creates the root of P.Klasse through its frame constructor
    // (growth direction 3 for the threaded-rod and the direct frame).
    virtual std::unique_ptr<ITrasseBefestigung> Erzeugen(const TBefestigungsParameter& P, TCanvas* Canvas) = 0;
    // The checks and default records that follow the creation: raises
    // "Die erzeugte Befestigung unterstützt das falsche Interface" when the
    // new root lacks an interface its type needs.
    virtual void Einrichten(ITrasseBefestigung& Root, const TBefestigungsParameter& P) = 0;
    // Reads a root of the class from the project file.
    virtual std::unique_ptr<ITrasseBefestigung> CreateFromFile(TBefestigungsKlasse Klasse, TCanvas* Canvas,
                                                               const TLoadSaveIni& Ini, QIODevice* Stream,
                                                               const QString& Section, int ProgressFrom,
                                                               int ProgressTo) = 0;
};

// --- Seam: a parts list of the route ------------------------------------------------
class ITrasseStueckliste {
public:
    virtual ~ITrasseStueckliste() = default;
    virtual void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section) = 0;
    virtual void LoadFromFile(const TLoadSaveIni& Ini, const QString& Section) = 0;
    // Marks the list as (no longer) written to its table.
    virtual void SetInTabelle(bool Value) = 0;
};

// The services the route uses; each may be empty.
struct TTrasseDienste {
    // The fixing family; StrukturFabrik() (UTrasseBefestigung.h) unless a
    // test puts another one in.
    IBefestigungsFabrik* Fabrik = nullptr;
    // Creates the order list (Bestell = true) or the assembly list.
    std::function<std::unique_ptr<ITrasseStueckliste>(TTrasse& Trasse, bool Bestell)> NeueStueckliste;
    // The calculation of a route (all load cases).
    std::function<void(TTrasse& Trasse)> Berechnen;
    // The full refresh: calculation, result page, checks, lists, anchors.
    std::function<void(TTrasse& Trasse)> Aktualisieren;
    // The drawing size sent to the main window while the route paints.
    std::function<void(int Width, int Height)> ZeichnungsGroesse;
    // Moves the load progress (range, caption, fraction).
    std::function<void(int From, int To, const QString& Caption, double Fraction)> Fortschritt;
    // The text of a number in the current language (GetText without one).
    std::function<QString(int Nr)> Text;
};
TTrasseDienste& TrasseDienste();
// The text of a number through the installed service, else GetText.
QString TrasseText(int Nr);

class TTrasse : public ITrasseKontext {
public:
    TTrasse(TCanvas* Image, TProjekt* Projekt);
    // Never throws: the parts that a route frees are torn down quietly.
    ~TTrasse() override;

    TTrasse(const TTrasse&) = delete;
    TTrasse& operator=(const TTrasse&) = delete;

    // The route's designation, or "[ " + text 708 + " ]" when it is empty.
    QString GetCaption() const;
    void SetProjektData(const TProjektData* Data) { ProjektData.Assign(Data); }

    // The creation routines, one per root class. Each stores the new root
    // before it checks it, as the drawing window expects. Without a fixing
    // family installed they raise "Montageart nicht definiert".
    void CreateSchieneDoppelHaengend(const QString& Name, const t_Double_Point& Position, int Rahmenabstand,
                                     int Stiellaenge, std::uint8_t Wachstumsrichtung);
    void CreateGewindestabDoppel(const QString& Name, const t_Double_Point& Position, int Rahmenabstand,
                                 int Stablaenge);
    void CreateDirektDoppel(const QString& Name, const t_Double_Point& Position, int Rahmenabstand);
    void CreateSchieneSchieneDirekt(const QString& Name, const t_Double_Point& Position, int Schienenlaenge,
                                    std::uint8_t Wachstumsrichtung);
    void CreateSchieneEinzelHorizontal(const QString& Name, const t_Double_Point& Position,
                                       std::uint8_t Wachstumsrichtung);

    // Pixel rectangle of everything drawn; always holds the origin; 50 pixels
    // added to the right and the bottom.
    TRect GetExtent();
    void Paint(int Flags);
    void MouseEvent(t_MausEreignis& Ereignis);

    // The route's section (Caption, MontageArt), its order list and its root.
    void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section);
    // Reads a route: project data, mounting type, root fixing, calculation,
    // order list. Raises "Montageart nicht definiert" for a type without a
    // fixing class.
    static std::unique_ptr<TTrasse> CreateFromFile(TCanvas* Image, const TLoadSaveIni& Ini, QIODevice* Stream,
                                                   const QString& Section, int ProgressFrom, int ProgressTo,
                                                   TProjekt* Projekt);

    TCanvas* GetImage() const { return Image; }
    TProjekt* GetProjekt() const { return Projekt; }
    TMontageArt GetMontageArt() const { return MontageArt; }
    void SetMontageArt(TMontageArt Art) { MontageArt = Art; }
    ITrasseBefestigung* GetBefestigung() const { return Befestigung.get(); }
    ITrasseStueckliste* GetBestellData() const { return BestellData.get(); }
    ITrasseStueckliste* GetMontageData() const { return MontageData.get(); }

    // What the fixing reads of its route: the project's deflection ratios
    // (the defaults of a new project without one) and the last result.
    double GetDurchbiegKonsole() const override;
    double GetDurchbiegSchiene() const override;
    const t_Gesamtbefestigung* GetErgebnis() const override;
    // Set by the calculation once Ergebnis holds a result; a result clears
    // the error of an earlier calculation.
    void SetBerechnet(bool Value)
    {
        Berechnet = Value;
        if (Value)
            Berechnungsfehler.clear();
    }
    bool IstBerechnet() const { return Berechnet; }
    // The message of a calculation that failed (the route then counts as not
    // calculated and has no result); empty when none failed.
    void SetBerechnungsfehler(const QString& Fehler);
    const QString& GetBerechnungsfehler() const { return Berechnungsfehler; }

    TProjektData ProjektData;
    t_Gesamtbefestigung Ergebnis;

private:
    void Erzeugen(const TBefestigungsParameter& P);

    TCanvas* Image; // not owned
    std::unique_ptr<ITrasseStueckliste> BestellData;
    std::unique_ptr<ITrasseStueckliste> MontageData;
    std::unique_ptr<ITrasseBefestigung> Befestigung;
    TProjekt* Projekt; // not owned
    TMontageArt MontageArt = 0;
    bool Berechnet = false;
    QString Berechnungsfehler;
};
