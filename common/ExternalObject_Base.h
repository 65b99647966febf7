#pragma once
// Object proxy of the external (add-in) object (kind 0x80000000) and base of the external kinds.

#include "common/VlxObjectBase.h"
#include "objects/api/IExternalObject.h"

class CExternalObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CExternalObject_Base)
public:
    void AttachComObject(IUnknown* object) override;
    // The add-in answers hits, fill-in clicks and whether it is drawn as a line.
    BOOL HitTest(LONG x, LONG y) override;
    LONG OnFillClick(LONG x, LONG y) override;
    void OnFillRightClick(LONG x, LONG y) override;
    BOOL IsPointShape() override;

    IExternalObject* ExternalObject() const { return m_external.Get(); }

private:
    plat::ComPtr<IExternalObject> m_external;
};
