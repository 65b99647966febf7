#pragma once
// Font family enumeration: the installed families (and the usual Windows face names that
// resolve to installed metric-compatible families), each reported with a logical font,
// its text metrics and its font type.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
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

// As EnumFontFamilies with no family, but only the families of fontType: a family of
// another type is neither measured nor reported.
bool EnumFontFamiliesOfType(const GdiContext* dc, int fontType, const FontFamilyCallback& callback);

// The font type of an installed face (a family or one of the compatible Windows names,
// case-insensitive), 0 when none is installed; no family is measured to answer.
int InstalledFontType(const char* face);

// Moves on each time the application's font database changes (application fonts added or
// removed, or a new application); what is remembered about fonts holds for one generation.
uint64_t FontDatabaseGeneration();

// How many font records enumerations have measured in this process. Each costs the font
// engine a font of its own, so a lookup should measure only what it reports.
uint64_t MeasuredFontRecords();

} // namespace plat
