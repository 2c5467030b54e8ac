#pragma once
// The product pictures of the catalogue: simple technical drawings of every
// kind of article, drawn at build time into the program's picture folder.
// Each kind has a main picture and a dimension picture (the same view with
// its dimension lines and letters); clamps also have a mounting picture. The
// catalogue's table Images names them (see KatalogGenerator).

#include <QString>
#include <QStringList>

namespace ProduktBilder {

// The kinds of pictures. The file name of a kind is its name + ".jpg", of
// its dimension picture name + "_Mass.jpg" (at most 30 characters).
enum class TBildArt {
    Schelle,            // pipe clamp with insert
    SchelleOhne,        // pipe clamp without insert
    SchelleSchwer,      // heavy-duty clamp
    SchelleKunststoff,  // plastic clip clamp
    SchelleGelenk,      // hinged clamp
    SchelleKaelte,      // cold-insulation clamp
    SchelleGleit,       // sliding clamp
    Rohrlager,          // roller support
    Buegelschelle,      // U-bolt
    Spannbuegel,        // tension strap
    Doppelschelle,      // double clamp
    Sprinklerschelle,
    Winkel,             // angle connector
    Flachverbinder,
    Fussplatte,         // base plate
    Deckenanschluss,    // ceiling connection
    Hammerkopf,         // hammer-head bolt
    Gleitmutter,        // sliding element
    Schienenmutter,     // channel nut
    Sechskantschraube,  // hexagon bolt
    Klaue,              // rail claw
    Schienenverbinder,
    Scheibe,            // washer
    Vierkantscheibe,    // square washer
    Mutter,             // hexagon nut
    Muffe,              // coupling nut
    Gewindestange,
    Gewindestift,
    Bolzenanker,        // wedge anchor
    Deckenanker,        // ceiling anchor with internal thread
    DaemmungMineral,    // mineral-wool pipe section
    DaemmungElastomer,
    DaemmungPE,
    RohrStahl,
    RohrKupfer,
    RohrKunststoff,
    MontageSchelle,     // mounting picture: clamp on a rail
};

// The file name of a kind ("Schelle_D.jpg" ...), with or without dimensions.
QString Dateiname(TBildArt art, bool masse);

// Draws the picture of a kind (240 x 240 pixels) as a JPEG file. Throws
// EKolvanti when the file cannot be written.
void Zeichne(TBildArt art, bool masse, const QString& datei);

// The picture kind of a pipe clamp family; Schelle for an unknown family.
TBildArt SchellenArt(int familie);
// The picture kind of a screw family (table Schrauben).
TBildArt SchraubenArt(int familie);

} // namespace ProduktBilder
