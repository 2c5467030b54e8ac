#include "base/UZahlEingabe.h"

namespace {
IZahlEingabe* gEingabe = nullptr;
}

IZahlEingabe* ZahlEingabe()
{
    return gEingabe;
}

void SetZahlEingabe(IZahlEingabe* Eingabe)
{
    gEingabe = Eingabe;
}
