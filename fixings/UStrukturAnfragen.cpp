/*
 * Keeps the registered handlers through which the structure objects reach dialogs they do not
 * know, and wraps the redraw and number-input requests. The pointers start as null and are stored
 * without taking ownership, so a handler has to be unregistered before it is destroyed.
 * LaengeEingeben goes through ZahlEingeben, where a missing input service ends the same way as a
 * cancel.
 */
#include "fixings/UStrukturAnfragen.h"
#include "fixings/UStrukturDialoge.h"
#include "model/UInterfaces.h"
#include "fixings/UNachweisStatus.h"
#include "base/UZahlEingabe.h"
#include "model/UZeichnungsHost.h"

std::uint16_t NachweisStatus = 0;
std::uint16_t NachweisNichtGeprueft = 0;

namespace {
IStrukturAnfragen* AnfragenInstanz = nullptr;
ISchienenDialogOhneAnzeige* SchienenDialogInstanz = nullptr;
IRohrDialogOhneAnzeige* RohrDialogInstanz = nullptr;
IZwischenauflagerDialogOhneAnzeige* ZwischenauflagerDialogInstanz = nullptr;
}  // namespace

IStrukturAnfragen* IStrukturAnfragen::Instance() { return AnfragenInstanz; }
void IStrukturAnfragen::SetInstance(IStrukturAnfragen* Anfragen) { AnfragenInstanz = Anfragen; }

ISchienenDialogOhneAnzeige* ISchienenDialogOhneAnzeige::Instance() { return SchienenDialogInstanz; }
void ISchienenDialogOhneAnzeige::SetInstance(ISchienenDialogOhneAnzeige* Dialog) { SchienenDialogInstanz = Dialog; }

IRohrDialogOhneAnzeige* IRohrDialogOhneAnzeige::Instance() { return RohrDialogInstanz; }
void IRohrDialogOhneAnzeige::SetInstance(IRohrDialogOhneAnzeige* Dialog) { RohrDialogInstanz = Dialog; }

IZwischenauflagerDialogOhneAnzeige* IZwischenauflagerDialogOhneAnzeige::Instance()
{
    return ZwischenauflagerDialogInstanz;
}
void IZwischenauflagerDialogOhneAnzeige::SetInstance(IZwischenauflagerDialogOhneAnzeige* Dialog)
{
    ZwischenauflagerDialogInstanz = Dialog;
}

void StrukturNeuzeichnen(int Flags)
{
    if (IZeichnungsHost* Host = ZeichnungsHost())
        Host->Neuzeichnen(Flags);
}

void LaengeEingeben(EditLaenge& Objekt)
{
    // Starts as the current length and changes only on OK, so a cancel leaves the object
    // untouched.
    int Wert = Objekt.GetLaenge();
    // a length the object would move to its limit is refused with the range
    if (ZahlEingeben(Wert, Objekt.LaengeBereich()))
        Objekt.SetLaenge(Wert);
}

bool ZahlEingeben(int& Wert, const std::optional<TMassBereich>& Bereich)
{
    IZahlEingabe* Eingabe = ZahlEingabe();
    if (Eingabe == nullptr)
        return false;
    TZahlEingabeAnfrage Anfrage;
    Anfrage.Wert = Wert;
    // Without a range the request keeps the limits it was constructed with.
    if (Bereich)
        Anfrage.SetBereich(Bereich->Minimum, Bereich->Maximum);
    const std::optional<std::int32_t> Ergebnis = Eingabe->Eingeben(Anfrage);
    // An empty result is a cancel; the caller's number stays as it was.
    if (!Ergebnis)
        return false;
    Wert = *Ergebnis;
    return true;
}
