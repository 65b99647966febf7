// Drawn symbols read back: by the packaged decoder where it reads the symbology, by small
// readers written from the published tables for POSTNET and MSI.
#include "addins/oddments/barcode/BarCodeSymbol.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// One symbol to draw and the text expected back, which differs from the input where the symbology
// adds check digits or the decoder reports another form.
struct ReadRow {
    int code;
    const char* data;
    const char* read; // as the decoder reports it
};

// Extended Code 39 reads as its "+A" pairs; UPC-A and UPC-E as EAN-13 with their check digit.
const ReadRow kDecoderRows[] = {
    {1, "12345678901", "0123456789012"},
    {2, "01200000345", "0012000003455"},
    {3, "123456789012", "1234567890128"},
    {4, "1234567", "12345670"},
    {5, "CODE39", "CODE39"},
    {6, "Ab+c", "A+B/K+C"},
    {7, "123456", "123456"},
    {8, "Hello 128", "Hello 128"},
    {9, "A123456B", "A123456B"},
    {12, "CODE93", "CODE93"},
    {13, "code93!", "code93!"},
    {14, "[01]12345678901231", "0112345678901231"},
    {15, "A123BJC5D6E71", "+A123BJC5D6E71G"},
    {17, "123456", "0012345000065"},
    {19, "ABC123", "ABC123"},
    {20, "abc123", "abc123"},
    {21, "123456", "123456"},
};

