/*
 * Passes progress reports to one replaceable callback and does the arithmetic for the bar position
 * and the end test.
 */
#include "base/LoadProgress.h"

#include <cmath>
#include <utility>

namespace {
TLoadProgressSink& Sink()
{
    // Created on first use, so it also exists for calls made during static initialisation.
    static TLoadProgressSink sink;
    return sink;
}
} // namespace

void ShowLoadProgress(int progressFrom, int progressTo, const QString& caption, double fraction)
{
    if (Sink())
        Sink()(progressFrom, progressTo, caption, fraction);
}

void SetLoadProgressSink(TLoadProgressSink sink)
{
    Sink() = std::move(sink);
}

bool LoadProgressIsEnd(double fraction)
{
    return std::fabs(fraction - 1.0) <= 5e-6;
}

int LoadProgressPosition(int progressFrom, int progressTo, double fraction)
{
    // Subtracting as double avoids integer overflow; 10 to 20 at 0.25 gives 12.5, hence 12.
    const double exact = progressFrom + (static_cast<double>(progressTo) - progressFrom) * fraction;
    // std::nearbyint follows the default rounding mode: nearest, ties to even.
    return static_cast<int>(std::nearbyint(exact));
}
