/*
 * Answers as an automation object without members: no type information, and each name looked up
 * comes back as DISPID_UNKNOWN with a failure code.
 */
#include "addins/oddments/CAddInDispatchPart.h"

HRESULT CAddInDispatchPart::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CAddInDispatchPart::GetTypeInfo(UINT, LCID, ITypeInfo** out)
{
    if (out) *out = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CAddInDispatchPart::GetIDsOfNames(REFIID, const char* const*, UINT count, LCID, DISPID* ids)
{
    if (ids)
        for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}
