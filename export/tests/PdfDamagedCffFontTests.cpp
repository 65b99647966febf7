// Text in a font of CFF outlines that the screen draws but a PDF reader could not: fontconfig
// and Qt (through FreeType) take the damaged fonts below, HarfBuzz's subsetter refuses them.
// Their text goes out in a font that travels with the file, every font of the file is
// embedded, the text reads back, and the user and the log are told which font was replaced.

#include "export/tests/CffTestFont.h"
#include "export/tests/PdfTestFixture.h"
#include "platform/tests/CategoryLog.h"
#include "platform/tests/RunTool.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace pdf_damaged_cff_font {

using cff_test_font::Damage;

// Latin and Greek: the Greek sends the line to a composite font, which embeds its glyphs.
const QString kText = QStringLiteral("Vellum \u03A9\u03BC\u03AD\u03B3\u03B1");

std::vector<char16_t> Characters()
{
    std::vector<char16_t> characters;
    for (const QChar ch : kText)
        if (std::find(characters.begin(), characters.end(), ch.unicode()) == characters.end())
            characters.push_back(ch.unicode());
    return characters;
}

// One line of RTF in the face, every character as a \uN escape.
std::string RtfLine(const QString& face)
{
    std::string rtf =
        "{\\rtf1{\\fonttbl{\\f0 " + face.toStdString() + ";}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs40 ";
    for (const QChar ch : kText) rtf += "\\u" + std::to_string(static_cast<int16_t>(ch.unicode())) + "?";
    return rtf + "}";
}

struct Case {
    const char* family;
    Damage damage;
    // The font's outlines cannot travel at all: its text goes out in another font.
    bool replaced;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.family; }

class PdfDamagedCffFont : public PdfExportTest, public ::testing::WithParamInterface<Case> {};

TEST_P(PdfDamagedCffFont, TextTravelsInAnEmbeddedFontAndTheReplacedFontIsNamed)
{
    const QString family = QString::fromUtf8(GetParam().family);
    const bool damaged = GetParam().damage != Damage::None;
    const bool replaced = GetParam().replaced;
    ASSERT_NE(QFontDatabase::addApplicationFontFromData(cff_test_font::Build(family, Characters(), GetParam().damage)),
              -1);
    // The screen draws the font: Qt loads it under its name, with outlines for the text.
    QFont screenFont(family);
    screenFont.setPixelSize(40);
    const QRawFont raw = QRawFont::fromFont(screenFont);
    ASSERT_EQ(raw.familyName(), family);
    const QList<quint32> glyphs = raw.glyphIndexesForString(kText);
    ASSERT_EQ(glyphs.size(), kText.size());
    EXPECT_FALSE(raw.pathForGlyph(glyphs.back()).isEmpty());

    vlxtest::CategoryLog log("vellumix.sendoff");
    StartOnePage();
    FakeExportData data;
    data.SetRect(1270, 1270, 8000, 900).SetString(DISPID_EOD_TEXTRTFSTRING, RtfLine(family));
    ASSERT_EQ(Export(data, 9, 6), S_OK);
    Finish();
    const QString path = QString::fromStdString(m_path);
    EXPECT_EQ(ReadBackLines(), QStringList{kText});

    // Every font of the file travels with it (the "emb" column).
    const vlxtest::ToolRun fonts = vlxtest::RunTool("pdffonts", {path});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err;
    const QStringList lines = QString::fromStdString(fonts.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 2) << fonts.out;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(columns.size(), 6) << fonts.out;
        EXPECT_EQ(columns[columns.size() - 5], "yes") << fonts.out;
    }
    // A font that can travel travels itself: a subset, or the whole font when a damaged glyph
    // keeps the subset from being made (logged). One that cannot is named to the user and
    // in the log.
    const QString postScript = QString(family).remove(' ');
    EXPECT_EQ(QString::fromStdString(fonts.out).contains(QRegularExpression("[A-Z]{6}\\+" + postScript + " ")),
              !damaged)
        << fonts.out;
    EXPECT_EQ(QString::fromStdString(fonts.out).contains(QRegularExpression("\\n" + postScript + " .* yes +no +yes")),
              damaged && !replaced)
        << fonts.out;
    EXPECT_EQ(log.Messages().empty(), !damaged);
    const auto shown = vlxtest::TakeShownMessages();
    if (!replaced) {
        EXPECT_TRUE(shown.empty());
        return;
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("\"" + family.toStdString() + "\""), std::string::npos) << shown[0].text;
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_NE(log.Messages().front().find(family.toStdString()), std::string::npos) << log.Messages().front();
}

// Text that Windows-1252 holds goes out in a simple font, which no file embeds: a damaged
// font replaces nothing there, and the user hears nothing of it.
class PdfDamagedCffLatin : public PdfExportTest {};

TEST_F(PdfDamagedCffLatin, TextInASimpleFontIsNotReportedAsReplaced)
{
    const QString family = QStringLiteral("Vlx Latin Cff");
    ASSERT_NE(QFontDatabase::addApplicationFontFromData(
                  cff_test_font::Build(family, Characters(), Damage::CharsetPastGlyphs)),
              -1);
    StartOnePage();
    FakeExportData data;
    data.SetRect(1270, 1270, 8000, 900)
        .SetString(DISPID_EOD_TEXTRTFSTRING, "{\\rtf1{\\fonttbl{\\f0 " + family.toStdString() +
                                                 ";}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs40 Vellum}");
    ASSERT_EQ(Export(data, 9, 6), S_OK);
    Finish();
    EXPECT_EQ(ReadBackLines(), QStringList{"Vellum"});
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

INSTANTIATE_TEST_SUITE_P(Fonts, PdfDamagedCffFont,
                         ::testing::Values(Case{"Vlx Sound Cff", Damage::None, false},
                                           Case{"Vlx Charset Cff", Damage::CharsetPastGlyphs, true},
                                           Case{"Vlx FdArray Cff", Damage::EmptyFdArray, true},
                                           Case{"Vlx Count Cff", Damage::GlyphCount65535, true},
                                           Case{"Vlx Glyph Cff", Damage::BrokenGlyph, false}));

} // namespace pdf_damaged_cff_font
