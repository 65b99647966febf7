/*
 * Hit-tests an ellipse by making a region of its rectangle and asking whether the point lies
 * inside, once corners and point are all in view pixels.
 */
#include "common/EllipseObject_Base.h"

#include "document/api/IFileComponent.h"
#include "platform/gdi/Region.h"

VLX_IMPLEMENT_SERIAL(CEllipseObject_Base, &CRectObject_Base::ClassRecord(), 1)

BOOL CEllipseObject_Base::HitTest(LONG x, LONG y)
{
    // Without a style or owner the base class decides.
    if (!RectStyle() || !m_owner) return CRectObject_Base::HitTest(x, y);
    plat::Rect r = HitRect(false);
    m_owner->DocToClient(&r.left, &r.top);
    m_owner->DocToClient(&r.right, &r.bottom);
    m_owner->DocToClient(&x, &y);
    plat::Region ellipse;
    ellipse.CreateEllipticRgnIndirect(r.Normalized());
    return ellipse.PtInRegion(x, y) ? TRUE : FALSE;
}
