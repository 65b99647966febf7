// Chinese, Japanese, Korean and emoji: drawn by fonts of CFF outlines (the Noto CJK
// collection) or of colour bitmaps (Noto Color Emoji) on screen, they travel in the PDF as an
// embedded CID font and as the outline font that best has the character, so every character
// draws as its own glyph and reads back.

#include "export/tests/PdfTestFixture.h"
#include "platform/tests/RunTool.h"

#include <QFontDatabase>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace pdf_cjk_emoji_text {

// An RTF line in Arial with every character as a \uN escape (UTF-16 units).
std::string RtfLine(const std::string& utf8)
{
    std::string rtf = "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs40 ";
    for (const QChar unit : QString::fromStdString(utf8))
        rtf += "\\u" + std::to_string(static_cast<int16_t>(unit.unicode())) + "?";
    return rtf + "}";
}

// One character a line: Chinese, Japanese kana, Korean, emoji drawn in colour on screen (the
// last two in no installed outline font).
const std::vector<std::string> kCharacters = {"中", "文", "ひ", "カ", "한", "국", "😀", "⭐", "❤", "👍", "🎉", "🚀"};
constexpr int32_t kFirstTop = 1270;
constexpr int32_t kLineStep = 1000;
constexpr int kDpi = 72;

class PdfCjkEmojiText : public PdfExportTest {
protected:
    void SetUp() override
    {
        // The fonts that draw these characters on screen are part of the test set-up.
        const QStringList families = QFontDatabase::families();
        if (!families.contains(QStringLiteral("Noto Sans CJK SC")) ||
            !families.contains(QStringLiteral("Noto Color Emoji")))
            GTEST_SKIP() << "the Noto CJK and colour emoji fonts are not installed";
        PdfExportTest::SetUp();
    }
};

TEST_F(PdfCjkEmojiText, EveryCharacterDrawsItsOwnEmbeddedGlyphAndReadsBack)
{
    StartOnePage();
    for (size_t i = 0; i < kCharacters.size(); ++i) {
        FakeExportData data;
        data.SetRect(1270, kFirstTop + static_cast<int32_t>(i) * kLineStep, 8000, 900)
            .SetString(DISPID_EOD_TEXTRTFSTRING, RtfLine(kCharacters[i]));
        ASSERT_EQ(Export(data, 9, 6), S_OK);
    }
    Finish();
    const QString path = QString::fromStdString(m_path);

    const QStringList read = ReadBackLines();
    ASSERT_EQ(read.size(), static_cast<qsizetype>(kCharacters.size())) << read.join('\n').toStdString();
    for (size_t i = 0; i < kCharacters.size(); ++i)
        EXPECT_EQ(read[static_cast<qsizetype>(i)].toStdString(), kCharacters[i]);

    // The CJK font travels as a CID-keyed CFF subset; every font is embedded.
    const QString fonts = QString::fromStdString(vlxtest::RunTool("pdffonts", {path}).out);
    EXPECT_TRUE(fonts.contains(QRegularExpression("[A-Z]{6}\\+NotoSansCJK\\S*\\s+CID Type 0C\\s+Custom\\s+yes\\s+yes")))
        << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QRegularExpression("(Identity-H|Custom)\\s+no"))) << fonts.toStdString();

    // Each line's ink, rendered: a character drawn as its font's missing glyph would look like
    // every other one so drawn, so every line has ink and no two lines look alike.
    const vlxtest::ToolRun render =
        vlxtest::RunTool("pdftoppm", {"-r", QString::number(kDpi), "-gray", "-png", "-singlefile", path,
                                      QString::fromStdString(m_folder + "/page")});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage page(QString::fromStdString(m_folder + "/page.png"));
    ASSERT_FALSE(page.isNull());
    const auto pixels = [](int32_t units) { return static_cast<int>(units * kDpi / 1270.0); };
    std::vector<QImage> lines;
    for (size_t i = 0; i < kCharacters.size(); ++i) {
        // A line's text stands on the top of its box.
        const int32_t top = kFirstTop + static_cast<int32_t>(i) * kLineStep - kLineStep / 2;
        const QImage line =
            page.copy(0, pixels(top), page.width(), pixels(kLineStep)).convertToFormat(QImage::Format_Grayscale8);
        bool ink = false;
        for (int y = 0; y < line.height() && !ink; ++y)
            for (int x = 0; x < line.width() && !ink; ++x) ink = qGray(line.pixel(x, y)) < 128;
        EXPECT_TRUE(ink) << kCharacters[i];
        for (size_t k = 0; k < lines.size(); ++k)
            EXPECT_NE(line, lines[k]) << kCharacters[i] << " draws as " << kCharacters[k] << " does";
        lines.push_back(line);
    }
}

} // namespace pdf_cjk_emoji_text
