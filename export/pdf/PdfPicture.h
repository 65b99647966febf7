#pragma once
// A picture file read for embedding as a PDF image: rows top first, ready to be written raw.
// Bitmaps of 1, 4, 8 and 24 bits keep their bits (palette pictures as indexed colour, black
// and white ones as grey); every other bitmap, and any other picture format (the bar code
// add-in saves a JPEG), becomes 24-bit RGB.

#include <optional>
#include <string>
#include <vector>

namespace pdf {

struct PdfImage {
    enum class Space { Gray, Indexed, Rgb };

    int width = 0;
    int height = 0;
    int bitsPerComponent = 8;
    Space space = Space::Rgb;
    std::vector<uint8_t> palette; // Indexed: red, green, blue per entry
    std::vector<uint8_t> rows;    // height rows of RowLength() bytes, top row first
    // Each pixel's coverage (0 clear to 255 opaque), top row first; empty for an opaque
    // picture. Written as the image's soft mask.
    std::vector<uint8_t> alpha;

    size_t RowLength() const;
};

// The picture in the file at path, or nullopt with the reason in *error.
std::optional<PdfImage> LoadPicture(const std::string& path, std::string* error);
// The same from the file's bytes.
std::optional<PdfImage> ReadPicture(const std::vector<uint8_t>& bytes, std::string* error);

} // namespace pdf
