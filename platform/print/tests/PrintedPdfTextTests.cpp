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
#include <string_view>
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

// A one-page file written by hand, so its cross-reference tables can take any shape. Its
// font's character map (object 4) holds map; padding bytes before the font move the font's
// reference to its map anywhere in the file.
struct HandWrittenPdf {
    QByteArray bytes;
    qint64 table = 0; // where the last cross-reference table starts
};

QByteArray ObjectText(int number, const QByteArray& body)
{
    return QByteArray::number(number) + " 0 obj\n" + body + "\nendobj\n";
}

QByteArray MapObject(const char* map)
{
    const QByteArray stream = QByteArray(
                                  "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                                  "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n1 beginbfchar\n") +
                              map + "\nendbfchar\nendcmap\nend\nend";
    return ObjectText(4, "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream");
}

// An entry line of a cross-reference table: the 20 bytes every entry takes when lineEnd
// has two bytes, as it must.
QByteArray Entry(qint64 offset, const char* lineEnd = " \n")
{
    return QByteArray::number(offset).rightJustified(10, '0') + " 00000 n" + lineEnd;
}

HandWrittenPdf PdfWithMap(const char* map, qsizetype padding = 0, const char* lineEnd = " \n")
{
    HandWrittenPdf pdf{"%PDF-1.4\n"};
    std::vector<qint64> at(6);
    const auto add = [&](int number, const QByteArray& text) {
        at[number] = pdf.bytes.size();
        pdf.bytes += text;
    };
    add(1, ObjectText(1, "<< /Type /Catalog /Pages 2 0 R >>"));
    add(2, ObjectText(2, "<< /Type /Pages /Kids [5 0 R] /Count 1 >>"));
    pdf.bytes += "%" + QByteArray(padding, 'x') + "\n";
    add(3, ObjectText(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode 4 0 R >>"));
    add(4, MapObject(map));
    add(5, ObjectText(5,
                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] "
                      "/Resources << /Font << /F1 3 0 R >> >> >>"));
    pdf.table = pdf.bytes.size();
    pdf.bytes += "xref\n0 6\n0000000000 65535 f" + QByteArray(lineEnd);
    for (int number = 1; number <= 5; ++number) pdf.bytes += Entry(at[number], lineEnd);
    pdf.bytes += "trailer\n<< /Size 6 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(pdf.table) + "\n%%EOF\n";
    return pdf;
}

// An update appended to pdf that defines the map anew.
void AppendMapUpdate(HandWrittenPdf* pdf, const char* map)
{
    const qint64 at = pdf->bytes.size();
    pdf->bytes += MapObject(map);
    const qint64 previous = pdf->table;
    pdf->table = pdf->bytes.size();
    pdf->bytes += "xref\n4 1\n" + Entry(at) + "trailer\n<< /Size 6 /Root 1 0 R /Prev " + QByteArray::number(previous) +
                  " >>\nstartxref\n" + QByteArray::number(pdf->table) + "\n%%EOF\n";
}

std::string WriteTemp(const QByteArray& bytes)
{
    const std::string path = vlxtest::MakeTempDir() + "/printed.pdf";
    vlxtest::WriteFileBytes(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    return path;
}

QByteArray FileText(const std::string& path)
{
    const std::vector<uint8_t> bytes = vlxtest::ReadFileBytes(path);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// A file that is not a PDF file, or one cut short, is refused and left as it was; so is one
// whose cross-reference entries are not the 20-byte lines an entry is found by.
TEST(PrintedPdfText, AFileThatIsNoPdfIsLeftAlone)
{
    const std::string folder = vlxtest::MakeTempDir();
    for (const QByteArray& bytes : {QByteArray("plain text"), QByteArray("%PDF-1.4\n1 0 obj\n<< /ToUnicode 2 0 R"),
                                    PdfWithMap("<0001> <2F42>", 0, "\n").bytes}) {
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

// The map a font names is the one its file's newest update defines, wherever the reference
// to it falls; a file whose maps give no radical is left unchanged.
TEST(PrintedPdfText, TheNewestMapIsCorrectedInAnUpdate)
{
    constexpr qsizetype kPiece = 256 * 1024; // the size of the pieces the file is searched in
    const qsizetype reference = PdfWithMap("").bytes.indexOf("/ToUnicode");
    const struct {
        const char* name;
        qsizetype padding;
        const char* map;
        const char* update;    // a later update's map, or nothing
        const char* corrected; // the entry the correction writes, or nothing for none
    } cases[] = {
        {"one table", 0, "<0001> <2F42>", nullptr, "<0001> <6587>"},
        {"name cut by a piece's end", kPiece - reference - 4, "<0001> <2F42>", nullptr, "<0001> <6587>"},
        {"reference cut by a piece's end", kPiece - reference - 12, "<0001> <2F42>", nullptr, "<0001> <6587>"},
        {"map of an update", 0, "<0001> <0041>", "<0002> <2F47>", "<0002> <65E5>"},
        {"radical replaced by an update", 0, "<0001> <2F42>", "<0002> <0041>", nullptr},
        {"no radical", 0, "<0001> <0041>", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HandWrittenPdf pdf = PdfWithMap(c.map, c.padding);
        if (c.update) AppendMapUpdate(&pdf, c.update);
        const std::string path = WriteTemp(pdf.bytes);
        EXPECT_TRUE(CorrectPrintedText(path));
        const QByteArray corrected = FileText(path);
        if (!c.corrected) {
            EXPECT_EQ(corrected, pdf.bytes);
            continue;
        }
        ASSERT_TRUE(corrected.startsWith(pdf.bytes));
        const QByteArray update = corrected.mid(pdf.bytes.size());
        EXPECT_TRUE(update.contains(c.corrected)) << update.toStdString();
        EXPECT_EQ(update.count("beginbfchar"), 1) << update.toStdString();
        const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", QString::fromStdString(path)});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        // The update's map is the one read next: a corrected file needs no second update.
        EXPECT_TRUE(CorrectPrintedText(path));
        EXPECT_EQ(FileText(path), corrected);
    }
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
