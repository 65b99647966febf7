/*
 * Turns page measurements, whose y runs down, into PDF number text, and gives shadows their own
 * shifted point writer and lines their dash operators.
 */
#include "export/pdf/PdfNumbers.h"
#include "export/pdf/PdfShapes.h"
#include "objects/api/IExportObjData.h"

namespace pdf {

std::string PdfPointWriter::X(double x) const { return ConvertLength(x, kPoints, decimals, ox); }

// The flip comes before oy is applied, so oy counts upwards as PDF does.
std::string PdfPointWriter::Y(double y) const { return ConvertLength(pageHeight - y, kPoints, decimals, oy); }

// Style 1 with offset 5 gives ox -5 and oy -5, left and down; other styles than 1 to 4 leave both
// outputs untouched.
bool ShadowOffset(LONG style, LONG offset, double* ox, double* oy)
{
    // Page offsets, y down; PDF space turns y round.
    double dx = 0;
    double dy = 0;
    switch (style) {
    case 1:
        dx = -offset;
        dy = offset;
        break;
    case 2:
        dx = offset;
        dy = offset;
        break;
    case 3:
        dx = -offset;
        dy = -offset;
        break;
    case 4:
        dx = offset;
        dy = -offset;
        break;
    default: return false;
    }
    *ox = dx;
    *oy = -dy;
    return true;
}

std::optional<PdfPointWriter> ObjectShadow(const CExportObjDataDriver& data, int32_t pageHeight)
{
    PdfPointWriter shadow{pageHeight};
    if (!ShadowOffset(data.GetLong(DISPID_EOD_SHADOWSTYLE), data.GetLong(DISPID_EOD_SHADOWOFFSET), &shadow.ox,
                      &shadow.oy))
        return std::nullopt;
    return shadow;
}

std::string DashOperator(LONG style)
{
    switch (style) {
    // The number after the array is the phase: style 1 starts 3 units into its 9-unit dash, so 6
    // units show first.
    case 0: return "[] 0 d\r\n";
    case 1: return "[9 3] 3 d\r\n";
    case 2: return "[3] 0 d\r\n";
    case 3: return "[10 5 3 5] 6 d\r\n";
    case 4: return "[10 5 3 5 3 5] 6 d\r\n";
    default: return {};
    }
}

std::string Points(double length, int decimals) { return ConvertLength(length, kPoints, decimals, 0); }

} // namespace pdf
