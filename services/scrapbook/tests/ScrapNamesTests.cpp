// Names of scrapbooks and scraps: what may be one, how they sort, how stored names decode.
#include "services/scrapbook/ScrapNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(ScrapNames, OnlyOneSafeFileNameIsAName)
{
    for (const char* good : {"a", "Shapes 2", "...a", "Grüße", "a.b"}) EXPECT_TRUE(IsSafeName(good, ".vls")) << good;
    // The extension counts towards the length: 252 bytes and ".vls" make 256, over the usual limit
    // of 255 for a file name, while 252 alone passes below.
    const std::string tooLong(252, 'x');
    // The explicit length 3 keeps the zero byte inside the string, which would otherwise end at
    // "a". The bytes FF FE are refused because they are not valid UTF-8.
    const std::vector<std::string> bad{
        "",          ".",       "..",       "../x", "a/b", "a\\b", "a:b",
        "a*",        "a?",      "a\"",      "a<",   "a>",  "a|",   std::string("a\0b", 3),
        "tab\there", "del\x7f", "\xff\xfe", tooLong};
    for (const std::string& name : bad) EXPECT_FALSE(IsSafeName(name, ".vls")) << name;
    EXPECT_TRUE(IsSafeName(tooLong));
}

TEST(ScrapNames, ScrapbooksSortByBytesAndScrapsIgnoringCase)
{
    // By bytes "A" (0x41) comes before "a" (0x61), and both before "b".
    std::vector<std::string> books{"b", "A", "a"};
    std::stable_sort(books.begin(), books.end(), ScrapLibNameLess);
    EXPECT_EQ(books, (std::vector<std::string>{"A", "a", "b"}));
    // Without regard to case "A" is a prefix of "a2" and comes first; "Ä" sorts behind the plain
    // letters.
    std::vector<std::string> scraps{"b", "A", "a2", "Ä"};
    std::stable_sort(scraps.begin(), scraps.end(), ScrapNameLess);
    EXPECT_EQ(scraps, (std::vector<std::string>{"A", "a2", "b", "Ä"}));
    EXPECT_TRUE(SameScrapName("Abc", "aBC"));
    EXPECT_FALSE(SameScrapName("a", "b"));
}

TEST(ScrapNames, StoredNamesAreUtf8OrTheSystemCodePage)
{
    // The literal is split because a hex escape takes every hex digit after it, so the "e" would
    // become part of \x9f.
    EXPECT_EQ(DecodeStoredName("Gr\xc3\xbc\xc3\x9f"
                               "e"),
              "Grüße");
    // FC and DF do not form valid UTF-8, so the name is decoded by the code page instead.
    EXPECT_EQ(DecodeStoredName("Gr\xfc\xdf"
                               "e"),
              "Grüße");
}
