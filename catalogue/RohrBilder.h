#pragma once
// The schematic pictures of the pipe dialog: a pipe in cross-section, empty
// or filled with water, bare or insulated, with the clamp around the pipe or
// around the insulation. They are drawn at build time into the program
// folder's image1/ under the names TRohrAuswahl::Bilddatei gives.

#include <QImage>
#include <QString>

namespace RohrBilder {

// Size of the picture area of the dialog.
constexpr int Breite = 200;
constexpr int Hoehe = 170;

// The picture of one state. Without insulation the clamp always sits on the
// pipe (`schelleAufRohr` is then ignored).
QImage Bild(bool daemmung, bool schelleAufRohr, bool wasser);

// Writes the six pictures into `ordner` (created when missing). Throws
// EKolvanti when a file cannot be written.
void AlleSchreiben(const QString& ordner);

} // namespace RohrBilder
