#pragma once
// The pipe dialog's choice used without a window by the structure objects:
// rebuilding a clamp record from the catalogue while a project loads, and
// refitting the screws of a beam's clamps after a rail change. Also the
// context that the dialog needs of the beam that carries a clamp.

#include "catalogue/RohrAuswahl.h"

#include <cstdint>

class TTraeger;

// The beam's rail flags (refreshed by the beam first) and the largest span
// of the pipes of its fixing; an empty context without a beam.
TRohrKontext RohrKontextVon(TTraeger* Traeger);

// Init with the record, the beam (or none) and the side, then GetRohrDaten,
// in quiet mode. Without the data module the record comes back unchanged.
TRohrbefestigungDaten RohrDatenOhneAnzeige(const TRohrbefestigungDaten& Daten, TTraeger* Traeger,
                                           std::uint8_t Seite);

// Registers the quiet use with the structure objects (at program start).
void RohrDialogOhneAnzeigeRegistrieren();
