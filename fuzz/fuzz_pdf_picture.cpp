// The PDF filter's picture reader: the files objects write for it may be any bitmap, a
// JPEG or damage. Whatever it accepts must have exactly the rows and palette it declares.

#include "export/pdf/PdfPicture.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto image = pdf::ReadPicture(std::vector<uint8_t>(data, data + size), &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (image->width <= 0 || image->height <= 0) std::abort();
    if (image->rows.size() != image->RowLength() * static_cast<size_t>(image->height)) std::abort();
    if (image->space == pdf::PdfImage::Space::Indexed &&
        (image->palette.empty() || image->palette.size() % 3 != 0 || image->palette.size() > 256 * 3))
        std::abort();
    return 0;
}
