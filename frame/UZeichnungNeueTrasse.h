#pragma once
// A new route of a project with its default structure: the root fixing of the
// mounting type, its beams with their add-pipe buttons, and the default
// records that the rail dialog computes without being shown.

#include "frame/UTrasseObj.h"

#include <QString>

#include <array>

class IZeichnungsButton;
class TProjekt;

struct TNeueTrasseVorgaben {
    // Texts 165 (frame), 166 to 168 (levels 1 to 3).
    std::array<QString, 4> TrassenNamen;
    // Texts 947 (threaded-rod frame), 948 (direct), 949 (wall), 950 (wall bracket).
    std::array<QString, 4> WurzelNamen;
    // Add-pipe buttons per level: [level][0] "Oben", [level][1] "Unten"; may be nullptr.
    std::array<std::array<IZeichnungsButton*, 2>, 3> Buttons{};
};

// Adds the route to the project (not yet active) and builds its structure.
// Raises "Montageart noch nicht hinterlegt" for a mounting type without a
// default structure; no route is added then.
TTrasse* NeueTrasseAnlegen(TProjekt& Projekt, TMontageArt MontageArt, const QString& Name,
                           const QString& Abschnitt, const TNeueTrasseVorgaben& Vorgaben);

// The default records of a new route's root and beams through the rail
// dialog without display; nothing without a registered dialog.
void StandardDatensaetze(TTrasse& Trasse);
