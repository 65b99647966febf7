// Cutting an installed TrueType font down to the glyphs a document shows.

#include "export/pdf/PdfTrueTypeSubset.h"

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Reads a big-endian number of up to four bytes. A position past the end makes at() throw, so a
// table that is too short fails the test instead of yielding a number.
uint32_t BigEndian(std::string_view d, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<uint8_t>(d.at(at + static_cast<size_t>(i)));
    return v;
}

// The TrueType checksum: the sum of big-endian 32-bit words, wrapping on overflow, with the last
// word filled up with zero bytes. The five bytes 01 00 00 00 02 give 0x01000000 + 0x02000000 =
// 0x03000000.
uint32_t Checksum(std::string_view d)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < d.size(); i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k) word = word << 8 | (i + k < d.size() ? static_cast<uint8_t>(d[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

// A table of a font file by its tag, with the checksum its directory records.
struct Table {
    // A view into the font's bytes, valid only while the string they came from lives.
    std::string_view data;
    uint32_t checksum = 0;
};
// Walks the directory: the table count is at byte 4, and records of 16 bytes start at byte 12,
// each with tag, checksum, offset and length. The second record is thus at byte 28. An absent tag
// gives an empty table.
Table FindTable(std::string_view font, std::string_view tag)
{
    const uint32_t count = BigEndian(font, 4, 2);
    for (uint32_t i = 0; i < count; ++i) {
        const size_t record = 12 + 16 * size_t{i};
        if (font.substr(record, 4) != tag) continue;
        return {font.substr(BigEndian(font, record + 8, 4), BigEndian(font, record + 12, 4)),
                BigEndian(font, record + 4, 4)};
    }
    return {};
}

class TrueTypeSubset : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont font("Liberation Sans");
        // At 1000 pixels to the em and without hinting, one pixel is a thousandth of an em, so
        // advances and outlines can be compared directly with those of the subset.
        font.setPixelSize(1000);
        font.setHintingPreference(QFont::PreferNoHinting);
        source = QRawFont::fromFont(font);
        ASSERT_TRUE(source.isValid());
    }

    pdf::FontTableSource Tables() const
    {
        // The function reads from the fixture's font on each call, so it must not outlive the
        // test. The tag is copied because a string_view need not end in a zero, which fontTable
        // needs.
        return [this](std::string_view tag) {
            const QByteArray table = source.fontTable(std::string(tag).c_str());
            return table.toStdString();
        };
    }

    std::vector<uint16_t> GlyphsOf(const QString& text) const
    {
        // Glyph 0, the one for missing characters, leads the list as it must lead a font. A
        // glyph's place in the list is its number in the subset.
        std::vector<uint16_t> glyphs{0};
        for (const quint32 glyph : source.glyphIndexesForString(text)) glyphs.push_back(static_cast<uint16_t>(glyph));
        return glyphs;
    }

    QRawFont source;
};

// Accented capitals are built from their letter and accent: those components come along
// under new numbers and the glyphs draw as in the installed font.
TEST_F(TrueTypeSubset, KeepsTheAskedGlyphsInOrderWithTheirComponents)
{
    const std::vector<uint16_t> glyphs = GlyphsOf(QString::fromUtf8("ÅéЖΩa"));
    const pdf::TrueTypeSubset subset = pdf::SubsetTrueType(Tables(), glyphs);
    ASSERT_FALSE(subset.font.empty());
    const Table maxp = FindTable(subset.font, "maxp");
    // Bytes 4 and 5 of maxp hold the glyph count. Six glyphs are asked for, so a higher count
    // means that components were added.
    EXPECT_GT(BigEndian(maxp.data, 4, 2), glyphs.size()) << "no components were added";

    const QRawFont cut(QByteArray::fromStdString(subset.font), 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(cut.isValid());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        // The new number i must draw what the old number glyphs[i] drew, so a component reference
        // left with its old number would show up here.
        EXPECT_EQ(cut.pathForGlyph(static_cast<quint32>(i)), source.pathForGlyph(glyphs[i])) << "glyph " << i;
        const QList<QPointF> advance = source.advancesForGlyphIndexes({glyphs[i]}, QRawFont::UseDesignMetrics);
        EXPECT_EQ(subset.advances[i], static_cast<int>(advance.front().x())) << "glyph " << i;
    }
    // Liberation Sans matches Arial's metrics: "a" is 556 thousandths of an em wide.
    EXPECT_EQ(subset.advances.back(), 556);
    EXPECT_GT(subset.ascent, 0);
    EXPECT_LT(subset.descent, 0);
}

TEST_F(TrueTypeSubset, ChecksumsAddUp)
{
    const pdf::TrueTypeSubset subset = pdf::SubsetTrueType(Tables(), GlyphsOf("Checksums"));
    for (const char* tag : {"glyf", "head", "hhea", "hmtx", "loca", "maxp"}) {
        const Table table = FindTable(subset.font, tag);
        ASSERT_FALSE(table.data.empty()) << tag;
        // The head table's own checksum is taken before the file's adjustment is set.
        if (std::string_view(tag) != "head") {
            EXPECT_EQ(Checksum(table.data), table.checksum) << tag;
        }
    }
    // The adjustment in the head table is chosen so that the whole file sums to this constant,
    // which the TrueType format prescribes.
    EXPECT_EQ(Checksum(subset.font), 0xB1B0AFBAu);
}

TEST_F(TrueTypeSubset, GlyphsBeyondTheFontStayEmptyAndAFontWithoutOutlinesIsNotCut)
{
    // 65000 lies beyond the font's glyphs but keeps its place as an empty glyph 1; dropping it
    // would move glyph 36 from number 2 to 1 and shift what the text refers to.
    const pdf::TrueTypeSubset subset = pdf::SubsetTrueType(Tables(), {0, 65000, 36});
    const QRawFont cut(QByteArray::fromStdString(subset.font), 1000, QFont::PreferNoHinting);
    ASSERT_TRUE(cut.isValid());
    EXPECT_TRUE(cut.pathForGlyph(1).isEmpty());
    EXPECT_EQ(cut.pathForGlyph(2), source.pathForGlyph(36));

    // Answers as the installed font does except for an empty glyf table; the result must then be
    // an empty font rather than one without outlines.
    const pdf::FontTableSource noOutlines = [this](std::string_view tag) {
        return tag == "glyf" ? std::string() : source.fontTable(std::string(tag).c_str()).toStdString();
    };
    EXPECT_TRUE(pdf::SubsetTrueType(noOutlines, {0, 36}).font.empty());
}

TEST(TrueTypeSubsetTag, IsSixCapitalsThatFollowTheGlyphs)
{
    const std::string tag = pdf::SubsetTag({0, 1, 2});
    ASSERT_EQ(tag.size(), 6u);
    for (const char ch : tag) EXPECT_TRUE(ch >= 'A' && ch <= 'Z') << tag;
    EXPECT_EQ(tag, pdf::SubsetTag({0, 1, 2}));
    // The same glyphs in another order are numbered differently, which makes another subset, so
    // the tag has to differ too.
    EXPECT_NE(tag, pdf::SubsetTag({0, 2, 1}));
}

} // namespace
