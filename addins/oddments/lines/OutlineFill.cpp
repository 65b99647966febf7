/*
 * Paints a pattern inside an outline by building a region in device units and passing it to a
 * painter queried from the document's image component. Missing inputs, fewer than three points, no
 * painter or a failed region end the call without painting.
 */
#include "addins/oddments/lines/OutlineFill.h"

#include "addins/oddments/lines/HostPointList.h"
#include "common/DeviceUnitsScope.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "services/utility/api/IQorPatternPopup.h"

void FillOutline(plat::DeviceContext* dc, IFileComponent* document, const std::vector<plat::Point>& outline,
                 int32_t pattern, COLORREF foreground, int32_t background)
{
    if (!dc || !document || outline.size() < 3) return;
    plat::ComPtr<IQorPatternPopup> painter;
    if (IUnknown* utility = document->GetImageComponent())
        utility->QueryInterface(IID_IQorPatternPopup, painter.PutVoid());
    if (!painter) return;
    const plat::Rect box = VertexBounds(outline);
    plat::Point origin{box.left, box.top};
    std::vector<plat::Point> device = outline;
    // The conversion comes before DeviceUnitsScope because LPtoDP depends on the mapping in force,
    // and GDI regions take device units.
    dc->LPtoDP(device.data(), static_cast<int>(device.size()));
    dc->LPtoDP(&origin, 1);
    plat::Region region;
    if (!region.CreatePolygonRgn(device.data(), static_cast<int>(device.size()), plat::WINDING)) return;
    DeviceUnitsScope deviceUnits(dc);
    painter->FillRgnWithPattern(dc, &region, pattern, foreground, static_cast<COLORREF>(background), origin.x,
                                origin.y);
}
