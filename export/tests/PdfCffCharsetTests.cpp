// Reading which CID each glyph of a CFF font program has, from hand-built tables.

#include "export/pdf/PdfCffCharset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pdf_cff_charset {

// A CFF table of four glyphs: header, name INDEX, top dictionary INDEX (with the registry,
// ordering and supplement when cidKeyed), the charset at offset 40 and the glyphs' INDEX at
// offset 60.
std::string Table(bool cidKeyed, const std::string& charset)
{
    std::string top;
    if (cidKeyed) top += std::string("\x8b\x8b\x8b\x0c\x1e", 5);
    top += std::string("\x1c\x00\x28\x0f", 4);           // charset at 40
    top += std::string("\x1c\x00\x3c\x11", 4);           // CharStrings at 60
    std::string cff("\x01\x00\x04\x01", 4);              // header
    cff += std::string("\x00\x01\x01\x01\x02", 5) + "A"; // names
    cff += std::string("\x00\x01\x01\x01", 4) + static_cast<char>(top.size() + 1) + top;
    cff.resize(40, '\0');
    cff += charset;
    cff.resize(60, '\0');
    cff += std::string("\x00\x04\x01\x01\x02\x03\x04\x05\x0e\x0e\x0e\x0e", 12);
    return cff;
}

TEST(PdfCffCharset, EachFormatGivesEveryGlyphItsCid)
{
    const struct {
        std::string charset;
        std::vector<uint16_t> cids;
    } cases[] = {
        {std::string("\x00\x00\x05\x00\x07\x01\x00", 7), {0, 5, 7, 256}},
        {std::string("\x01\x00\x0a\x02", 4), {0, 10, 11, 12}},
        {std::string("\x02\x03\xe8\x00\x05", 5), {0, 1000, 1001, 1002}}, // a range past the last glyph
    };
    for (const auto& c : cases) {
        const pdf::CffCharset read = pdf::ReadCffCharset(Table(true, c.charset));
        EXPECT_TRUE(read.cidKeyed);
        EXPECT_EQ(read.cids, c.cids) << static_cast<int>(c.charset[0]);
    }
}

TEST(PdfCffCharset, AFontWithoutCidsOrADamagedTableGivesNone)
{
    const std::string charset("\x01\x00\x0a\x02", 4);
    const pdf::CffCharset named = pdf::ReadCffCharset(Table(false, charset));
    EXPECT_FALSE(named.cidKeyed);
    EXPECT_TRUE(named.cids.empty());
    // Every cut of the table: no read beyond it, and no CIDs from a charset cut short.
    const std::string whole = Table(true, charset);
    for (size_t size = 0; size < 65; ++size)
        EXPECT_TRUE(pdf::ReadCffCharset(whole.substr(0, size)).cids.empty()) << size;
    EXPECT_EQ(pdf::ReadCffCharset(whole).cids.size(), 4u);
}

} // namespace pdf_cff_charset
