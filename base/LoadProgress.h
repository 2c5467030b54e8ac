#pragma once
// Progress of long operations (project loading, route copying, report pages,
// printing). The logic calls ShowLoadProgress; the main program plugs in the
// progress window at start. Without a window (tests, tools) the calls do
// nothing.

#include <QString>

#include <functional>

// Shows or advances the progress window: the bar goes to
// LoadProgressPosition(progressFrom, progressTo, fraction); a non-empty
// caption is shown followed by "..."; a fraction of 1 closes the window.
void ShowLoadProgress(int progressFrom, int progressTo, const QString& caption, double fraction);

using TLoadProgressSink = std::function<void(int progressFrom, int progressTo, const QString& caption, double fraction)>;
// Installs the window behind ShowLoadProgress (an empty function removes it).
void SetLoadProgressSink(TLoadProgressSink sink);

// A fraction of 1 (within 5e-6) closes the progress window.
bool LoadProgressIsEnd(double fraction);

// from + (to - from) * fraction, rounded to the nearest integer with halves
// to the even neighbour.
int LoadProgressPosition(int progressFrom, int progressTo, double fraction);
