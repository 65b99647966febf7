/*
 * Turns bitmap headers, colour tables and bits into 32-bit pixels, and converts 4- and 8-bit rows
 * to and from run-length data. DecodeDib wraps DecodeDibRows, which checks the header and the
 * picture budget before allocating its one output row, then hands each finished row to a callback.
 * Both run-length decoders share ForEachRleRow, which yields one index byte per pixel in stored
 * order: DecodeDibRows maps the indexes through the colour table and flips bottom-up rows, while
 * DecodeRle packs them into padded rows without flipping. RleSizePlausible has to run before
 * ForEachRleRow, which sets no limit of its own on the dimensions.
 */
#include "platform/gdi/DibImage.h"

#include "platform/gdi/PictureBudget.h"

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace plat {

namespace {
// Run-length data may always describe this many pixels (a blank page ended early), and
// beyond that at most this many per byte: eight times what plain runs can give.
constexpr uint64_t kRleFreePixels = uint64_t{1} << 20;
constexpr uint64_t kRlePixelsPerByte = 1024;

// The leftmost pixel sits in the highest bits of a byte. At 1 bit, x = 5 reads bit 2 of row[0]; at
// 4 bits, x = 3 reads the low half of row[1]. The caller keeps x inside the row.
int PixelIndex(const uint8_t* row, int x, int bitCount)
{
    switch (bitCount) {
    case 1: return (row[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (row[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F;
    default: return row[x];
    }
}

// Spreads a masked value over 0..255.
int FromMask(uint32_t value, uint32_t mask)
{
    // A zero mask has no lowest set bit and would make max zero, so it must leave before the shift
    // and the division. As an example of the rest, mask 0x03E0 gives shift 5 and max 31, so a
    // field value of 16 becomes 16 * 255 / 31 = 131.
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const uint32_t max = mask >> shift;
    return static_cast<int>(((value & mask) >> shift) * 255 / max);
}
} // namespace

size_t DibRowBytes(int width, int bitCount)
{
    if (width <= 0 || bitCount <= 0) return 0;
    const uint64_t bits = static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount);
    // Rounds up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const uint64_t bytes = (bits + 31) / 32 * 4;
    return bytes > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<size_t>(bytes);
}

int DibColorCount(const BitmapInfoHeader& header)
{
    // The cap of 65536 keeps a huge biClrUsed from turning negative in the cast. The count is not
    // limited to what the bit depth can address, nor compared with the table actually present.
    if (header.biClrUsed != 0) return static_cast<int>(std::min<DWORD>(header.biClrUsed, 1u << 16));
    switch (header.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

namespace {

// Run-length data decoded one stored row at a time: row(y, indexes) gets the width indexes
// (one byte each) of every stored row y in order, 0 where the data skips pixels; only one
// row is held. Stops when row returns false. false when the data runs out of bounds.
bool ForEachRleRow(const uint8_t* data, size_t size, int width, int height, int bitCount,
                   const std::function<bool(int, const uint8_t*)>& row)
{
    std::vector<uint8_t> line(static_cast<size_t>(width), 0);
    int x = 0;
    int y = 0;
    bool going = true;
    // Moves down by rows, handing over the current row and any skipped ones.
    auto down = [&](int rows) {
        // Stopping at height means a delta that points below the bitmap cannot call row with a y
        // out of range. Clearing the line after each hand-over is what makes skipped pixels and
        // rows come out as index 0.
        for (int k = 0; k < rows && y < height && going; ++k, ++y) {
            going = row(y, line.data());
            std::fill(line.begin(), line.end(), uint8_t{0});
        }
    };
    // Pixels past the right edge are dropped, but x still advances. A run does not wrap onto the
    // next row; only an end of line or a delta moves down.
    auto put = [&](int value) {
        if (x < width) line[static_cast<size_t>(x)] = static_cast<uint8_t>(value);
        ++x;
    };
    size_t i = 0;
    while (i + 1 < size && y < height && going) {
        const int count = data[i];
        const int value = data[i + 1];
        i += 2;
        if (count > 0) {
            // At 4 bits the value byte holds two alternating indexes, high half first: count 5
            // with value 0x12 gives 1, 2, 1, 2, 1.
            for (int k = 0; k < count; ++k) put(bitCount == 8 ? value : ((k % 2) ? (value & 0x0F) : (value >> 4)));
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            down(1);
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (i + 1 >= size) return false;
            // A delta keeps the column and adds to it, unlike an end of line, which resets x to 0.
            // The row being left is handed over with the pixels written so far.
            x += data[i];
            down(data[i + 1]);
            i += 2;
        } else { // absolute run of `value` indexes, padded to 16 bits
            const size_t bytes = bitCount == 8 ? static_cast<size_t>(value) : (static_cast<size_t>(value) + 1) / 2;
            if (i + bytes > size) return false;
            for (int k = 0; k < value; ++k)
                put(bitCount == 8 ? data[i + k] : ((k % 2) ? (data[i + k / 2] & 0x0F) : (data[i + k / 2] >> 4)));
            // Skips the padding as well: five 4-bit indexes take 3 bytes and advance i by 4. If
            // the final pad byte is absent, i ends up past size and the loop condition stops
            // there.
            i += (bytes + 1) & ~size_t{1};
        }
    }
    down(height - y); // the rows the data left out stay index 0
    return going;
}

} // namespace

bool DecodeDibRows(const BitmapInfoHeader& header, const RgbQuad* table, int colorCount, const uint8_t* bits,
                   size_t bitsSize, const std::function<bool(int, const uint32_t*)>& row, std::string* why)
{
    const int width = header.biWidth;
    // The smallest 32-bit integer has no positive counterpart, so std::abs cannot be applied to
    // it; it becomes 0 and is refused by the check below.
    const int height = header.biHeight == std::numeric_limits<int32_t>::min() ? 0 : std::abs(header.biHeight);
    const int bitCount = header.biBitCount;
    if (width <= 0 || height <= 0 || !bits) return false;
    if (std::string over = PictureOverBudget(width, height, bitCount); !over.empty()) {
        if (why) *why = std::move(over);
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return false;
    const bool indexed = bitCount <= 8;
    if (indexed && (!table || colorCount <= 0)) return false;
    const size_t rowBytes = DibRowBytes(width, bitCount);
    if (rowBytes == 0) return false;

    const bool bottomUp = header.biHeight > 0;
    std::vector<uint32_t> out(static_cast<size_t>(width));
    auto colourOf = [&](int index) {
        // Pixel data may name an index beyond a short colour table, so the bound is tested for
        // each pixel and such an index gets a default RgbQuad.
        const RgbQuad q = index < colorCount ? table[index] : RgbQuad{};
        return qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
    };
    if (header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4) {
        if ((header.biCompression == BI_RLE8) != (bitCount == 8) ||
            (header.biCompression == BI_RLE4) != (bitCount == 4) || !RleSizePlausible(bitsSize, width, height))
            return false;
        return ForEachRleRow(bits, bitsSize, width, height, bitCount, [&](int stored, const uint8_t* indexes) {
            for (int x = 0; x < width; ++x) out[static_cast<size_t>(x)] = colourOf(indexes[x]);
            // Run-length rows arrive in stored order, so a bottom-up bitmap delivers y = height -
            // 1 first. The uncompressed path further down always counts y up from 0.
            return row(bottomUp ? height - 1 - stored : stored, out.data());
        });
    }
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS) return false;
    // Dividing avoids the overflow that rowBytes * height could cause. Every row, the last
    // included, must be present with its full padding.
    if (bitsSize / rowBytes < static_cast<size_t>(height)) return false;

    // Without bit fields, 16-bit pixels are read as three 5-bit channels, with red in the highest
    // of them.
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bitCount == 32) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
    }
    if (header.biCompression == BI_BITFIELDS) {
        if (bitCount != 16 && bitCount != 32) return false;
        // The three masks stand where the colour table would.
        if (!table || colorCount < 3) return false;
        // The entries are copied as raw bytes, because here each one is a 32-bit mask and not a
        // set of colour channels.
        for (int i = 0; i < 3; ++i) std::memcpy(&masks[i], &table[i], 4);
    }
    for (int y = 0; y < height; ++y) {
        const uint8_t* stored = bits + rowBytes * static_cast<size_t>(bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            uint32_t& pixel = out[static_cast<size_t>(x)];
            if (indexed) {
                pixel = colourOf(PixelIndex(stored, x, bitCount));
            } else if (bitCount == 24) {
                // The 24-bit bytes are stored blue, green, red, hence the reversed offsets.
                pixel = qRgb(stored[x * 3 + 2], stored[x * 3 + 1], stored[x * 3]);
            } else {
                uint32_t v = 0;
                std::memcpy(&v, stored + x * (bitCount / 8), static_cast<size_t>(bitCount / 8));
                pixel = qRgb(FromMask(v, masks[0]), FromMask(v, masks[1]), FromMask(v, masks[2]));
            }
        }
        if (!row(y, out.data())) return false;
    }
    return true;
}

QImage DecodeDib(const BitmapInfoHeader& header, const RgbQuad* table, int colorCount, const uint8_t* bits,
                 size_t bitsSize, std::string* why)
{
    // Made at the first row, once the bitmap has passed every check.
    QImage image;
    const bool decoded = DecodeDibRows(
        header, table, colorCount, bits, bitsSize,
        [&image, &header](int y, const uint32_t* pixels) {
            // DecodeDibRows has by now refused zero, oversized and smallest-integer heights, so
            // std::abs is defined here. A failed QImage allocation returns false, which ends the
            // decoding.
            if (image.isNull()) {
                image = QImage(header.biWidth, std::abs(header.biHeight), QImage::Format_RGB32);
                if (image.isNull()) return false;
            }
            std::memcpy(image.scanLine(y), pixels, static_cast<size_t>(header.biWidth) * 4);
            return true;
        },
        why);
    // A failure partway through, such as truncated run-length data, discards the rows already
    // copied.
    return decoded ? image : QImage();
}

// ---- run-length coding ------------------------------------------------------------------------

namespace {

int GetIndex(const uint8_t* row, int x, int bitCount) { return PixelIndex(row, x, bitCount); }

// Writes one index in place. At 4 bits the other half of the byte is kept, so neighbouring pixels
// can be set in any order.
void SetIndex(uint8_t* row, int x, int bitCount, int value)
{
    if (bitCount == 8) {
        row[x] = static_cast<uint8_t>(value);
    } else {
        uint8_t& b = row[x / 2];
        b = (x % 2) ? static_cast<uint8_t>((b & 0xF0) | (value & 0x0F))
                    : static_cast<uint8_t>((b & 0x0F) | (value << 4));
    }
}

} // namespace

// Writes only encoded runs, never deltas or absolute runs, so pixels without repeats cost up to
// two bytes each. An 8-bit last row 7 7 7 9 becomes 03 07 01 09 00 01. Rows stay in the order
// given, and unusable input gives an empty vector.
std::vector<uint8_t> EncodeRle(const uint8_t* bits, size_t bitsSize, int width, int height, int bitCount)
{
    std::vector<uint8_t> out;
    const size_t rowBytes = DibRowBytes(width, bitCount);
    if ((bitCount != 4 && bitCount != 8) || rowBytes == 0 || height <= 0 || bitsSize / rowBytes < size_t(height))
        return out;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = bits + rowBytes * static_cast<size_t>(y);
        int x = 0;
        while (x < width) {
            // A run of one index (for 4 bits: of one repeating pair).
            const int first = GetIndex(row, x, bitCount);
            const int second = x + 1 < width ? GetIndex(row, x + 1, bitCount) : first;
            int run = 1;
            // The count must fit one byte, hence 255. It starts at 1, so x moves on each time and
            // the count is never 0, which would read as an escape.
            while (x + run < width && run < 255 &&
                   GetIndex(row, x + run, bitCount) == ((bitCount == 4 && run % 2) ? second : first))
                ++run;
            out.push_back(static_cast<uint8_t>(run));
            out.push_back(static_cast<uint8_t>(bitCount == 8 ? first : (first << 4) | second));
            x += run;
        }
        out.push_back(0);
        out.push_back(y + 1 < height ? 0 : 1); // end of line, or end of bitmap
    }
    return out;
}

// Example: 4000 x 4000 is 16,000,000 pixels, above the free 1,048,576, so at least 15,625 bytes
// are needed.
bool RleSizePlausible(size_t size, int64_t width, int64_t height)
{
    if (width <= 0 || height <= 0) return false;
    const uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    return pixels <= std::max(kRleFreePixels, static_cast<uint64_t>(size) * kRlePixelsPerByte);
}

std::optional<std::vector<uint8_t>> DecodeRle(const uint8_t* data, size_t size, int width, int height, int bitCount)
{
    const size_t rowBytes = DibRowBytes(width, bitCount);
    if ((bitCount != 4 && bitCount != 8) || rowBytes == 0 || height <= 0 || !data) return std::nullopt;
    if (!RleSizePlausible(size, width, height)) return std::nullopt;
    if (DecodedPictureBytes(width, height, bitCount) > PictureMemoryLimit()) return std::nullopt;
    // Allocated only after the size and budget checks above. Zero filling also gives the row
    // padding a defined value, since SetIndex writes just the width pixels.
    std::vector<uint8_t> out(rowBytes * static_cast<size_t>(height), 0);
    const bool decoded = ForEachRleRow(data, size, width, height, bitCount, [&](int y, const uint8_t* indexes) {
        uint8_t* target = out.data() + rowBytes * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) SetIndex(target, x, bitCount, indexes[x]);
        return true;
    });
    if (!decoded) return std::nullopt;
    return out;
}

} // namespace plat
