#include "export/pdf/PdfFontMetrics.h"

#include <cstdint>
#include <string>

namespace pdf {

namespace {

// Big-endian fields; a field beyond the table reads as 0.
uint32_t U16(std::string_view d, size_t at)
{
    if (at + 2 > d.size()) return 0;
    return static_cast<uint32_t>(static_cast<uint8_t>(d[at]) << 8 | static_cast<uint8_t>(d[at + 1]));
}
int S16(std::string_view d, size_t at) { return static_cast<int16_t>(U16(d, at)); }
uint32_t U32(std::string_view d, size_t at) { return U16(d, at) << 16 | U16(d, at + 2); }

} // namespace

FontMetrics ReadFontMetrics(const FontTableSource& tables)
{
    FontMetrics metrics;
    const std::string head = tables("head");
    const uint32_t em = U16(head, 18);
    if (head.size() < 54 || em == 0) return metrics;
    const auto scaled = [em](int value) { return static_cast<int>(int64_t{value} * 1000 / em); };
    for (size_t i = 0; i < 4; ++i) metrics.box[i] = scaled(S16(head, 36 + 2 * i));
    const std::string hhea = tables("hhea");
    metrics.ascent = scaled(S16(hhea, 4));
    metrics.descent = scaled(S16(hhea, 6));
    const std::string os2 = tables("OS/2");
    metrics.capHeight = U16(os2, 0) >= 2 && os2.size() >= 90 ? scaled(S16(os2, 88)) : metrics.ascent;
    const std::string post = tables("post");
    metrics.italicAngle = S16(post, 4);
    metrics.fixedPitch = U32(post, 12) != 0;
    return metrics;
}

} // namespace pdf
