#include "export/pdf/PdfText.h"

#include "export/common/RTFReaderRuns.h"
#include "export/pdf/PdfLineDirection.h"
#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfShapedText.h"
#include "objects/api/IExportObjData.h"
#include "platform/core/CodePage.h"
#include "platform/core/LengthUnits.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace pdf {

namespace {

// RTF's own default size, for runs whose text never sets one.
constexpr int32_t kDefaultPointSize = 12;
// The data object's horizontal alignments that a right-to-left paragraph shows on the right.
constexpr LONG kAlignLeft = 1;
constexpr LONG kAlignJustified = 3;

// A text matrix entry: three decimals, never "-0.000".
std::string MatrixNumber(double value)
{
    const std::string text = Fixed(value, 3);
    return text == "-0.000" ? "0.000" : text;
}

std::string RunColour(const RTFRunReader& reader, const TextRun& run, LONG defaultColour)
{
    const std::vector<RtfColour>& colours = reader.Colours();
    int32_t r = defaultColour & 0xFF, g = (defaultColour >> 8) & 0xFF, b = (defaultColour >> 16) & 0xFF;
    if (run.colour >= 0 && static_cast<size_t>(run.colour) < colours.size()) {
        const RtfColour& c = colours[static_cast<size_t>(run.colour)];
        r = c.red;
        g = c.green;
        b = c.blue;
    }
    if (r == 0 && g == 0 && b == 0) return "0 g ";
    return Fixed(r / 255.0, 2) + " " + Fixed(g / 255.0, 2) + " " + Fixed(b / 255.0, 2) + " rg ";
}

// A run's text without the backslashes that escape it for a literal string.
std::string UnescapedText(std::string_view escaped)
{
    std::string text;
    for (size_t i = 0; i < escaped.size(); ++i) {
        if (escaped[i] == '\\' && i + 1 < escaped.size()) ++i;
        text += escaped[i];
    }
    return text;
}

// The line's runs with their faces, sizes and text as they are drawn.
std::vector<LineRun> LineRuns(const RTFRunReader& reader, PdfFontList& fonts)
{
    const std::vector<std::string> names = reader.FontNames();
    std::vector<LineRun> runs;
    for (const TextRun& run : reader.Runs()) {
        if (run.text.empty()) continue;
        const std::string face = run.font >= 0 && static_cast<size_t>(run.font) < names.size()
                                     ? names[static_cast<size_t>(run.font)]
                                     : std::string("Arial");
        runs.push_back({fonts.InstalledFace(face), run.bold != 0, run.italic != 0,
                        run.size > 0 ? run.size : kDefaultPointSize, UnescapedText(run.text)});
    }
    return runs;
}

// The text of a line whose paragraph runs right to left starts where the screen shows it:
// its left alignment is the paragraph's start, the right edge, as is the last line of a
// justified paragraph. It never starts left of the place the object gave it.
double RightToLeftStart(const CExportObjDataDriver& data, double start, double width)
{
    const LONG align = data.GetLong(DISPID_EOD_TEXTHALIGN);
    if (align != kAlignLeft && align != kAlignJustified) return start;
    const double right = data.GetLong(DISPID_EOD_RECTLEFT) + data.GetLong(DISPID_EOD_RECTWIDTH) -
                         data.GetLong(DISPID_EOD_TEXTMARGINRIGHT);
    return std::max(start, right - width * plat::kUnitsPerPoint);
}

// The runs in their order, each in its font: text that Windows-1252 holds keeps the simple
// font; any other text goes out in composite fonts, so no character is lost.
std::string RunOperators(PdfFontList& fonts, const std::vector<LineRun>& runs, const std::vector<std::string>& colours)
{
    std::string ops;
    for (size_t i = 0; i < runs.size(); ++i) {
        const LineRun& run = runs[i];
        // The string goes between its delimiters: ( ) for a literal, < > for hexadecimal codes.
        const auto show = [&](int font, char open, const std::string& string, char close) {
            ops.append("/F").append(std::to_string(font)).append(1, ' ').append(std::to_string(run.size));
            ops.append(" Tf ").append(colours[i]).append(1, open).append(string).append(1, close).append(" Tj\r\n");
        };
        bool lossy = false;
        const std::string bytes = plat::Utf8ToCodePage(run.text, 1252, &lossy);
        if (!lossy) {
            show(fonts.Use(run.face, run.bold, run.italic), '(', EscapeStringText(bytes), ')');
            continue;
        }
        for (const auto& [font, piece] : fonts.UseComposite(run.face, run.bold, run.italic, run.text))
            show(font, '<', fonts.CompositeCodes(font, piece), '>');
    }
    return ops;
}


// Whether a character of the line has no installed font with outlines, so the line is
// shaped to place it as a picture.
bool NeedsPictures(PdfFontList& fonts, const std::vector<LineRun>& runs)
{
    for (const LineRun& run : runs)
        if (!fonts.DrawsWithOutlines(run.face, run.bold, run.italic, QString::fromStdString(run.text).toStdU32String()))
            return true;
    return false;
}

} // namespace

