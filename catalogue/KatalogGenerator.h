#pragma once
// Builds the catalogue file Kolvanti.db from the compact product definitions
// in data/catalogue/ (JSON) and the language texts in data/texts/. Values that
// follow from others are computed here, never typed: section values of the
// C-rails from their geometry, rail, rod and clamp weights, pipe weights empty
// and full, anchor resistances. data/catalogue/README.md documents the
// definitions, units and formulas. Tests build small fixture catalogues from
// their own definitions with the same code.

#include <QString>
#include <vector>

namespace KatalogGenerator {

// Section values of a thin-walled C-rail open at the top: outer width B,
// height H, wall thickness t, slot width n, depth of the in-turned lips
// (0 = flat lips). Lengths in mm.
struct Querschnitt {
    double A = 0;           // mm²
    double Iy = 0, Iz = 0;  // mm⁴; Y is the horizontal axis (bending by vertical loads)
    double Wy = 0, Wz = 0;  // mm³
    double EY1 = 0, EY2 = 0;    // centroid to bottom and to top, mm
    double EZ1 = 0, EZ2 = 0;    // centroid to the two sides, mm
};
Querschnitt CProfil(double B, double H, double t, double n, double lippe);

// The rectangles (x, y from the bottom left, width, height; mm) that make up
// that C-rail section.
struct Rechteck {
    double x, y, w, h;
};
std::vector<Rechteck> CProfilTeile(double B, double H, double t, double n, double lippe);

// Pipe weights in kg/m from outer diameter and wall thickness (mm) and the
// density of the pipe material (kg/m³); full means filled with water.
double RohrgewichtLeer(double da, double s, double dichte);
double RohrgewichtVoll(double da, double s, double dichte);

// Builds `dbFile` anew (an existing file is replaced). `textsDir` may be empty
// or lack files: the language tables are then created empty. With
// `bilderDir`, the product pictures are drawn there and named in the table
// Images: the cross-section of every rail profile ("Profil_<B>-<H>.jpg") for
// the rails and brackets, the drawing of its kind for every other article
// (see ProduktBilder.h). Throws EKolvanti with the file and the reason when a
// definition is wrong.
void Build(const QString& definitionsDir, const QString& textsDir, const QString& dbFile,
           const QString& bilderDir = {});

} // namespace KatalogGenerator
