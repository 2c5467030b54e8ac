/*
 * Finds the stress area of a thread in two steps: the catalogue's value through the global data
 * module first, then a fixed table. Both functions report an unknown size as 0, so callers must
 * expect that before dividing by the result.
 */
#include "catalogue/Spannungsquerschnitt.h"

#include "catalogue/UDBModul.h"

#include <array>
#include <utility>

double GewindeSpannungsquerschnittIso(int GewindeM)
{
    // ISO 898-1, table of the coarse threads: A_s = pi/4 * ((d2 + d3) / 2)^2,
    // rounded to three significant digits (mm²).
    static constexpr std::array<std::pair<int, double>, 11> Tabelle{{{4, 8.78}, {5, 14.2}, {6, 20.1}, {8, 36.6},
                                                                      {10, 58.0}, {12, 84.3}, {14, 115.0},
                                                                      {16, 157.0}, {20, 245.0}, {24, 353.0},
                                                                      {30, 561.0}}};
    // Sizes must match exactly, with no interpolation: 10 gives 58.0, 18 gives 0.
    for (const auto& [M, As] : Tabelle)
        if (M == GewindeM)
            return As;
    return 0.0;
}

double GewindeSpannungsquerschnitt(int GewindeM)
{
    if (DatMod != nullptr) {
        const double Katalog = DatMod->Spannungsquerschnitt(GewindeM);
        // Zero or less from the catalogue falls through to the table.
        if (Katalog > 0.0)
            return Katalog;
    }
    return GewindeSpannungsquerschnittIso(GewindeM);
}
