#pragma once
// The drawing window's dialog exchanges for the rails, threaded rods and
// intermediate supports of a route, free of widgets: which records of an
// object the rail dialog edits, how its choice is copied back, the screw
// refit question after a change of the rail's section, the live check of the
// configured object (calculated into a result of its own, the route's result
// untouched), and the intermediate-support positions. The windows supply the
// dialogs through the small interfaces below.

#include "catalogue/SchienenPruefung.h"
#include "catalogue/UKatalogDaten.h"

#include <array>
#include <functional>

class TBasicBefestigung;
class TBasicZwischenauflager;
class TTraeger;
class TTrasse;
class TZeichnungsobjekt;

// The records of one rail-dialog exchange; nullptr where absent.
struct TSchienenDialogRecords {
    TSchieneDaten* Schiene = nullptr;
    TGewindestabDaten* Gewindestab = nullptr;
    TWinkelDaten* Winkel1 = nullptr;
    TWinkelDaten* Winkel2 = nullptr;
    TSchraubeDaten* Klaue1 = nullptr;
    TSchraubeDaten* Klaue2 = nullptr;
    TScrewPackageAnchor* Ankermutter = nullptr;
};

// The rail dialog as shown: loads the records (with the live check, or
// none), shows it modally and on OK copies every present record back
// through the dialog's Get routines; true on OK. On Cancel the records hold
// what they held before.
class ISchienenDialogAnzeige {
public:
    virtual ~ISchienenDialogAnzeige() = default;
    virtual bool Zeigen(const TSchienenDialogRecords& Records, ISchienenPruefung* Pruefung) = 0;
};

// The intermediate-support dialog as shown: positions, rod record (or none)
// and available length; true on OK with the chosen positions.
class IZwischenauflagerDialogAnzeige {
public:
    virtual ~IZwischenauflagerDialogAnzeige() = default;
    virtual bool Zeigen(const std::array<std::int32_t, 2>& Positionen, TGewindestabDaten* Gewindestab, int Laenge,
                        std::array<std::int32_t, 2>& Ergebnis)
        = 0;
};

// The live check of a route's rail or rod: the fixing when the record is the
// root's own, else the first beam of the root with that rail record.
class TTrassenSchienenPruefung : public ISchienenPruefung {
public:
    // Raises "Es wurde kein zu konfigurierendes Objekt gefunden!" when the
    // route holds no object with the record.
    TTrassenSchienenPruefung(TTrasse& Trasse, const TSchieneDaten* Schiene, const TGewindestabDaten* Gewindestab);

    bool IstBefestigung() const override { return Traeger == nullptr; }
    void SchieneGeaendert() override;
    bool Pruefen(TSchienenPruefWerte& Werte, QString& Fehler) override;
    TTraeger* GetTraeger() const { return Traeger; }

private:
    TTrasse& Trasse;
    TBasicBefestigung* Wurzel = nullptr;
    TTraeger* Traeger = nullptr;
};

// The rail exchange for a fixing or beam (the object must support
// IBefSchiene, else "TFormZeichnung.Config_Traeger Interface der Schiene nicht
// hinterlegt"). Trasse gives the live check (nullptr: none). After OK with a
// changed rail width or height, a beam with clamps whose screws no longer
// fit asks Frage (texts 943 and 944) and on Yes adapts them. True on OK.
bool SchieneAustausch(TZeichnungsobjekt& Objekt, TTrasse* Trasse, ISchienenDialogAnzeige& Dialog,
                      const std::function<bool(const QString&)>& Frage);

// The threaded-rod exchange of a frame on threaded rods (IBefGewindestab and
// an anchor nut on its first connection are required). True on OK.
bool GewindestabAustausch(TZeichnungsobjekt& Objekt, TTrasse* Trasse, ISchienenDialogAnzeige& Dialog);

// The intermediate-support exchange: positions and rod of the supports of
// their fixing. True on OK; the positions then hold the choice.
bool ZwischenauflagerAustausch(TBasicZwischenauflager& Zwischenauflager, IZwischenauflagerDialogAnzeige& Dialog);
