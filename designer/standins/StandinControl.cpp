/*
 * Answers a component's dispatch and window interfaces without doing any work behind them.
 * FindInterface decides what a host can reach: the window interface is offered only when the
 * object was built with a window. Creating, getting and destroying the window share m_window,
 * which holds at most one, so a second create fails until the first window is destroyed.
 */
#include "designer/standins/StandinControl.h"

void* StandinControl::FindInterface(REFIID iid)
{
    // The cast names IDispatch because both interface bases lead to IUnknown; one fixed path gives
    // the same identity pointer each time.
    if (iid == IID_IUnknown || iid == IID_IDispatch) return static_cast<IDispatch*>(this);
    if (m_hasWindow && iid == IID_IControlWindow) return static_cast<IControlWindow*>(this);
    return nullptr;
}

HRESULT StandinControl::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT StandinControl::GetTypeInfo(UINT, LCID, ITypeInfo** out)
{
    if (out) *out = nullptr;
    return E_NOTIMPL;
}

HRESULT StandinControl::GetIDsOfNames(REFIID, const char* const*, UINT count, LCID, DISPID* ids)
{
    // Every id is filled in, so the caller isn't left with unset values beside the error.
    for (UINT i = 0; ids && i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HRESULT StandinControl::Invoke(DISPID, REFIID, LCID, uint16_t, DispParams*, plat::Variant* result, ExcepInfo*,
                               UINT*)
{
    if (result) *result = plat::Variant();
    return S_OK;
}

HRESULT StandinControl::CreateControlWindow(plat::HWND parent, const plat::Rect* rect, LONG childId,
                                            plat::HWND* window)
{
    if (!window) return E_POINTER;
    *window = nullptr;
    if (m_window || !rect) return E_FAIL;
    auto created = std::make_unique<plat::Window>();
    // On failure m_window is still empty, so the host can try again.
    if (!created->Create("", plat::WS_CHILD, *rect, parent, childId)) return E_FAIL;
    m_window = std::move(created);
    *window = m_window->GetSafeHwnd();
    return S_OK;
}

HRESULT StandinControl::DestroyControlWindow()
{
    // Nothing to destroy counts as success, but S_FALSE tells it apart.
    if (!m_window) return S_FALSE;
    m_window->DestroyWindow();
    m_window.reset();
    return S_OK;
}

HRESULT StandinControl::GetControlWindow(plat::HWND* window)
{
    if (!window) return E_POINTER;
    *window = m_window ? m_window->GetSafeHwnd() : nullptr;
    return S_OK;
}
