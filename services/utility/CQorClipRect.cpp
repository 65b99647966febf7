#include "services/utility/CQorClipRect.h"

#include "platform/gdi/DeviceContext.h"

namespace utility {

CQorClipRect::CQorClipRect(plat::DeviceContext* dc, long left, long top, long right, long bottom) : dc_(dc)
{
    plat::GdiContext* attrib = dc_ ? dc_->m_hAttribDC : nullptr;
    if (!attrib) return;
    saved_ = std::make_unique<plat::Region>();
    if (attrib->GetClipRgn(saved_.get()) != 1) saved_.reset();

    plat::Point corners[2] = {{static_cast<int32_t>(left), static_cast<int32_t>(top)},
                              {static_cast<int32_t>(right), static_cast<int32_t>(bottom)}};
    attrib->LPtoDP(corners, 2);
    plat::Region clip;
    clip.CreateRectRgn(corners[0].x, corners[0].y, corners[1].x + 1, corners[1].y + 1);
    attrib->ExtSelectClipRgn(&clip, plat::RGN_AND);
}

CQorClipRect::~CQorClipRect()
{
    if (plat::GdiContext* attrib = dc_ ? dc_->m_hAttribDC : nullptr) attrib->SelectClipRgn(saved_.get());
}

} // namespace utility
