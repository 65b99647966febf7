/*
 * Finds the widest line by raising a running maximum over the table's format, its cells and its
 * frame. A query that fails adds nothing, so the result is 0 when none succeeds.
 */
#include "objects/TableLineWidth.h"

#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "platform/com/ComPtr.h"

#include <algorithm>

LONG WidestTableLine(ITableObject& table)
{
    LONG widest = 0;
    TableFormatBlock format;
    if (SUCCEEDED(table.GetTableFormat(&format)))
        widest = std::max({widest, format.labelLine.width, format.rowLine.width});
    // Label and field cells form separate chains, walked by the same call; an empty chain is
    // skipped.
    for (CVlxTableCell* root : {table.GetLabelRoot(), table.GetFieldRoot()})
        for (CVlxTableCell* cell = root; cell; cell = table.GetNextLabelCell(cell, FALSE)) {
            TableCellBlock block;
            if (SUCCEEDED(table.GetCellBlock(cell, &block))) widest = std::max(widest, block.line.width);
        }
    plat::ComPtr<IRectStyle> style;
    RectData frame;
    // A frame with no sides draws nothing, so its width does not count.
    if (SUCCEEDED(table.QueryInterface(IID_IRectStyle, style.PutVoid())) && style &&
        SUCCEEDED(style->GetRectData(&frame)) && frame.rect.sides != 0)
        widest = std::max(widest, frame.line.width);
    return widest;
}
