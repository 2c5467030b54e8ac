/*
 * Fills text 1220 with both limits, written without group separators.
 */
#include "base/ui/GanzzahlFeld.h"

#include "base/Sprachauswahl.h"

QString GanzzahlBereichText(int minimum, int maximum)
{
    return GetTextMit(1220, {QString::number(minimum), QString::number(maximum)});
}
