/*
 * Treats the first parameter as a start word: tested, then dropped.
 */
#include "updater/NuvradoStart.h"

bool ShouldRunUpdate(const QStringList& params)
{
    return !params.isEmpty() && params.first() == QLatin1String("Starten");
}

QStringList RestartParameters(const QStringList& params)
{
    return params.mid(1);
}
