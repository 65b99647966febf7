#pragma once
// Fill pattern codes (16 solid, 0 and 20-54 the pattern table) in the terms RTF has for
// them: a shading percentage or a named background pattern, and a fill blip tag.

#include <cstdint>

namespace richlet {

// Shading in hundredths of a percent for codes 0 and 20-42; -1 for the others.
int32_t ShadingOf(int32_t pattern);
// The background pattern name of codes 43-54 ("dkhoriz", "bgvert" without "bg"...); null otherwise.
const char* PatternNameOf(int32_t pattern);
// The fill blip tag of a rectangle or ellipse shape.
int32_t BlipTagOf(int32_t pattern);

} // namespace richlet
