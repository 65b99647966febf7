#pragma once
// Measuring and layout of the paragraph model with the installed fonts: runs are measured,
// paragraphs broken into lines at any character, and the block placed in its frame by
// margins, alignments, rotation and the ruled mode. Lengths in 1/1270 inch.

#include "objects/text/TextModel.h"
#include "platform/gdi/GdiTypes.h"

#include <string>

namespace textmodel {

// The installed font a format resolves to.
struct InstalledFont {
    plat::LogFont font;
    plat::NewTextMetric metrics;
    bool found = false; // false: nothing matched even the fallback; measure the default font
};

// The family of `face` with `fontType`, else of another type (4, 1, 2), else the fallback
// format's face and type. `face` and `fontType` are left as finally used.
InstalledFont FindInstalledFont(const RunFormat& fallback, std::string& face, int32_t& fontType);

// Removes empty runs, merges equal neighbours and measures every run again.
void NormaliseModel(TextParagraph* model, TextLayoutSettings& settings);
// The text origin (unless frozen), then every paragraph measured and broken into lines.
void LayoutModel(TextParagraph* model, TextLayoutSettings& settings, bool originFrozen = false);

} // namespace textmodel
