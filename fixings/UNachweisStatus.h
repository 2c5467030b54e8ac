#pragma once
// The process-wide set of failed checks of the active route. The route empties
// it before it checks its objects; every failing check of a pipe clamp, beam or
// post adds its bit number (clamps 0-6, beams 7-10, posts 11 and 12, the
// buckling of a compressed post 13, the anchor in use 14, the wall rail 15).

#include <cstdint>

extern std::uint16_t NachweisStatus;

inline void NachweisStatusSetzen(int Bit)
{
    if (Bit >= 0 && Bit < 16)
        NachweisStatus = static_cast<std::uint16_t>(NachweisStatus | (1u << Bit));
}

inline bool NachweisStatusGesetzt(int Bit)
{
    return Bit >= 0 && Bit < 16 && (NachweisStatus & (1u << Bit)) != 0;
}

inline void NachweisStatusLeeren() { NachweisStatus = 0; }

// The outcome of a check; a failure adds its bit to the set.
inline bool NachweisMelden(bool Bestanden, int Bit)
{
    if (!Bestanden)
        NachweisStatusSetzen(Bit);
    return Bestanden;
}
