#pragma once
// TZeichnungsobjekt: the base of every structure object that is drawn in the
// route drawing and can be hit with the mouse (fixings, beams, pipe clamps).
// It holds a name, the canvas it draws on, a growth direction, a colour, a
// position relative to the parent object and an absolute position in the
// drawing (mm), the state of a mouse drag, the selection flag, the validity of
// the computed geometry and two hit rectangles, and defines the operations
// through which the route, the drawing window, the calculation and the
// project file treat all structure objects alike.
//
// Positions: Absolut - Relativ is the absolute position of the parent's
// reference point. SetAbsolut and SetRelativ keep that difference; a change
// within 0.0005 mm is no change.
//
// The owner frees the object (the route its root fixing, a fixing its beams,
// a beam its pipe clamps); interface references never do.

#include "platform/KvCanvas.h"
#include "common/TypeDefKoord.h"
#include "model/UInterfaces.h"
#include "model/UStatusText.h"

#include <QString>

#include <cstdint>
#include <memory>

class KvTextWriter;
class QIODevice;
class TLoadSaveIni;

// Actions a drawing object may allow.
enum class TObjektAktion : std::uint8_t { oaLoeschen = 0 };

class TZeichnungsobjekt : public TNonRefcountInterfacedObject {
public:
    TZeichnungsobjekt(const QString& Name, TCanvas* Canvas, std::uint8_t Wachstumsrichtung,
                      const t_Double_Point& Absolut, const t_Double_Point& Relativ);
    // Reads the object from its section of the project text file: Name,
    // AbsolutX/Y, RelativX/Y and Wachstumsrichtung (missing keys give "" and
    // 0), then moves the load progress to the start of its range. The base
    // ignores Stream (the binary companion); descendants read their records
    // from it.
    TZeichnungsobjekt(TCanvas* Canvas, const TLoadSaveIni& Ini, QIODevice* Stream, const QString& Section,
                      int ProgressFrom, int ProgressTo);
    // Unmarks the object in the drawing window first when it is the marked one.
    ~TZeichnungsobjekt() override;

    // Recomputes the geometry and the hit rectangles; the base sets Valid.
    virtual void Recalc();
    // Clears Valid; fixings and beams also invalidate their children.
    virtual void Invalidate();
    // Writes an empty line, "[Section]" and the base keys Name, AbsolutX,
    // AbsolutY, RelativX, RelativY, Wachstumsrichtung. Descendants call the
    // base first and then write their own keys, records and child sections.
    virtual void SaveToFile(KvTextWriter& F, QIODevice* Stream, const QString& Section);
    // True when every check of the object passes.
    virtual bool NachweisOK();
    // Edit the distance to the edge (text 957) or to the neighbour (text 956)
    // in the number input, through IPositionierung; without it, raises
    // "Das Interface IPositionierung wurde nicht gefunden".
    virtual void EditAbstandAbs();
    virtual void EditAbstandInc();
    // Whether the action is allowed for this object.
    virtual bool GetObjektAktion(TObjektAktion Aktion) = 0;
    // Moves the object by Verschiebung; the drag point follows by the
    // distance actually moved.
    virtual void Verschieben();
    // The base reaction to the drawing's mouse events (end of a drag, marking
    // on button-down, the context menu's object).
    virtual void MouseEvent(t_MausEreignis& Ereignis);
    // A new status text with the object's caption/value pairs.
    virtual std::unique_ptr<TStatusText> GetStatusText() = 0;

    // The point lies in hit rectangle 1 or 2 (with the 0.0005 mm tolerance).
    bool HitTest(double X, double Y);
    // The hit rectangles, recomputed first when the geometry is not valid.
    const t_Double_Rect& GetHitRect1();
    const t_Double_Rect& GetHitRect2();

    void SetAbsolut(const t_Double_Point& P);
    void SetRelativ(const t_Double_Point& P);
    // Sets both positions as given, with no correction.
    void SetPosition(const t_Double_Point& Absolut, const t_Double_Point& Relativ);
    void SetVerschiebung(const t_Double_Point& P) { Verschiebung = P; }
    void SetMausGedrueckt(bool Value) { MausGedrueckt = Value; }
    void SetMausPunkt(const t_Double_Point& P) { MausPunkt = P; }
    // True makes this the drawing window's one marked object (unmarking the
    // previous one) and redraws; false only clears the flag.
    void SetAktiv(bool Value);

    // Copies every field of the base into Dest; raises when Dest is no
    // drawing object.
    void IntAssignTo(TNonRefcountInterfacedObject* Dest) const;

    const QString& GetName() const { return Name; }
    TCanvas* GetCanvas() const { return Canvas; }
    std::uint8_t GetWachstumsrichtung() const { return Wachstumsrichtung; }
    TColor GetFarbe() const { return Farbe; }
    const t_Double_Point& GetAbsolut() const { return Absolut; }
    const t_Double_Point& GetRelativ() const { return Relativ; }
    const t_Double_Point& GetMausPunkt() const { return MausPunkt; }
    const t_Double_Point& GetVerschiebung() const { return Verschiebung; }
    bool GetMausGedrueckt() const { return MausGedrueckt; }
    bool GetAktiv() const { return Aktiv; }
    bool GetValid() const { return Valid; }

protected:
    TCanvas* Canvas;  // the route image's canvas; not owned
    std::uint8_t Wachstumsrichtung;
    TColor Farbe;
    QString Name;
    bool MausGedrueckt = false;
    t_Double_Point MausPunkt;
    t_Double_Point Verschiebung;
    t_Double_Point Relativ;
    t_Double_Point Absolut;
    bool Aktiv = false;
    bool Valid = false;
    t_Double_Rect HitRect1;
    t_Double_Rect HitRect2;

private:
    void EditAbstand(bool Absolut);
    void Korrigieren();
};
