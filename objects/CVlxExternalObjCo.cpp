// The external object host: identity, names, kept data and the IExternalObject slots that
// pass straight to the add-in or act on the placeholder.
#include "objects/CVlxExternalObjCo.h"
#include "objects/CInnerInterfaceCo.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/api/IAddInObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"

#include <cstring>

// The new inner object's first reference passes to m_inner. It is given a pointer back to this
// host, which the destructor has to cut.
CVlxExternalObjCo::CVlxExternalObjCo() : m_inner(plat::ComPtr<CInnerInterfaceCo>::Attach(new CInnerInterfaceCo(this)))
{
}

CVlxExternalObjCo::~CVlxExternalObjCo()
{
    // The add-in goes first: it may hold interfaces of the inner object.
    m_addIn.reset();
    // The inner object is reference counted and may outlive the host if someone still holds it, so
    // its link back is cut before the host's memory goes.
    m_inner->Detach();
}

// The owning pointer gives up its reference through Release instead of deleting, because the
// add-in's lifetime is governed by its own count.
void CVlxExternalObjCo::AddInRelease::operator()(IAddInObject* addIn) const { addIn->Release(); }

// Each cast picks the address of that interface's own part of the object. The result travels as a
// bare void pointer, so it could not be adjusted later.
void* CVlxExternalObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IExternalObject) return static_cast<IExternalObject*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return CVlxObjComponent::FindInterface(iid);
}

// Copies the identity block byte for byte, so the caller's buffer must hold at least
// sizeof(m_identity) bytes.
HRESULT CVlxExternalObjCo::GetAddInIdentity(void* out40)
{
    if (!out40) return E_FAIL;
    std::memcpy(out40, &m_identity, sizeof(m_identity));
    return S_OK;
}

HRESULT CVlxExternalObjCo::SetAddInIdentity(const void* in40)
{
    // On null the old identity stays. A new one affects the kind FetchDefaults asks about, but
    // does not touch an add-in that is already loaded.
    if (!in40) return E_FAIL;
    std::memcpy(&m_identity, in40, sizeof(m_identity));
    return S_OK;
}

HRESULT CVlxExternalObjCo::GetObjectRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    return CVlxObjComponent::GetPosition(&out->left, &out->top, &out->right, &out->bottom);
}

HRESULT CVlxExternalObjCo::SetAddInName(const char* name)
{
    // Null is stored as an empty name. InitNew uses this name as the object's title, so it has to
    // be set before that call.
    m_addInName = name ? name : "";
    return S_OK;
}

HRESULT CVlxExternalObjCo::SetLibraryName(const char* name)
{
    m_libraryName = name ? name : "";
    return S_OK;
}

HRESULT CVlxExternalObjCo::InitNew(const plat::Point* start, const plat::Point* end, plat::HGLOBAL points)
{
    // The add-in is told only when both points are given; the title is set either way, and the
    // add-in's answer is not passed on.
    if (m_addIn && start && end) m_addIn->InitNew(start->x, start->y, end->x, end->y, points);
    SetTitle(m_addInName.c_str());
    return S_OK;
}

// The pointer is lent without AddRef, so a caller that keeps it must add its own reference.
// Without an add-in the output is set to null and the call fails.
HRESULT CVlxExternalObjCo::GetAddIn(IUnknown** out)
{
    if (!out) return E_FAIL;
    *out = m_addIn.get();
    return m_addIn ? S_OK : E_FAIL;
}

HRESULT CVlxExternalObjCo::MoveBy(LONG dx, LONG dy)
{
    // A loaded add-in moves itself; the host's own rectangle is not changed here and follows when
    // GetBoundingRect copies the add-in's bounds.
    if (m_addIn) {
        m_addIn->MoveBy(dx, dy);
        m_pendingDx = 0;
        m_pendingDy = 0;
        return S_OK;
    }
    MoveWhileMissing(dx, dy);
    return S_OK;
}

void CVlxExternalObjCo::MoveWhileMissing(LONG dx, LONG dy)
{
    // The placeholder follows the user; the add-in catches up when it is next loaded.
    m_pendingDx += dx;
    // The offsets add up over several moves: (10, 0) followed by (-4, 5) leaves (6, 5) pending.
    m_pendingDy += dy;
    const ObjectCoreBlock& core = CoreBlock();
    // The rectangle shifts by this move alone, not by the pending sum, since earlier moves are
    // already in it.
    SetPosition(core.left + dx, core.top + dy, core.right + dx, core.bottom + dy);
}

// Takes the add-in's bounds over as the host's position. With no add-in, or when it cannot answer,
// the last position stays and the call still succeeds.
HRESULT CVlxExternalObjCo::GetBoundingRect()
{
    if (!m_addIn) return S_OK;
    plat::Rect bounds;
    if (FAILED(m_addIn->GetBoundingRect(&bounds))) return S_OK;
    // A flat shape gets one unit of extent so its rectangle is never empty: a vertical line with
    // left and right at 50 is kept as 50 to 51.
    if (bounds.right == bounds.left) bounds.right = bounds.left + 1;
    if (bounds.bottom == bounds.top) bounds.bottom = bounds.top + 1;
    SetPosition(bounds.left, bounds.top, bounds.right, bounds.bottom);
    return S_OK;
}

// Reading the offset does not clear it; a MoveBy that reaches a loaded add-in does.
HRESULT CVlxExternalObjCo::GetPendingOffset(LONG* dx, LONG* dy)
{
    if (!dx || !dy) return E_FAIL;
    *dx = m_pendingDx;
    *dy = m_pendingDy;
    return S_OK;
}

