#pragma once
// Font family enumeration: the installed families (and the usual Windows face names that
// resolve to installed metric-compatible families), each reported with a logical font,
// its text metrics and its font type.

#include "platform/gdi/GdiTypes.h"

#include <functional>

namespace plat {

class GdiContext;

// Return false to stop the enumeration.
using FontFamilyCallback = std::function<bool(const LogFont& font, const NewTextMetric& metrics, int fontType)>;

// family null or empty: one font per family; otherwise every style of that family (exact
// face name, case-insensitive as font names are). Metrics are for the context's mapping
// at an em height of the family's design units. Returns the last callback result (true
// when it ran to the end), false when nothing was enumerated.
bool EnumFontFamilies(const GdiContext* dc, const char* family, const FontFamilyCallback& callback);

} // namespace plat
