/*
 * Intersects a device context's clip region with a polygon and reselects the saved region on
 * destruction. Existing clips are copied before any narrowing, and the polygon is then converted
 * from logical to device units. For a print preview a second polygon is derived from those device
 * points and applied to the output context, which has its own saved clip.
 */
#include "addins/oddments/reeltext/CVlxClipPoly.h"

#include "common/DeviceUnitsScope.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiContext.h"

#include <vector>

namespace {

// Copies a context's clip region: false when it cannot be read; *saved stays null without one.
bool CopyClip(plat::GdiContext* raw, std::unique_ptr<plat::Region>* saved)
{
    auto region = std::make_unique<plat::Region>();
    const int result = raw->GetClipRgn(region.get());
    if (result < 0) return false;
    // GetClipRgn gives 1 when a region was copied and 0 when the context has no clip.
    if (result == 1) *saved = std::move(region);
    return true;
}

} // namespace

CVlxClipPoly::CVlxClipPoly(plat::DeviceContext* dc, const plat::Point* points, int count)
{
    if (!dc || !dc->m_hAttribDC || !points || count < 3) return;
    m_dc = dc;
    plat::GdiContext* attribute = dc->m_hAttribDC;
    plat::GdiContext* output = dc->m_hDC;
    if (!CopyClip(attribute, &m_attributeClip)) return;
    const bool preview = dc->IsPrinting() && output && output != attribute;
    if (preview) {
        if (!CopyClip(output, &m_outputClip)) {
            m_attributeClip.reset();
            return;
        }
        m_outputSaved = true;
    }
    std::vector<plat::Point> device(points, points + count);
    // Regions are defined in device units, so the mapping of the attribute context has to be
    // applied first.
    attribute->LPtoDP(device.data(), count);
    plat::Region region;
    if (region.CreatePolygonRgn(device.data(), count, plat::WINDING))
        attribute->ExtSelectClipRgn(&region, plat::RGN_AND);
    if (!preview) return;
    double scale = 1.0;
    plat::Point origin;
    {
        const DeviceUnitsScope deviceUnits(dc);
        const plat::Size viewport = output->GetViewportExt();
        // The scale is window units per viewport unit. With extents 2000 and 1000 it is 2, so a
        // device x of 300 with origin 50 lands at 300 / 2 + 50 = 200. A viewport extent of 0 keeps
        // the scale at 1.
        if (viewport.cx != 0) scale = static_cast<double>(output->GetWindowExt().cx) / viewport.cx;
        origin = output->GetViewportOrg();
    }
    if (scale == 0) return;
    for (plat::Point& p : device)
        p = {static_cast<int32_t>(p.x / scale) + origin.x, static_cast<int32_t>(p.y / scale) + origin.y};
    plat::Region outputRegion;
    if (outputRegion.CreatePolygonRgn(device.data(), count, plat::WINDING))
        output->ExtSelectClipRgn(&outputRegion, plat::RGN_AND);
}

CVlxClipPoly::~CVlxClipPoly()
{
    if (!m_dc) return;
    // Selecting a null region removes clipping, which restores a context that had none.
    if (m_dc->m_hAttribDC) m_dc->m_hAttribDC->SelectClipRgn(m_attributeClip.get());
    // A null m_outputClip could mean "no clip" or "not saved"; the flag tells them apart.
    if (m_outputSaved && m_dc->m_hDC && m_dc->m_hDC != m_dc->m_hAttribDC)
        m_dc->m_hDC->SelectClipRgn(m_outputClip.get());
}