// The host keeps ownership of the returned block, which is valid until the next KeepBytes. With
// nothing kept the result is null and the count 0.
const void* CVlxExternalObjCo::GetAddInInfo(LONG* byteCount)
{
    if (byteCount) *byteCount = static_cast<LONG>(m_keptCount);
    return m_keptData.get();
}

// Replaces the kept block with a copy. The old block is freed first, so data must not point into
// what GetAddInInfo returned.
void CVlxExternalObjCo::KeepBytes(const void* data, uint32_t count)
{
    m_keptData.reset();
    // Zeroed before the allocation, so if that throws, the object is left with no data and a
    // matching count of 0.
    m_keptCount = 0;
    if (count == 0 || !data) return;
    m_keptData.reset(plat::TaskMemAlloc(count));
    if (!m_keptData) throw std::bad_alloc();
    std::memcpy(m_keptData.get(), data, count);
    m_keptCount = count;
}

// True means the add-in's library was asked, not that it succeeded: its result is not checked, and
// whatever it leaves unwritten keeps the cleared value set here.
bool CVlxExternalObjCo::FetchDefaults(AddInObjectDefaults& out)
{
    out = AddInObjectDefaults{};
    if (!m_addIn) return false;
    plat::ComPtr<IAddInLibrary> library;
    if (FAILED(m_addIn->QueryInterface(IID_IAddInLibrary, library.PutVoid())) || !library) return false;
    library->GetObjectDefaults(m_identity.kind, &out);
    return true;
}

BOOL CVlxExternalObjCo::IsLineShape()
{
    AddInObjectDefaults defaults;
    return FetchDefaults(defaults) ? defaults.isLineShape : FALSE;
}

// ---- slots that pass straight to the add-in ----------------------------------------------

HRESULT CVlxExternalObjCo::DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, LONG,
                                         plat::Rect* updateRect, RulerMark** marks, LONG* markCount)
{
    // The drag goes on whatever the add-in answers.
    if (m_addIn) m_addIn->DrawMoveImage(dc, dx, dy, xorMode, updateRect, marks, markCount);
    return S_OK;
}

BOOL CVlxExternalObjCo::SetHandleCursor(LONG handle) { return m_addIn ? m_addIn->SetHandleCursor(handle) : FALSE; }

HRESULT CVlxExternalObjCo::AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y)
{
    // Without an add-in the tracked point comes back unchanged; either output may be null in that
    // case.
    if (m_addIn) return m_addIn->AdjustTrackPoint(handle, xOut, yOut, x, y);
    if (xOut) *xOut = x;
    if (yOut) *yOut = y;
    return S_OK;
}

HRESULT CVlxExternalObjCo::SetHandlePoint(LONG handle, LONG x, LONG y)
{
    // The 0 returned without an add-in equals S_OK, so the call counts as a success that did
    // nothing.
    return m_addIn ? m_addIn->SetHandlePoint(handle, x, y) : 0;
}

HRESULT CVlxExternalObjCo::DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                                          RulerMark** marks, LONG* markCount)
{
    return m_addIn ? m_addIn->DrawTrackImage(dc, handle, x, y, updateRect, marks, markCount) : 0;
}

LONG CVlxExternalObjCo::Reserved22() { return m_addIn ? m_addIn->Reserved22() : 0; }

HRESULT CVlxExternalObjCo::ApplyPropertyPages(CPropertySheet* sheet)
{
    return m_addIn ? m_addIn->ApplyPropertyPages(sheet) : 0;
}

LONG CVlxExternalObjCo::GetHandleCount() { return m_addIn ? m_addIn->GetHandleCount() : 0; }

HRESULT CVlxExternalObjCo::GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    return m_addIn ? m_addIn->GetHandle(index, id, x, y, reserved) : 0;
}

BOOL CVlxExternalObjCo::IsCommandSupported(LONG command)
{
    return m_addIn ? m_addIn->IsCommandSupported(command) : FALSE;
}

BOOL CVlxExternalObjCo::SnapTrackPoint(LONG handle, plat::Point* pt)
{
    return m_addIn ? m_addIn->SnapTrackPoint(handle, pt) : FALSE;
}

BOOL CVlxExternalObjCo::SnapRotatePoint(LONG handle, plat::Point* pt)
{
    return m_addIn ? m_addIn->SnapRotatePoint(handle, pt) : FALSE;
}

LONG CVlxExternalObjCo::GetRotateHandleCount() { return m_addIn ? m_addIn->GetRotateHandleCount() : 0; }

HRESULT CVlxExternalObjCo::GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved)
{
    // Unlike GetHandle, the rotation calls that return an HRESULT fail without an add-in. The
    // outputs are then unwritten, so callers must check the result before using them.
    return m_addIn ? m_addIn->GetRotateHandle(index, id, x, y, reserved) : E_FAIL;
}

HRESULT CVlxExternalObjCo::GetRotateCenter(LONG* x, LONG* y)
{
    return m_addIn ? m_addIn->GetRotateCenter(x, y) : E_FAIL;
}

HRESULT CVlxExternalObjCo::DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect)
{
    return m_addIn ? m_addIn->DrawRotateImage(dc, handle, x, y, updateRect) : E_FAIL;
}

HRESULT CVlxExternalObjCo::Rotate(LONG handle, LONG x, LONG y)
{
    return m_addIn ? m_addIn->Rotate(handle, x, y) : E_FAIL;
}

HRESULT CVlxExternalObjCo::InitFromObject(IUnknown* source)
{
    // Fails without an add-in, which tells the caller that nothing was taken from the source.
    return m_addIn ? m_addIn->InitFromObject(source) : E_FAIL;
}
