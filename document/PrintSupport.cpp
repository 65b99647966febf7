/*
 * Computes printing geometry from a printer's capabilities: unprintable margins, a page-to-paper
 * scale and the paper fields of a device mode. Document lengths are in units of 0.02 mm, so 50
 * units make a millimetre, while printer figures arrive in pixels or millimetres and are converted
 * on the way. Apart from the process-wide printer settings, nothing is kept between calls.
 */
#include "document/PrintSupport.h"

#include "common/RoundingAndAngles.h"
#include "platform/gdi/GdiContext.h"
#include "platform/print/DevMode.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Device-mode paper lengths are 16-bit; a larger page asks for the largest one there is.
int16_t TenthsOfMillimetre(int32_t units)
{
    // Five units make a tenth of a millimetre, so a page height of 14850 units (297 mm) gives
    // 2970; a negative length becomes 0.
    return static_cast<int16_t>(std::clamp<int32_t>(units / 5, 0, std::numeric_limits<int16_t>::max()));
}

int32_t HalfTruncated(double hundredthsOfMillimetre)
{
    // Halving turns hundredths of a millimetre into units, and the fraction is dropped toward
    // zero: 635.9 gives 317 and -4.2 gives -2.
    const double units = std::trunc(hundredthsOfMillimetre * 0.5);
    return static_cast<int32_t>(
        std::clamp<double>(units, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

} // namespace

PrinterMetrics PrinterMetrics::Of(const plat::GdiContext& printer)
{
    PrinterMetrics metrics;
    metrics.logPixelsX = printer.GetDeviceCaps(plat::LOGPIXELSX);
    metrics.logPixelsY = printer.GetDeviceCaps(plat::LOGPIXELSY);
    metrics.physicalOffsetX = printer.GetDeviceCaps(plat::PHYSICALOFFSETX);
    metrics.physicalOffsetY = printer.GetDeviceCaps(plat::PHYSICALOFFSETY);
    metrics.physicalWidth = printer.GetDeviceCaps(plat::PHYSICALWIDTH);
    metrics.physicalHeight = printer.GetDeviceCaps(plat::PHYSICALHEIGHT);
    metrics.horzSize = printer.GetDeviceCaps(plat::HORZSIZE);
    metrics.vertSize = printer.GetDeviceCaps(plat::VERTSIZE);
    return metrics;
}

std::optional<std::array<int32_t, 4>> PrintSupport::MarginsOf(const PrinterMetrics& printer)
{
    if (printer.logPixelsX <= 0 || printer.logPixelsY <= 0) return std::nullopt;
    // Hundredths of a millimetre per device pixel.
    const double r = 2540.0 / printer.logPixelsX;
    const double s = 2540.0 / printer.logPixelsY;
    // The printable area starts one pixel before the reported horizontal offset.
    const double left = (printer.physicalOffsetX - 1.0) * r;
    const double top = printer.physicalOffsetY * s;
    // The right margin is what the left margin and the printable width leave of the paper. At 600
    // dpi, a width of 4960 pixels, an offset of 101 and 200 mm printable give 20997 - (423 +
    // 20000), about 574 hundredths of a millimetre.
    const double right = printer.physicalWidth * r - (left + printer.horzSize * 100.0);
    const double bottom = printer.physicalHeight * s - (top + printer.vertSize * 100.0);
    return std::array<int32_t, 4>{HalfTruncated(left), HalfTruncated(top), HalfTruncated(right), HalfTruncated(bottom)};
}

double PrintSupport::ShrinkToFitScale(plat::Size page, const PrinterMetrics& printer)
{
    if (page.cx <= 0 || page.cy <= 0 || printer.logPixelsX <= 0 || printer.logPixelsY <= 0) return 1.0;
    const double pageWidth = page.cx * 0.02;
    const double pageHeight = page.cy * 0.02;
    const double paperWidth = printer.physicalWidth * 25.4 / printer.logPixelsX;
    const double paperHeight = printer.physicalHeight * 25.4 / printer.logPixelsY;
    if (paperWidth <= 0 || paperHeight <= 0) return 1.0;
    // Pixel sizes seldom convert to whole millimetres: 4960 pixels at 600 dpi are 209.97 mm, which
    // must count as a 210 mm page instead of causing a scale just below 1.
    if (RoundTo(paperWidth, 0) == RoundTo(pageWidth, 0) && RoundTo(paperHeight, 0) == RoundTo(pageHeight, 0))
        return 1.0;
    // The smaller ratio lets both sides fit: a 200 x 400 mm page on 210 x 297 mm paper has ratios
    // 1.05 and 0.7425, so 0.7425 is used.
    return std::min(paperWidth / pageWidth, paperHeight / pageHeight);
}

void PrintSupport::RequestPaper(plat::DevMode& devMode, int32_t paperCode, plat::Size page, int16_t orientation)
{
    devMode.paperSize = static_cast<int16_t>(paperCode);
    devMode.fields |= plat::DM_PAPERSIZE | plat::DM_ORIENTATION;
    if (paperCode == plat::DMPAPER_USER) {
        devMode.paperLength = TenthsOfMillimetre(page.cy);
        devMode.paperWidth = TenthsOfMillimetre(page.cx);
        devMode.fields |= plat::DM_PAPERLENGTH | plat::DM_PAPERWIDTH;
    }
    devMode.orientation = orientation;
}

plat::PrinterSettings& PrintSupport::ApplicationPrinter()
{
    // The defaults are fetched on the first call only; later calls return the same object.
    static plat::PrinterSettings settings = plat::DefaultPrinterSettings();
    return settings;
}
