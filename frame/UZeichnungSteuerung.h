#pragma once
// The drawing window's logic without widgets: the redraw sequence with its
// flags, the marked object and the object of the context menu, the state of
// the seven object actions, the status bar's panels, the mouse events, the
// scale table and the guard of the dialog exchanges. The window supplies the
// view (IZeichnungsAnsicht) and the shown route (IZeichnungsTrasse).

#include "model/UStatusText.h"
#include "model/UZeichnungsHost.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBasicBefestigung;
class TTraeger;
class TZeichnungsobjekt;
struct TRohrbefestigungDaten;
struct t_MausEreignis;

// What the drawing window shows of the active route.
class IZeichnungsTrasse {
public:
    virtual ~IZeichnungsTrasse() = default;
    // Drawing size, refresh and calculation (by the flags), layout, drawing.
    virtual void Paint(int Flags) = 0;
    virtual void MouseEvent(t_MausEreignis& Ereignis) = 0;
    // The route's status pairs; nullptr when it has none.
    virtual std::unique_ptr<TStatusText> GetStatusHtml() = 0;
};

// One panel of the status bar.
struct TStatusPanel {
    QString Text;  // the caption, may hold the status bar's markup
    QString Hint;  // the value
    int Breite = 0;
    friend bool operator==(const TStatusPanel&, const TStatusPanel&) = default;
};

// Panels of the route at start: four empty ones of these widths.
inline const int StatusRoutePanelBreiten[4] = {50, 50, 50, 20};
constexpr int StatusErstesObjektPanel = 4;

// The object actions; the action's Tag says which object they act on.
enum class TObjektAktionArt { Bearbeiten, Kopieren, Loeschen, AbstandAbs, AbstandInc, Laenge, Zwischenauflager };
constexpr int AktionTagWorkObjekt = 0;
constexpr int AktionTagMarkedObjekt = 1;

// Enabled (or, for the intermediate supports, visible) state of the actions
// for one object.
struct TAktionsZustand {
    int Tag = AktionTagMarkedObjekt;
    bool Bearbeiten = false;
    bool Kopieren = false;
    bool Loeschen = false;
    bool AbstandAbs = false;
    bool AbstandInc = false;
    bool Laenge = false;
    bool Zwischenauflager = false;
    friend bool operator==(const TAktionsZustand&, const TAktionsZustand&) = default;
};
// What the object offers; all false without one.
TAktionsZustand AktionsZustand(TZeichnungsobjekt* Objekt, int Tag);

// What the logic needs of the window.
class IZeichnungsAnsicht {
public:
    virtual ~IZeichnungsAnsicht() = default;
    // Fills the drawing and the scroll box with the background colour.
    virtual void BildLoeschen() = 0;
    virtual void RohrButtonsAusblenden() = 0;
    virtual bool LinkeMaustasteGedrueckt() const = 0;
    virtual void StatusPanelsZeigen(const std::vector<TStatusPanel>& Panels) = 0;
    virtual void AktionenZeigen(const TAktionsZustand& Zustand) = 0;
    // Width in pixels of a plain text in the status bar's font, and of one
    // image of the status bar.
    virtual int TextBreite(const QString& Text) const = 0;
    virtual int BildBreite() const = 0;
    // A warning with an OK button.
    virtual void Warnung(const QString& Text) = 0;
    // Sent request of the intermediate-support dialog for an object.
    virtual void ZwischenauflagerBearbeiten(TZeichnungsobjekt* Objekt) = 0;
};

// Width of a status panel: the caption without tags, one image width per
// "<IMG" of the caption, and 8 pixels.
int StatusPanelBreite(const QString& Caption, const std::function<int(const QString&)>& TextBreite,
                      int BildBreite);

// Scale of an entry of the scale selection in pixels per mm; 0 for an index
// outside the list.
double MassstabVonIndex(int Index);
constexpr int MassstabAnzahl = 6;
// Text numbers of the entries of the scale selection.
inline const int MassstabTexte[MassstabAnzahl] = {794, 151, 152, 153, 154, 155};

// The pipe dialog shown for a clamp record: true on OK, Daten then holds the
// choice; on Cancel Daten is unchanged.
class IRohrDialogAnzeige {
public:
    virtual ~IRohrDialogAnzeige() = default;
    virtual bool Zeigen(TRohrbefestigungDaten& Daten, TTraeger* Traeger, std::uint8_t Wachstumsrichtung) = 0;
};

