// The inner interface object's construction, interface map and the rectangle, line, fill
// and point-list properties.
#include "objects/CInnerInterfaceCo.h"

#include <cstring>

namespace {

// A new object's default character format: effects, size, colour, face, offset, character
// set and protection.
constexpr DWORD kNewInnerFormatMask = 0xF800001F;

} // namespace

CInnerInterfaceCo::CInnerInterfaceCo(CVlxObjComponent* owner)
    : TextObjectPart(kNewInnerFormatMask, EditorPlacement::TextRectByDefault), m_owner(owner)
{
}

void* CInnerInterfaceCo::FindInterface(REFIID iid)
{
    // IUnknown, IDispatch and the object's own interface share one base pointer, so two queries
    // for IUnknown compare equal, as COM identity needs.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IInnerInterface)
        return static_cast<IInnerInterface*>(this);
    // The object has several interface bases at different addresses. The cast picks the base that
    // belongs to the iid; returning plain "this" as void* would give the caller the wrong method
    // table.
    if (iid == IID_ILineStyle) return static_cast<ILineStyle*>(this);
    if (iid == IID_IPointList) return static_cast<IPointList*>(this);
    if (iid == IID_IRectStyle) return static_cast<IRectStyle*>(this);
    if (iid == IID_ILineFill) return static_cast<ILineFill*>(this);
    if (iid == IID_ITextObject) return static_cast<ITextObject*>(this);
    if (iid == IID_ITextEditing) return static_cast<ITextEditing*>(this);
    return nullptr;
}

// ---- IDispatch: a handle without members -----------------------------------------------

HRESULT CInnerInterfaceCo::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetTypeInfo(UINT, LCID, ITypeInfo** out)
{
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CInnerInterfaceCo::GetIDsOfNames(REFIID, const char* const*, UINT count, LCID, DISPID* ids)
{
    // A null id array is tolerated; otherwise every requested name is marked unknown, in line with
    // the failure code returned below.
    for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT CInnerInterfaceCo::Invoke(DISPID, REFIID, LCID, uint16_t, DispParams*, plat::Variant*, ExcepInfo*, UINT*)
{
    return DISP_E_MEMBERNOTFOUND;
}

// ---- line style, rectangle, fill ---------------------------------------------------------

HRESULT CInnerInterfaceCo::GetLineStyle(LONG* out4)
{
    if (!out4) return E_FAIL;
    // The length comes from the stored line block and not from the caller, whose buffer must hold
    // at least that many bytes. The other block getters and setters here work the same way.
    std::memcpy(out4, &m_data.line, sizeof m_data.line);
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetLineStyle(const LONG* in4)
{
    if (!in4) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_data.line), in4, sizeof m_data.line);
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetRectData(void* out84)
{
    if (!out84) return E_FAIL;
    std::memcpy(out84, &m_data, sizeof m_data);
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetRectData(const void* in84)
{
    if (!in84) return E_FAIL;
    // Replaces rectangle, line and fill in one copy, so it also overwrites what SetLineStyle,
    // SetRectBlock, SetRect or SetFill stored earlier.
    std::memcpy(static_cast<void*>(&m_data), in84, sizeof m_data);
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetRectBlock(void* out56)
{
    if (!out56) return E_FAIL;
    std::memcpy(out56, &m_data.rect, sizeof m_data.rect);
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetRectBlock(const void* in56)
{
    if (!in56) return E_FAIL;
    // Takes over the whole rectangle block, with sides, corners, rounding and frame flag, whereas
    // SetRect moves the four edges and leaves the rest.
    std::memcpy(static_cast<void*>(&m_data.rect), in56, sizeof m_data.rect);
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = {m_data.rect.left, m_data.rect.top, m_data.rect.right, m_data.rect.bottom};
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetRect(const plat::Rect* in)
{
    if (!in) return E_FAIL;
    // The edges are stored as given, without ordering them, so a reversed rectangle stays reversed
    // for TextRectangle and the editor placement that start from it.
    m_data.rect.left = in->left;
    m_data.rect.top = in->top;
    m_data.rect.right = in->right;
    m_data.rect.bottom = in->bottom;
    return S_OK;
}

HRESULT CInnerInterfaceCo::GetFill(LONG* out3)
{
    if (!out3) return E_FAIL;
    // The fill is kept in the same m_data that GetRectData copies out, so both calls report the
    // same values.
    std::memcpy(out3, &m_data.fill, sizeof m_data.fill);
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetFill(const LONG* in3)
{
    if (!in3) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_data.fill), in3, sizeof m_data.fill);
    return S_OK;
}

// ---- point list: one owner for the array -------------------------------------------------

HRESULT CInnerInterfaceCo::GetPoints(void* outBlock)
{
    // The block handed out still refers to the array that m_points owns, so the caller must not
    // free it.
    if (!outBlock) return E_FAIL;
    *static_cast<PointListBlock*>(outBlock) = m_points.Lend();
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetPoints(const void* inBlock)
{
    if (!inBlock) return E_FAIL;
    // A block that m_points does not accept is reported as E_FAIL.
    return m_points.Adopt(*static_cast<const PointListBlock*>(inBlock)) ? S_OK : E_FAIL;
}
