/*
 * Fills in a copy of the printer's settings and stores it back only at the end, so a rejected
 * paper size leaves nothing half-written in the caller's settings.
 */
#include "designer/view/print/FormPaper.h"

#include "document/api/IFileComponent.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterSettings.h"

#include <algorithm>
#include <cstdint>

namespace {

// Document units (0.02 mm) to tenths of a millimetre, within the field's range.
int16_t TenthsOfMillimetre(LONG units)
{
    // Widening to 64 bits first keeps the doubling from overflowing; 14850 units become 2970
    // tenths, and the division drops any remainder.
    return static_cast<int16_t>(std::clamp<int64_t>(int64_t{units} * 2 / 10, INT16_MIN, INT16_MAX));
}

} // namespace

bool ApplyFormPaper(IFileComponent* form, plat::PrinterSettings& settings)
{
    if (!form) return false;
    LONG code = 0;
    form->GetPaperCode(&code);
    plat::DevMode mode = settings.devMode;
    mode.paperSize = static_cast<int16_t>(static_cast<uint32_t>(code) & 0xFFFF);
    mode.paperLength = static_cast<int16_t>(static_cast<uint32_t>(code) >> 16);
    mode.fields |= plat::DM_PAPERSIZE | plat::DM_ORIENTATION;
    // The whole 32-bit code is compared, so a value whose low half is 256 but whose high half is
    // not zero keeps the length taken from the code.
    if (code == plat::DMPAPER_USER) {
        LONG width = 0;
        LONG height = 0;
        form->GetPageSize(&width, &height);
        mode.paperLength = TenthsOfMillimetre(height);
        mode.paperWidth = TenthsOfMillimetre(width);
        if (mode.paperLength <= 0 || mode.paperWidth <= 0) return false;
        mode.fields |= plat::DM_PAPERLENGTH | plat::DM_PAPERWIDTH;
    }
    int16_t orientation = plat::DMORIENT_PORTRAIT;
    form->GetOrientation(&orientation);
    mode.orientation = orientation;
    settings.devMode = mode;
    return true;
}
