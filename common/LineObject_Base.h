#pragma once
// Object proxy of the line (kind 1).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"
#include "objects/api/IRectStyle.h"

class CLineObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CLineObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* LineShape() const { return m_lineShape.Get(); }
    ILineStyle* LineStyle() const { return m_lineStyle.Get(); }

private:
    plat::ComPtr<IUnknown> m_lineShape;
    plat::ComPtr<ILineStyle> m_lineStyle;
};
