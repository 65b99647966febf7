/*
 * Narrows the clip of a device context's attribute context for the life of one guard, then puts
 * back the saved clip, or removes clipping when there was none to save.
 */
#include "services/utility/CQorClipRect.h"

#include "platform/gdi/DeviceContext.h"

namespace utility {

CQorClipRect::CQorClipRect(plat::DeviceContext* dc, long left, long top, long right, long bottom) : m_dc(dc)
{
    plat::GdiContext* attrib = m_dc ? m_dc->m_hAttribDC : nullptr;
    if (!attrib) return;
    m_saved = std::make_unique<plat::Region>();
    if (attrib->GetClipRgn(m_saved.get()) != 1) m_saved.reset();

    plat::Point corners[2] = {{static_cast<int32_t>(left), static_cast<int32_t>(top)},
                              {static_cast<int32_t>(right), static_cast<int32_t>(bottom)}};
    attrib->LPtoDP(corners, 2);
    plat::Region clip;
    // A GDI region leaves out its right and bottom edges; adding 1 keeps them inside, so device
    // corners 10 and 20 give 10 to 21.
    clip.CreateRectRgn(corners[0].x, corners[0].y, corners[1].x + 1, corners[1].y + 1);
    attrib->ExtSelectClipRgn(&clip, plat::RGN_AND);
}

CQorClipRect::~CQorClipRect()
{
    if (plat::GdiContext* attrib = m_dc ? m_dc->m_hAttribDC : nullptr) attrib->SelectClipRgn(m_saved.get());
}

} // namespace utility
