// Text printed to a PDF file reads back as typed, and emoji only a colour font has show.
#include "platform/gdi/GdiObjects.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintedPdfText.h"
#include "platform/print/PrinterDC.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace plat;

namespace {

TEST(PrintedPdfText, GlyphMapsGiveTheCharactersTheyStandFor)
{
    const struct {
        const char* mapped;
        const char* typed;
    } cases[] = {
        {"\u2F42", "文"},                         // Kangxi radical text, the glyph of 文
        {"\u2F47", "日"},                         // Kangxi radical sun
        {"\u2E9F", "母"},                         // a supplementary radical with its ideograph
        {"\u2E80", "\u2E80"},                     // a radical that stands for no ideograph stays
        {"\uFEFB", "\uFEFB"},                     // lam-alef stays: readers split it in reading order
        {"\uFE8E\uFB01", "\uFE8E\uFB01"},         // so do other presentation forms
        {"文A\u0416\u03A9😀", "文A\u0416\u03A9😀"}, // typed text and emoji stay
    };
    for (const auto& c : cases) EXPECT_EQ(TypedTextOf(QString::fromUtf8(c.mapped)).toStdString(), c.typed) << c.mapped;
}

// A file that is not a PDF file, or one cut short, is refused and left as it was.
TEST(PrintedPdfText, AFileThatIsNoPdfIsLeftAlone)
{
    const std::string folder = vlxtest::MakeTempDir();
    for (const QByteArray& bytes : {QByteArray("plain text"), QByteArray("%PDF-1.4\n1 0 obj\n<< /ToUnicode 2 0 R")}) {
        const std::string path = folder + "/not.pdf";
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_FALSE(CorrectPrintedText(path));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), bytes);
        file.close();
    }
    EXPECT_FALSE(CorrectPrintedText(folder + "/missing.pdf"));
}

struct PrintedLine {
    const char* text;
    bool emoji; // its ink is checked, not its text
};

// Lines in five scripts and an emoji that only the colour font draws. (Right-to-left text
// is put in reading order before it reaches a device; the designer's print is checked for it
// end to end.)
const std::vector<PrintedLine> kLines = {
    {"Latin Grüße", false},   {"Кириллица Привет", false}, {"Ελληνικά Καλημέρα", false},
    {"中文测试 汉字", false}, {"日本語のテスト", false},   {"🎉", true},
};
constexpr int kLineHeight = 400; // printer dots at 600 dpi
constexpr int kTop = 300;
constexpr int kDpi = 600;

TEST(PrintedPdfText, TextPrintedToAFileReadsBackAsTypedAndColourEmojiShow)
{
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("Noto Sans CJK SC")) ||
        !families.contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "the Noto CJK and colour emoji fonts are not installed";
    PrinterSettings settings;
    settings.names = DevNames{"pdf", kPdfPrinterName, "FILE:", false};
    settings.devMode.paperSize = DMPAPER_A4;
    settings.devMode.printQuality = kDpi;
    auto dc = PrinterDC::Create(settings);
    ASSERT_NE(dc, nullptr);
    const std::string folder = vlxtest::MakeTempDir();
    const std::string path = folder + "/scripts.pdf";
    LogFont lf{};
    lf.lfHeight = -200;
    std::strncpy(lf.lfFaceName, "DejaVu Sans", LF_FACESIZE - 1);
    Font font(lf);
    ASSERT_GT(dc->StartDoc("Scripts", path), 0);
    ASSERT_GT(dc->StartPage(), 0);
    Font* old = dc->SelectObject(&font);
    for (size_t i = 0; i < kLines.size(); ++i)
        dc->TextOut(300, kTop + static_cast<int>(i) * kLineHeight, kLines[i].text);
    dc->SelectObject(old);
    ASSERT_GT(dc->EndPage(), 0);
    ASSERT_GT(dc->EndDoc(), 0);

    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", QString::fromStdString(path)});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    // The update's maps are the ones read: a corrected file needs no second update.
    const std::vector<uint8_t> corrected = vlxtest::ReadFileBytes(path);
    EXPECT_TRUE(CorrectPrintedText(path));
    EXPECT_EQ(vlxtest::ReadFileBytes(path), corrected);
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {QString::fromStdString(path), "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    QString read = QString::fromStdString(text.out);
    read.remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")));
    for (const PrintedLine& line : kLines) {
        if (line.emoji) continue;
        EXPECT_TRUE(read.contains(QString::fromUtf8(line.text))) << line.text << " not in\n" << text.out;
    }

    const vlxtest::ToolRun render = vlxtest::RunTool(
        "pdftoppm",
        {"-r", "60", "-png", "-singlefile", QString::fromStdString(path), QString::fromStdString(folder + "/page")});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage page = QImage(QString::fromStdString(folder + "/page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // The emoji's line, ten times smaller at 60 dpi than at 600.
    const int scale = kDpi / 60;
    const int top = (kTop + static_cast<int>(kLines.size() - 1) * kLineHeight) / scale;
    int ink = 0;
    for (int y = top; y < top + kLineHeight / scale; ++y)
        for (int x = 0; x < page.width(); ++x) ink += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(ink, 20) << "the emoji is a blank gap";
}

} // namespace
