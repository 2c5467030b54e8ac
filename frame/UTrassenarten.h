#pragma once
// The route types a user chooses from for a new route: the buttons of the
// route-type dialog with their group, mounting type, picture file and
// caption, and the pictures themselves, drawn from each mounting type's
// default structure by the same code that draws the route.

#include "frame/UTrasseObj.h"
#include "frame/UZeichnungNeueTrasse.h"

#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <vector>


// The four groups of route-type buttons.
enum class TTrassenartGruppe {
    DeckenmontageMontageschiene,  // ceiling mounting with mounting rail
    DeckenmontageEinfach,         // simple ceiling mounting
    BodenWandmontage,             // floor and wall mounting
    Wandmontage                   // wall mounting
};
inline constexpr int TrassenartGruppenAnzahl = 4;

struct TTrassenart {
    const char* Knopf;        // object name of the button
    TTrassenartGruppe Gruppe;
    std::optional<TMontageArt> Code;  // none for a type not offered
    const char* Bilddatei;    // picture file in the program folder's image1/
    int TextNr;               // caption
};

// Every route-type button, within each group in the order shown: the offered
// ones first, in the order they are offered, then the ones not offered.
const std::vector<TTrassenart>& Trassenarten();
// The offered ones in the order they are offered (mounting types 0 to 5, 7, 8).
std::vector<const TTrassenart*> AngeboteneTrassenarten();
// The entry of a button name, or nullptr.
const TTrassenart* TrassenartVonKnopf(const QString& Knopf);

// Size in pixels of a route-type picture.
inline constexpr int TrassenartBildBreite = 112;
inline constexpr int TrassenartBildHoehe = 84;

// The picture of an offered mounting type: a new route of that type with its
// default structure, drawn without calculation at Massstab 0.4 and fitted
// into the picture size on white. Needs the catalogue for the default
// records (through the registered rail selection); restores Massstab.
QImage TrassenartBildZeichnen(TMontageArt MontageArt, const TNeueTrasseVorgaben& Vorgaben);

// A simple schematic picture for a type that is not offered.
QImage TrassenartSkizze(const TTrassenart& Art);

// The names the pictures' routes are made with (they do not show).
TNeueTrasseVorgaben TrassenartBildVorgaben();

// Writes every picture into the folder under its file name (BMP); false when
// one cannot be written.
bool TrassenartBilderSchreiben(const QString& Ordner, const TNeueTrasseVorgaben& Vorgaben);
