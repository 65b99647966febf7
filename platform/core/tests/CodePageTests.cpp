/*
 * Checks the choice of a code page for a locale, the conversions between code pages and UTF-8, and
 * the UTF-8 helpers for validity, UTF-16 and truncation. Expected bytes are written as hex escapes
 * and expected text as UTF-8 literals, so this source has to be compiled as UTF-8. The lossy flag
 * is preset to the opposite of the expected answer, which proves that the conversion writes it in
 * both cases.
 */
#include "platform/core/CodePage.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace plat;

TEST(CodePage, FollowsTheLocaleAsWindowsMapsIt)
{
    // Language alone does not decide: 2052 gives 936 but 1028 gives 950, and 10266 gives 1251 but
    // 9242 gives 1250. The last entry expects 1252 as well.
    const std::pair<uint32_t, uint32_t> cases[] = {
        {1033, 1252}, {2057, 1252},  {1031, 1252}, {1036, 1252}, {3082, 1252},   {1041, 932},  {2052, 936},
        {4100, 936},  {1042, 949},   {1028, 950},  {3076, 950},  {1045, 1250},   {1029, 1250}, {1050, 1250},
        {9242, 1250}, {10266, 1251}, {1049, 1251}, {1058, 1251}, {1032, 1253},   {1055, 1254}, {1037, 1255},
        {1025, 1256}, {1061, 1257},  {1066, 1258}, {1054, 874},  {0x7FFF, 1252},
    };
    for (const auto& [lcid, codePage] : cases) EXPECT_EQ(AnsiCodePageOfLocale(lcid), codePage) << lcid;

    {
        // Holds for this block; the check after it shows that the earlier locale is back.
        vlxtest::ScopedLocale japanese(1041);
        EXPECT_EQ(SystemCodePage(), 932u);
    }
    EXPECT_EQ(SystemCodePage(), 1252u); // the test programs' en-US
}

TEST(CodePage, Windows1252RoundTripsEveryByte)
{
    std::string all;
    // Byte 0 is among them, so the conversions must go by the string's length and not stop at a
    // zero.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = CodePageToUtf8(all, 1252);
    EXPECT_TRUE(IsValidUtf8(utf8));
    bool lossy = true;
    EXPECT_EQ(Utf8ToCodePage(utf8, 1252, &lossy), all);
    EXPECT_FALSE(lossy);
    // Bytes 0x80 to 0x9F are where Windows-1252 differs from Latin-1, which has control codes
    // there.
    EXPECT_EQ(CodePageToUtf8("\x80\x93\x9F\xE9", 1252), "€“Ÿé");
}

TEST(CodePage, OtherCodePagesConvertBothWays)
{
    struct Case {
        uint32_t codePage;
        std::string bytes;
        std::string utf8;
    };
    // 本 is 0x96 0x7B in 932, and 0x7B alone would be an ASCII brace, so bytes must be read in
    // pairs. 936 and 950 give the same text from different bytes.
    const Case cases[] = {
        {932, "\x93\xFA\x96\x7B\x8C\xEA", "日本語"},
        {936, "\xD6\xD0\xCE\xC4", "中文"},
        {949, "\xC7\xD1\xB1\xDB", "한글"},
        {950, "\xA4\xA4\xA4\xE5", "中文"},
        {1250, "\xB9\xE6", "ąć"},
        {1251, "\xCF\xF0\xE8", "При"},
        {1253, "\xC1\xE2", "Αβ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        EXPECT_EQ(CodePageToUtf8(c.bytes, c.codePage), c.utf8);
        bool lossy = true;
        EXPECT_EQ(Utf8ToCodePage(c.utf8, c.codePage, &lossy), c.bytes);
        EXPECT_FALSE(lossy);
    }
}

TEST(CodePage, CharactersWithoutAFormBecomeQuestionMarks)
{
    bool lossy = false;
    // The three UTF-8 bytes of 日 become one question mark. The expected literal is split because
    // \x80b would be read as a single hex escape.
    EXPECT_EQ(Utf8ToCodePage("a日€b", 1252, &lossy),
              "a?\x80"
              "b");
    EXPECT_TRUE(lossy);
    // Cleared again, or the check below could pass on the result of the first conversion.
    lossy = false;
    EXPECT_EQ(Utf8ToCodePage("x\xC3\xA9\xD0\x96y", 932, &lossy), "x?\x84\x47y"); // é has no form in 932, Ж has
    EXPECT_TRUE(lossy);
}

TEST(Utf8, ValidityAndUtf16)
{
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain", true},
        {"é日\U0001F600", true},
        {"\xEF\xBF\xBD", true},      // U+FFFD itself
        {"\xC0\x80", false},         // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // beyond U+10FFFF
        {"\xE6\x97", false},         // cut short
        {"a\x80", false},            // stray continuation
        {"M\xFCller", false},        // Windows-1252
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;

    EXPECT_EQ(Utf16ToUtf8(u"é\U0001F600"), "é\U0001F600");
    // A high surrogate without its partner becomes U+FFFD, and the x after it is kept.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf8ToUtf16("é\U0001F600"), u"é\U0001F600");
}

TEST(Utf8, TruncationNeverSplitsACharacter)
{
    const std::string text = "ab日\U0001F600"; // 2 + 3 + 4 bytes
    // 日 fills bytes 2 to 4, so a limit of 4 falls back to 2; the last character fills bytes 5 to
    // 8, so a limit of 8 falls back to 5.
    const std::pair<size_t, std::string> cases[] = {
        {0, ""}, {2, "ab"}, {3, "ab"}, {4, "ab"}, {5, "ab日"}, {8, "ab日"}, {9, text}, {100, text},
    };
    for (const auto& [limit, expected] : cases) {
        EXPECT_EQ(TruncateUtf8(text, limit), expected) << limit;
        EXPECT_EQ(Utf8PrefixLength(text, limit), expected.size()) << limit;
        // A fixed field of limit + 1 bytes holds the same text, zero-terminated and zero-filled.
        std::array<char, 16> field;
        // The filler exposes any byte that CopyUtf8 leaves unwritten.
        field.fill('x');
        CopyUtf8(field.data(), limit + 1 < field.size() ? limit + 1 : field.size(), text);
        EXPECT_STREQ(field.data(), expected.c_str()) << limit;
        for (size_t i = expected.size(); i < std::min(limit + 1, field.size()); ++i) EXPECT_EQ(field[i], 0) << i;
    }
}
