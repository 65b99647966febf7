#include "export/pdf/PdfGlyphPictures.h"

#include "export/pdf/PdfDocument.h"
#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfPicture.h"

#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cmath>
#include <optional>

namespace pdf {

namespace {

// Pictures are drawn this many pixels to the point (288 dpi), sharp when printed.
constexpr double kPixelsPerPoint = 4;

std::string PictureNumber(double value)
{
    const std::string text = Fixed(value, 3);
    return text == "-0.000" ? "0.000" : text;
}

struct Drawn {
    PdfImage image;
    QRectF box; // in points, y down from the baseline
};

// The glyph in a picture of its advance and its font's height; nothing for a glyph without
// size.
std::optional<Drawn> Draw(QRawFont font, uint32_t glyph, int size)
{
    font.setPixelSize(size * kPixelsPerPoint);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
    const double width = advances.isEmpty() ? 0 : advances.front().x();
    const QRectF box(0, -font.ascent(), width, font.ascent() + font.descent());
    const int w = static_cast<int>(std::ceil(box.width())), h = static_cast<int>(std::ceil(box.height()));
    if (w <= 0 || h <= 0) return std::nullopt;
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        QGlyphRun run;
        run.setRawFont(font);
        run.setGlyphIndexes({glyph});
        run.setPositions({QPointF(0, font.ascent())});
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    Drawn drawn;
    drawn.image.width = w;
    drawn.image.height = h;
    drawn.image.rows.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    drawn.image.alpha.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            drawn.image.rows.insert(drawn.image.rows.end(),
                                    {static_cast<uint8_t>(qRed(line[x])), static_cast<uint8_t>(qGreen(line[x])),
                                     static_cast<uint8_t>(qBlue(line[x]))});
            drawn.image.alpha.push_back(static_cast<uint8_t>(qAlpha(line[x])));
        }
    }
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
        std::string line = "q\r\n";
        for (const double value : matrix) line += PictureNumber(value) + " ";
        const double left = glyph.x + drawn->box.left();
        const double bottom = -(glyph.y + drawn->box.bottom());
        line += "cm\r\n" + PictureNumber(drawn->box.width()) + " 0 0 " + PictureNumber(drawn->box.height()) + " " +
                PictureNumber(left) + " " + PictureNumber(bottom) + " cm\r\n/im" +
                std::to_string(document.PictureCounter()) + " Do\r\nQ\r\n";
        document.PlacePicture(std::move(drawn->image), std::string());
        ops += line;
    }
    return ops;
}

} // namespace pdf
