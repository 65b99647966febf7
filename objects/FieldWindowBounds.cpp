#include "objects/FieldWindowBounds.h"

#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/CVlxObjComponent.h"
#include "objects/TableLineWidth.h"
#include "objects/api/ITableObject.h"
#include "platform/com/ComPtr.h"

#include <algorithm>
#include <cmath>

namespace {

// The widest line drawn along the edges of field, in document units: its own frame, or in
// a table cell every line of its table.
LONG EdgeLineWidth(IFileComponent* document, CVlxObjComponent& field, const RectData& area)
{
    const LONG tableId = field.GetParentTableId();
    if (tableId == 0) return area.rect.sides != 0 && area.line.dashStyle != kDashNone ? area.line.width : 0;
    CVlxObjectBase* tableObject = document->FindObject(tableId, 0);
    plat::ComPtr<ITableObject> table;
    if (!tableObject || !tableObject->Core() ||
        FAILED(tableObject->Core()->QueryInterface(IID_ITableObject, table.PutVoid())) || !table)
        return 0;
    return WidestTableLine(*table.Get());
}

} // namespace

plat::Rect ToViewPixels(IFileComponent* document, const plat::Rect& units)
{
    LONG corners[4] = {units.left, units.top, units.right, units.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    return {corners[0], corners[1], corners[2], corners[3]};
}

std::optional<plat::Rect> FieldWindowBounds(IFileComponent* document, CVlxObjComponent& field, const RectData& area,
                                            const plat::Rect& text)
{
    const RectBlock& r = area.rect;
    plat::Rect shown = plat::Rect{r.left, r.top, r.right, r.bottom}.Normalized();
    // A field of a table column is shown in the row its row offset names.
    if (field.GetParentTableId() != 0) shown.Offset(0, field.GetRowOffset());
    plat::Rect bounds = ToViewPixels(document, shown);
    // A window its caller placed elsewhere than over the field is not the field's to bound.
    if (plat::Rect::Union(bounds, text) != bounds) return std::nullopt;
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    document->GetZoom(&fitMode, &zoom, &unitsPerPixel);
    // A line is centred on its edge and at least a pixel wide; rounding to pixels may put
    // it a pixel either way of where the edge converts to.
    const double halfLine = unitsPerPixel > 0.0 ? EdgeLineWidth(document, field, area) / unitsPerPixel / 2 : 0.0;
    const auto reach = static_cast<LONG>(std::max(1.0, std::ceil(halfLine)));
    bounds.Deflate(reach, reach);
    return bounds;
}

plat::Rect KeptInside(const plat::Rect& window, const std::optional<plat::Rect>& bounds)
{
    if (!bounds) return window;
    const plat::Rect inside = plat::Rect::Intersect(window, *bounds);
    return inside.IsEmpty() ? window : inside;
}
