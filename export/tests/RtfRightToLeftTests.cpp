// Where a reader of the written RTF puts each paragraph of a text box or table cell: the
// frame's alignment holds whatever the object's own RTF says, and a right-to-left paragraph
// runs right to left on the side the screen shows it (a left-aligned one at the right).
#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfObjectWriters.h"
#include "export/rtf/RtfTableWriter.h"
#include "export/tests/RtfTestData.h"
#include "platform/richtext/RtfTokenizer.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace richlet;

namespace {

// A paragraph as an RTF reader takes it: the alignment and direction in force at its mark.
struct ReadParagraph {
    std::string alignment;
    bool rightToLeft = false;
    QString text;

    bool operator==(const ReadParagraph& other) const
    {
        return alignment == other.alignment && rightToLeft == other.rightToLeft && text == other.text;
    }
};

std::ostream& operator<<(std::ostream& out, const ReadParagraph& paragraph)
{
    return out << paragraph.alignment << (paragraph.rightToLeft ? " rtl " : " ltr ") << paragraph.text.toStdString();
}

// The paragraphs of written RTF: paragraph properties belong to groups and "\pard" resets
// them; "\par" and "\cell" end a paragraph. Shape properties are not read.
std::vector<ReadParagraph> ParagraphsOf(std::string_view rtf)
{
    struct State {
        std::string alignment = "ql";
        bool rightToLeft = false;
        bool skipped = false; // inside shape properties
    };
    std::vector<State> states{State{}};
    std::vector<ReadParagraph> paragraphs;
    QString text;
    plat::RtfTokenizer tokens(rtf);
    for (plat::RtfToken token = tokens.Next(); token.kind != plat::RtfToken::End; token = tokens.Next()) {
        State& state = states.back();
        switch (token.kind) {
        case plat::RtfToken::GroupOpen: states.push_back(states.back()); break;
        case plat::RtfToken::GroupClose:
            if (states.size() > 1) states.pop_back();
            break;
        case plat::RtfToken::Word:
            if (token.name == "pard") state.alignment = "ql", state.rightToLeft = false;
            else if (token.name == "ql" || token.name == "qr" || token.name == "qc" || token.name == "qj" ||
                     token.name == "qd")
                state.alignment = token.name;
            else if (token.name == "rtlpar") state.rightToLeft = true;
            else if (token.name == "ltrpar") state.rightToLeft = false;
            else if (token.name == "sp") state.skipped = true;
            else if ((token.name == "par" || token.name == "cell") && !state.skipped) {
                paragraphs.push_back({state.alignment, state.rightToLeft, text});
                text.clear();
            }
            break;
        case plat::RtfToken::Unicode:
            if (!state.skipped)
                text += QChar(static_cast<char16_t>(token.parameter < 0 ? token.parameter + 65536 : token.parameter));
            break;
        case plat::RtfToken::Text:
            if (!state.skipped) text += QString::fromUtf8(token.text.data(), static_cast<qsizetype>(token.text.size()));
            break;
        default: break;
        }
    }
    return paragraphs;
}

// An object's RTF as the rich-text box writes it: each paragraph left-aligned, characters
// outside ASCII as \u escapes.
std::string ObjectRtf(const std::vector<QString>& paragraphs)
{
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl "
        ";}\\uc1";
    for (const QString& paragraph : paragraphs) {
        rtf += "\\pard\\ql\\fs40 ";
        for (const QChar c : paragraph) {
            if (c.unicode() < 0x80) rtf += static_cast<char>(c.unicode());
            else rtf += "\\u" + std::to_string(static_cast<int16_t>(c.unicode())) + " ?";
        }
        rtf += "\\par";
    }
    return rtf + "}";
}

const QString kArabic = QString::fromUtf8("الاسم الكامل");
const QString kHebrew = QString::fromUtf8("שם מלא");

TEST(RtfRightToLeft, EachParagraphStandsWhereTheScreenShowsIt)
{
    struct Case {
        const char* what;
        int32_t hAlign; // 0 centre, 1 left, 2 right, 3 justify
        std::vector<QString> text;
        std::vector<ReadParagraph> read;
    };
    const std::vector<Case> cases = {
        {"right-aligned Latin", 2, {"Total due"}, {{"qr", false, "Total due"}}},
        {"centred Latin", 0, {"Total"}, {{"qc", false, "Total"}}},
        {"justified Latin", 3, {"Total"}, {{"qd", false, "Total"}}},
        {"left-aligned Arabic", 1, {kArabic}, {{"qr", true, kArabic}}},
        {"right-aligned Hebrew", 2, {kHebrew}, {{"ql", true, kHebrew}}},
        {"centred Arabic", 0, {kArabic}, {{"qc", true, kArabic}}},
        {"paragraphs of both directions",
         1,
         {kArabic, "Name", "123", kHebrew},
         {{"qr", true, kArabic}, {"ql", false, "Name"}, {"ql", false, "123"}, {"qr", true, kHebrew}}},
    };
    for (const Case& c : cases) {
        RtfDocumentTables tables;
        std::string body;
        FakeExportData data = FakeExportData()
                                  .SetRect(1000, 1000, 5000, 1000)
                                  .Set(kRectForegroundPattern, 16)
                                  .Set(kTextHAlign, c.hAlign)
                                  .SetString(kTextRtfString, ObjectRtf(c.text));
        EXPECT_EQ(WriteTextBox(body, tables, AsRtfData(data)).error, "") << c.what;
        EXPECT_EQ(ParagraphsOf(body), c.read) << c.what << "\n" << body;
    }
}

TEST(RtfRightToLeft, ArabicInItsOwnCodePageRunsRightToLeft)
{
    // Alef, lam, meem in code page 1256, as a system in an Arabic locale writes them.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset178 "
        "Arial;}}\\uc1\\pard\\ql\\'c7\\'e1\\'e3\\par}";
    RtfDocumentTables tables;
    std::string body;
    FakeExportData data = FakeExportData().SetRect(0, 0, 5000, 1000).Set(kTextHAlign, 1).SetString(kTextRtfString, rtf);
    WriteTextBox(body, tables, AsRtfData(data));
    const std::vector<ReadParagraph> read = ParagraphsOf(body);
    ASSERT_EQ(read.size(), 1u) << body;
    EXPECT_EQ(read[0].alignment, "qr") << body;
    EXPECT_TRUE(read[0].rightToLeft) << body;
}

// A reader keeps the font and size of right-to-left script apart ("\af", "\afs" after
// "\rtlch"); text holding such script sets both, Latin text stays as it was written.
TEST(RtfRightToLeft, RightToLeftTextKeepsItsFontAndSizeForBothScripts)
{
    for (const auto& [text, both] : {std::pair{kArabic, true}, std::pair{QString("Total"), false}}) {
        RtfDocumentTables tables;
        std::string body;
        FakeExportData data =
            FakeExportData().SetRect(0, 0, 5000, 1000).Set(kTextHAlign, 1).SetString(kTextRtfString, ObjectRtf({text}));
        WriteTextBox(body, tables, AsRtfData(data));
        EXPECT_EQ(body.find("\\rtlch\\af0\\ltrch\\f0") != std::string::npos, both) << body;
        EXPECT_EQ(body.find("\\rtlch\\afs40\\ltrch\\fs40") != std::string::npos, both) << body;
        EXPECT_EQ(body.find("\\fs40") != std::string::npos, true) << body;
    }
}

TEST(RtfRightToLeft, ATableCellOfArabicRunsRightToLeftAgainstItsRightSide)
{
    RtfDocumentTables tables;
    RtfTableWriter writer;
    std::string body;
    FakeExportData table = FakeExportData().SetRect(1000, 1000, 4000, 500);
    writer.Start(AsRtfData(table));
    FakeExportData left = FakeExportData()
                              .SetRect(1000, 1000, 2000, 500)
                              .Set(kTextHAlign, 1)
                              .SetString(kTextRtfString, ObjectRtf({kArabic}));
    FakeExportData right = FakeExportData()
                               .SetRect(3000, 1000, 2000, 500)
                               .Set(kTextHAlign, 2)
                               .SetString(kTextRtfString, ObjectRtf({"Count"}));
    writer.AddCell(AsRtfData(left), tables);
    writer.AddCell(AsRtfData(right), tables);
    writer.End(body, tables);
    // The spacer paragraph that places the table holds no text.
    std::vector<ReadParagraph> cells = ParagraphsOf(body);
    std::erase_if(cells, [](const ReadParagraph& paragraph) { return paragraph.text.isEmpty(); });
    EXPECT_EQ(cells, (std::vector<ReadParagraph>{{"qr", true, kArabic}, {"qr", false, "Count"}})) << body;
}

} // namespace
