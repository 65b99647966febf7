/*
 * Reads a font's box, heights, slant and pitch from its big-endian tables and scales the lengths
 * to a 1000-unit em.
 */
#include "export/pdf/PdfFontMetrics.h"

#include "platform/core/BigEndian.h"

#include <cstdint>
#include <string>

namespace pdf {

using plat::BigEndianS16;
using plat::BigEndianU16;
using plat::BigEndianU32;

FontMetrics ReadFontMetrics(const FontTableSource& tables)
{
    FontMetrics metrics;
    const std::string head = tables("head");
    const uint32_t em = BigEndianU16(head, 18);
    if (head.size() < 54 || em == 0) return metrics;
    // Widened to 64 bits before the product; with an em of 2048, 1854 units become 905.
    const auto scaled = [em](int value) { return static_cast<int>(int64_t{value} * 1000 / em); };
    for (size_t i = 0; i < 4; ++i) metrics.box[i] = scaled(BigEndianS16(head, 36 + 2 * i));
    const std::string hhea = tables("hhea");
    metrics.ascent = scaled(BigEndianS16(hhea, 4));
    metrics.descent = scaled(BigEndianS16(hhea, 6));
    const std::string os2 = tables("OS/2");
    // The OS/2 table has a cap height from version 2 on; older or shorter tables use the ascent.
    metrics.capHeight = BigEndianU16(os2, 0) >= 2 && os2.size() >= 90 ? scaled(BigEndianS16(os2, 88)) : metrics.ascent;
    const std::string post = tables("post");
    // The high half of a 16.16 number, which rounds down: -12.5 degrees reads as -13.
    metrics.italicAngle = BigEndianS16(post, 4);
    metrics.fixedPitch = BigEndianU32(post, 12) != 0;
    return metrics;
}

} // namespace pdf
