/*
 * Answers escape requests straight from the device capabilities of the context passed in, so it
 * keeps no state and needs no started job. A result of 0 means unanswered, and PrinterDC::Escape
 * then hands the request to DeviceContext::Escape.
 */
#include "platform/print/PrinterEscapes.h"

#include "platform/gdi/GdiContext.h"

#include <cstring>

namespace plat {
namespace {

bool Answers(int escape)
{
    return escape == GETPHYSPAGESIZE || escape == GETPRINTINGOFFSET || escape == QUERYESCSUPPORT;
}

} // namespace

int PrinterEscape(const GdiContext* printer, int escape, int inputSize, const char* input, void* output)
{
    // A positive physical width is what marks a printer's context here.
    if (!printer || printer->GetDeviceCaps(PHYSICALWIDTH) <= 0) return 0;
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input || inputSize < static_cast<int>(sizeof(int))) return 0;
        int asked = 0;
        // Copied rather than cast, since a char pointer promises no int alignment.
        std::memcpy(&asked, input, sizeof(int));
        return Answers(asked) ? 1 : 0;
    }
    case GETPHYSPAGESIZE:
        if (!output) return 0;
        *static_cast<Point*>(output) =
            Point(printer->GetDeviceCaps(PHYSICALWIDTH), printer->GetDeviceCaps(PHYSICALHEIGHT));
        return 1;
    case GETPRINTINGOFFSET:
        if (!output) return 0;
        *static_cast<Point*>(output) =
            Point(printer->GetDeviceCaps(PHYSICALOFFSETX), printer->GetDeviceCaps(PHYSICALOFFSETY));
        return 1;
    default: return 0;
    }
}

} // namespace plat
