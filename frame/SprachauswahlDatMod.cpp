/*
 * Passes the language's table suffix to the database module, if present.
 */
#include "SprachauswahlDatMod.h"

#include "UDBModul.h"

void TDatModSprache::ApplyLanguageTables(const TLanguageTables& tables)
{
    if (DatMod)
        DatMod->SetSprache(tables.suffix);
}
