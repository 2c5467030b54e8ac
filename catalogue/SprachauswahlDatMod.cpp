/*
 * Hands the language's table suffix to the data module, if one exists.
 */
#include "catalogue/SprachauswahlDatMod.h"

#include "catalogue/UDBModul.h"

void TDatModSprache::ApplyLanguageTables(const TLanguageTables& tables)
{
    if (DatMod)
        DatMod->SetSprache(tables.suffix);
}
