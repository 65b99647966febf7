#include "common/RectObject_Base.h"

#include "document/IFileComponent.h"
#include "objects/RectBlocks.h"

#include <algorithm>

VLX_IMPLEMENT_SERIAL(CRectObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CRectObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    rectStyle_.Reset();
    lineFill_.Reset();
    if (!object) return;
    object->QueryInterface(IID_IRectStyle, rectStyle_.PutVoid());
    object->QueryInterface(IID_ILineFill, lineFill_.PutVoid());
}

plat::Rect CRectObject_Base::HitRect(bool marginInBothModes)
{
    RectData data;
    rectStyle_->GetRectData(&data);
    LONG margin = data.line.width / 2;
    int16_t mode = 0;
    if (owner_) owner_->GetWorkingMode(&mode);
    if (marginInBothModes || mode == 0) margin = std::max<LONG>(margin, 40);
    plat::Rect r = plat::Rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom).Normalized();
    r.Inflate(margin, margin);
    return r;
}

BOOL CRectObject_Base::HitTestRect(LONG x, LONG y, bool marginInBothModes)
{
    if (!rectStyle_) return CVlxObjectBase::HitTest(x, y);
    return HitRect(marginInBothModes).PtInRect({x, y}) ? TRUE : FALSE;
}

BOOL CRectObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, false); }
