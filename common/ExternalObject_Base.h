#pragma once
// Object proxy of the external (add-in) object (kind 0x80000000) and base of the external kinds.
// Kind interfaces without a header of their own yet are held as the pointer the
// object answered for their identifier.

#include "common/VlxObjectBase.h"

class CExternalObject_Base : public CVlxObjectBase {
    VLX_DECLARE_SERIAL(CExternalObject_Base)
public:
    void AttachComObject(IUnknown* object) override;

    IUnknown* ExternalObject() const { return m_external.Get(); }

private:
    plat::ComPtr<IUnknown> m_external;
};
