#pragma once
// Requests of the structure objects to the drawing window beyond redraws: the
// pipe and rail dialogs it runs for them, its error message by text number,
// the number input and the progress window. Requests that run later (posted)
// carry a guarded reference and are dropped when the object is gone by then.
// The drawing window registers its implementation; without one, a request
// does nothing and a dialog counts as cancelled.

#include "fixings/UObjektRef.h"
#include "model/UInterfaces.h"

#include <QString>

#include <cstdint>
#include <optional>

struct TRohrbefestigungDaten;
class TTraeger;
class TRohrBefestigung;
class TZeichnungsobjekt;
class IZeichnungsButton;

class IStrukturAnfragen {
public:
    virtual ~IStrukturAnfragen() = default;

    // Sent: the pipe dialog on the record of a new clamp of the beam (side in
    // the record's Wachstumsrichtung). 1 on OK, the record then holds the
    // choice; else 0 and the record is unchanged.
    virtual int RohrschelleBearbeiten(TRohrbefestigungDaten& Daten, TTraeger* Traeger) = 0;

    // Posted: the pipe dialog on an existing clamp's record, with a redraw
    // after OK.
    virtual void RohrschelleBearbeitenPosten(TObjektRef<TRohrBefestigung> Schelle) = 0;

    // Posted: the rail dialog for the object's rail and end connections.
    virtual void SchieneKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt) = 0;

    // Posted: the threaded-rod dialog for a frame on threaded rods, with a
    // redraw after OK. A drawing window without that dialog ignores it.
    virtual void GewindestabKonfigurierenPosten(TObjektRef<TZeichnungsobjekt> Objekt) { (void)Objekt; }

    // The translated error message with the text of the given number and an
    // OK button.
    virtual void FehlerMeldung(int TextNr) = 0;

    // Posted: the intermediate-support dialog for the object's supports,
    // with a redraw after OK.
    virtual void ZwischenauflagerBearbeitenPosten(TObjektRef<TZeichnungsobjekt> Objekt) { (void)Objekt; }

    // Posted: a note with the text of the given number and an OK button,
    // shown once the user has let go of the mouse.
    virtual void Hinweis(int TextNr) { (void)TextNr; }

    // The add-pipe button of a level (0..2) and side (2 above, 3 below) that
    // a beam read from a project file is given; nullptr when there is none.
    virtual IZeichnungsButton* RohrButton(int Ebene, std::uint8_t Seite) = 0;

    // The progress window: caption and fraction 0..1.
    virtual void Fortschritt(const QString& Caption, double Anteil) = 0;

    static IStrukturAnfragen* Instance();
    static void SetInstance(IStrukturAnfragen* Anfragen);
};

// A redraw request to the drawing window (flags of UZeichnungsHost.h).
void StrukturNeuzeichnen(int Flags);

// The number input without a description, starting at Wert, offering the
// range when one is given: true and the entered number on OK.
bool ZahlEingeben(int& Wert, const std::optional<TMassBereich>& Bereich = std::nullopt);

class EditLaenge;
// The number input on the object's length; OK sets the entered length.
void LaengeEingeben(EditLaenge& Objekt);
