/*
 * Turns picture files or bytes into one QImage, then changes, converts and saves it. Loading
 * clears the old picture first and hands the bytes to the raster decoder. Brightness and contrast
 * each build a 256-entry lookup table, which one shared routine applies to the colour table or the
 * pixels. Depth changes and saving share one conversion routine, but saving works on a copy. The
 * pixel changes and saving refuse when no picture is held.
 */
#include "services/image/Picture.h"

#include "platform/core/RegularFile.h"
#include "services/image/RasterDecoder.h"

#include <QImageWriter>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Moves each value towards 255 for a positive change and towards 0 for a negative one, by that
// many thousandths of the distance left: 100 becomes 177 at +500 and 50 at -500.
void BrightnessTable(long change, uint8_t (&table)[256])
{
    change = std::clamp(change, -1000L, 1000L);
    for (int c = 0; c < 256; ++c) {
        const long moved = change >= 0 ? c + (255 - c) * change / 1000 : c + c * change / 1000;
        table[c] = static_cast<uint8_t>(std::clamp(moved, 0L, 255L));
    }
}

// Scales each value's distance from 128: at -500 it halves, so 100 becomes 114; at +500 it
// doubles, giving 72. Results out of range, such as -128 for 0 at +500, are clamped at the end.
void ContrastTable(long change, uint8_t (&table)[256])
{
    change = std::clamp(change, -1000L, 1000L);
    for (int c = 0; c < 256; ++c) {
        long value;
        if (change <= 0) {
            value = 128 + (c - 128) * (1000 + change) / 1000;
        } else if (change >= 1000) {
            // Full contrast has its own branch because the formula below would divide by zero at
            // 1000.
            value = c < 128 ? 0 : 255;
        } else {
            value = 128 + (c - 128) * 1000 / (1000 - change);
        }
        table[c] = static_cast<uint8_t>(std::clamp(value, 0L, 255L));
    }
}

// Qt's JPEG quality (0..100, 100 best) for a compression factor (2 best, 255 smallest).
int JpegQuality(long factor)
{
    factor = std::clamp(factor, 2L, 255L);
    // Factor 2 gives 100, 128 gives 51 and 255 gives 1.
    return static_cast<int>(100 - (factor - 2) * 99 / 253);
}

// The sixteen colours of 4-bit pictures.
const QList<QRgb>& SixteenColors()
{
    static const QList<QRgb> colors{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
    };
    return colors;
}

// Works on image in place. Depth 0 succeeds and an unlisted depth fails, both without touching it;
// a failed conversion leaves it null.
bool ConvertDepth(QImage& image, long bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 0: return true;
    case 1: image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::MonoOnly); break;
    case 4: image = image.convertToFormat(QImage::Format_Indexed8, SixteenColors(), Qt::ThresholdDither); break;
    case 8: image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither); break;
    case 16: image = image.convertToFormat(QImage::Format_RGB16); break;
    case 24: image = image.convertToFormat(QImage::Format_RGB888); break;
    case 32: image = image.convertToFormat(QImage::Format_ARGB32); break;
    default: return false;
    }
    return !image.isNull();
}

} // namespace

bool Picture::LoadFile(const std::string& path, std::string* why)
{
    Clear();
    const plat::RegularFileContent content = plat::ReadRegularFile(path);
    if (!content.bytes) {
        if (why) *why = content.error;
        return false;
    }
    DecodedPicture decoded = DecodeRasterPicture(content.bytes->data(), content.bytes->size());
    if (why) *why = decoded.error;
    m_image = std::move(decoded.image);
    return IsLoaded();
}

bool Picture::LoadMemory(const void* data, std::ptrdiff_t size, std::string* why)
{
    Clear();
    // Null data or size 0 is success with no picture. A negative size with data fails here, before
    // the cast to size_t could make it huge.
    if (!data || size <= 0) return size == 0 || !data;
    DecodedPicture decoded = DecodeRasterPicture(static_cast<const uint8_t*>(data), static_cast<size_t>(size));
    if (why) *why = decoded.error;
    m_image = std::move(decoded.image);
    return IsLoaded();
}

int Picture::DpiX() const
{
    return IsLoaded() ? static_cast<int>(std::lround(m_image.dotsPerMeterX() * kMetresPerInch)) : 0;
}

int Picture::DpiY() const
{
    return IsLoaded() ? static_cast<int>(std::lround(m_image.dotsPerMeterY() * kMetresPerInch)) : 0;
}

