#pragma once
// Object proxy of the polyline (kind 2).

#include "common/VlxObjectBase.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/IPointList.h"

class CPolyLineObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CPolyLineObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Near one of the segments between consecutive points (the ends are not joined).
    BOOL HitTest(LONG x, LONG y) override;

    ILineStyle* LineStyle() const { return m_lineStyle.Get(); }
    IPointList* PointList() const { return m_pointList.Get(); }

private:
    plat::ComPtr<ILineStyle> m_lineStyle;
    plat::ComPtr<IPointList> m_pointList;
};
