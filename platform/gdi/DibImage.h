#pragma once
// Device-independent bitmaps in memory: decoding a header, colour table and bits into an
// image, and the run-length coding of 4- and 8-bit bitmaps. Every size is checked against
// the bytes given; nothing is read past them.

#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QImage;

namespace plat {

// Bytes of one uncompressed row, padded to 32 bits; 0 when it would overflow.
size_t DibRowBytes(int width, int bitCount);
// Colour-table entries the header implies: biClrUsed when set, else by bit count.
int DibColorCount(const BitmapInfoHeader& header);

// Decodes a bitmap: header, colorCount entries of table, and bitsSize bytes of bits (RGB,
// RLE4, RLE8 or bit fields) straight into the image, run-length data without an expanded
// copy. Returns a null image for anything it cannot decode safely, and
// for a picture over the decoded-picture budget (PictureBudget.h), whose message goes to why.
QImage DecodeDib(const BitmapInfoHeader& header, const RgbQuad* table, int colorCount, const uint8_t* bits,
                 size_t bitsSize, std::string* why = nullptr);

// Decodes as DecodeDib does, a row at a time, holding one row besides the bits: row(y,
// pixels) gets the width pixels (0xffRRGGBB) of each row y counted from the top, in the
// order they are stored; decoding stops when it returns false. false for anything
// DecodeDib refuses, with why set for a picture over the budget.
bool DecodeDibRows(const BitmapInfoHeader& header, const RgbQuad* table, int colorCount, const uint8_t* bits,
                   size_t bitsSize, const std::function<bool(int, const uint32_t*)>& row, std::string* why = nullptr);

// Run-length coding of bottom-up rows of 4 or 8 bits per pixel (rows padded to 32 bits).
std::vector<uint8_t> EncodeRle(const uint8_t* bits, size_t bitsSize, int width, int height, int bitCount);
// Whether size bytes of run-length data can describe a width x height bitmap. A two-byte run
// gives at most 255 pixels, but line ends and deltas skip pixels for free, so the bound is
// generous; past it a few bytes would ask for gigabytes and seconds of decoding.
bool RleSizePlausible(size_t size, int64_t width, int64_t height);
// Decoding into padded rows; nullopt when the data runs out of bounds, is implausibly
// small for the bitmap (see RleSizePlausible) or the bitmap is over the picture budget.
std::optional<std::vector<uint8_t>> DecodeRle(const uint8_t* data, size_t size, int width, int height, int bitCount);

} // namespace plat
