#pragma once
// The selection dialogs as the structure objects use them without showing
// them: to rebuild records that the binary companion of a project file does
// not hold, and to refit screws after a rail change. The dialogs implement
// these providers and register an instance; until one is registered, the
// records keep what the text keys and the class defaults gave them.

#include "catalogue/UKatalogDaten.h"

#include <array>
#include <cstdint>

class TTraeger;

// The rail dialog: Init with the given records (nullptr where absent), then
// each present record receives its Get result (GetSchiene, GetWinkel1,
// GetWinkel2, GetKlaue1, GetKlaue2, GetGewindestab, GetScrewPackageAnchor).
class ISchienenDialogOhneAnzeige {
public:
    virtual ~ISchienenDialogOhneAnzeige() = default;
    virtual void DatenErgaenzen(TSchieneDaten* Schiene, TGewindestabDaten* Gewindestab, TWinkelDaten* Winkel1,
                                TWinkelDaten* Winkel2, TSchraubeDaten* Klaue1, TSchraubeDaten* Klaue2,
                                TScrewPackageAnchor* Ankermutter)
        = 0;

    static ISchienenDialogOhneAnzeige* Instance();
    static void SetInstance(ISchienenDialogOhneAnzeige* Dialog);
};

// The pipe dialog with OhneAnzeige set: Init with the record, its beam (or
// none) and the side, then GetRohrDaten.
class IRohrDialogOhneAnzeige {
public:
    virtual ~IRohrDialogOhneAnzeige() = default;
    virtual TRohrbefestigungDaten RohrDatenNeu(const TRohrbefestigungDaten& Daten, TTraeger* Traeger,
                                               std::uint8_t Seite)
        = 0;

    static IRohrDialogOhneAnzeige* Instance();
    static void SetInstance(IRohrDialogOhneAnzeige* Dialog);
};

// The intermediate-support dialog, created for the moment: Init with the two
// positions, the rod record and the available length, then GetGewindestab.
class IZwischenauflagerDialogOhneAnzeige {
public:
    virtual ~IZwischenauflagerDialogOhneAnzeige() = default;
    virtual TGewindestabDaten GewindestabNeu(const std::array<std::int32_t, 2>& Positionen,
                                             const TGewindestabDaten& Gewindestab,
                                             int Laenge)
        = 0;

    static IZwischenauflagerDialogOhneAnzeige* Instance();
    static void SetInstance(IZwischenauflagerDialogOhneAnzeige* Dialog);
};