bool ExportText(PdfPage& page, const CExportObjDataDriver& data, std::string* error)
{
    if (!data || !page.document.IsOpen()) return true;
    const LONG textColour = data.GetLong(DISPID_EOD_TEXTCOLOR);
    RTFRunReader reader;
    reader.SetDefaultColour(textColour);
    const std::string rtf = data.GetString(DISPID_EOD_TEXTRTFSTRING);
    if (reader.Parse(rtf) != RTFReader::kOk) {
        *error = reader.ErrorMessage();
        return false;
    }
    PdfFontList& fonts = page.document.Fonts();
    const std::vector<LineRun> runs = LineRuns(reader, fonts);
    std::string lineText;
    for (const LineRun& run : runs) lineText += run.text;
    // Right-to-left text is shaped and ordered as the screen shows it; any other line keeps
    // its characters in their order.
    const bool rightToLeft = IsRightToLeftParagraph(rtf, lineText);
    std::optional<ShapedLine> shaped;
    if (rightToLeft || HoldsRightToLeft(lineText) || NeedsPictures(fonts, runs)) shaped = ShapeLine(runs, rightToLeft);

    const double left = data.GetLong(DISPID_EOD_RECTLEFT);
    const double top = data.GetLong(DISPID_EOD_RECTTOP);
    double startX = left + data.GetLong(DISPID_EOD_TEXTMARGINLEFT);
    if (shaped && rightToLeft) startX = RightToLeftStart(data, startX, shaped->width);
    const double startY = page.height - (top + data.GetLong(DISPID_EOD_TEXTMARGINTOP));
    const double angle = data.GetDouble(DISPID_EOD_ROTATINGANGLE);
    const int points = kPoints;

    std::string ops = "BT\r\n";
    // The text space in points, for glyphs drawn as pictures.
    std::array<double, 6> matrix{1, 0, 0, 1, startX * plat::kPointsPerUnit, startY * plat::kPointsPerUnit};
    if (angle == 0) {
        ops += ConvertLength(startX, points, 3, 0) + " " + ConvertLength(startY, points, 3, 0) + " Td\r\n";
    } else {
        const double a = angle * 0.0174532925;
        const double cx = left + data.GetLong(DISPID_EOD_RECTWIDTH) * 0.5;
        const double cy = page.height - (top + data.GetLong(DISPID_EOD_RECTHEIGHT) * 0.5);
        const double tx = startX - cx;
        const double ty = startY - cy;
        const double x = std::cos(a) * tx - std::sin(a) * ty + cx;
        const double y = std::sin(a) * tx + std::cos(a) * ty + cy;
        matrix = {std::cos(a), std::sin(a), -std::sin(a), std::cos(a), x * plat::kPointsPerUnit, y * plat::kPointsPerUnit};
        ops += MatrixNumber(std::cos(a)) + " " + MatrixNumber(std::sin(a)) + " " + MatrixNumber(-std::sin(a)) + " " +
               MatrixNumber(std::cos(a)) + " " + ConvertLength(x, points, 3, 0) + " " + ConvertLength(y, points, 3, 0) +
               " Tm\r\n";
    }
    std::vector<std::string> colours;
    for (const TextRun& run : reader.Runs())
        if (!run.text.empty()) colours.push_back(RunColour(reader, run, textColour));
    std::vector<GlyphPicture> pictures;
    ops += shaped ? ShapedTextOperators(fonts, *shaped, runs, colours, pictures) : RunOperators(fonts, runs, colours);
    ops += "ET\r\n";
    if (!pictures.empty()) ops += GlyphPictureOperators(page.document, pictures, matrix);
    page.document.Append(ops);
    return true;
}

} // namespace pdf
