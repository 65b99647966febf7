/*
 * Checks that strings load by id from the resource library, either into a caller's buffer or as a
 * whole std::string. The buffer form cuts the text to the given size and clears the rest; where it
 * finds nothing or has no room it returns false, and the string form gives an empty string.
 */
#include "common/ResourceStrings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

TEST(ResourceString, LibraryLiesBesideThePlatformLibrary)
{
    const std::filesystem::path path = ResourceLibraryPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.is_absolute());
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST(ResourceString, LoadsAKnownId)
{
    char buffer[300];
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_TRUE(LoadResourceString(40006, buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "Initializing Vellumix Core Component");
    // The rest of the buffer is cleared, not left as it was.
    EXPECT_EQ(buffer[sizeof buffer - 1], '\0');
    EXPECT_EQ(LoadResourceString(40039), "Error");
}

TEST(ResourceString, CutsToTheBuffer)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    // Size 6 leaves five characters and the terminator. The array is larger, so a write past the
    // given size would show.
    ASSERT_TRUE(LoadResourceString(40040, buffer, 6));
    EXPECT_STREQ(buffer, "OLE i");
    EXPECT_EQ(buffer[6], 'x'); // nothing beyond the given size

    char two[2];
    ASSERT_TRUE(LoadResourceString(40041, two, sizeof two));
    EXPECT_STREQ(two, "A");
}

TEST(ResourceString, UnknownIdOrNoRoomGivesFalseAndAnEmptyBuffer)
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(LoadResourceString(40050, buffer, sizeof buffer));
    for (char c : buffer) EXPECT_EQ(c, '\0');

    // One byte holds just the terminator, so even a known id counts as a failure.
    char one[1] = {'x'};
    EXPECT_FALSE(LoadResourceString(40039, one, 1));
    EXPECT_EQ(one[0], '\0');
    EXPECT_FALSE(LoadResourceString(40039, nullptr, 10));
    EXPECT_EQ(LoadResourceString(39999), "");
}

TEST(ResourceString, WholeStringsOfTheConvenienceForm)
{
    EXPECT_EQ(LoadResourceString(40040),
              "OLE initialization failed.  Make sure that the OLE libraries are the correct version.");
    EXPECT_EQ(LoadResourceString(40009), "Initializing Karvatek  Image Component");
}
