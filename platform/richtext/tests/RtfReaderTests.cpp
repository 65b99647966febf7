/*
 * Runs RTF strings through ReadRtf and inspects the QTextDocument it fills: plain text first, then
 * paragraph formats, then the character format of each text fragment. Damaged input is held to the
 * same standard as good input, with the text read before the damage, the message and the byte
 * offset all checked. The later tests walk fragments in document order, relying on Qt to split a
 * block wherever the character format changes. One test reads several texts into a single document
 * to show that nothing from an earlier read colours a later one.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RichTextProperties.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// One input with its expected outcome. The text is compared for failing input too, while message
// and offset count only when ok is false.
struct ReadCase {
    const char* name;
    std::string rtf;
    QString text;
    bool ok;
    const char* message; // a part of the error message, when not ok
    int64_t offset;
};

// The groups stay open on purpose, since the depth limit has to be hit before the end of the input
// is. The prefix is 11 bytes and its brace is depth 1, so the brace at offset 10 + n opens depth n
// + 1. The first one over the limit is therefore at 10 + kMaxRtfGroupDepth, the offset the "too
// deep" case expects.
std::string deeplyNested() { return "{\\rtf1 kept" + std::string(kMaxRtfGroupDepth + 5, '{') + "lost"; }

} // namespace

TEST(RtfReader, ReadsWrittenPastedAndDamagedRtf)
{
    const ReadCase cases[] = {
        {"legacy double-byte run",
         "{\\rtf1\\ansi\\ansicpg936\\uc2 \\deff0\\deflang1033\\deflangfe2052{\\fonttbl\n{\\f0\\fswiss\\fcharset0\\fprq2"
         "{\\*\\panose 020b0604020202020204}{\\*\\fontemb\\fttruetype}Arial;}\n{\\f15\\fnil\\fcharset134\\fprq2"
         "{\\*\\panose 02010600030101010101}{\\*\\fontemb\\fttruetype}\\'cb\\'ce\\'cc\\'e5;}}\n\n{\\colortbl;"
         "\n\\red0\\green0\\blue0;\n}\n\n\\pard\\plain \\nowidctlpar\\aspalpha\\aspnum\\faauto\\adjustright\\ql\n"
         "{\\fs24\\cf1\\b\\kerning0\\loch\\af0\\hich\\af0\\dbch\\f15 \\'c4\\'e3\\'ba\\'c3}\n}",
         "你好", true, "", 0},
        {"unknown words and optional destinations", "{\\rtf1{\\*\\generator Foo 1.0;}\\foo12\\unknownword bar}", "bar",
         true, "", 0},
        {"text-free destinations without a star", "{\\rtf1{\\info{\\title T}}{\\pntext x}a}", "a", true, "", 0},
        {"unicode skips by the group's count", "{\\rtf1\\uc2\\u20320\\'c4\\'e3x{\\uc1\\u937?}\\u937\\'3f\\'3fy}",
         "你xΩΩy", true, "", 0},
        {"surrogate pair as two units", "{\\rtf1\\u-10179?\\u-8694?}", QString::fromUtf8("😊"), true, "", 0},
        {"font charset over ansicpg", "{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}\\'c0}", "А", true, "",
         0},
        {"ansicpg without a font", "{\\rtf1\\ansi\\ansicpg1251 \\'c0}", "А", true, "", 0},
        {"symbols and escapes", "{\\rtf1 a\\tab b\\_c\\\\\\{\\}\\emdash}", "a\tb\u2011c\\{}\u2014", true, "", 0},
        {"table cells and rows", "{\\rtf1\\trowd a\\cell b\\cell\\row c}", "a\tb\t\nc", true, "", 0},
        {"final par opens no paragraph", "{\\rtf1 a\\par b\\par}", "a\nb", true, "", 0},
        {"an empty last paragraph stays", "{\\rtf1 a\\par\\par}", "a\n", true, "", 0},
        {"extreme exact line heights", "{\\rtf1\\sl-2147483648\\slmult0 a\\par\\sl-99999999999 b\\par}", "a\nb", true,
         "", 0},
        {"bytes after the closing brace", std::string("{\\rtf1 a}\0\0\0x", 13), "a", true, "", 0},
        {"binary data is skipped", "{\\rtf1 a{\\*\\pict\\bin3 }}}}b}", "ab", true, "", 0},
        {"binary count beyond the input", "{\\rtf1 a{\\pict\\bin999999 xyz", "a", false, "unexpected end", 28},
        {"not rtf", "hello {\\rtf1 x}", "untouched", false, "not RTF", 0},
        {"too deep", deeplyNested(), "kept", false, "nested deeper than", 10 + kMaxRtfGroupDepth},
        {"truncated", "{\\rtf1 abc\\par de", "abc\nde", false, "unexpected end", 17},
        {"invalid hex digit", "{\\rtf1 ab\\'zz}", "ab", false, "invalid hexadecimal digit", 11},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting text shows which failures leave the document alone: input that is not RTF
        // keeps "untouched", while input that breaks later replaces it with whatever was read up
        // to that point.
        QTextDocument document("untouched");
        const RtfReadResult result = ReadRtf(c.rtf, &document);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(document.toPlainText(), c.text);
        if (!c.ok) {
            EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
            EXPECT_EQ(result.offset, c.offset);
        }
    }
}

// A font number the table gives twice names its last entry.
TEST(RtfReader, UndefinedFontsAndColoursFallBackRepeatedFontsTakeTheLastEntryAndSizesAreClamped)
{
    // Each letter tests one fallback. For x, \f7 is not in the table, so the \deff1 font applies,
    // and \cf9 has no entry, so no colour is set. For z, \cf0 returns to the automatic colour and
    // \fs0 is raised to 1 point. For w, a number too large for an integer type ends at 1638
    // points. Without any \fs the size is 12.
    QTextDocument document;
    const RtfReadResult result = ReadRtf(
        "{\\rtf1\\deff1{\\fonttbl{\\f1 Arial;}{\\f2 Times New Roman;}{\\f2 Courier New;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}"
        "\\f7\\cf9 x\\f2\\cf1 y\\cf0\\fs0 z\\fs99999999999999999999 w}",
        &document);
    ASSERT_TRUE(result.ok) << result.message;
    struct Expected {
        QString text, face;
        QColor colour;
        double points;
    };
    const Expected expected[] = {{"x", "Arial", {}, 12},
                                 {"y", "Courier New", QColor(255, 0, 0), 12},
                                 {"z", "Courier New", {}, 1},
                                 {"w", "Courier New", {}, 1638}};
    QTextBlock block = document.begin();
    // The space after a control word only ends that word, so the fragments hold single letters.
    auto it = block.begin();
    for (const Expected& e : expected) {
        // Reading a fragment at the end iterator is not valid, so a missing run must stop the test
        // here.
        ASSERT_FALSE(it.atEnd()) << e.text.toStdString();
        const QTextCharFormat format = it.fragment().charFormat();
        SCOPED_TRACE(it.fragment().text().toStdString());
        EXPECT_EQ(it.fragment().text(), e.text);
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), e.face);
        // A format without a foreground still returns a brush with a real colour, so its absence
        // is turned into an invalid QColor, which equals the {} in the table.
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(), e.colour);
        EXPECT_EQ(format.fontPointSize(), e.points);
        ++it;
    }
}

TEST(RtfReader, ParagraphLengthsAreTwipsAndTheLastParagraphKeepsItsProperties)
{
    // The sign of \sl picks the rule when \slmult is 0: -300 means exactly 300, and 330 means at
    // least 330. The second paragraph ends with the closing brace instead of \par, so its format
    // has to be applied at the end of the input as well.
    QTextDocument document;
    ASSERT_TRUE(ReadRtf("{\\rtf1\\qc\\li720\\ri360\\fi-180\\sb120\\sa240\\sl-300\\slmult0 a\\par"
                        "\\pard\\qr\\sl330\\slmult0 b}",
                        &document)
                    .ok);
    const QTextBlockFormat first = document.begin().blockFormat();
    EXPECT_EQ(first.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Horizontal lengths are stored as the twips themselves, whereas spacing and line heights go
    // through SpacingUnitsFromTwips.
    EXPECT_EQ(first.leftMargin(), 720);
    EXPECT_EQ(first.rightMargin(), 360);
    EXPECT_EQ(first.textIndent(), -180);
    EXPECT_EQ(first.topMargin(), SpacingUnitsFromTwips(120));
    EXPECT_EQ(first.bottomMargin(), SpacingUnitsFromTwips(240));
    EXPECT_EQ(first.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_EQ(first.lineHeight(), SpacingUnitsFromTwips(300));
    const QTextBlockFormat last = document.lastBlock().blockFormat();
    EXPECT_EQ(last.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(last.lineHeightType(), QTextBlockFormat::MinimumHeight);
    EXPECT_EQ(last.lineHeight(), SpacingUnitsFromTwips(330));
}

TEST(RtfReader, RunsCarryTheirFontsCharsetAndFamily)
{
    // The bytes after \f1 must decode as double-byte Chinese although the document declares code
    // page 1252, because the font's character set comes first.
    QTextDocument document;
    ASSERT_TRUE(ReadRtf("{\\rtf1\\ansicpg1252{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
                        "{\\f1\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f2 Plain;}}"
                        "\\f0 a\\f1\\'c4\\'e3\\f2 c}",
                        &document)
                    .ok);
    struct Expected {
        QString text, face;
        int charset, pitchAndFamily; // -1: absent
    };
    // The second number joins the family and the pitch: \froman gives 0x10 and \fprq2 gives 2,
    // together 0x12. \fnil without a pitch is a present 0x00, unlike the third font, which names
    // neither and so must carry no property at all.
    const Expected expected[] = {{"a", "Times New Roman", 0, 0x12},
                                 {QString::fromUtf8("你"), QString::fromUtf8("宋体"), 134, 0x00},
                                 {"c", "Plain", -1, -1}};
    auto it = document.begin().begin();
    for (const Expected& e : expected) {
        ASSERT_FALSE(it.atEnd());
        const QTextCharFormat format = it.fragment().charFormat();
        SCOPED_TRACE(e.text.toStdString());
        EXPECT_EQ(it.fragment().text(), e.text);
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), e.face);
        EXPECT_EQ(format.hasProperty(kCharSetProperty) ? format.intProperty(kCharSetProperty) : -1, e.charset);
        EXPECT_EQ(format.hasProperty(kPitchAndFamilyProperty) ? format.intProperty(kPitchAndFamilyProperty) : -1,
                  e.pitchAndFamily);
        ++it;
    }
}

// All cases select \f0\cf1 while the tables behind those numbers differ, so a format remembered by
// number alone would give the wrong face or colour. The third case has no colour table and must
// not inherit the blue of the case before it.
TEST(RtfReader, TheSameCharacterStateTakesEachTextsOwnFontAndColour)
{
    struct Case {
        std::string rtf;
        QString face;
        QColor colour;
    };
    const Case cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\f0\\cf1 x}", "Arial",
         QColor(255, 0, 0)},
        {"{\\rtf1{\\fonttbl{\\f0 Courier New;}}{\\colortbl ;\\red0\\green0\\blue255;}\\f0\\cf1 x}", "Courier New",
         QColor(0, 0, 255)},
        {"{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0\\cf1 x}", "Courier New", {}},
        // Tables named again after text change the runs that follow.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\cf1 y{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl "
         ";\\red0\\green128\\blue0;}x}",
         "Times New Roman", QColor(0, 128, 0)},
    };
    // Shared by all cases on purpose: each read has to replace the text and formats left by the
    // previous one.
    QTextDocument document;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rtf);
        ASSERT_TRUE(ReadRtf(c.rtf, &document).ok);
        auto it = document.begin().begin();
        while (!it.atEnd() && it.fragment().text() != "x") ++it;
        // The last case has a y before the x, so the loop searches by text, and this stops the
        // test if no such run exists.
        ASSERT_FALSE(it.atEnd());
        const QTextCharFormat format = it.fragment().charFormat();
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), c.face);
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(), c.colour);
    }
}
