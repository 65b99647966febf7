// Text beyond Windows-1252 exported from the running designer through File > Export: every
// character reaches the PDF, can be read back from it, and draws with an embedded font, also
// where the screen draws it with a font of CFF outlines (Chinese, Japanese, Korean) or of
// colour bitmaps (emoji).
#include "document/api/IFileComponent.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

class EndToEndUnicodeExport : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }
};

TEST_F(EndToEndUnicodeExport, CyrillicAndGreekInAFieldComeOutOfTheExportedPdf)
{
    const std::string value = "Hello Привет Ωμέγα";
    MakeTextForm({{true, plat::Rect(500, 900, 6000, 1400), value}});
    if (HasFatalFailure()) return;

    const QString pdf = QString::fromStdString(vlxtest::MakeTempDir() + "/unicode.pdf");
    ExportAs(pdf.toStdString(), 1);

    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(QString::fromStdString(text.out).trimmed().toStdString(), value);
    // The font the text draws with travels in the file: "emb" and "sub" both yes.
    const vlxtest::ToolRun fonts = vlxtest::RunTool("pdffonts", {pdf});
    EXPECT_TRUE(
        QString::fromStdString(fonts.out).contains(QRegularExpression("CID TrueType\\s+Identity-H\\s+yes\\s+yes")))
        << fonts.out;
}

struct UnicodeLine {
    bool field;
    std::string text;
};

// Labels and field values in every script the form shows; top to bottom.
const std::vector<UnicodeLine> kScriptLines = {
    {false, "中文姓名"},    {true, "王小明"},  {false, "ひらがなとカタカナ"}, {true, "山田太郎"},
    {false, "한국어 이름"}, {true, "김민준"},  {false, "الاسم الكامل"},       {true, "محمد علي"},
    {false, "שם מלא"},      {true, "דוד כהן"}, {false, "Emoji 😀 ⭐ ❤ 👍"},      {true, "Party 🎉 ☺ 🙂"},
};
constexpr LONG kScriptLineHeight = 700;

TEST_F(EndToEndUnicodeExport, ChineseJapaneseKoreanRightToLeftAndEmojiAllRenderAndReadBack)
{
    const QStringList families = QFontDatabase::families();
    if (!families.contains(QStringLiteral("Noto Sans CJK SC")) ||
        !families.contains(QStringLiteral("Noto Color Emoji")))
        GTEST_SKIP() << "the Noto CJK and colour emoji fonts are not installed";
    std::vector<TextBox> boxes;
    for (size_t i = 0; i < kScriptLines.size(); ++i) {
        const LONG top = 300 + static_cast<LONG>(i) * kScriptLineHeight;
        boxes.push_back({kScriptLines[i].field, plat::Rect(500, top, 6000, top + 500), kScriptLines[i].text});
    }
    MakeTextForm(boxes);
    if (HasFatalFailure()) return;
    const std::string folder = vlxtest::MakeTempDir();
    const QString pdf = QString::fromStdString(folder + "/scripts.pdf");
    ExportAs(pdf.toStdString(), 1);

    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    // Poppler marks right-to-left text with embedding characters; between them the text is
    // in typing order.
    const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {pdf, "-"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    QString read = QString::fromStdString(text.out);
    read.remove(QRegularExpression(QStringLiteral("[\\x{202a}-\\x{202e}]")));
    QStringList lines = read.split('\n', Qt::SkipEmptyParts);
    lines.removeAll(QStringLiteral("\f"));
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(kScriptLines.size())) << text.out;
    for (size_t i = 0; i < kScriptLines.size(); ++i)
        EXPECT_EQ(lines[static_cast<qsizetype>(i)].toStdString(), kScriptLines[i].text);

    // Every font travels in the file, the CJK one as a CID-keyed CFF subset.
    const QString fonts = QString::fromStdString(vlxtest::RunTool("pdffonts", {pdf}).out);
    EXPECT_TRUE(fonts.contains(QRegularExpression("\\+NotoSansCJK\\S*\\s+CID Type 0C\\s+Custom\\s+yes\\s+yes")))
        << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QRegularExpression("(Identity-H|Custom)\\s+no"))) << fonts.toStdString();

    // The two emoji that only the colour font has are pictures with soft masks.
    const QString images = QString::fromStdString(vlxtest::RunTool("pdfimages", {"-list", pdf}).out);
    EXPECT_EQ(images.count(QRegularExpression("\\n\\s*1\\s+\\d+\\s+image\\s+\\d+\\s+\\d+\\s+rgb")), 2)
        << images.toStdString();
    EXPECT_EQ(images.count(QRegularExpression("\\n\\s*1\\s+\\d+\\s+smask")), 2) << images.toStdString();
    // Rendered, every line shows ink in its box.
    const vlxtest::ToolRun render = vlxtest::RunTool(
        "pdftoppm", {"-r", "72", "-gray", "-png", "-singlefile", pdf, QString::fromStdString(folder + "/page")});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage page = QImage(QString::fromStdString(folder + "/page.png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());
    for (size_t i = 0; i < kScriptLines.size(); ++i) {
        const int top = static_cast<int>((300 + static_cast<double>(i) * kScriptLineHeight) * 72 / 1270);
        const QImage line = page.copy(0, top, page.width(), static_cast<int>(kScriptLineHeight * 72.0 / 1270));
        bool ink = false;
        for (int y = 0; y < line.height() && !ink; ++y)
            for (int x = 0; x < line.width() && !ink; ++x) ink = qGray(line.pixel(x, y)) < 128;
        EXPECT_TRUE(ink) << kScriptLines[i].text;
    }
}

} // namespace
