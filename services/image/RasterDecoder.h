#pragma once
// The one place picture bytes become pixels. Only raster formats are decoded (BMP, PNG,
// JPEG, GIF, TIFF, PBM/PGM/PPM, XPM, WebP), chosen from the bytes themselves and never
// from a name: a format such as SVG can name other files, which a document must not be
// able to make us read.

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <string>

struct DecodedPicture {
    QImage image;      // null when nothing was decoded
    std::string error; // why not
};

DecodedPicture DecodeRasterPicture(const uint8_t* data, size_t size);
