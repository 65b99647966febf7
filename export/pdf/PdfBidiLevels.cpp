#include "export/pdf/PdfBidiLevels.h"

#include <unicode/ubidi.h>
#include <unicode/utypes.h>

#include <memory>

namespace pdf {

namespace {

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

} // namespace

std::vector<uint8_t> BidiLevels(QStringView text, bool rightToLeft)
{
    const auto length = static_cast<int32_t>(text.size());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, BidiDeleter> bidi(ubidi_openSized(length, 0, &status));
    ubidi_setPara(bidi.get(), reinterpret_cast<const UChar*>(text.utf16()), length, rightToLeft ? 1 : 0, nullptr,
                  &status);
    const UBiDiLevel* levels = ubidi_getLevels(bidi.get(), &status);
    // Without ICU's levels the whole line stands at the base level: where it does not, Qt's
    // glyph runs will not match and the line is shaped stretch by stretch as Qt sees fit.
    if (U_FAILURE(status) || levels == nullptr) return std::vector<uint8_t>(text.size(), rightToLeft ? 1 : 0);
    return {levels, levels + length};
}

std::vector<int32_t> VisualOrder(const std::vector<uint8_t>& levels)
{
    std::vector<int32_t> order(levels.size());
    ubidi_reorderVisual(levels.data(), static_cast<int32_t>(levels.size()), order.data());
    return order;
}

} // namespace pdf
