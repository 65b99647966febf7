/*
 * Narrows a device context's clipping for the guard's lifetime. The constructor saves the clip of
 * the attribute context, and of a separate output context when printing, before it changes either;
 * the destructor selects the saved ones back. The rectangle is converted to device units once, and
 * for a separate output context scaled down again to that context's pixels. The device context
 * must outlive the guard.
 */
#include "common/QorClipRect.h"

#include "common/DeviceUnitsScope.h"
#include "common/ObjectPainters.h"
#include "platform/gdi/DeviceContext.h"

#include <cmath>
#include <utility>

namespace {

// Reads a context's clip region; false when it cannot be read.
bool ReadClip(plat::GdiContext* raw, std::optional<plat::Region>* saved)
{
    if (!raw) return false;
    plat::Region& region = saved->emplace();
    const int result = raw->GetClipRgn(&region);
    // GetClipRgn gives 1 for a clip, 0 for none and -1 for an error. With 0 the optional is
    // emptied but the read still succeeds, which keeps "no clip" apart from "unknown".
    if (result != 1) saved->reset();
    return result >= 0;
}

} // namespace

CQorClipRect::CQorClipRect(plat::DeviceContext* dc, int left, int top, int right, int bottom, UINT sides, UINT corners,
                           BOOL rounded, int radiusX, int radiusY, BOOL active)
    : m_dc(dc), m_active(active && dc && dc->m_hAttribDC)
{
    if (!m_active) return;
    plat::GdiContext* attribute = dc->m_hAttribDC;
    plat::GdiContext* output = dc->m_hDC;
    const bool twoContexts = dc->IsPrinting() && output && output != attribute;

    if (!ReadClip(attribute, &m_attribute.region)) return;
    m_attribute.read = true;
    if (twoContexts) {
        if (!ReadClip(output, &m_output.region)) {
            // Forgetting the attribute clip leaves both read flags false, so the destructor
            // touches neither context; neither has been changed yet.
            m_attribute = {};
            return;
        }
        m_output.read = true;
    }

    plat::Size radii(radiusX, radiusY);
    attribute->LPtoDP(&radii);
    // A mapping with a flipped axis gives negative sizes, and for the same reason the rectangle is
    // normalized below.
    radii = {std::abs(radii.cx), std::abs(radii.cy)};
    plat::Point corner[2] = {{left, top}, {right, bottom}};
    attribute->LPtoDP(corner, 2);
    plat::Rect device(corner[0], corner[1]);
    device.Normalize();

    // The preview's ratio of printer units to screen pixels.
    double scaleX = 1.0;
    double scaleY = 1.0;
    plat::Point outputOrigin;
    if (twoContexts) {
        plat::Size viewport;
        plat::Size window;
        {
            const DeviceUnitsScope deviceUnits(dc);
            viewport = output->GetViewportExt();
            window = output->GetWindowExt();
        }
        // A window extent of 600 over a viewport extent of 100 gives 6 printer units per pixel. A
        // zero viewport extent keeps the ratio at 1.
        if (viewport.cx != 0) scaleX = static_cast<double>(window.cx) / viewport.cx;
        if (viewport.cy != 0) scaleY = static_cast<double>(window.cy) / viewport.cy;
        outputOrigin = output->GetViewportOrg();
    }

    plat::Region region;
    CreateRoundCornerRgn(&region, device.left, device.top, device.right, device.bottom, sides, corners, rounded,
                         radii.cx, radii.cy, static_cast<int>(scaleX), static_cast<int>(scaleY));
    // A clip already inside the rectangle stays as it is: there is nothing to narrow or restore.
    if (!twoContexts && m_attribute.region && region.Pixels().rectCount() == 1 &&
        region.Pixels().boundingRect().contains(m_attribute.region->Pixels().boundingRect())) {
        m_active = false;
        return;
    }
    attribute->ExtSelectClipRgn(&region, plat::RGN_AND);

    if (twoContexts && scaleX != 0 && scaleY != 0) {
        // Rounded outwards: a truncated right or bottom edge cut off a border on the
        // rectangle's last pixel line (the screen context adds its own margin to a clip).
        const auto outward = [](double low, double high) {
            return std::pair{static_cast<int>(std::floor(low)), static_cast<int>(std::ceil(high))};
        };
        // At a ratio of 6, the edges 1205 and 1207 become 200.83 and 201.17, so the clip runs from
        // 200 to 202.
        const auto [screenLeft, screenRight] = outward(device.left / scaleX, device.right / scaleX);
        const auto [screenTop, screenBottom] = outward(device.top / scaleY, device.bottom / scaleY);
        plat::Rect screen(screenLeft, screenTop, screenRight, screenBottom);
        screen.Offset(outputOrigin);
        plat::Region outputRegion;
        CreateRoundCornerRgn(&outputRegion, screen.left, screen.top, screen.right, screen.bottom, sides, corners,
                             rounded, static_cast<int>(radii.cx / scaleX), static_cast<int>(radii.cy / scaleY), 1, 1);
        output->ExtSelectClipRgn(&outputRegion, plat::RGN_AND);
    }
}

CQorClipRect::~CQorClipRect()
{
    if (!m_active) return;
    // Selecting null removes the clip, which restores a context that had none.
    if (m_attribute.read && m_dc->m_hAttribDC)
        m_dc->m_hAttribDC->SelectClipRgn(m_attribute.region ? &*m_attribute.region : nullptr);
    if (m_output.read && m_dc->m_hDC) m_dc->m_hDC->SelectClipRgn(m_output.region ? &*m_output.region : nullptr);
}
