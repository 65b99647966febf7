/*
 * Turns glyphs into images and the operators that show them. Each glyph is drawn as pixels, split
 * into colour rows and an alpha channel, and measured in points; its image then goes to the
 * document while the operators that place it are gathered for the caller. Glyphs that yield no
 * picture are passed over.
 */
#include "export/pdf/PdfGlyphPictures.h"

#include "export/pdf/PdfDocument.h"
#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfPicture.h"
#include "platform/gdi/GlyphPictures.h"

#include <QImage>
#include <QRawFont>
#include <QRectF>

#include <cmath>
#include <optional>

namespace pdf {

namespace {

// Pictures are drawn this many pixels to the point (288 dpi), sharp when printed.
constexpr double kPixelsPerPoint = 4;

// A tiny negative such as -0.0002 rounds to "-0.000", which is written as plain zero.
std::string PictureNumber(double value)
{
    const std::string text = Fixed(value, 3);
    return text == "-0.000" ? "0.000" : text;
}

struct Drawn {
    PdfImage image;
    QRectF box; // in points, y down from the baseline
};

// The glyph as a picture with its coverage as a soft mask; nothing for a glyph without size.
std::optional<Drawn> Draw(const QRawFont& font, uint32_t glyph, int size)
{
    // The size asked for is in pixels: 12 points become 48.
    const std::optional<plat::GlyphPicture> picture = plat::PictureOfGlyph(font, glyph, size * kPixelsPerPoint);
    if (!picture) return std::nullopt;
    const int w = picture->image.width(), h = picture->image.height();
    Drawn drawn;
    drawn.image.width = w;
    drawn.image.height = h;
    drawn.image.rows.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    drawn.image.alpha.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        // Reads each pixel as a 32-bit QRgb, so the picture's image must have a 32-bit format.
        const auto* line = reinterpret_cast<const QRgb*>(picture->image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            drawn.image.rows.insert(drawn.image.rows.end(),
                                    {static_cast<uint8_t>(qRed(line[x])), static_cast<uint8_t>(qGreen(line[x])),
                                     static_cast<uint8_t>(qBlue(line[x]))});
            drawn.image.alpha.push_back(static_cast<uint8_t>(qAlpha(line[x])));
        }
    }
    const QRectF& box = picture->box;
    drawn.box = QRectF(box.left() / kPixelsPerPoint, box.top() / kPixelsPerPoint, box.width() / kPixelsPerPoint,
                       box.height() / kPixelsPerPoint);
    return drawn;
}

} // namespace

std::string GlyphPictureOperators(PdfDocument& document, const std::vector<GlyphPicture>& glyphs,
                                  const std::array<double, 6>& matrix)
{
    std::string ops;
    for (const GlyphPicture& glyph : glyphs) {
        std::optional<Drawn> drawn = Draw(glyph.font, glyph.glyph, glyph.size);
        if (!drawn) continue;
        // The saved state keeps the matrix from reaching the next glyph. Of the two cm operators
        // the later one acts first: it stretches the unit square of the image to the glyph's box,
        // then the text matrix places that box.
        std::string line = "q\r\n";
        for (const double value : matrix) line += PictureNumber(value) + " ";
        const double left = glyph.x + drawn->box.left();
        // The box is measured downwards and the text space upwards, so the lower edge changes
        // sign: a glyph at y 2 whose box ends at 3 has its bottom at -5.
        const double bottom = -(glyph.y + drawn->box.bottom());
        line += "cm\r\n" + PictureNumber(drawn->box.width()) + " 0 0 " + PictureNumber(drawn->box.height()) + " " +
                PictureNumber(left) + " " + PictureNumber(bottom) + " cm\r\n/im" +
                std::to_string(document.PictureCounter()) + " Do\r\nQ\r\n";
        // The name in the operators uses the counter as it stood before this call, so the line
        // must be built first.
        document.PlacePicture(std::move(drawn->image), std::string());
        ops += line;
    }
    return ops;
}

} // namespace pdf
