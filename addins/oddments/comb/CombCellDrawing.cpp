/*
 * Turns a cell's tooth height and a text format's alignments into the clip top and text flags for
 * drawing the cell.
 */
#include "addins/oddments/comb/CombCellDrawing.h"

#include "objects/api/TextFormat.h"
#include "platform/gdi/GdiTypes.h"

#include <algorithm>

LONG CombToothTop(const CombCell& cell, const plat::Rect& r)
{
    const LONG height = r.bottom - r.top;
    const LONG tooth = cell.toothHeight == kCombFullTooth
                           ? height
                           : static_cast<LONG>((cell.toothHeight + 1) * static_cast<double>(height) * 0.125);
    const LONG top = r.bottom - tooth;
    // A box from 0 to 80 with a line of 4 gives -4 for a full tooth, and 40 for a toothHeight of
    // 3.
    if (top == r.top) return r.top - cell.lineWidth;
    return std::max(top, r.top + cell.lineWidth / 2);
}

UINT CombTextFlags(const TextFormat& format)
{
    UINT flags = plat::DT_SINGLELINE;
    if (format.hAlign == kTextAlignCentre) flags |= plat::DT_CENTER;
    else if (format.hAlign == kTextAlignRight) flags |= plat::DT_RIGHT;
    if (format.vAlign == kTextAlignCentre) flags |= plat::DT_VCENTER;
    else if (format.vAlign == kTextAlignBottom) flags |= plat::DT_BOTTOM;
    return flags;
}
