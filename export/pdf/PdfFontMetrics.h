#pragma once
// What a font descriptor says of an installed font, read from its own tables (head, hhea,
// OS/2 and post), in thousandths of an em; the same for TrueType and CFF outlines.

#include "export/pdf/PdfTrueTypeSubset.h"

namespace pdf {

struct FontMetrics {
    int box[4] = {}; // left, bottom, right, top
    int ascent = 0;
    int descent = 0;
    int capHeight = 0;
    int italicAngle = 0; // degrees
    bool fixedPitch = false;
};

// All zero when the font has no usable head table.
FontMetrics ReadFontMetrics(const FontTableSource& tables);

} // namespace pdf
