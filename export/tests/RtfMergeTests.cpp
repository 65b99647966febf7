// The merge of an object's own RTF into the document: renumbering, trimming and damage.
#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfObjectMerge.h"

#include <gtest/gtest.h>

using richlet::MergeObjectRtf;
using richlet::RtfDocumentTables;

namespace {

const char* const kArialSimSun =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset134 SimSun;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\\pard\\ql\\f0\\fs20 a\\cf1 b\\f1 c\\par}";

TEST(RtfMerge, EntersFontsAndColoursAndDropsTheFinalParagraphMark)
{
    RtfDocumentTables tables;
    EXPECT_EQ(MergeObjectRtf(kArialSimSun, false, tables).group, "{\\f0\\uc1\\f0\\fs20 a\\cf1 b\\f1 c\\par}");
    EXPECT_EQ(tables.FontTableText(),
              "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}\r\n{\\f1\\froman\\fcharset134 SimSun;}\r\n}");
    EXPECT_EQ(tables.ColourTableText(), "{\\colortbl;\\red255\\green0\\blue0;}");
    // In a table cell the group ends in a cell mark; the same fonts and colour are shared.
    EXPECT_EQ(MergeObjectRtf(kArialSimSun, true, tables).group, "{\\f0\\uc1\\f0\\fs20 a\\cf1 b\\f1 c\\cell}");
    EXPECT_EQ(tables.FontNumber("\\fswiss\\fcharset0 Arial"), 0);
    EXPECT_EQ(tables.ColourNumber(255, 0, 0), 1);
}

TEST(RtfMerge, SwappedFontNumbersDoNotDisturbEachOther)
{
    RtfDocumentTables tables;
    tables.FontNumber("\\fswiss\\fcharset0 Arial");
    tables.FontNumber("\\froman\\fcharset134 SimSun");
    const char* rtf =
        "{\\rtf1{\\fonttbl{\\f0\\froman\\fcharset134 SimSun;}{\\f1\\fswiss\\fcharset0 Arial;}}"
        "\\f0 x\\f1 y\\par}";
    EXPECT_EQ(MergeObjectRtf(rtf, false, tables).group, "{\\f1\\f1 x\\f0 y\\par}");
}

TEST(RtfMerge, RenumbersWholeControlWordsOnly)
{
    RtfDocumentTables tables;
    for (const char* face : {" A", " B", " C", " D", " E"}) tables.FontNumber(face);
    tables.ColourNumber(9, 9, 9);
    std::string colours = "{\\colortbl ;";
    for (int i = 1; i <= 10; ++i) colours += "\\red" + std::to_string(i) + "\\green0\\blue0;";
    const std::string rtf = "{\\rtf1{\\fonttbl{\\f1\\fnil Z;}{\\f10\\fnil W;}}" + colours +
                            "}\\f1 x\\f10 y\\cf1 a\\cf10 b\\fs20\\fi-360 \\\\f1 c\\par}";
    // \f10 is not \f1 followed by 0, and an escaped backslash starts text, not a word.
    EXPECT_EQ(MergeObjectRtf(rtf, false, tables).group, "{\\f5 x\\f6 y\\cf2 a\\cf11 b\\fs20\\fi-360 \\\\f1 c\\par}");
}

TEST(RtfMerge, RewritesTheBody)
{
    struct Case {
        const char* body; // after a font table with Arial as \f0
        const char* group;
    };
    const Case cases[] = {
        {"\\pard a\\par b\\par}", "{\\f0 a\\par b\\par}"},
        // A removed \pard still delimits the word before it; \pardeftab is another word.
        {"\\b\\pard x\\pardeftab720 y}", "{\\f0\\b x\\pardeftab720 y\\par}"},
        // Text that is not in the code page arrives as UTF-8; a stray byte is a code-page byte.
        {"Gr\xc3\xbc\xc3\x9f"
         "e \xfc\\par}",
         "{\\f0 Gr{\\uc1\\u252 ?}{\\uc1\\u223 ?}e \\'fc\\par}"},
        // Groups inside the text survive, with the text after them.
        {"a{\\b b}c\\par}", "{\\f0 a{\\b b}c\\par}"},
        // A last paragraph without its mark keeps its text.
        {"\\fs20 tail}", "{\\f0\\fs20 tail\\par}"},
        // An escaped blank at the end is text, and the mark stays a control word.
        {"x\\ }", "{\\f0 x\\ \\par}"},
    };
    for (const Case& c : cases) {
        RtfDocumentTables tables;
        const std::string rtf = std::string("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}") + c.body;
        const auto merged = MergeObjectRtf(rtf, false, tables);
        EXPECT_EQ(merged.group, c.group) << c.body;
        EXPECT_EQ(merged.error, "") << c.body;
    }
}

