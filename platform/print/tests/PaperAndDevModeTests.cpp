/*
 * Pins down the paper code table and the byte blocks of DevMode and DevNames. The paper tests turn
 * codes into page sizes and back; the block tests write structures to bytes, check or damage those
 * bytes, and read them again. Each test builds its own data, so their order does not matter.
 */
#include "platform/print/DevMode.h"
#include "platform/print/PaperSizes.h"

#include <QSizeF>
#include <gtest/gtest.h>

#include <cmath>

using namespace plat;

TEST(PaperCodes, StandardCodesMapToTheirPaperAndBack)
{
    struct Case {
        int code;
        double widthMm;
        double heightMm;
    };
    const Case cases[] = {
        {DMPAPER_LETTER, 215.9, 279.4},
        {DMPAPER_LEGAL, 215.9, 355.6},
        {DMPAPER_A3, 297, 420},
        {DMPAPER_A4, 210, 297},
        {DMPAPER_A5, 148, 210},
        {DMPAPER_B5, 182, 257},
        {DMPAPER_EXECUTIVE, 184.2, 266.7},
        {DMPAPER_TABLOID, 279.4, 431.8},
        {DMPAPER_ENV_10, 104.8, 241.3},
        {DMPAPER_ENV_DL, 110, 220},
        {DMPAPER_ENV_C5, 162, 229},
        {DMPAPER_ENV_B5, 176, 250},
    };
    // Sizes may differ by 0.6 mm, which leaves room for rounding in the page size, but the code
    // must come back exactly. Letter, for one, is 8.5 by 11 inches, or 215.9 by 279.4 mm.
    for (const Case& c : cases) {
        const QPageSize size = PageSizeFromPaperCode(c.code);
        // Stops the test here, as the size of an invalid page would say nothing.
        ASSERT_TRUE(size.isValid()) << c.code;
        const QSizeF mm = size.size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), c.widthMm, 0.6) << c.code;
        EXPECT_NEAR(mm.height(), c.heightMm, 0.6) << c.code;
        EXPECT_EQ(PaperCodeFromPageSize(size), c.code);
    }
}

TEST(PaperCodes, UserSizesAreInTenthsOfMillimetres)
{
    // 1234 tenths are 123.4 mm. The tolerance of 0.05 mm is half of one stored unit, so a value
    // off by a whole tenth fails.
    const QPageSize custom = PageSizeFromPaperCode(DMPAPER_USER, 1234, 567);
    ASSERT_TRUE(custom.isValid());
    EXPECT_NEAR(custom.size(QPageSize::Millimeter).width(), 123.4, 0.05);
    EXPECT_NEAR(custom.size(QPageSize::Millimeter).height(), 56.7, 0.05);
    EXPECT_EQ(PaperCodeFromPageSize(custom), DMPAPER_USER);
    // A size of one's own that is a standard paper is that paper.
    EXPECT_EQ(PaperCodeFromPageSize(PageSizeFromPaperCode(DMPAPER_USER, 2100, 2970)), DMPAPER_A4);
    // Invalid sizes matter to PageSizeOf in the printer settings, which swaps them for the default
    // paper.
    EXPECT_FALSE(PageSizeFromPaperCode(DMPAPER_USER, 0, 2970).isValid());
    EXPECT_FALSE(PageSizeFromPaperCode(-3).isValid());
    EXPECT_FALSE(PageSizeFromPaperCode(9999).isValid());
    // Every code of the table comes back as a code of the same paper.
    for (int code = 1; code <= 256; ++code) {
        const QPageSize size = PageSizeFromPaperCode(code);
        if (!size.isValid()) continue;
        // Compares papers and not codes, so two codes for one paper may both come back as the same
        // code.
        const QPageSize back = PageSizeFromPaperCode(PaperCodeFromPageSize(size));
        EXPECT_TRUE(back.isEquivalentTo(size)) << code;
    }
}

