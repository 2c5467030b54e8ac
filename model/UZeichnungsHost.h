#pragma once
// What the drawing objects need of the drawing window: the redraw request and
// the two object references the window keeps (the marked object and the
// object of the context menu). The drawing window installs itself as the host
// when it is created; without a host (tools, tests) the requests do nothing.

class TZeichnungsobjekt;

// Flags of a redraw request.
constexpr int ZF_OHNE_BERECHNUNG = 1;        // draw without recalculating
constexpr int ZF_BERECHNEN_BEIM_ZIEHEN = 2;  // recalculate even during a drag
constexpr int ZF_AUSWAHL_AUFHEBEN = 4;       // drop the selection
constexpr int ZF_BUTTONS_AUSBLENDEN = 8;     // hide the add-pipe buttons

class IZeichnungsHost {
public:
    // Redraws the active route; handled before the call returns.
    virtual void Neuzeichnen(int Flags) = 0;
    // The marked (selected) object; a reference, never owned.
    virtual TZeichnungsobjekt* GetMarkedObjekt() = 0;
    virtual void SetMarkedObjekt(TZeichnungsobjekt* Objekt) = 0;
    // The object of the context menu; a reference, never owned.
    virtual TZeichnungsobjekt* GetWorkObjekt() = 0;
    virtual void SetWorkObjekt(TZeichnungsobjekt* Objekt) = 0;

protected:
    ~IZeichnungsHost() = default;
};

// The installed host, or nullptr.
IZeichnungsHost* ZeichnungsHost();
void SetZeichnungsHost(IZeichnungsHost* Host);
