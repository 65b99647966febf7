// The character maps of composite fonts: text back to UTF-16 (surrogate pairs for characters
// beyond the BMP) and codes to CIDs, in blocks readers accept.

#include "export/pdf/PdfCMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(PdfCMap, TextGoesBackAsUtf16)
{
    const struct {
        std::u32string text;
        std::string hex;
    } cases[] = {
        {U"A", "<0041>"},
        {U"fi", "<00660069>"},           // a ligature reads as its letters
        {U"\U0001F600", "<D83DDE00>"},   // beyond the BMP: a surrogate pair
        {U"\U00010000", "<D800DC00>"},   // the first and last characters that need one
        {U"\U0010FFFF", "<DBFFDFFF>"},
        {U"\uFFFD", "<FFFD>"},
    };
    for (const auto& c : cases) EXPECT_EQ(pdf::Utf16Hex(c.text), c.hex);
}

TEST(PdfCMap, EntriesGoInBlocksOfAtMostAHundred)
{
    std::vector<std::pair<uint16_t, std::string>> entries;
    for (uint16_t code = 0; code < 101; ++code) entries.emplace_back(code, std::to_string(code + 7));
    const std::string map = pdf::CMapProgram(pdf::CMapKind::CodeToCid, entries);
    EXPECT_NE(map.find("/CMapName /Vellumix-Codes def\r\n/CMapType 1 def\r\n"), std::string::npos) << map;
    EXPECT_NE(map.find("100 begincidchar\r\n<0000> 7\r\n<0001> 8\r\n"), std::string::npos) << map;
    EXPECT_NE(map.find("<0063> 106\r\nendcidchar\r\n1 begincidchar\r\n<0064> 107\r\nendcidchar\r\nendcmap"),
              std::string::npos)
        << map;

    const std::string none = pdf::CMapProgram(pdf::CMapKind::ToUnicode, {});
    EXPECT_NE(none.find("/Ordering (UCS)"), std::string::npos);
    EXPECT_EQ(none.find("beginbfchar"), std::string::npos) << none;
}

} // namespace
