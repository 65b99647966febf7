/*
 * Checks the string table in two parts: lookup by id, where an unknown id gives an empty text, and
 * the copy into a caller's buffer, which must end with a zero and never split a UTF-8 character.
 */
#include "resources/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using vlxres::CopyWholeCharacters;
using vlxres::FindString;

TEST(StringTable, HoldsEveryIdOfItsRangeAndNoOther)
{
    // Both ends of the range are included, and the ids just outside it are tried next.
    for (unsigned id = 40001; id <= 40049; ++id) EXPECT_FALSE(FindString(id).empty()) << id;
    EXPECT_TRUE(FindString(40000).empty());
    EXPECT_TRUE(FindString(40050).empty());
    EXPECT_TRUE(FindString(0).empty());
}

TEST(StringTable, TextsOtherLibrariesRelyOn)
{
    const struct {
        unsigned id;
        const char* text;
    } cases[] = {
        {40001, "Layer"},
        {40002, "Page"},
        {40003, "Inches"},
        {40006, "Initializing Vellumix Core Component"},
        {40009, "Initializing Karvatek  Image Component"},
        {40018, "Initialize complete"},
        {40024, "Initialize Vellumix Core Component Failure!"},
        {40032, "Initialize Vellumix Filler ActiveX Control Failure!"},
        {40036, "Vellumix Template File (*.vlt)"},
        {40039, "Error"},
        {40040, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
        {40041, "Arial"},
        {40043, "Hairline"},
        {40047, "Upper-Right"},
        {40049, "No enough disk space!"},
    };
    // The whole text is compared, so double spaces and odd wording count as well.
    for (const auto& c : cases) EXPECT_EQ(FindString(c.id), c.text) << c.id;
}

TEST(StringTable, CopyCutsOnlyBetweenCharacters)
{
    // "Größe": G r ö(2 bytes) ß(2 bytes) e = 7 bytes.
    const std::string text =
        "Gr\xC3\xB6\xC3\x9F"
        "e";
    // The size includes the terminating zero: size 5 leaves four bytes, enough for G, r and the
    // two bytes of ö.
    const struct {
        unsigned size;
        const char* expected;
    } cases[] = {
        {1, ""},
        {3, "Gr"},
        {4, "Gr"}, // room for 3 bytes: the cut would split the ö
        {5, "Gr\xC3\xB6"},
        {6, "Gr\xC3\xB6"}, // would split the ß
        {8,
         "Gr\xC3\xB6\xC3\x9F"
         "e"}, // exact fit
        {64,
         "Gr\xC3\xB6\xC3\x9F"
         "e"},
    };
    for (const auto& c : cases) {
        char buffer[80];
        // The filler makes a write past the given size visible. The buffer is larger than the
        // biggest size tried, so the byte at c.size can always be read.
        std::memset(buffer, 'x', sizeof buffer);
        const unsigned copied = CopyWholeCharacters(text, buffer, c.size);
        EXPECT_STREQ(buffer, c.expected) << c.size;
        EXPECT_EQ(copied, std::strlen(c.expected)) << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer, size " << c.size;
    }
}

TEST(StringTable, CopyIntoNoRoomWritesNothing)
{
    char buffer[2] = {'x', 'x'};
    // With size 0 there is no room even for the terminating zero, so the first byte must stay.
    EXPECT_EQ(CopyWholeCharacters("Page", buffer, 0), 0u);
    EXPECT_EQ(buffer[0], 'x');
    // A null buffer gives 0 whatever size is claimed.
    EXPECT_EQ(CopyWholeCharacters("Page", nullptr, 2), 0u);
}