QImage DrawSymbol(int code, const std::string& data, int rotation = 0)
{
    QImage canvas(1000, 1000, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white ground has to be painted before the bars.
    canvas.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    BarCodeDrawRecord record;
    record.symbology = code;
    record.rotation = rotation;
    record.barWidth = 3;
    record.barHeight = 150;
    auto symbol = BarCodeSymbol::Create(record);
    // A symbol that could not be created is reported with an empty text instead of being
    // dereferenced. The picture is returned either way, so the comparison in the caller fails as
    // well.
    EXPECT_TRUE(symbol && symbol->Draw(dc.get(), 500, 500, data, data)) << (symbol ? symbol->Error() : "");
    return canvas;
}

std::string Decode(const QImage& picture)
{
    const QString file = QString::fromStdString(vlxtest::MakeTempDir()) + "/symbol.png";
    picture.save(file);
    QProcess zbar;
    // With these options the output is just the symbol's text, without its type. The line end is
    // trimmed off below.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), file});
    zbar.waitForFinished(30000);
    return zbar.readAllStandardOutput().trimmed().toStdString();
}

BarCodeShapes ShapesOf(int code, const std::string& data)
{
    BarCodeEncodeInput input;
    input.symbology = code;
    input.data = data;
    std::string error;
    const auto shapes = EncodeBarCode(input, &error);
    EXPECT_TRUE(shapes) << error;
    // Failure gives empty shapes, which ReadPostnet answers with "frame?" rather than crashing.
    return shapes ? *shapes : BarCodeShapes{};
}

// POSTNET: a frame bar at each end, five bars per digit with two tall ones weighted
// 7, 4, 2, 1, 0 (7 + 4 stands for 0), the last digit the check digit.
std::string ReadPostnet(BarCodeShapes shapes)
{
    // The bars may come in any order, but the digits are read from left to right. The shapes are a
    // copy, so sorting leaves the caller's untouched.
    std::sort(shapes.bars.begin(), shapes.bars.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    double tallest = 0;
    for (const auto& bar : shapes.bars) tallest = std::max(tallest, bar.height);
    std::string bits;
    // Tall means over three quarters of the tallest bar, so the reader does not depend on the
    // symbol's scale.
    for (const auto& bar : shapes.bars) bits += bar.height > tallest * 0.75 ? '1' : '0';
    // The size is tested first, which keeps front and back off an empty string. "12345" has six
    // digits with its check digit, so 6 * 5 + 2 = 32 bars.
    if (bits.size() < 7 || bits.front() != '1' || bits.back() != '1' || (bits.size() - 2) % 5 != 0) return "frame?";
    const int weights[5] = {7, 4, 2, 1, 0};
    std::string digits;
    int sum = 0;
    // Starts behind the opening frame bar and stops before the closing one: with 32 bars the last
    // group starts at 26.
    for (size_t at = 1; at + 5 < bits.size(); at += 5) {
        int value = 0;
        for (int i = 0; i < 5; ++i)
            if (bits[at + i] == '1') value += weights[i];
        // "11000" adds up to 7 + 4 = 11 and is read as 0, while "00011" gives 1 + 0 = 1.
        if (value == 11) value = 0;
        if (value > 9) return "digit?";
        digits += static_cast<char>('0' + value);
        sum += value;
    }
    // The check digit rounds the sum up to a multiple of ten: "12345" adds up to 15, so its check
    // digit is 5. It is verified here, then cut off.
    if (sum % 10 != 0) return "check?";
    return digits.substr(0, digits.size() - 1);
}

// MSI: start "110", four bits per digit with 1 as "110" and 0 as "100", stop "1001".
std::string ReadMsi(const BarCodeShapes& shapes)
{
    // Widths are counted in modules, and line holds one character for each, '1' where a bar covers
    // it.
    const int modules = static_cast<int>(std::lround(shapes.width));
    std::string line(modules, '0');
    for (const auto& bar : shapes.bars)
        for (int m = static_cast<int>(std::lround(bar.x)); m < std::lround(bar.x + bar.width) && m < modules; ++m)
            line[m] = '1';
    // The start takes 3 modules and the stop 4. Testing for 7 first keeps the subtractions from
    // wrapping around.
    if (line.size() < 7 || line.substr(0, 3) != "110" || line.substr(line.size() - 4) != "1001") return "guards?";
    const std::string body = line.substr(3, line.size() - 7);
    // Four bits of three modules make 12 modules per digit.
    if (body.size() % 12 != 0) return "length?";
    std::string digits;
    for (size_t at = 0; at < body.size(); at += 12) {
        int value = 0;
        for (int bit = 0; bit < 4; ++bit) {
            const std::string cell = body.substr(at + bit * 3, 3);
            if (cell != "110" && cell != "100") return "bit?";
            // The highest bit comes first: 9 is 1001, so value runs through 1, 2, 4 and 9.
            value = value * 2 + (cell == "110" ? 1 : 0);
        }
        if (value > 9) return "digit?";
        digits += static_cast<char>('0' + value);
    }
    // Nothing is cut off here, unlike in ReadPostnet, so a check digit in the symbol would show up
    // in the result.
    return digits;
}

} // namespace

TEST(BarCodeReading, ThePackagedDecoderReadsEveryLinearSymbologyItKnows)
{
    // The decoder is a separate program. Without it only this test is skipped; the readers below
    // need nothing installed.
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "zbarimg is missing";
    for (const ReadRow& row : kDecoderRows) EXPECT_EQ(Decode(DrawSymbol(row.code, row.data)), row.read) << row.code;
    // Turned a quarter, still read.
    EXPECT_EQ(Decode(DrawSymbol(5, "TURNED", 1)), "TURNED");
    // Rotation 2 is half a turn, where 1 above is a quarter.
    EXPECT_EQ(Decode(DrawSymbol(8, "Upside down", 2)), "Upside down");
}

TEST(BarCodeReading, PostnetAndMsiReadByTheirPublishedTables)
{
    for (const char* zip : {"12345", "123456789", "55555123400"}) EXPECT_EQ(ReadPostnet(ShapesOf(10, zip)), zip);
    // "0" is the shortest case, 3 + 12 + 4 = 19 modules.
    for (const char* number : {"1234567", "0", "90210"}) EXPECT_EQ(ReadMsi(ShapesOf(11, number)), number);
}
