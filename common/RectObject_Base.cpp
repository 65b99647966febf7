#include "common/RectObject_Base.h"

#include "document/api/IFileComponent.h"
#include "objects/api/RectBlocks.h"

#include <algorithm>

VLX_IMPLEMENT_SERIAL(CRectObject_Base, &CVlxObjectBase::ClassRecord(), 1)

void CRectObject_Base::AttachComObject(IUnknown* object)
{
    CVlxObjectBase::AttachComObject(object);
    m_rectStyle.Reset();
    m_lineFill.Reset();
    if (!object) return;
    object->QueryInterface(IID_IRectStyle, m_rectStyle.PutVoid());
    object->QueryInterface(IID_ILineFill, m_lineFill.PutVoid());
}

plat::Rect CRectObject_Base::HitRect(bool marginInBothModes)
{
    RectData data;
    m_rectStyle->GetRectData(&data);
    LONG margin = data.line.width / 2;
    int16_t mode = 0;
    if (m_owner) m_owner->GetWorkingMode(&mode);
    if (marginInBothModes || mode == 0) margin = std::max<LONG>(margin, 40);
    plat::Rect r = plat::Rect(data.rect.left, data.rect.top, data.rect.right, data.rect.bottom).Normalized();
    r.Inflate(margin, margin);
    return r;
}

BOOL CRectObject_Base::HitTestRect(LONG x, LONG y, bool marginInBothModes)
{
    if (!m_rectStyle) return CVlxObjectBase::HitTest(x, y);
    return HitRect(marginInBothModes).PtInRect({x, y}) ? TRUE : FALSE;
}

BOOL CRectObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, false); }
