#pragma once
// The process-wide set of failed checks of the active route. The route empties
// it before it checks its objects; every failing check of a pipe clamp, beam or
// post adds its bit number (clamps 0-6, beams 7-10, posts 11 and 12, the
// buckling of a compressed post 13, the anchor in use 14, the wall rail 15).

#include <cstdint>

extern std::uint16_t NachweisStatus;
// The checks of the active route that could not be made because the
// catalogue gives no permitted value (same bit numbers); they are neither
// passed nor failed, and their status lines say "not checked".
extern std::uint16_t NachweisNichtGeprueft;

inline void NachweisStatusSetzen(int Bit)
{
    if (Bit >= 0 && Bit < 16)
        NachweisStatus = static_cast<std::uint16_t>(NachweisStatus | (1u << Bit));
}

inline bool NachweisStatusGesetzt(int Bit)
{
    return Bit >= 0 && Bit < 16 && (NachweisStatus & (1u << Bit)) != 0;
}

inline void NachweisNichtGeprueftSetzen(int Bit)
{
    if (Bit >= 0 && Bit < 16)
        NachweisNichtGeprueft = static_cast<std::uint16_t>(NachweisNichtGeprueft | (1u << Bit));
}

// Whether the check of the bit had nothing to check against and did not fail.
inline bool NachweisNichtGeprueftGesetzt(int Bit)
{
    return Bit >= 0 && Bit < 16 && (NachweisNichtGeprueft & (1u << Bit)) != 0 && !NachweisStatusGesetzt(Bit);
}

inline void NachweisStatusLeeren()
{
    NachweisStatus = 0;
    NachweisNichtGeprueft = 0;
}

// The outcome of a check; a failure adds its bit to the set.
inline bool NachweisMelden(bool Bestanden, int Bit)
{
    if (!Bestanden)
        NachweisStatusSetzen(Bit);
    return Bestanden;
}
