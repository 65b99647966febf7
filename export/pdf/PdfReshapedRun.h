#pragma once
// A run of Qt's glyphs shaped again by HarfBuzz, the shaper Qt itself lays text out with,
// to learn which characters each glyph comes from: Qt hands out glyphs only by range of
// characters, and asking it character by character costs the whole script item each time.

#include <QRawFont>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace pdf {

struct ReshapedRun {
    // In typing order (the reverse of the drawn order for right-to-left text).
    std::vector<uint32_t> glyphs;
    // Per glyph, the UTF-16 index into the text of the first character it comes from.
    std::vector<uint32_t> clusters;
};

// Shapes the text alone (no characters around it count), as Qt shapes each piece of a line
// that one font draws.
ReshapedRun ReshapeRun(const QRawFont& font, QStringView text, bool rightToLeft);

} // namespace pdf
