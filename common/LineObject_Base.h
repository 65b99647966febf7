#pragma once
// Object proxy of the line (kind 1).

#include "common/VlxObjectBase.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ILineShape.h"

class CLineObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CLineObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // Within the band of PtOnLine around the line, with the line's own width.
    BOOL HitTest(LONG x, LONG y) override;

    ILineShape* LineShape() const { return m_lineShape.Get(); }
    ILineStyle* LineStyle() const { return m_lineStyle.Get(); }

private:
    plat::ComPtr<ILineShape> m_lineShape;
    plat::ComPtr<ILineStyle> m_lineStyle;
};
