#pragma once
// A colour as the settings store it: red in the low byte, then green, then
// blue ($FF = red, $FF0000 = blue).

#include <cstdint>

using TColor = std::int32_t;
