#include "common/EllipseObject_Base.h"

#include "document/IFileComponent.h"
#include "platform/gdi/Region.h"

VLX_IMPLEMENT_SERIAL(CEllipseObject_Base, &CRectObject_Base::ClassRecord(), 1)

BOOL CEllipseObject_Base::HitTest(LONG x, LONG y)
{
    if (!RectStyle() || !owner_) return CRectObject_Base::HitTest(x, y);
    plat::Rect r = HitRect(false);
    owner_->DocToClient(&r.left, &r.top);
    owner_->DocToClient(&r.right, &r.bottom);
    owner_->DocToClient(&x, &y);
    plat::Region ellipse;
    ellipse.CreateEllipticRgnIndirect(r.Normalized());
    return ellipse.PtInRegion(x, y) ? TRUE : FALSE;
}