// The group's mark must stay a control word however the body ends: \bin data may end in a
// backslash or a blank that is data, not RTF, and a backslash left after it would turn the
// mark into text.
TEST(RtfMerge, TheMarkStaysAControlWordWhateverTheBodyEndsIn)
{
    struct Case {
        const char* body; // after a font table with Arial as \f0
        const char* group;
    };
    const Case cases[] = {
        {"\\bin3 {}\\\\}", "{\\f0\\bin3 {}\\\\par}"},
        {"\\bin1  }", "{\\f0\\bin1  \\par}"},
        {"\\bin1 \\\\par}", "{\\f0\\bin1 \\\\par}"},
        // Damage is copied and reading goes on after it.
        {"x\\'4}", "{\\f0 x\\'4\\par}"},
    };
    for (const Case& c : cases) {
        for (const bool cell : {false, true}) {
            RtfDocumentTables tables;
            const std::string rtf = std::string("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}") + c.body;
            const auto merged = MergeObjectRtf(rtf, cell, tables);
            std::string group = c.group;
            if (cell) group.replace(group.size() - 5, 4, "\\cell");
            EXPECT_EQ(merged.group, group) << c.body;
            EXPECT_TRUE(richlet::RtfGroupEndsInMark(merged.group, cell ? "\\cell" : "\\par")) << merged.group;
        }
    }
    EXPECT_FALSE(richlet::RtfGroupEndsInMark("{x\\\\par}", "\\par"));
    EXPECT_FALSE(richlet::RtfGroupEndsInMark("{\\bin4 \\par}", "\\par"));
    EXPECT_FALSE(richlet::RtfGroupEndsInMark("{x\\par1}", "\\par"));
    EXPECT_FALSE(richlet::RtfGroupEndsInMark("{x\\par}", "\\cell"));
}

TEST(RtfMerge, TablesAndHeaderGroupsAroundTheBody)
{
    RtfDocumentTables tables;
    // An empty colour table, a generator group and line breaks stay out of the body; the
    // object's default font is named for text that names none.
    const char* rtf =
        "{\\rtf1\\deff1{\\fonttbl{\\f0\\fswiss Arial;}\r\n{\\f1\\fmodern{\\*\\panose 02070309020205020404}"
        "Courier New;}}\r\n{\\colortbl ;}\r\n{\\*\\generator Riched20 5.50;}\r\n\\viewkind4 z\\par\r\n}";
    const auto merged = MergeObjectRtf(rtf, false, tables);
    EXPECT_EQ(merged.group, "{\\f1\\viewkind4 z\\par}");
    EXPECT_EQ(tables.FontNumber("\\fmodern{\\*\\panose 02070309020205020404}Courier New"), 1);
    EXPECT_FALSE(tables.HasColours());
}

TEST(RtfMerge, DamagedOrEmptyTextKeepsTheMarkAndEntersNothing)
{
    struct Case {
        const char* rtf;
        const char* error;
    };
    const Case cases[] = {
        {"plain text", "not an RTF document"},
        {"{\\rtf1 no tables\\par}", "no font table"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}} open", "RTF document not closed"},
        {"{\\rtf1{\\fonttbl\\f0 Arial;}x}", "font table entry is not a group"},
        {"{\\rtf1{\\fonttbl{\\fswiss Arial;}}x}", "font table entry without a font number"},
        // Binary data that claims more bytes than the text has would swallow the mark and the
        // group's end in the exported document.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}a\\bin9 xy}", "binary data past the end of the text"},
        // A brace in binary data opens nothing, so the one after it would close the group.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\bin1{x}}", "unbalanced brace in the text"},
        // A font's name goes into the document's table: there too a brace must not hide in data.
        {"{\\rtf1{\\fonttbl{\\f0 Ari\\bin1{al;}}}x}", "font table entry damaged"},
    };
    for (const Case& c : cases) {
        for (const bool cell : {false, true}) {
            RtfDocumentTables tables;
            const auto merged = MergeObjectRtf(c.rtf, cell, tables);
            EXPECT_EQ(merged.group, cell ? "{\\cell}" : "{\\par}") << c.rtf;
            EXPECT_EQ(merged.error, c.error) << c.rtf;
            EXPECT_FALSE(tables.HasFonts()) << c.rtf;
        }
    }
    RtfDocumentTables tables;
    EXPECT_EQ(MergeObjectRtf("", false, tables).group, "");
    EXPECT_EQ(MergeObjectRtf("", true, tables).group, "{\\cell}");
}