void Picture::SetResolution(int dpiX, int dpiY)
{
    // Rounding here and in DpiX keeps values stable: 96 is stored as 3780 and read back as 96,
    // where truncating both ways would give 95.
    m_image.setDotsPerMeterX(static_cast<int>(std::lround(dpiX / kMetresPerInch)));
    m_image.setDotsPerMeterY(static_cast<int>(std::lround(dpiY / kMetresPerInch)));
}

// Maps red, green and blue through table and keeps alpha. Formats other than the palette and 8-bit
// grey ones end up at 32 bits per pixel, so a 16-bit picture loses its depth.
bool Picture::ApplyChannelTable(const uint8_t (&table)[256])
{
    if (!IsLoaded()) return false;
    if (m_image.format() == QImage::Format_Mono || m_image.format() == QImage::Format_MonoLSB ||
        m_image.format() == QImage::Format_Indexed8) {
        // Changing the colour table changes every pixel that uses it.
        QList<QRgb> colors = m_image.colorTable();
        for (QRgb& c : colors) c = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        m_image.setColorTable(colors);
        return true;
    }
    if (m_image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < m_image.height(); ++y) {
            uchar* line = m_image.scanLine(y);
            for (int x = 0; x < m_image.width(); ++x) line[x] = table[line[x]];
        }
        return true;
    }
    const int dpmX = m_image.dotsPerMeterX();
    const int dpmY = m_image.dotsPerMeterY();
    m_image = m_image.convertToFormat(m_image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < m_image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            const QRgb c = line[x];
            line[x] = qRgba(table[qRed(c)], table[qGreen(c)], table[qBlue(c)], qAlpha(c));
        }
    }
    m_image.setDotsPerMeterX(dpmX);
    m_image.setDotsPerMeterY(dpmY);
    return true;
}

bool Picture::ChangeBrightness(long change)
{
    uint8_t table[256];
    BrightnessTable(change, table);
    return ApplyChannelTable(table);
}

bool Picture::ChangeContrast(long change)
{
    uint8_t table[256];
    ContrastTable(change, table);
    return ApplyChannelTable(table);
}

// Contrast goes first, so the picture must be changed in that order to match. With contrast -700
// and brightness +700, a black channel goes from 0 to 90 to 205, giving 0xCDCDCD. The top byte of
// colorRef is dropped.
uint32_t Picture::AdjustColor(uint32_t colorRef, long contrast, long brightness)
{
    uint8_t contrastTable[256];
    uint8_t brightnessTable[256];
    ContrastTable(contrast, contrastTable);
    BrightnessTable(brightness, brightnessTable);
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint8_t channel = static_cast<uint8_t>(colorRef >> shift);
        result |= static_cast<uint32_t>(brightnessTable[contrastTable[channel]]) << shift;
    }
    return result;
}

bool Picture::ConvertToGrayscale()
{
    if (!IsLoaded()) return false;
    m_image = m_image.convertToFormat(QImage::Format_Grayscale8);
    return IsLoaded();
}

bool Picture::ChangeColorDepth(long bitsPerPixel)
{
    // ConvertDepth would accept 0 as "keep the depth", so it is refused here.
    if (!IsLoaded() || bitsPerPixel == 0) return false;
    return ConvertDepth(m_image, bitsPerPixel);
}

bool Picture::ConvertToDitheredMonochrome()
{
    if (!IsLoaded()) return false;
    m_image = m_image.convertToFormat(QImage::Format_Mono, Qt::DiffuseDither | Qt::MonoOnly);
    return IsLoaded();
}

bool Picture::Invert()
{
    if (!IsLoaded()) return false;
    m_image.invertPixels(QImage::InvertRgb);
    return true;
}

bool Picture::Save(const std::string& path, long format, long bitsPerPixel, long quality) const
{
    if (!IsLoaded() || path.empty()) return false;
    const char* qtFormat = format == FormatBmp ? "BMP" : format == FormatJpeg ? "JPEG" : nullptr;
    if (!qtFormat) return false;

    // The copy is what gets converted, so the held picture keeps its depth.
    QImage out = m_image;
    if (!ConvertDepth(out, bitsPerPixel)) return false;
    // JPEG holds only grey or true colour.
    if (format == FormatJpeg && out.format() != QImage::Format_Grayscale8)
        out = out.convertToFormat(QImage::Format_RGB888);

    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    QImageWriter writer(&file, qtFormat);
    if (format == FormatJpeg) writer.setQuality(JpegQuality(quality));
    if (!writer.write(out)) {
        // Drops the partial output, so an existing file at path keeps its content.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