// Adds a pipe clamp to the beam of a level (0..2) on a side (2 above, 3
// below): 100 mm after the side's last clamp or, without one, after the
// fixing's edge position; named by the base name, a blank and the beam's
// number of clamps. Nothing happens when the fixing has no such beam.
void RohrHinzufuegen(TBasicBefestigung& Wurzel, int Ebene, std::uint8_t Seite, const QString& SchellenName);

class TZeichnungsSteuerung : public IZeichnungsHost {
public:
    // Texts of the warnings when an action has no object.
    struct TMeldungen {
        QString KeinObjektLoeschen;   // text 162
        QString KeinObjekt;           // text 163
        QString KeinObjektKopieren;   // text 952
    };

    explicit TZeichnungsSteuerung(IZeichnungsAnsicht& Ansicht);
    ~TZeichnungsSteuerung();
    TZeichnungsSteuerung(const TZeichnungsSteuerung&) = delete;
    TZeichnungsSteuerung& operator=(const TZeichnungsSteuerung&) = delete;

    // The route shown; the source is asked at each use (a route may be freed
    // or replaced in between), nullptr when there is no active route.
    void SetTrassenQuelle(std::function<IZeichnungsTrasse*()> Quelle) { TrassenQuelle = std::move(Quelle); }
    IZeichnungsTrasse* AktiveTrasse() const { return TrassenQuelle ? TrassenQuelle() : nullptr; }

    void SetMeldungen(const TMeldungen& M) { Meldungen = M; }

    // IZeichnungsHost
    void Neuzeichnen(int Flags) override;
    TZeichnungsobjekt* GetMarkedObjekt() override { return MarkedObjekt; }
    void SetMarkedObjekt(TZeichnungsobjekt* Objekt) override;
    TZeichnungsobjekt* GetWorkObjekt() override { return WorkObj; }
    void SetWorkObjekt(TZeichnungsobjekt* Objekt) override { WorkObj = Objekt; }

    // A mouse event in pixels of the drawing, passed to the active route.
    // True when an object took it.
    bool Maus(int Msg, int PixelX, int PixelY);
    // The context-menu request: clears the work object, passes the event and
    // answers the action state for the work object when one was hit.
    bool KontextMenue(int PixelX, int PixelY, TAktionsZustand& Zustand);

    // Runs an action on the object its Tag selects.
    void AktionAusfuehren(TObjektAktionArt Art, int Tag);

    // Refills the status bar: the marked object's panels, then the route's.
    void StatusAktualisieren();
    const std::vector<TStatusPanel>& StatusPanels() const { return Panels; }

    // The pipe exchange for a record of a clamp on Traeger: shows the dialog
    // and on OK copies the choice into Daten. When all clamps of the fixing
    // had the same span before and the new span differs, Frage (text 951
    // filled in) decides whether every clamp takes the new span. With
    // Neuzeichnen set, a redraw with flag 2 follows OK. 1 on OK, 0 on Cancel
    // or while another exchange runs.
    int RohrschelleAustausch(TRohrbefestigungDaten& Daten, TTraeger* Traeger, bool NachOkNeuzeichnen,
                             IRohrDialogAnzeige& Dialog, const std::function<bool(const QString&)>& Frage,
                             const QString& FrageText);

    // True while a dialog exchange runs.
    bool Beschaeftigt() const { return BeschaeftigtFlag; }

    // Sets the busy flag for one dialog exchange and clears it on every exit.
    class TSperre {
    public:
        explicit TSperre(TZeichnungsSteuerung& S) : Steuerung(S), Frei(!S.BeschaeftigtFlag)
        {
            if (Frei)
                S.BeschaeftigtFlag = true;
        }
        ~TSperre()
        {
            if (Frei)
                Steuerung.BeschaeftigtFlag = false;
        }
        TSperre(const TSperre&) = delete;
        TSperre& operator=(const TSperre&) = delete;
        // False when another exchange was running: the request is dropped.
        bool Erhalten() const { return Frei; }

    private:
        TZeichnungsSteuerung& Steuerung;
        bool Frei;
    };

private:
    void MarkiertePanelsSetzen();
    void TrassenPanelsSetzen();
    std::function<int(const QString&)> TextBreiteFunktion() const;

    IZeichnungsAnsicht& Ansicht;
    std::function<IZeichnungsTrasse*()> TrassenQuelle;
    TMeldungen Meldungen;
    TZeichnungsobjekt* MarkedObjekt = nullptr;
    TZeichnungsobjekt* WorkObj = nullptr;
    bool BeschaeftigtFlag = false;
    std::vector<TStatusPanel> Panels;
};
