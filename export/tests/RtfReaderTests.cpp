// The object RTF reader: tables, formatting, decoding and the two outputs.

#include "export/common/RTFReaderHtml.h"
#include "export/common/RTFReaderRuns.h"

#include <gtest/gtest.h>

#include <string>

using namespace objectrtf;

namespace {

constexpr int32_t kBlue = 0x00FF0000; // 0x00BBGGRR

struct HtmlResult {
    int result;
    std::string output;
};

// Each call uses a new reader, so no table or formatting carries over. The output is returned even
// when parsing fails; callers that care must look at the result as well.
HtmlResult Html(const std::string& rtf, int32_t defaultColour = 0)
{
    RTFHtmlReader reader;
    reader.SetDefaultColour(defaultColour);
    const int result = reader.Parse(rtf);
    return {result, reader.Output()};
}

// The runs are returned by value because the reader that holds them ends with this function.
std::vector<TextRun> Runs(const std::string& rtf, int* result = nullptr)
{
    RTFRunReader reader;
    const int r = reader.Parse(rtf);
    if (result) *result = r;
    return reader.Runs();
}

// Joins the runs and so hides where one ends and the next begins; use Runs when the split matters.
std::string RunText(const std::string& rtf)
{
    std::string text;
    for (const TextRun& run : Runs(rtf)) text += run.text;
    return text;
}

// The colour table opens with an empty entry, so red has index 1. Sizes are in half points: \fs20
// is 10 points.
const std::string kSample = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 a\\cf1 b}";

} // namespace

TEST(RtfReaderTest, SampleGivesTablesRunsAndNestedFontTags)
{
    RTFRunReader runs;
    runs.SetDefaultColour(kBlue);
    ASSERT_EQ(runs.Parse(kSample), RTFReader::kOk);
    EXPECT_EQ(runs.FontNames(), std::vector<std::string>{"Arial"});
    // The empty first entry takes the default colour, which is set before parsing. Runs store an
    // index into this table and not a colour, so "a" has 0 and "b" has 1.
    EXPECT_EQ(runs.Colours(), (std::vector<RtfColour>{{0, 0, 255}, {255, 0, 0}}));
    ASSERT_EQ(runs.Runs().size(), 2u);
    EXPECT_EQ(runs.Runs()[0].text, "a");
    EXPECT_EQ(runs.Runs()[0].size, 10);
    EXPECT_EQ(runs.Runs()[0].colour, 0);
    EXPECT_EQ(runs.Runs()[1].text, "b");
    EXPECT_EQ(runs.Runs()[1].size, 10);
    EXPECT_EQ(runs.Runs()[1].colour, 1);

    EXPECT_EQ(Html(kSample).output,
              "<FONT style=\"font-family: Arial;\"><FONT style=\"font-size: 10pt;\">a"
              "<FONT style=\"color: #FF0000;\">b</FONT></FONT></FONT>");
}

TEST(RtfReaderTest, DamagedTextsGiveTheirErrorAndOffset)
{
    struct Case {
        std::string rtf;
        int result;
        int64_t offset;
        const char* message;
    };
    // Depth 256 is the limit: the brace at offset 256 is the 257th and fails, while the text with
    // 256 groups further down still parses.
    const std::string deep = std::string(257, '{') + std::string(257, '}');
    // For an escape or control word that is cut short the offset is that of its backslash: in
    // "{\rtf1 \fs-" that is 7, not the end. A group left open is reported at the end of the text,
    // here 8.
    const Case cases[] = {
        {"}", RTFReader::kGroupNotOpen, 0, "never opened"},
        {deep, RTFReader::kTooDeep, 256, "deeper than 256"},
        {"{\\rtf1 a", RTFReader::kGroupStillOpen, 8, "inside an open group"},
        {"{\\rtf1 \\'g0}", RTFReader::kBadHexDigit, 7, "hexadecimal"},
        {"{\\rtf1 \\'4", RTFReader::kBadHexDigit, 7, "hexadecimal"},
        {"{\\rtf1 a\\", RTFReader::kBackslashAtEnd, 8, "control word"},
        {"{\\rtf1 \\fs-", RTFReader::kBackslashAtEnd, 7, "control word"},
    };
    for (const Case& c : cases) {
        RTFHtmlReader reader;
        EXPECT_EQ(reader.Parse(c.rtf), c.result) << c.rtf.substr(0, 20);
        EXPECT_EQ(reader.ErrorOffset(), c.offset) << c.rtf.substr(0, 20);
        EXPECT_NE(reader.ErrorMessage().find(c.message), std::string::npos) << reader.ErrorMessage();
    }
    const std::string deepest = std::string(256, '{') + "x" + std::string(256, '}');
    EXPECT_EQ(Html(deepest).result, RTFReader::kOk);
    EXPECT_EQ(Html(deepest).output, "x");
}

