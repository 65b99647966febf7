#pragma once
// Object proxy of the polyline (kind 2).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"
#include "objects/api/IRectStyle.h"

class CPolyLineObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CPolyLineObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    ILineStyle* LineStyle() const { return m_lineStyle.Get(); }
    IUnknown* PointList() const { return m_pointList.Get(); }

private:
    plat::ComPtr<ILineStyle> m_lineStyle;
    plat::ComPtr<IUnknown> m_pointList;
};
