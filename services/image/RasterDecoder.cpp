#include "services/image/RasterDecoder.h"

#include "platform/gdi/PictureBudget.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QSize>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

// The Qt format that reads these bytes, by their signature; null for anything else.
const char* RasterFormatOf(std::string_view bytes)
{
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return "png";
    if (StartsWith(bytes, "\xFF\xD8\xFF")) return "jpeg";
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return "gif";
    if (StartsWith(bytes, "BM")) return "bmp";
    if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4)))
        return "tiff";
    if (bytes.size() >= 12 && StartsWith(bytes, "RIFF") && bytes.substr(8, 4) == "WEBP") return "webp";
    if (StartsWith(bytes, "/* XPM */")) return "xpm";
    if (bytes.size() >= 3 && bytes[0] == 'P' && std::strchr(" \t\r\n", bytes[2])) {
        switch (bytes[1]) {
        case '1':
        case '4': return "pbm";
        case '2':
        case '5': return "pgm";
        case '3':
        case '6': return "ppm";
        default: break;
        }
    }
    return nullptr;
}

} // namespace

DecodedPicture DecodeRasterPicture(const uint8_t* data, size_t size)
{
    if (!data || size == 0) return {{}, "no picture bytes"};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const char* format = RasterFormatOf(bytes);
    if (!format) return {{}, "not a supported raster picture"};

    QByteArray held = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(size));
    QBuffer buffer(&held);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Only the handler of the format found above may read; Qt would otherwise try every
    // installed plugin when that one declines.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // Pictures are taken as stored, without turning them by their orientation tags.
    reader.setAutoTransform(false);
    // The program's one picture budget, checked on the declared size before any pixel is
    // allocated; Qt's own limit, the same budget, covers formats that declare no size.
    QImageReader::setAllocationLimit(static_cast<int>(
        std::min<uint64_t>(plat::PictureMemoryLimit() >> 20, static_cast<uint64_t>(std::numeric_limits<int>::max()))));
    // A negative side is a direction (a top-down bitmap declares a negative height), never
    // an exemption: the budget counts the absolute size. QSize() is a size the handler
    // could not read, which Qt's own limit covers.
    const QSize declared = reader.size();
    if (declared != QSize()) {
        // A damaged header can give a format outside Qt's table; count those as 32 bits.
        const QImage::Format stored = reader.imageFormat();
        const bool known = stored > QImage::Format_Invalid && stored < QImage::NImageFormats;
        const int bitCount = known ? QImage::toPixelFormat(stored).bitsPerPixel() : 32;
        std::string over = plat::PictureOverBudget(std::abs(int64_t{declared.width()}),
                                                   std::abs(int64_t{declared.height()}), bitCount);
        if (!over.empty()) return {{}, std::move(over)};
    }
    QImage image = reader.read();
    if (image.isNull())
        return {{}, std::string("damaged ") + format + " picture: " + reader.errorString().toStdString()};
    return {std::move(image), {}};
}
