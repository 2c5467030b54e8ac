#pragma once
// The whole-number field (platform/ui/GanzzahlFeld.h) and the message that
// refuses a number out of its range.

#include "platform/ui/GanzzahlFeld.h"

#include <QString>

// The text "Bitte eine ganze Zahl von <min> bis <max> eingeben." in the
// current language.
QString GanzzahlBereichText(int minimum, int maximum);
