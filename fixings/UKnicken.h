#pragma once
// Flexural buckling of a member in compression, by the reduction factor of
// EN 1993-1-1, 6.3.1, in the permitted-stress form of the checks: the
// member carries the compressive force N when |N| <= chi * A * sigma_zul.
//
//   N_cr       = pi² E I / L_cr²                 (elastic critical force)
//   lambda_bar = sqrt(A f_y / N_cr)              with f_y = 1.5 * sigma_zul
//   Phi        = 0.5 (1 + alpha (lambda_bar - 0.2) + lambda_bar²)
//   chi        = 1 / (Phi + sqrt(Phi² - lambda_bar²)) <= 1
//
// The permitted stresses are characteristic strengths over a global safety
// factor of 1.5, so f_y = 1.5 * sigma_zul (235 for S235 at 160 N/mm² would
// give 240); chi * f_y never exceeds N_cr / A, so a member passes only with
// at least 1.5 times its elastic critical force in reserve.

#include <cstdint>

// The imperfection curve: b (alpha 0.34) for the cold-formed rail profiles,
// c (alpha 0.49) for solid round bars such as threaded rods.
enum class TKnicklinie : std::uint8_t { b, c };

double Imperfektionsbeiwert(TKnicklinie Linie);

// The effective-length factor of a member hung from the building at its top
// whose lower end can sway (a post or rod of a frame whose beams are hinged
// to it, or a rod hanging free): a cantilever, L_cr = 2 L.
inline constexpr double KnicklaengeHaengend = 2.0;

struct TKnickWerte {
    double Knicklaenge = 0.0;   // L_cr, mm
    double Ncr = 0.0;           // N
    double LambdaQuer = 0.0;
    double Chi = 1.0;
    double ZulDruckkraft = 0.0; // chi * A * sigma_zul, N
};

// For a member of area A (mm²), second moment of area I (mm⁴), modulus E
// (N/mm²), permitted stress sigma_zul (N/mm²) and buckling length L_cr (mm).
// A section without area, stiffness or modulus, or without permitted stress,
// carries nothing (chi 0); a length of 0 does not buckle (chi 1).
TKnickWerte Knicken(double A, double I, double E, double ZulSpannung, double Knicklaenge, TKnicklinie Linie);

// The minor (core) diameter d3 of a metric coarse thread (ISO 724:
// d3 = d - 1.22687 P with the coarse pitch P of ISO 261), mm; 0 for a size
// the table lacks.
double GewindeKerndurchmesser(int GewindeM);

// The second moment of area of a threaded rod on its core diameter, mm⁴.
double GewindeTraegheitsmoment(int GewindeM);

// The modulus of elasticity of steel threaded rods, N/mm².
inline constexpr double GewindestabEModul = 210000.0;
