// The PDF filter's TrueType subsetter: the tables come from whatever font files are
// installed. The input is a glyph list (a count byte and two bytes per glyph) followed by
// a font file; whatever the bytes, a subset is either empty or has every asked glyph.

#include "export/pdf/PdfTrueTypeSubset.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

uint32_t Field(std::string_view d, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(d[at + static_cast<size_t>(i)]);
    return v;
}

// A table of the font file by its tag, read as a font loader reads the directory.
std::string Table(std::string_view font, std::string_view tag)
{
    if (font.size() < 12) return {};
    const uint32_t count = Field(font, 4, 2);
    for (uint32_t i = 0; i < count && 12 + 16 * (size_t{i} + 1) <= font.size(); ++i) {
        const size_t record = 12 + 16 * size_t{i};
        if (font.substr(record, 4) != tag) continue;
        const size_t offset = Field(font, record + 8, 4), length = Field(font, record + 12, 4);
        if (offset > font.size() || length > font.size() - offset) return {};
        return std::string(font.substr(offset, length));
    }
    return {};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.empty()) return 0;
    const size_t count = static_cast<uint8_t>(input[0]);
    if (input.size() < 1 + 2 * count) return 0;
    std::vector<uint16_t> glyphs;
    for (size_t i = 0; i < count; ++i) glyphs.push_back(static_cast<uint16_t>(Field(input, 1 + 2 * i, 2)));
    const std::string_view font = input.substr(1 + 2 * count);
    const pdf::TrueTypeSubset subset =
        pdf::SubsetTrueType([font](std::string_view tag) { return Table(font, tag); }, glyphs);
    if (subset.font.empty()) return 0;
    if (subset.advances.size() != glyphs.size()) std::abort();
    const std::string maxp = Table(subset.font, "maxp");
    const std::string loca = Table(subset.font, "loca");
    if (maxp.size() < 6 || Field(maxp, 4, 2) < glyphs.size()) std::abort();
    if (loca.size() != 4 * (size_t{Field(maxp, 4, 2)} + 1)) std::abort();
    return 0;
}