// A reader skips \\bin data, so braces in it open and close nothing: the merged group must
// stay closed as a reader sees it, whatever bytes the data holds or what follows it.
TEST(RtfMerge, BinaryDataKeepsTheGroupsAReaderSees)
{
    // Data ending in a backslash, then text that the merge writes as a group of \u escapes.
    const std::string cases[] = {
        std::string("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\bin3 a\\\\\xe6\x8e\x90 b}"),
        std::string("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\bin2 {}x}"),
    };
    for (const std::string& rtf : cases) {
        for (const bool cell : {false, true}) {
            RtfDocumentTables tables;
            const auto merged = MergeObjectRtf(rtf, cell, tables);
            EXPECT_EQ(merged.error, "") << rtf;
            EXPECT_TRUE(richlet::RtfGroupsBalanced(merged.group)) << merged.group;
        }
    }
    EXPECT_FALSE(richlet::RtfGroupsBalanced("{\\bin1{"));
    EXPECT_TRUE(richlet::RtfGroupsBalanced("{\\bin1}}"));
    EXPECT_FALSE(richlet::RtfGroupsBalanced("{\\bin5 ab}"));
}

// The document's header names its own code page, so a font that takes the code page of
// the RTF it is in (no character set, or the default set 1) keeps its text's characters
// by naming the set of the object's code page.
TEST(RtfMerge, FontsWithoutTheirOwnCharacterSetNameTheObjectsOne)
{
    const std::string table = "{\\fonttbl{\\f0\\fnil\\fcharset1 Foo;}{\\f1 Bar;}{\\f2\\fswiss\\fcharset0 Arial;}}";
    RtfDocumentTables western;
    MergeObjectRtf("{\\rtf1\\ansi\\ansicpg1251" + table + "\\f0 \\'e9\\par}", false, western);
    EXPECT_EQ(western.FontTableText(),
              "{\\fonttbl{\\f0\\fnil\\fcharset204 Foo;}\r\n{\\f1\\fcharset204 Bar;}\r\n"
              "{\\f2\\fswiss\\fcharset0 Arial;}\r\n}");
    // In the document's own code page every description stands as it is.
    RtfDocumentTables chinese;
    MergeObjectRtf("{\\rtf1\\ansi\\ansicpg936" + table + "\\f0 x\\par}", false, chinese);
    EXPECT_EQ(chinese.FontTableText(),
              "{\\fonttbl{\\f0\\fnil\\fcharset1 Foo;}\r\n{\\f1 Bar;}\r\n{\\f2\\fswiss\\fcharset0 Arial;}\r\n}");
}

// Thousands of fonts are numbered through an index: numbers in order of first use, shared
// by every object that names the same description, the table text as before.
TEST(RtfMerge, ManyFontsAndColoursKeepTheirOrderOfFirstUse)
{
    RtfDocumentTables tables;
    for (int i = 0; i < 3000; ++i) EXPECT_EQ(tables.FontNumber("\\fnil\\fcharset0 F" + std::to_string(i)), i);
    for (int i = 2999; i >= 0; i -= 7) EXPECT_EQ(tables.FontNumber("\\fnil\\fcharset0 F" + std::to_string(i)), i);
    EXPECT_EQ(tables.FontNumber("\\fnil\\fcharset0 new"), 3000);
    const std::string text = tables.FontTableText();
    EXPECT_EQ(text.substr(0, 46), "{\\fonttbl{\\f0\\fnil\\fcharset0 F0;}\r\n{\\f1\\fnil\\f");
    EXPECT_NE(text.find("{\\f2999\\fnil\\fcharset0 F2999;}\r\n{\\f3000\\fnil\\fcharset0 new;}\r\n}"),
              std::string::npos);

    EXPECT_EQ(tables.ColourNumber(1, 2, 3), 1);
    EXPECT_EQ(tables.ColourNumber(3, 2, 1), 2);
    EXPECT_EQ(tables.ColourNumber(1, 2, 3), 1);
    EXPECT_EQ(tables.ColourTableText(), "{\\colortbl;\\red1\\green2\\blue3;\\red3\\green2\\blue1;}");
}

} // namespace