TEST(RtfReaderTest, MissingTablesFallBackToArialAndTheDefaultColour)
{
    RTFHtmlReader reader;
    reader.SetDefaultColour(kBlue);
    // With neither table present, \f0 and \cf0 still have an entry to refer to, as each table then
    // holds one default.
    ASSERT_EQ(reader.Parse("{\\rtf1\\f0\\cf0 x}"), RTFReader::kOk);
    EXPECT_EQ(reader.FontNames(), std::vector<std::string>{"Arial"});
    EXPECT_EQ(reader.Colours(), (std::vector<RtfColour>{{0, 0, 255}}));
    EXPECT_EQ(reader.Output(), "<FONT style=\"font-family: Arial;\"><FONT style=\"color: #0000FF;\">x</FONT></FONT>");
    // A table whose entry has no components holds the automatic colour there.
    RTFRunReader runs;
    runs.SetDefaultColour(kBlue);
    ASSERT_EQ(runs.Parse("{\\rtf1{\\colortbl\\red1\\green2\\blue3;;}x}"), RTFReader::kOk);
    EXPECT_EQ(runs.Colours(), (std::vector<RtfColour>{{1, 2, 3}, {0, 0, 255}}));
}

TEST(RtfReaderTest, CharacterFormattingSwitchesByParameter)
{
    // Each change of formatting starts a run, and so do the two size words before "e", although
    // they leave the size as it was; that is why there are five runs. Bold and italic stay on from
    // "c" to the end.
    const std::vector<TextRun> runs = Runs("{\\rtf1 \\b a\\b0 b\\b1\\i\\ul c\\ulnone\\strike d\\fs-4\\fs0 e}");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].bold, 1);
    EXPECT_EQ(runs[1].bold, 0);
    EXPECT_EQ(runs[2].bold, 1);
    EXPECT_EQ(runs[2].italic, 1);
    EXPECT_EQ(runs[2].underline, 1);
    EXPECT_EQ(runs[3].underline, 0);
    EXPECT_EQ(runs[3].strike, 1);
    EXPECT_EQ(runs[4].size, 0); // negative and zero sizes change nothing
    // Formatting set inside a group stays after it.
    EXPECT_EQ(Runs("{\\rtf1{\\b a}b}").back().bold, 1);
}

TEST(RtfReaderTest, HtmlTagsAlwaysNest)
{
    // Bold ends while the italic opened inside it goes on, so the italic tag is closed first, then
    // bold, and italic is opened again for "c".
    EXPECT_EQ(Html("{\\rtf1 \\b a\\i b\\b0 c\\i0 d}").output, "<B>a<I>b</I></B><I>c</I>d");
    // A change of size closes and reopens only what it must.
    EXPECT_EQ(Html("{\\rtf1 \\fs20\\b a\\fs24 b\\ulnone\\b0 c}").output,
              "<FONT style=\"font-size: 10pt;\"><B>a</B></FONT><B><FONT style=\"font-size: 12pt;\">b</FONT></B>"
              "<FONT style=\"font-size: 12pt;\">c</FONT>");
}

TEST(RtfReaderTest, HtmlTextIsEscapedAndKeepsRunsOfSpaces)
{
    // The first space of a run stays an ordinary one and the second becomes &nbsp;, since HTML
    // would otherwise show both as one.
    EXPECT_EQ(Html("{\\rtf1 a  b}").output, "a &nbsp;b");
    EXPECT_EQ(Html("{\\rtf1 <script>alert(\"&\")</script>}").output,
              "&lt;script&gt;alert(&quot;&amp;&quot;)&lt;/script&gt;");
    EXPECT_EQ(Html("{\\rtf1 one\\par two\\line three}").output, "one\ntwo\nthree");
    EXPECT_EQ(Html("{\\rtf1 \\{\\}\\\\\\tab\\ldblquote x\\rdblquote}").output, "{}\\\t&quot;x&quot;");
}

TEST(RtfReaderTest, OddFaceNamesBecomeQuotedCssStrings)
{
    // A name made of letters, digits, spaces, "_" and "-" stays bare if it starts with a letter; a
    // leading digit is enough to have it quoted.
    EXPECT_EQ(CssFontFamily("Times New Roman"), "Times New Roman");
    EXPECT_EQ(CssFontFamily("Free_3-of"), "Free_3-of");
    EXPECT_EQ(CssFontFamily("3 of 9"), "'3 of 9'");
    // Two escapes work together: the backslash protects the quote and the backslash within the CSS
    // string, and the entities protect the HTML attribute around it.
    EXPECT_EQ(CssFontFamily("a\";}<b>'\\"), "'a&quot;;}&lt;b&gt;\\'\\\\'");
    // A semicolon ends the font entry, so the name stops after the double quote and the rest never
    // reaches the style.
    EXPECT_EQ(Html("{\\rtf1{\\fonttbl{\\f0\\fnil Evil\";color:red;}}\\f0 x}").output,
              "<FONT style=\"font-family: 'Evil&quot;';\">x</FONT>");
}

