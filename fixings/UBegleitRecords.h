#pragma once
// The companion's record framing lives in frame/UBegleitdatei.h; this name
// stays for the structure modules that include it.
#include "model/UBegleitdatei.h"
