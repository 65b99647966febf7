// Text lines: runs with their fonts, sizes and colours, and the fonts written at the end.

#include "export/tests/PdfTestFixture.h"

#include <QRegularExpression>

namespace {

// Sizes in RTF are half points, so \fs20 is 10 points. The colour table's first entry is empty,
// which makes \cf1 the red one; "a" has no colour of its own and takes the text colour.
constexpr const char* kSample =
    "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs20 a\\cf1 b}";

class PdfTextTest : public PdfExportTest {
protected:
    // Exports one line of text (kind 9, phase 6) on the open page. The margins move it inside the
    // rectangle: x = 1270 + 127 = 1397 units is 79.2 points, and y = 1270 + 254 = 1524 units is
    // 86.4 points below the top, the 755.490 in the page content.
    HRESULT ExportLine(const std::string& rtf, double angle = 0, int32_t textColour = 0)
    {
        FakeExportData data;
        data.SetRect(1270, 1270, 2540, 635)
            .Set(DISPID_EOD_TEXTMARGINLEFT, 127)
            .Set(DISPID_EOD_TEXTMARGINTOP, 254)
            .SetString(DISPID_EOD_TEXTRTFSTRING, rtf)
            .Set(DISPID_EOD_TEXTCOLOR, textColour)
            .SetDouble(DISPID_EOD_ROTATINGANGLE, angle);
        return Export(data, 9, 6);
    }
};

TEST_F(PdfTextTest, RunsCarryFontSizeAndColourAndReadBackAsText)
{
    StartOnePage();
    ASSERT_EQ(ExportLine(kSample), S_OK);
    const std::string file = Finish();
    EXPECT_EQ(PageContent(file),
              "BT\r\n79.200 755.490 Td\r\n/F0 10 Tf 0 g (a) Tj\r\n/F0 10 Tf 1.00 0.00 0.00 rg (b) Tj\r\nET\r\n");
    EXPECT_NE(file.find("/Resources << /ProcSet 4 0 R /Font << /F0 8 0 R >> >>"), std::string::npos);
    EXPECT_NE(file.find("/BaseFont /Arial\r\n/FirstChar 32\r\n/LastChar 255\r\n/Encoding /WinAnsiEncoding"),
              std::string::npos);
    const QString path = QString::fromStdString(m_path);
    EXPECT_EQ(Run("qpdf", {"--check", path}).first, 0);
    EXPECT_EQ(QString::fromStdString(Run("pdftotext", {path, "-"}).second).trimmed(), "ab");
    const std::string fonts = Run("pdffonts", {path}).second;
    // The "no" after the encoding is the embedding column of pdffonts: the font is named but not
    // embedded.
    EXPECT_TRUE(QString::fromStdString(fonts).contains(QRegularExpression("Arial\\s+TrueType\\s+WinAnsi\\s+no")))
        << fonts;
}

TEST_F(PdfTextTest, FontsAreMeasuredAtAThousandUnitEm)
{
    StartOnePage();
    ASSERT_EQ(ExportLine(kSample), S_OK);
    const std::string file = Finish();
    // The widths array is object 10 in a document with one font. The 13 skipped below is the
    // length of this search text.
    const size_t widths = file.find("10 0 obj\r\n[\r\n");
    ASSERT_NE(widths, std::string::npos);
    const std::string list = file.substr(widths + 13, file.find("]", widths) - widths - 13);
    // Codes 32 to 255 are 224 widths, which fill 14 lines of 16. The list starts at code 32, so
    // its first entry is the space.
    EXPECT_EQ(Count(list, "\r\n"), 14);
    // Liberation Sans matches Arial's metrics: space 278, "a" 556, "W" 944.
    EXPECT_EQ(list.substr(0, 4), "278 ");
    EXPECT_NE(list.find(" 944 "), std::string::npos);
    EXPECT_NE(file.find("/Flags 32\r\n/FontName /Arial\r\n"), std::string::npos);
}

TEST_F(PdfTextTest, RotatedTextUsesATextMatrix)
{
    StartOnePage();
    ASSERT_EQ(ExportLine(kSample, 90), S_OK);
    // Skips "BT" and its line end, 4 characters, and takes the 24 of the matrix's cos, sin, -sin
    // and cos for 90 degrees.
    EXPECT_EQ(PageContent(Finish()).substr(4, 24), "0.000 1.000 -1.000 0.000");
}

TEST_F(PdfTextTest, MissingTablesFallBackToTextColourAndArial)
{
    StartOnePage();
    // With neither font nor colour table, the face falls back to Arial and the colour to the
    // object's text colour, where 0x0000FF is red.
    ASSERT_EQ(ExportLine("{\\rtf1\\fs24 plain}", 0, 0x0000FF), S_OK);
    ASSERT_EQ(ExportLine("{\\rtf1{\\fonttbl{\\f0 No Such Face;}}\\f0 x}"), S_OK);
    const std::string file = Finish();
    EXPECT_NE(PageContent(file).find("/F0 12 Tf 1.00 0.00 0.00 rg (plain) Tj"), std::string::npos);
    EXPECT_NE(PageContent(file).find("/F0 12 Tf 0 g (x) Tj"), std::string::npos);
    // Both lines end up in the same Arial, so they share F0. The line end in the search text keeps
    // font descriptors out of the count.
    EXPECT_EQ(Count(file, "/Type /Font\r\n"), 1);
}

TEST_F(PdfTextTest, StylesGetTheirOwnFontsAndAFontFirstUsedLaterJoinsThatPage)
{
    // StartOnePage opens a single page, so the calls are made here by hand; each page is ended
    // before the next becomes current.
    LONG result = 0;
    ASSERT_EQ(m_filter->StartExportDoc(&result), S_OK);
    m_filter->SetPageHeight(14850);
    m_filter->SetPageWidth(10500);
    m_filter->SetCurrentPage(1);
    m_filter->StartExportPage(&result);
    ASSERT_EQ(ExportLine("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 plain}"), S_OK);
    m_filter->EndExportPage(&result);
    m_filter->SetCurrentPage(2);
    m_filter->StartExportPage(&result);
    ASSERT_EQ(ExportLine("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\b\\i bold}"), S_OK);
    m_filter->EndExportPage(&result);
    ASSERT_EQ(m_filter->EndExportDoc(&result), S_OK);
    const std::string file = FileBytes();
    // Page 1 (5) names only F0 (8); page 2 (11) only F1, numbered when it ended (14).
    EXPECT_NE(
        file.find(
            "5 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/Resources << /ProcSet 4 0 R /Font << /F0 8 0 R >> >>"),
        std::string::npos);
    EXPECT_NE(file.find("/Resources << /ProcSet 4 0 R /Font << /F1 14 0 R >> >>"), std::string::npos);
    EXPECT_NE(file.find("/BaseFont /Arial,BoldItalic\r\n"), std::string::npos);
    // 96 is 32 (nonsymbolic) plus 64 (italic); bold shows only in the font name.
    EXPECT_NE(file.find("/Flags 96\r\n"), std::string::npos);
    EXPECT_NE(file.find("/Count 2 \r\n/Kids [ 5 0 R 11 0 R ]"), std::string::npos);
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

TEST_F(PdfTextTest, TextThatWinAnsiHoldsBecomesWinAnsiWithEscapes)
{
    StartOnePage();
    ASSERT_EQ(ExportLine("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 Gr\\u252?\\u223?e f(x) \\u8364?}"), S_OK);
    const std::string content = PageContent(Finish());
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "e" would be read as part of \xDF. The euro sign is 0x80 in WinAnsi, and parentheses are
    // escaped because they delimit PDF strings.
    EXPECT_NE(content.find("(Gr\xFC\xDF"
                           "e f\\(x\\) \x80) Tj"),
              std::string::npos)
        << content;
}

} // namespace
