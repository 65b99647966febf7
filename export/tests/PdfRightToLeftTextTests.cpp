// Right-to-left text: lines holding Hebrew or Arabic are shaped (Arabic letters joined) and
// drawn in the order the screen shows them, read back in the order they were typed, and a
// right-to-left paragraph aligned left shows at the right edge, as on screen.

#include "export/pdf/PdfShapedLine.h"
#include "export/tests/PdfTestFixture.h"
#include "platform/tests/RunTool.h"

#include <QList>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// An RTF line in Arial whose characters beyond ASCII are \uN escapes, as the text engine
// writes them; paragraph words (such as \rtlpar) go before the text.
std::string ParagraphRtf(const std::string& utf8, const std::string& paragraph = "")
{
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}" + paragraph + "\\f0\\fs20 ";
    for (const char32_t ch : QString::fromStdString(utf8).toUcs4()) {
        if (ch < 0x80) {
            rtf += static_cast<char>(ch);
        } else if (ch < 0x10000) {
            rtf += "\\u" + std::to_string(static_cast<int16_t>(ch)) + "?";
        } else {
            const char32_t v = ch - 0x10000;
            rtf += "\\u" + std::to_string(static_cast<int16_t>(0xD800 + (v >> 10))) + "?\\u" +
                   std::to_string(static_cast<int16_t>(0xDC00 + (v & 0x3FF))) + "?";
        }
    }
    return rtf + "}";
}

std::string Reversed(const std::string& utf8)
{
    std::u32string text = QString::fromStdString(utf8).toStdU32String();
    std::reverse(text.begin(), text.end());
    return QString::fromStdU32String(text).toStdString();
}

pdf::ShapedLine Shaped(const std::string& utf8, bool rightToLeft)
{
    return pdf::ShapeLine({{"Arial", false, false, 10, utf8}}, rightToLeft);
}

// The characters of a shaped line's glyphs, left to right, as they are drawn.
std::string DrawnOrder(const pdf::ShapedLine& line)
{
    std::u32string text;
    for (const pdf::ShapedPiece& piece : line.pieces)
        for (const pdf::ShapedGlyph& glyph : piece.glyphs) text += glyph.text;
    return QString::fromStdU32String(text).toStdString();
}

TEST(PdfShapedLine, GlyphsGoInTheOrderTheScreenShows)
{
    const struct {
        std::string typed;
        bool rightToLeft;
        std::string drawn;
    } cases[] = {
        {"עברית", true, "תירבע"},
        {"שלום עולם", true, "םלוע םולש"},
        // Within a left-to-right paragraph the Arabic words and the number after them form
        // one right-to-left run: the number shows left of them.
        {"Name: محمد علي 42", false, "Name: 42 " + Reversed("محمد علي")},
        {"Total 42 ok", false, "Total 42 ok"},
    };
    for (const auto& c : cases) {
        const pdf::ShapedLine line = Shaped(c.typed, c.rightToLeft);
        EXPECT_EQ(DrawnOrder(line), c.drawn) << c.typed;
        double x = -1;
        for (const pdf::ShapedPiece& piece : line.pieces)
            for (const pdf::ShapedGlyph& glyph : piece.glyphs) {
                EXPECT_GE(glyph.x, x) << c.typed;
                x = glyph.x;
            }
        EXPECT_GT(line.width, x) << c.typed;
    }
}

TEST(PdfShapedLine, ArabicLettersJoinAndALigatureReadsAsItsLetters)
{
    // Arial's counterpart has no Arabic: the family Qt falls back to draws it.
    const pdf::ShapedLine word = Shaped("محمد", true);
    ASSERT_EQ(word.pieces.size(), 1u);
    const pdf::ShapedPiece& piece = word.pieces.front();
    EXPECT_FALSE(piece.ownFace);
    ASSERT_EQ(piece.glyphs.size(), 4u);
    // Every letter of the word is joined on at least one side: none shows its isolated form.
    for (const pdf::ShapedGlyph& glyph : piece.glyphs) {
        const QList<quint32> isolated = piece.font.glyphIndexesForString(QString::fromStdU32String(glyph.text));
        ASSERT_EQ(isolated.size(), 1);
        EXPECT_NE(glyph.glyph, isolated.front()) << QString::fromStdU32String(glyph.text).toStdString();
    }
    // Lam and alef make one glyph, which reads back as both.
    const pdf::ShapedLine peace = Shaped("سلام", true);
    ASSERT_EQ(peace.pieces.size(), 1u);
    EXPECT_EQ(peace.pieces.front().glyphs.size(), 3u);
    EXPECT_EQ(DrawnOrder(peace), Reversed("سلام"));
}

