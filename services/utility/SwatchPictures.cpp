/*
 * Paints a colour table as a grid of square swatches and encodes it as a BMP in memory, once for
 * each table; later calls return the stored bytes.
 */
#include "services/utility/SwatchPictures.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace {

template <size_t N>
QByteArray SwatchPicture(const std::array<NamedColor, N>& table)
{
    // Rounds up to whole rows: 40 colours give (40 + 7) / 8 = 5 rows, 60 pixels high.
    const int rows = static_cast<int>((N + SwatchColumns - 1) / SwatchColumns);
    QImage image(SwatchColumns * SwatchSize, rows * SwatchSize, QImage::Format_RGB888);
    image.fill(Qt::white);
    for (size_t i = 0; i < N; ++i) {
        const uint32_t c = table[i].value;
        // Red is in the lowest byte, so 0xFF0000 is blue.
        const QColor color(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        const int left = static_cast<int>(i % SwatchColumns) * SwatchSize;
        const int top = static_cast<int>(i / SwatchColumns) * SwatchSize;
        for (int y = top; y < top + SwatchSize; ++y)
            for (int x = left; x < left + SwatchSize; ++x) image.setPixelColor(x, y, color);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

} // namespace

QByteArray ColorSwatchPicture()
{
    static const QByteArray picture = SwatchPicture(ColorTable());
    return picture;
}

QByteArray FillSwatchPicture()
{
    static const QByteArray picture = SwatchPicture(FillTable());
    return picture;
}
