/*
 * Offers clients an IDispatch that has nothing to call, while identity and lifetime stay with the
 * outer object. The IUnknown calls go to that object, so a reference taken here counts for the
 * whole server object.
 */
#pragma once
// The automation part of the server object: an IDispatch with no members.

#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"

class CAddInDispatchPart : public IDispatch {
public:
    explicit CAddInDispatchPart(plat::com::ObjectBase& outer) : m_outer(outer) {}
    CAddInDispatchPart(const CAddInDispatchPart&) = delete;
    CAddInDispatchPart& operator=(const CAddInDispatchPart&) = delete;

    HRESULT QueryInterface(REFIID iid, void** out) override { return m_outer.QueryInterfaceImpl(iid, out); }
    ULONG AddRef() override { return m_outer.AddRefImpl(); }
    ULONG Release() override { return m_outer.ReleaseImpl(); }

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(REFIID, const char* const* names, UINT count, LCID, DISPID* ids) override;
    // Refuses each identifier and leaves the outputs untouched, so callers must go by the returned
    // code.
    HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DispParams*, plat::Variant*, ExcepInfo*, UINT*) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    plat::com::ObjectBase& m_outer;
};
