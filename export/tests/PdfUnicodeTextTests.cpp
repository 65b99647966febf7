// Text beyond Windows-1252: such runs go out in a composite font with an embedded subset and
// a map back to Unicode, while text that Windows-1252 holds keeps its simple font.

#include "export/tests/PdfTestFixture.h"
#include "platform/tests/RunTool.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace {

// An RTF line in Arial whose characters beyond ASCII are written as \uN escapes, as the
// text engine writes them.
std::string RtfLine(const std::string& utf8)
{
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs20 ";
    for (const char32_t ch : QString::fromStdString(utf8).toUcs4()) {
        if (ch == '\\' || ch == '{' || ch == '}') rtf += '\\';
        if (ch < 0x80) rtf += static_cast<char>(ch);
        else if (ch < 0x10000) rtf += "\\u" + std::to_string(static_cast<int16_t>(ch)) + "?";
        else {
            const char32_t v = ch - 0x10000;
            rtf += "\\u" + std::to_string(static_cast<int16_t>(0xD800 + (v >> 10))) + "?\\u" +
                   std::to_string(static_cast<int16_t>(0xDC00 + (v & 0x3FF))) + "?";
        }
    }
    return rtf + "}";
}

class PdfUnicodeText : public PdfExportTest {
protected:
    HRESULT ExportLine(const std::string& text, int32_t top)
    {
        FakeExportData data;
        data.SetRect(1270, top, 8000, 635).SetString(DISPID_EOD_TEXTRTFSTRING, RtfLine(text));
        return Export(data, 9, 6);
    }
};

TEST_F(PdfUnicodeText, EveryLineReadsBackExactlyFromAValidFile)
{
    const std::vector<std::string> lines = {
        "Plain ASCII (with brackets) and a back\\slash",
        "Crème brûlée, Ærøskøbing, naïve – 20 €",
        "Привет, мир",
        "Ωμέγα και άλφα",
        "Hello Привет Ωμέγα (Łódź) \\ ŠŽ",
        "Zhōngwén 中文 😀", // no glyph in Arial's counterpart, yet the characters read back
        "Armenian Բարեւ",  // drawn by the family Qt falls back to, as on screen and paper
    };
    StartOnePage();
    for (size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(ExportLine(lines[i], 1270 + static_cast<int32_t>(i) * 1270), S_OK);
    Finish();
    const QString path = QString::fromStdString(m_path);

    const QStringList read = ReadBackLines();
    ASSERT_EQ(read.size(), static_cast<qsizetype>(lines.size())) << read.join('\n').toStdString();
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(read[static_cast<qsizetype>(i)].toStdString(), lines[i]);

    // Text that Windows-1252 holds keeps the simple font; the rest draws with an embedded
    // subset that maps back to Unicode.
    const QString fonts = QString::fromStdString(vlxtest::RunTool("pdffonts", {path}).out);
    EXPECT_TRUE(fonts.contains(QRegularExpression("\\nArial\\s+TrueType\\s+WinAnsi\\s+no\\s+no\\s+no")))
        << fonts.toStdString();
    EXPECT_TRUE(
        fonts.contains(QRegularExpression("[A-Z]{6}\\+Arial\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes")))
        << fonts.toStdString();
    EXPECT_TRUE(
        fonts.contains(QRegularExpression("[A-Z]{6}\\+DejaVuSans\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes")))
        << fonts.toStdString();
}

TEST_F(PdfUnicodeText, ACompositeRunShowsOneCodePerCharacterInOrderOfFirstUse)
{
    StartOnePage();
    ASSERT_EQ(ExportLine("ΩμΩ (", 1270), S_OK);
    ASSERT_EQ(ExportLine("Ω", 2540), S_OK);
    ASSERT_EQ(ExportLine("plain", 3810), S_OK);
    const std::string file = Finish();
    const std::string content = PageContent(file);
    EXPECT_NE(content.find("/F0 10 Tf 0 g <00010002000100030004> Tj\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find("/F0 10 Tf 0 g <0001> Tj\r\n"), std::string::npos) << content;
    EXPECT_NE(content.find("/F1 10 Tf 0 g (plain) Tj\r\n"), std::string::npos) << content;
    EXPECT_TRUE(QString::fromStdString(file).contains(QRegularExpression("/Font << /F0 8 0 R /F1 \\d+ 0 R >>")));
    EXPECT_NE(file.find("4 beginbfchar\r\n<0001> <03A9>\r\n<0002> <03BC>\r\n<0003> <0020>\r\n<0004> <0028>\r\n"),
              std::string::npos);
}

} // namespace