TEST(RtfReaderTest, PdfRunsEscapeParenthesesAndIgnoreParagraphs)
{
    // In a PDF string literal parentheses delimit and the backslash escapes, so each of the three
    // gets a backslash in front.
    EXPECT_EQ(RunText("{\\rtf1 f(x)\\par \\\\}"), "f\\(x\\)\\\\");
}

TEST(RtfReaderTest, OnlyTheOutermostGroupIsRead)
{
    EXPECT_EQ(Html("{\\rtf1 a}b{c}").output, "a");
    // Reading ends with the outermost group, so this extra brace is no error, whereas a text that
    // starts with one gives kGroupNotOpen.
    EXPECT_EQ(Html("{\\rtf1 a}}").result, RTFReader::kOk);
}

TEST(RtfReaderTest, EscapedBytesFollowTheFontCharsetElseTheDocumentCodePage)
{
    EXPECT_EQ(Html("{\\rtf1\\ansi\\ansicpg1252 \\'e4}").output, "\xC3\xA4");
    EXPECT_EQ(Html("{\\rtf1\\ansi\\ansicpg1251 \\'e4}").output, "\xD0\xB4"); // Cyrillic de
    // 0xD6 0xD0 in GB2312 is one character: bytes of a pair are decoded together.
    const std::string gb =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset134 "
        "\\'cb\\'ce\\'cc\\'e5;}}\\f1 \\'d6\\'d0\\f0 \\'e4}";
    RTFHtmlReader reader;
    ASSERT_EQ(reader.Parse(gb), RTFReader::kOk);
    EXPECT_EQ(reader.FontNames(), (std::vector<std::string>{"Arial", "\xE5\xAE\x8B\xE4\xBD\x93"})); // SimSun
    EXPECT_NE(reader.Output().find("\xE4\xB8\xAD"), std::string::npos) << reader.Output();          // zhong
    EXPECT_NE(reader.Output().find("\xC3\xA4"), std::string::npos) << reader.Output();
    // Raw UTF-8 text passes through.
    EXPECT_EQ(Html("{\\rtf1 Gr\xC3\xBC\xC3\x9F"
                   "e}")
                  .output,
              "Gr\xC3\xBC\xC3\x9F"
              "e");
}

TEST(RtfReaderTest, UnicodeEscapesSkipTheirFallback)
{
    EXPECT_EQ(Html("{\\rtf1 \\u8364?x}").output,
              "\xE2\x82\xAC"
              "x");
    EXPECT_EQ(Html("{\\rtf1\\uc2 \\u8364\\'80\\'81x}").output,
              "\xE2\x82\xAC"
              "x");
    EXPECT_EQ(Html("{\\rtf1\\uc0 \\u8364 x}").output,
              "\xE2\x82\xAC"
              "x");
    // Negative values stand for themselves plus 65536: 55357 and 56832 are 0xD83D and 0xDE00, the
    // two halves of U+1F600. The fallback between them does not break the pair.
    EXPECT_EQ(Html("{\\rtf1 \\u-10179?\\u-8704?}").output, "\xF0\x9F\x98\x80");
    EXPECT_EQ(Html("{\\rtf1 \\u-10179?x}").output,
              "\xEF\xBF\xBD"
              "x"); // an unpaired surrogate
    // A group ends the fallback.
    EXPECT_EQ(Html("{\\rtf1\\uc3 {\\u8364}ab}").output,
              "\xE2\x82\xAC"
              "ab");
}

TEST(RtfReaderTest, LongKeywordsAreCutAndHugeParametersClamped)
{
    const std::string letters(40, 'q');
    // The letters beyond the limit are dropped and do not turn up as text.
    EXPECT_EQ(Html("{\\rtf1 \\" + letters + " x}").output, "x");
    EXPECT_EQ(Html("{\\rtf1 {\\*\\" + letters + " hidden}x}").output, "x");
    const std::vector<TextRun> runs = Runs("{\\rtf1 \\fs99999999999999999999999999 a\\cf-99999999999999999999 b}");
    ASSERT_EQ(runs.size(), 2u);
    // The size is held at the largest 32-bit integer before it is halved from half points to
    // points; the negative colour index becomes 0.
    EXPECT_EQ(runs[0].size, 2147483647 / 2);
    EXPECT_EQ(runs[1].colour, 0);
}

TEST(RtfReaderTest, SkippedDestinationsNeitherShowTextNorFormat)
{
    EXPECT_EQ(Html("{\\rtf1{\\stylesheet{\\s0\\b\\fs40 Normal;}}{\\info{\\title T}}{\\*\\generator G;}x}").output, "x");
    // The three braces after \bin3 are data, and only the fourth closes the picture. Were they
    // read as braces, the outermost group would end early and "x" would be lost.
    EXPECT_EQ(Html("{\\rtf1{\\pict\\bin3 }}}}x}").output, "x");
}
