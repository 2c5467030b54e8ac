#pragma once
// Physical ranges of the values in a companion's records. A record read from
// a companion is outside input: a value that is not a number, infinite or
// outside the range a real article can have is damage, and the load fails
// with a message naming the value (the caller adds text 475). Zero stays
// allowed where the program itself writes it for an article not yet chosen.

#include "catalogue/UKatalogDaten.h"

#include <QString>

namespace Begleitdatei {

// Each raises EKolvanti naming the first value out of range.
void WertePruefen(const TSchieneDaten& R);
void WertePruefen(const TWinkelDaten& R);
void WertePruefen(const TSchraubeDaten& R);
void WertePruefen(const TGewindestabDaten& R);
void WertePruefen(const TRohrbefestigungDaten& R);
// Records without numbers.
template <typename R>
void WertePruefen(const R&)
{
}

} // namespace Begleitdatei