class PdfRightToLeftText : public PdfExportTest {
protected:
    // A line in a box from 1270 to 9270 units with margins of 100 on either side.
    HRESULT ExportLine(const std::string& rtf, int32_t top, int32_t align)
    {
        FakeExportData data;
        data.SetRect(1270, top, 8000, 635)
            .Set(DISPID_EOD_TEXTMARGINLEFT, 100)
            .Set(DISPID_EOD_TEXTMARGINRIGHT, 100)
            .Set(DISPID_EOD_TEXTHALIGN, align)
            .SetString(DISPID_EOD_TEXTRTFSTRING, rtf);
        return Export(data, 9, 6);
    }
};

TEST_F(PdfRightToLeftText, LinesReadBackInTypingOrderFromAValidFile)
{
    const std::vector<std::string> lines = {
        "עברית", "שלום עולם", "مرحبا بالعالم", "السلام عليكم", "שָׁלוֹם", "שלום 😀",
    };
    StartOnePage();
    for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(ExportLine(ParagraphRtf(lines[i]), 1270 + static_cast<int32_t>(i) * 1270, 1), S_OK);
    Finish();
    const QString path = QString::fromStdString(m_path);
    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", path});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    // Poppler marks right-to-left text with embedding characters; the text between them is
    // in typing order.
    for (const QStringList& options : {QStringList{}, QStringList{"-raw"}}) {
        const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", options + QStringList{path, "-"});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        QString read = QString::fromStdString(text.out);
        read.remove(QRegularExpression("[\\x{202A}-\\x{202C}]"));
        QStringList got = read.split('\n', Qt::SkipEmptyParts);
        got.removeAll(QStringLiteral("\f"));
        ASSERT_EQ(got.size(), static_cast<qsizetype>(lines.size())) << text.out;
        for (size_t i = 0; i < lines.size(); ++i) {
            // Raw output keeps the words in the order they are drawn.
            QStringList words = QString::fromStdString(lines[i]).split(' ');
            if (!options.isEmpty()) std::reverse(words.begin(), words.end());
            EXPECT_EQ(got[static_cast<qsizetype>(i)], words.join(' ')) << text.out;
        }
    }
}

TEST_F(PdfRightToLeftText, ARightToLeftParagraphAlignedLeftShowsAtTheRightEdge)
{
    const struct {
        std::string rtf;
        int32_t align;
        bool atRight;
    } cases[] = {
        {ParagraphRtf("עברית"), 1, true},
        {ParagraphRtf("42 עברית"), 3, true},          // the first strong character decides
        {ParagraphRtf("Latin", "\\rtlpar"), 1, true}, // the paragraph's own direction decides
        {ParagraphRtf("Latin עברית"), 1, false},
        {ParagraphRtf("עברית", "\\rtlpar\\pard"), 1, true},
        {ParagraphRtf("Latin", "\\rtlpar\\pard"), 1, false},
        {ParagraphRtf("עברית"), 0, false}, // centred by the object already
    };
    StartOnePage();
    for (size_t i = 0; i < std::size(cases); ++i)
        ASSERT_EQ(ExportLine(cases[i].rtf, 1270 + static_cast<int32_t>(i) * 1270, cases[i].align), S_OK);
    Finish();
    const vlxtest::ToolRun boxes = vlxtest::RunTool("pdftotext", {"-bbox-layout", QString::fromStdString(m_path), "-"});
    static const QRegularExpression line(R"re(<line xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)")re");
    std::vector<std::pair<double, double>> extents;
    for (auto it = line.globalMatch(QString::fromStdString(boxes.out)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        extents.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    ASSERT_EQ(extents.size(), std::size(cases)) << boxes.out;
    const double boxLeft = (1270 + 100) * 72 / 1270.0, boxRight = (9270 - 100) * 72 / 1270.0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        if (cases[i].atRight) EXPECT_NEAR(extents[i].second, boxRight, 1.0) << cases[i].rtf;
        else EXPECT_NEAR(extents[i].first, boxLeft, 1.0) << cases[i].rtf;
    }
}

} // namespace
