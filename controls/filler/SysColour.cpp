/*
 * Unpacks the platform's packed colour, red in the lowest byte, into a QColor.
 */
#include "controls/filler/SysColour.h"

#include "platform/ui/SystemInfo.h"

namespace filler {

QColor SysColour(int index)
{
    const COLORREF colour = plat::GetSysColor(index);
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace filler