TEST(DevModeBlock, FieldsSitAtTheirOffsets)
{
    DevMode mode;
    mode.deviceName = "Office Laser";
    mode.orientation = DMORIENT_LANDSCAPE;
    mode.paperSize = DMPAPER_USER;
    mode.paperLength = 2970;
    mode.paperWidth = 2100;
    mode.copies = 3;
    mode.collate = DMCOLLATE_TRUE;
    const std::vector<uint8_t> bytes = mode.ToBytes();
    ASSERT_EQ(bytes.size(), DevMode::kSize);
    // Reads a 16-bit field, low byte first: 2970 is stored as 9A 0B, and 0x9A + 0x0B * 256 gives
    // 2970.
    auto word = [&bytes](size_t at) { return static_cast<int>(bytes[at] | (bytes[at + 1] << 8)); };
    // Read as a C string, so this also needs a NUL right after the name.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Office Laser");
    EXPECT_EQ(word(36), 148);
    EXPECT_EQ(word(44), DMORIENT_LANDSCAPE);
    EXPECT_EQ(word(46), DMPAPER_USER);
    // The length comes before the width in the block; the unequal values 2970 and 2100 would show
    // a swap.
    EXPECT_EQ(word(48), 2970);
    EXPECT_EQ(word(50), 2100);
    EXPECT_EQ(word(54), 3);
    EXPECT_EQ(word(68), DMCOLLATE_TRUE);

    const DevMode back = DevMode::FromBytes(bytes.data(), bytes.size());
    EXPECT_EQ(back.deviceName, "Office Laser");
    EXPECT_EQ(back.paperWidth, 2100);
    // Writing the block again also compares the bytes that no check above names.
    EXPECT_EQ(back.ToBytes(), bytes);
}

TEST(DevModeBlock, ShortBlocksAndLongNamesAreSafe)
{
    // A 5-byte block: the name is cut off, every field keeps its default.
    const uint8_t five[5] = {'A', 'B', 'C', 'D', 'E'};
    const DevMode fromFive = DevMode::FromBytes(five, sizeof five);
    EXPECT_EQ(fromFive.paperSize, 0);
    EXPECT_EQ(fromFive.copies, 1);
    EXPECT_TRUE(fromFive.deviceName.empty());
    // A null pointer gives the defaults even when the size claims 100 bytes.
    EXPECT_EQ(DevMode::FromBytes(nullptr, 100).copies, 1);

    // A block that ends inside the fields reads only those that fit.
    DevMode mode;
    mode.paperSize = DMPAPER_A4;
    mode.copies = 7;
    const std::vector<uint8_t> bytes = mode.ToBytes();
    // Fifty bytes take in the paper size at 46 and 47 but end before the copies at 54, so copies
    // is the default 1 and not 7.
    const DevMode partial = DevMode::FromBytes(bytes.data(), 50);
    EXPECT_EQ(partial.paperSize, DMPAPER_A4);
    EXPECT_EQ(partial.copies, 1);

    // Names keep a terminating NUL and are never cut inside a character.
    DevMode named;
    // The name has 33 bytes. With one two-byte character kept it has 31, which together with the
    // NUL fills a 32-byte name field.
    named.deviceName = std::string(29, 'x') + "\xC3\xA9\xC3\xA9"; // 29 + two 2-byte characters
    // The temporary vector lives until the end of this statement, so its pointer holds during the
    // call.
    const DevMode cut = DevMode::FromBytes(named.ToBytes().data(), DevMode::kSize);
    EXPECT_EQ(cut.deviceName, std::string(29, 'x') + "\xC3\xA9");
}

TEST(DevNamesBlock, RoundTripsAndRefusesBadOffsets)
{
    const DevNames names{"cups", "Office Laser", "ipp://printer", true};
    const std::vector<uint8_t> bytes = names.ToBytes();
    const auto back = DevNames::FromBytes(bytes.data(), bytes.size());
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->driver, "cups");
    EXPECT_EQ(back->device, "Office Laser");
    EXPECT_EQ(back->output, "ipp://printer");
    EXPECT_TRUE(back->isDefault);

    // Seven bytes are one short of the header's four 16-bit words: three offsets and the default
    // flag.
    EXPECT_FALSE(DevNames::FromBytes(bytes.data(), 7).has_value());
    std::vector<uint8_t> bad = bytes;
    // With the low byte first, the two bytes make 0x7FFF, or 32767, far beyond this small block.
    bad[2] = 0xFF; // device offset past the end
    bad[3] = 0x7F;
    EXPECT_FALSE(DevNames::FromBytes(bad.data(), bad.size()).has_value());
    // A name without its NUL ends at the block's end.
    std::vector<uint8_t> unterminated = bytes;
    // Drops the NUL that closes the output name, the last string in the block.
    unterminated.pop_back();
    const auto trimmed = DevNames::FromBytes(unterminated.data(), unterminated.size());
    ASSERT_TRUE(trimmed.has_value());
    EXPECT_EQ(trimmed->output, "ipp://printer");
}
