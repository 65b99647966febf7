#pragma once
// Object proxy of the external rectangle object (kind 0x80000001).

#include "common/ExternalObject_Base.h"
#include "objects/IRectStyle.h"

class CExternalRectObject_Base : public CExternalObject_Base {
    VLX_DECLARE_SERIAL(CExternalRectObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IRectStyle* RectStyle() const { return rectStyle_.Get(); }

private:
    plat::ComPtr<IRectStyle> rectStyle_;
};
