// The PDF filter's reader of CFF charsets, which reads the CFF table of a subset that
// HarfBuzz cut from an installed font: whatever the bytes, the read stays inside them, and
// CIDs come only from a CID-keyed font, glyph 0 first with CID 0.

#include "export/pdf/PdfCffCharset.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const pdf::CffCharset charset = pdf::ReadCffCharset(std::string_view(reinterpret_cast<const char*>(data), size));
    if (charset.cids.empty()) return 0;
    if (!charset.cidKeyed || charset.cids.front() != 0) std::abort();
    return 0;
}
