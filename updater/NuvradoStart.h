#pragma once
// Start rules of the update program.

#include <QStringList>

// Whether the update program runs: only when its first parameter (after the
// program itself) is exactly "Starten".
bool ShouldRunUpdate(const QStringList& params);
// The parameters handed to the main program when it is started again: those
// from the second on.
QStringList RestartParameters(const QStringList& params);
