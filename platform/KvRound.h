#pragma once
// Rounding to the nearest integer with ties to the even integer
// (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2), independent of the floating-point
// rounding mode in force. Pixel conversions and catalogue values round this way.

#include <cmath>
#include <cstdint>

inline double RoundHalfEvenValue(double v)
{
    const double lower = std::floor(v);
    const double diff = v - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// The rounded value as an integer; values outside the range of int32 saturate.
inline std::int32_t RoundHalfEven(double v)
{
    const double r = RoundHalfEvenValue(v);
    if (!(r == r))
        return 0;
    if (r >= 2147483647.0)
        return INT32_MAX;
    if (r <= -2147483648.0)
        return INT32_MIN;
    return static_cast<std::int32_t>(r);
}
