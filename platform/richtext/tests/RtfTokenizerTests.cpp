/*
 * Feeds short RTF strings to RtfTokenizer and checks the tokens that come back. In the first test
 * Tokens pulls tokens until End, Describe writes each as a short word, and the joined line, closed
 * by the group depth, is compared with the expected one. A case therefore fixes the order of
 * tokens, their parameters and the depth left over in a single string. The second test looks at
 * the tokens themselves for the offsets that such a line shows only for errors.
 */
#include "platform/richtext/RtfTokenizer.h"

#include <gtest/gtest.h>

#include <string>

using namespace plat;

namespace {

// One token in a line: "{", "}", "w:name[parameter]", "s:c", "x:hh", "t:text", "nl", "u:N",
// "bin:data", "err:fault@offset/end". "end" stands for End; ">depth" closes the line.
std::string Describe(const RtfToken& token)
{
    // Indexed by token.fault, so the names must stand in the order of the fault values, with
    // "none" at 0.
    static const char* const faults[] = {"none", "BackslashAtEnd", "BadHexDigit", "TooDeep", "GroupNotOpen"};
    // Empty without a parameter, which keeps \b ("w:b") apart from \b0 ("w:b0").
    const std::string param = token.hasParameter ? std::to_string(token.parameter) : "";
    switch (token.kind) {
    case RtfToken::End: return "end";
    case RtfToken::GroupOpen: return "{";
    case RtfToken::GroupClose: return "}";
    case RtfToken::Word: return "w:" + std::string(token.name) + param;
    case RtfToken::Symbol: return "s:" + std::string(token.name);
    case RtfToken::HexByte: {
        // High half first: 0xC4 gives digits 12 and 4, so "c4", whichever case the escape used.
        static const char* hex = "0123456789abcdef";
        return std::string("x:") + hex[token.byte >> 4] + hex[token.byte & 15];
    }
    case RtfToken::Text: return "t:" + std::string(token.text);
    case RtfToken::LineEnd: return "nl";
    case RtfToken::Unicode: return "u:" + param;
    case RtfToken::Binary: return "bin:" + std::string(token.text);
    case RtfToken::Error:
        return "err:" + std::string(faults[token.fault]) + "@" + std::to_string(token.offset) + "/" +
               std::to_string(token.end);
    }
    return "?";
}

// Errors do not stop the loop, so the cases also show that End follows an error. Depth is read
// after End: "{{a\\par" leaves two groups open and closes with ">2".
std::string Tokens(std::string_view rtf, RtfTokenizerOptions options)
{
    RtfTokenizer tokenizer(rtf, options);
    std::string line;
    for (;;) {
        const RtfToken token = tokenizer.Next();
        line += Describe(token) + " ";
        if (token.kind == RtfToken::End) break;
    }
    return line + ">" + std::to_string(tokenizer.Depth());
}

} // namespace

TEST(RtfTokenizer, TurnsRtfIntoTokens)
{
    constexpr RtfTokenizerOptions kReading{};
    constexpr RtfTokenizerOptions kCopying{.unicode = false};
    // With utf8Text the bytes C3 A9 are skipped together as one fallback character; without it
    // only C3 is skipped and A9 stays in the text.
    constexpr RtfTokenizerOptions kUtf8{.utf8Text = true};
    // Two open groups are allowed: in "{{}{{x" the brace at offset 4 would be the third and is
    // refused.
    constexpr RtfTokenizerOptions kShallow{.maxDepth = 2};
    const struct {
        const char* name;
        std::string rtf;
        RtfTokenizerOptions options;
        std::string tokens;
    } cases[] = {
        {"words, text, escapes and line ends", "{\\rtf1\\b0 a\\'e9\\'C4\r\n\\par}", kReading,
         "{ w:rtf1 w:b0 t:a x:e9 x:c4 nl nl w:par } end >0"},
        {"symbols and parameters", "\\~\\-\\{\\fs-12x\\li99999999999\\sl-99999999999 \\b-x", kReading,
         "s:~ s:- s:{ w:fs-12 t:x w:li2147483647 w:sl-2147483648 w:b t:x end >0"},
        {"a group keeps its own fallback count", "\\uc2\\u20320\\'c4\\'e3x{\\uc1\\u937?ab}\\u-3\\'3f\\'3fy", kReading,
         "u:20320 t:x { u:937 t:ab } u:-3 t:y end >0"},
        {"words, symbols and binary data count as one character each", "\\uc3\\u1\\par\\~\\bin2 ??z\\u2\\'41\\u3 abcd",
         kReading, "u:1 t:z u:2 u:3 t:d end >0"},
        {"a group ends the fallback", "\\uc3\\u8364{a}b", kReading, "u:8364 { t:a } t:b end >0"},
        {"a plain \\uc is one character", "\\uc3\\uc\\u8364ab", kReading, "u:8364 t:b end >0"},
        {"a UTF-8 character as one fallback character", "\\u233 \xC3\xA9x", kUtf8, "u:233 t:x end >0"},
        {"a UTF-8 character as bytes", "\\u233 \xC3\xA9x", kReading, "u:233 t:\xA9x end >0"},
        {"copying leaves unicode alone", "\\uc1\\u937?", kCopying, "w:uc1 w:u937 t:? end >0"},
        {"binary data is not RTF", "\\bin3 {}\\x\\bin-5 a\\bin0 b", kReading, "bin:{}\\ t:x bin: t:a bin: t:b end >0"},
        {"binary data cut at the end", "a\\bin99 bc", kReading, "t:a bin:bc end >0"},
        {"binary data read as RTF", "\\bin3 {}\\x", {.binary = false}, "w:bin3 { } w:x end >0"},
        {"unterminated groups", "{{a\\par", kReading, "{ { t:a w:par end >2"},
        {"nesting past the guard", "{{}{{x", kShallow, "{ { } { err:TooDeep@4/4 end >2"},
        {"a close without an open", "a}b", kReading, "t:a err:GroupNotOpen@1/1 end >0"},
        {"a backslash at the end", "a\\", kReading, "t:a err:BackslashAtEnd@1/2 end >0"},
        {"a minus at the end", "\\fs-", kReading, "err:BackslashAtEnd@0/4 end >0"},
        {"a bad hex digit", "\\'4g}", kReading, "err:BadHexDigit@0/3 end >0"},
        {"a hex escape cut short", "x\\'4", kReading, "t:x err:BadHexDigit@1/4 end >0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Tokens(c.rtf, c.options), c.tokens) << c.name;
}

TEST(RtfTokenizer, TokensKnowWhereTheyAreAndCanStartMidway)
{
    const std::string rtf = "xx\\f12 ab\\bin2 zz";
    // Starts at the backslash, past "xx"; the offsets still count from the beginning of the
    // string.
    RtfTokenizer tokenizer(rtf, {}, 2);
    const RtfToken word = tokenizer.Next();
    EXPECT_EQ(word.offset, 2u);
    EXPECT_EQ(word.end, 7u); // past its delimiting space
    const RtfToken text = tokenizer.Next();
    EXPECT_EQ(text.offset, 7u);
    const RtfToken binary = tokenizer.Next();
    // The end of a binary token lies past its data, not past the \bin2 word: the data is at 15 and
    // 16, the end is 17.
    EXPECT_EQ(binary.end, rtf.size());
    EXPECT_EQ(tokenizer.Next().kind, RtfToken::End);
}
