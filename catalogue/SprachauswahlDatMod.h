#pragma once
// The catalogue data module's part in a language switch: its catalogue-text
// and article-text tables follow the language the language form applies.

#include "base/Sprachauswahl.h"

class TDatModSprache : public ILanguageTableUser {
public:
    // Switches the tables of the global DatMod, when it exists.
    void ApplyLanguageTables(const TLanguageTables& tables) override;
};
