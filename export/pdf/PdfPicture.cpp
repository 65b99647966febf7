/*
 * Turns a picture file's bytes into a PdfImage whose rows are packed without padding, top row
 * first. The first two bytes decide the path: "BM" goes to the bitmap reader, anything else to Qt.
 * The bitmap reader checks the header, the colour table and the position of the bits against the
 * file's size, then either copies the stored bits or has the rows decoded to RGB. Each failure
 * puts a reason in *error and returns nullopt, so error must point to a string.
 */
#include "export/pdf/PdfPicture.h"

#include "platform/core/RegularFile.h"
#include "platform/gdi/DibImage.h"
#include "platform/gdi/PictureBudget.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pdf {

namespace {

// Larger pictures are refused rather than decoded.
constexpr int64_t kMostPixels = int64_t{1} << 27;
// The size of a bitmap's file header; the info header follows it directly.
constexpr size_t kFileHeaderBytes = 14;

// Copies instead of casting, because the position need not be aligned for a 32-bit value. The
// caller makes sure that four bytes are there.
uint32_t ReadU32(const std::vector<uint8_t>& bytes, size_t at)
{
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

// Rows converted at a time from a decoded picture: the picture and the written rows are
// held whole, never a third converted copy.
constexpr int kStripRows = 64;

// Takes a picture Qt has decoded; a null image means Qt could not read it. The result is 24-bit
// RGB and its alpha stays empty, so transparency is not carried over.
std::optional<PdfImage> FromImage(const QImage& image, std::string* error)
{
    if (image.isNull()) {
        *error = "not a picture this filter can read";
        return std::nullopt;
    }
    // Multiplied in 64 bits, as the product of two int values can overflow an int.
    if (int64_t{image.width()} * image.height() > kMostPixels) {
        *error = "picture too large";
        return std::nullopt;
    }
    PdfImage out;
    out.width = image.width();
    out.height = image.height();
    const size_t rowLength = out.RowLength();
    out.rows.resize(rowLength * static_cast<size_t>(out.height));
    for (int top = 0; top < out.height; top += kStripRows) {
        const int rows = std::min(kStripRows, out.height - top);
        // Scan lines of a QImage are padded to multiples of four bytes, so the strip is copied row
        // by row and only rowLength bytes of each: a row 5 pixels wide has 15 bytes of colour in a
        // line of 16.
        const QImage strip = image.copy(0, top, out.width, rows).convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < rows; ++y)
            std::memcpy(out.rows.data() + rowLength * static_cast<size_t>(top + y), strip.constScanLine(y), rowLength);
    }
    return out;
}

// A bitmap of any other kind decoded a row at a time straight into RGB rows.
std::optional<PdfImage> FromDecodedBitmap(const plat::BitmapInfoHeader& header, const std::vector<plat::RgbQuad>& table,
                                          const uint8_t* bits, size_t bitsSize, std::string* error)
{
    const int width = header.biWidth;
    const int height = std::abs(header.biHeight);
    if (int64_t{width} * height > kMostPixels) {
        *error = "picture too large";
        return std::nullopt;
    }
    PdfImage out;
    out.width = width;
    out.height = height;
    const size_t rowLength = out.RowLength();
    std::string why;
    // The callback receives one row of 32-bit pixels at a time and places it by its number y, so
    // the result does not depend on the order in which rows arrive.
    const bool decoded = plat::DecodeDibRows(
        header, table.data(), static_cast<int>(table.size()), bits, bitsSize,
        [&](int y, const uint32_t* pixels) {
            // Made at the first row, once the bitmap has passed every check.
            if (out.rows.empty()) out.rows.resize(rowLength * static_cast<size_t>(height));
            uint8_t* target = out.rows.data() + rowLength * static_cast<size_t>(y);
            for (int x = 0; x < width; ++x) {
                target[3 * x] = static_cast<uint8_t>(qRed(pixels[x]));
                target[3 * x + 1] = static_cast<uint8_t>(qGreen(pixels[x]));
                target[3 * x + 2] = static_cast<uint8_t>(qBlue(pixels[x]));
            }
            return true;
        },
        &why);
    // A failure discards any rows already written.
    if (!decoded) {
        *error = why.empty() ? "bitmap bits damaged" : why;
        return std::nullopt;
    }
    return out;
}

// A bitmap whose bits are written as they are stored: 1, 4, 8 or 24 bits, uncompressed.
bool KeepsStoredBits(const plat::BitmapInfoHeader& header)
{
    return header.biCompression == plat::BI_RGB &&
           (header.biBitCount == 1 || header.biBitCount == 4 || header.biBitCount == 8 || header.biBitCount == 24);
}

// Reads the headers in the file's order and checks every size before the bytes it covers are
// touched.
std::optional<PdfImage> FromBitmap(const std::vector<uint8_t>& bytes, std::string* error)
{
    auto fail = [error](const char* why) -> std::optional<PdfImage> {
        *error = why;
        return std::nullopt;
    };
    if (bytes.size() < kFileHeaderBytes + sizeof(plat::BitmapInfoHeader)) return fail("bitmap header cut short");
    plat::BitmapInfoHeader header;
    std::memcpy(&header, bytes.data() + kFileHeaderBytes, sizeof header);
    // Offset 10 of the file header holds the position of the bits, counted from the start of the
    // file.
    const size_t bitsAt = ReadU32(bytes, 10);
    const int64_t width = header.biWidth;
    // Widened before the sign is turned, since the lowest 32-bit value has no positive counterpart
    // in 32 bits.
    const int64_t height = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
    // A longer info header is accepted; only its first fields are read, and biSize below skips the
    // rest to find the colour table.
    if (header.biSize < sizeof header || width <= 0 || height <= 0) return fail("bitmap header damaged");
    if (std::string over = plat::PictureOverBudget(width, height, header.biBitCount); !over.empty()) {
        *error = std::move(over);
        return std::nullopt;
    }

    const size_t tableAt = kFileHeaderBytes + header.biSize;
    // Only depths up to 8 bits use a colour table here, and 8 bits can address no more than 256
    // entries.
    const int colours = header.biBitCount <= 8 ? std::min(plat::DibColorCount(header), 256) : 0;
    const size_t tableBytes = static_cast<size_t>(colours) * sizeof(plat::RgbQuad);
    // The first test keeps the subtraction in the second from wrapping around.
    if (tableAt > bytes.size() || tableBytes > bytes.size() - tableAt) return fail("colour table cut short");
    std::vector<plat::RgbQuad> table(static_cast<size_t>(colours));
    if (colours) std::memcpy(table.data(), bytes.data() + tableAt, tableBytes);
    if (bitsAt > bytes.size()) return fail("bitmap bits missing");
    const uint8_t* bits = bytes.data() + bitsAt;
    const size_t bitsSize = bytes.size() - bitsAt;

    if (!KeepsStoredBits(header)) return FromDecodedBitmap(header, table, bits, bitsSize, error);
    // Stored rows are padded to four bytes, so the stride may exceed RowLength(): a 1-bit row of
    // 10 pixels takes 4 bytes in the file and 2 in the result.
    const size_t stride = plat::DibRowBytes(static_cast<int>(width), header.biBitCount);
    if (stride == 0 || stride * static_cast<size_t>(height) > bitsSize) return fail("bitmap bits cut short");

    PdfImage out;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    if (header.biBitCount == 24) {
        out.space = PdfImage::Space::Rgb;
        out.bitsPerComponent = 8;
    } else {
        out.bitsPerComponent = header.biBitCount;
        // The order matters: grey reads bit 0 as black and bit 1 as white. A table with white
        // first would come out inverted as grey, so it stays an indexed picture.
        const bool blackAndWhite = colours == 2 && table[0].rgbRed == 0 && table[0].rgbGreen == 0 &&
                                   table[0].rgbBlue == 0 && table[1].rgbRed == 255 && table[1].rgbGreen == 255 &&
                                   table[1].rgbBlue == 255;
        if (header.biBitCount == 1 && blackAndWhite) {
            out.space = PdfImage::Space::Gray;
        } else {
            if (colours == 0) return fail("colour table empty");
            out.space = PdfImage::Space::Indexed;
            for (const plat::RgbQuad& q : table)
                out.palette.insert(out.palette.end(), {q.rgbRed, q.rgbGreen, q.rgbBlue});
        }
    }
    // RowLength() depends on the width, depth and colour space, so all three have to be set before
    // this.
    const size_t rowLength = out.RowLength();
    out.rows.resize(rowLength * static_cast<size_t>(height));
    const bool bottomUp = header.biHeight > 0;
    for (int64_t y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first: of 10 rows, output row 0 then
        // comes from stored row 9.
        const uint8_t* source = bits + stride * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        uint8_t* target = out.rows.data() + rowLength * static_cast<size_t>(y);
        if (header.biBitCount == 24) {
            // Stored blue, green, red.
            for (size_t x = 0; x + 2 < rowLength; x += 3) {
                target[x] = source[x + 2];
                target[x + 1] = source[x + 1];
                target[x + 2] = source[x];
            }
        } else {
            // Pixels narrower than a byte are packed alike in both formats, so the row is copied
            // unchanged without its padding.
            std::memcpy(target, source, rowLength);
        }
    }
    return out;
}

} // namespace

// Rounds up to whole bytes, as each row starts on a byte of its own: 3 pixels of 4 bits are 12
// bits and take 2 bytes.
size_t PdfImage::RowLength() const
{
    const int bitsPerPixel = space == Space::Rgb ? 3 * bitsPerComponent : bitsPerComponent;
    return (static_cast<size_t>(bitsPerPixel) * static_cast<size_t>(width) + 7) / 8;
}

std::optional<PdfImage> LoadPicture(const std::string& path, std::string* error)
{
    const plat::RegularFileContent content = plat::ReadRegularFile(path);
    if (!content.bytes) {
        *error = content.error;
        return std::nullopt;
    }
    return ReadPicture(*content.bytes, error);
}

std::optional<PdfImage> ReadPicture(const std::vector<uint8_t>& bytes, std::string* error)
{
    // The length is tested first, so an empty or one-byte file goes to Qt, whose null image ends
    // in an error.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return FromBitmap(bytes, error);
    return FromImage(QImage::fromData(bytes.data(), static_cast<int>(bytes.size())), error);
}

} // namespace pdf
