#pragma once
// Internal routines of the calculation library (hidden in libCalcuvar.so;
// the tests reach them by linking the object library).

#include <cstdint>
#include <string>

#include "calc/CalcuvarSpeicher.h"
#include "common/TypeDefXH.h"

namespace calcuvar {

// Number of elements of the given array (32-bit, overflow-checked).
std::int32_t AnzahlStiele(const t_Gesamtbefestigung& Gesamt);
std::int32_t AnzahlTraeger(const t_Gesamtbefestigung& Gesamt);
std::int32_t AnzahlLager(const t_array_Lager& Lager);
std::int32_t AnzahlPunktlasten(const t_array_Punktlast& Lasten);
std::int32_t AnzahlStreckenlasten(const t_array_Streckenlast& Lasten);

// Append the point (X, Y) to the named curve.
void AddQuerkraft(t_Ergebnis& Ergebnis, double X, double Y);
void AddNormalkraft(t_Ergebnis& Ergebnis, double X, double Y);
void AddMoment(t_Ergebnis& Ergebnis, double X, double Y);
void AddDurchbiegung(t_Ergebnis& Ergebnis, double X, double Y);

// Appends (X, M), (X, V), (X, N) and (X, w) of every evaluation point of the
// current member to its four curves. Beams leave N at 0, posts leave w at 0.
void KurvenSchreiben(t_Ergebnis& Ergebnis, int nX);

// Stress of a moment (N*m) or a normal force (N) on the section; 0 without
// moment or force, and a zero-divisor error when the section value is 0.
double Biegespannung(double M, const t_Querschnitt& Q, const char* Glied, int Index);
double Normalspannung(double N, const t_Querschnitt& Q, const char* Glied, int Index);

// The larger of a running maximum and a new value; a NaN in either stays a
// NaN, so that a result that is not a number cannot vanish from a maximum
// (and every check against it fails).
inline double MaxOderNaN(double Maximum, double Wert)
{
    if (Maximum != Maximum || Wert != Wert)
        return Maximum != Maximum ? Maximum : Wert;
    return Maximum < Wert ? Wert : Maximum;
}

// Resets the maxima, the support rows (keeping their Lastfall) and the curves
// of every post and beam; the load-case fields stay as they are.
void ErgebnisseZuruecksetzen(t_Gesamtbefestigung& Gesamt);

// Fill the evaluation abscissae X[1..Anzahl] of beam / post `Index`.
void StellenTraeger(const t_Gesamtbefestigung& Gesamt, int& Anzahl, int Index,
                    int AnzPunktlasten, int AnzLager, int AnzStreckenlasten);
void StellenStiel(const t_Gesamtbefestigung& Gesamt, int& Anzahl, int Index,
                  int AnzPunktlasten, int AnzLager, int AnzStreckenlasten);

// Solves the n three-moment equations in A in place (no pivoting).
void GaussJordan(int n);

// Calculates beam `Index` completely into its Ergebnis.
void BerechneTraeger(t_Gesamtbefestigung& Gesamt, int Index);

// Calculates post `Index` from the beams' end reactions.
void BerechneStiel(t_Gesamtbefestigung& Gesamt, int Index);

// Deflection of the current beam at every evaluation point into w, from the
// stores X, M and the field index ranges. `Kragarm` selects the virtual
// moment of a cantilever. The running-sum form is used by the calculation;
// the direct sum over each field is kept as its reference.
void DurchbiegungLinear(int nX, int AnzFelder, bool Kragarm, const t_Querschnitt& Q, int Traeger);
void DurchbiegungDirekt(int nX, int AnzFelder, bool Kragarm, const t_Querschnitt& Q, int Traeger);

// Zero-divisor error naming the member and the value.
[[noreturn]] void NullTeiler(const char* Glied, int Index, const std::string& Was);

}  // namespace calcuvar
