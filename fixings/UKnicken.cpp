/*
 * Reduces a member's permitted compressive force for buckling, and supplies the core diameter and
 * second moment of area that a threaded rod brings into that calculation. Knicken returns early
 * for unusable sections and for zero length, before it divides by the length and the critical
 * force.
 */
#include "fixings/UKnicken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

double Imperfektionsbeiwert(TKnicklinie Linie) { return Linie == TKnicklinie::b ? 0.34 : 0.49; }

TKnickWerte Knicken(double A, double I, double E, double ZulSpannung, double Knicklaenge, TKnicklinie Linie)
{
    TKnickWerte K;
    K.Knicklaenge = Knicklaenge;
    // The negated comparisons reject NaN as well; ZulDruckkraft keeps its initial 0 here.
    if (!(A > 0.0) || !(I > 0.0) || !(E > 0.0) || !(ZulSpannung > 0.0)) {
        K.Chi = 0.0;
        return K;
    }
    if (!(Knicklaenge > 0.0)) {
        K.Ncr = std::numeric_limits<double>::infinity();
        K.ZulDruckkraft = A * ZulSpannung;
        return K;
    }
    K.Ncr = std::numbers::pi * std::numbers::pi * E * I / (Knicklaenge * Knicklaenge);
    const double fy = 1.5 * ZulSpannung;
    K.LambdaQuer = std::sqrt(A * fy / K.Ncr);
    const double l = K.LambdaQuer;
    const double Phi = 0.5 * (1.0 + Imperfektionsbeiwert(Linie) * (l - 0.2) + l * l);
    // Below a slenderness of 0.2 the formula exceeds 1, hence the cap. With LambdaQuer 1.0 on
    // curve c, Phi is 1.196 and Chi about 0.54.
    K.Chi = std::min(1.0, 1.0 / (Phi + std::sqrt(std::max(0.0, Phi * Phi - l * l))));
    K.ZulDruckkraft = K.Chi * A * ZulSpannung;
    return K;
}

double GewindeKerndurchmesser(int GewindeM)
{
    // ISO 261, coarse pitches (mm).
    static constexpr std::array<std::pair<int, double>, 11> Steigung{{{4, 0.7}, {5, 0.8}, {6, 1.0}, {8, 1.25},
                                                                      {10, 1.5}, {12, 1.75}, {14, 2.0}, {16, 2.0},
                                                                      {20, 2.5}, {24, 3.0}, {30, 3.5}}};
    for (const auto& [M, P] : Steigung)
        if (M == GewindeM)
            return M - 1.22687 * P;
    return 0.0;
}

double GewindeTraegheitsmoment(int GewindeM)
{
    const double d3 = GewindeKerndurchmesser(GewindeM);
    return std::numbers::pi * d3 * d3 * d3 * d3 / 64.0;
}
