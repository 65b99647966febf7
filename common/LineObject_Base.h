#pragma once
// Object proxy of the line (kind 1).
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"
#include "objects/IRectStyle.h"

class CLineObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CLineObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* LineShape() const { return lineShape_.Get(); }
    ILineStyle* LineStyle() const { return lineStyle_.Get(); }

private:
    plat::ComPtr<IUnknown> lineShape_;
    plat::ComPtr<ILineStyle> lineStyle_;
};
