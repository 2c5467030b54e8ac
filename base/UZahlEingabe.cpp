/*
 * Keeps a pointer to the installed number input, without owning it, and rounds millimetre ranges
 * to whole-number limits.
 */
#include "base/UZahlEingabe.h"

#include "platform/KvRound.h"

#include <algorithm>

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

void TZahlEingabeAnfrage::SetBereich(double Min, double Max)
{
    Minimum = static_cast<std::int32_t>(RoundHalfEven(Min));
    // A range from 5 to 2 becomes 5 to 5.
    Maximum = std::max(Minimum, static_cast<std::int32_t>(RoundHalfEven(Max)));
}
