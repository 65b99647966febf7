// Lending the inner interface object's property interfaces to the add-in and the designer:
// only those the add-in library's defaults for the kind declare.
#include "objects/CVlxExternalObjCo.h"
#include "objects/CInnerInterfaceCo.h"

#include "addins/api/IAddInLibrary.h"
#include "objects/api/IInnerInterface.h"

namespace {

bool MaskAllows(REFIID iid, int32_t mask)
{
    if (iid == IID_ILineShape) return (mask & kLendLineShapeBit) != 0;
    if (iid == IID_ILineStyle) return (mask & kLendLineStyleBit) != 0;
    if (iid == IID_IPointList) return (mask & kLendPointListBit) != 0;
    if (iid == IID_ILineFill) return (mask & kLendLineFillMask) != 0;
    if (iid == IID_IRectStyle) return (mask & kLendLineFillMask) != 0 && (mask & kLendRectStyleBit) != 0;
    if (iid == IID_ITextObject) return (mask & kLendTextMask) != 0;
    return iid == IID_ITextEditing;
}

} // namespace

HRESULT CVlxExternalObjCo::LendAddInInterface(REFIID iid, void** out)
{
    AddInObjectDefaults defaults;
    if (!m_inner || !FetchDefaults(defaults)) return E_FAIL;
    if (!MaskAllows(iid, defaults.pageSetsSingle)) return E_FAIL;
    // The inner object does not answer ILineShape: a kind that declares it is refused here.
    const HRESULT result = static_cast<IInnerInterface*>(m_inner.Get())->QueryInterface(iid, out);
    return SUCCEEDED(result) ? result : E_FAIL;
}
