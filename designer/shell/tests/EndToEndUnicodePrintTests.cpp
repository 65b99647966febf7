// A form in seven scripts and emoji printed from the running designer to a PDF file: every
// label and value reads back from the page as typed (Chinese and Japanese not as the radicals
// that share their glyphs), and every emoji shows, also one that only the colour emoji font
// draws. Emoji beyond U+FFFF do not read back: Qt's PDF writer maps no glyph to them.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace end_to_end_unicode_print {

struct Line {
    bool field;
    std::string text;
};

// Top to bottom, labels and field values.
const std::vector<Line> kLines = {
    {false, "Grüße aus Köln"},
    {true, "Привет мир"},
    {false, "Καλημέρα κόσμε"},
    {true, "مرحبا بالعالم"},
    {false, "שלום עולם"},
    {true, "中文测试 汉字"},
    {false, "日本語のテスト"},
    {true, "王小明"},
    {false, "Emoji 😀🎉👍"},
    {true, "😀"},
    {false, "🎉"},
    {true, "👍"},
};

// What a reader gives back of printed text: its characters up to U+FFFF.
QString ReadableOf(const std::string& text)
{
    QString readable;
    for (const char32_t c : QString::fromStdString(text).toUcs4())
        if (c <= 0xFFFF) readable += QChar(static_cast<char16_t>(c));
    return readable.trimmed();
}

// Arabic presentation forms read as the letters they show, as readers search them; nothing
// else is normalised (a radical must not pass for its ideograph).
QString LettersOfPresentationForms(const QString& text)
{
    QString letters;
    for (const QChar c : text) {
        const bool form =
            (c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) || (c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF);
        letters += form ? QString(c).normalized(QString::NormalizationForm_KC) : QString(c);
    }
    return letters;
}
constexpr LONG kLeft = 500;
constexpr LONG kRight = 6000;
constexpr LONG kPitch = 700;
constexpr LONG kHeight = 500;
constexpr double kPointsPerUnit = 72.0 / 1270.0;

class EndToEndUnicodePrint : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }
};

TEST_F(EndToEndUnicodePrint, EveryScriptReadsBackAsTypedAndEveryEmojiShows)
{
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("Noto Sans CJK SC")) ||
        !families.contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "the Noto CJK and colour emoji fonts are not installed";
    std::vector<TextBox> boxes;
    for (size_t i = 0; i < kLines.size(); ++i) {
        const LONG top = 300 + static_cast<LONG>(i) * kPitch;
        boxes.push_back({kLines[i].field, plat::Rect(kLeft, top, kRight, top + kHeight), kLines[i].text});
    }
    MakeTextForm(boxes);
    if (HasFatalFailure()) return;
    const std::string folder = vlxtest::MakeTempDir();
    const QString pdf = QString::fromStdString(folder + "/scripts.pdf");
    PrintToFile(pdf.toStdString());

    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    // Poppler marks right-to-left text with direction characters; between them the text is
    // in typing order.
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    QString read = LettersOfPresentationForms(QString::fromStdString(text.out));
    read.remove(QRegularExpression(QStringLiteral("[\\x{200e}\\x{200f}\\x{202a}-\\x{202e}]")));
    for (const Line& line : kLines) {
        const QString readable = ReadableOf(line.text);
        EXPECT_TRUE(read.contains(readable)) << line.text << " not in:\n" << text.out;
    }

    // Rendered, every box shows ink: an emoji the colour font alone has is no blank gap.
    const vlxtest::ToolRun render = vlxtest::RunTool(
        "pdftoppm", {"-r", "72", "-png", "-singlefile", pdf, QString::fromStdString(folder + "/page")});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage page = QImage(QString::fromStdString(folder + "/page.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    for (size_t i = 0; i < kLines.size(); ++i) {
        const double top = (300 + static_cast<double>(i) * kPitch) * kPointsPerUnit;
        const QRect box(static_cast<int>(kLeft * kPointsPerUnit), static_cast<int>(top),
                        static_cast<int>((kRight - kLeft) * kPointsPerUnit),
                        static_cast<int>(kHeight * kPointsPerUnit));
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) ink += qGray(page.pixel(x, y)) < 200 ? 1 : 0;
        EXPECT_GT(ink, 10) << kLines[i].text << " shows no ink in its box";
    }
}

} // namespace end_to_end_unicode_print
