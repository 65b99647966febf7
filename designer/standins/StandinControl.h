#pragma once
// A component that stands in for one not built yet: every dispatch member answers S_OK with
// an empty result, and a control stand-in gives its host an empty child window.

#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Window.h"

#include <memory>

class StandinControl : public plat::com::ObjectBase, public IDispatch, public IControlWindow {
public:
    explicit StandinControl(bool hasWindow) : m_hasWindow(hasWindow) {}
    VLX_IUNKNOWN_METHODS

    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(REFIID iid, const char* const* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, uint16_t flags, DispParams* params, plat::Variant* result,
                   ExcepInfo* excep, UINT* argErr) override;

    HRESULT CreateControlWindow(plat::HWND parent, const plat::Rect* rect, LONG childId,
                                plat::HWND* window) override;
    HRESULT DestroyControlWindow() override;
    HRESULT GetControlWindow(plat::HWND* window) override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    bool m_hasWindow;
    std::unique_ptr<plat::Window> m_window;
};

template <bool HasWindow>
HRESULT CreateStandin(REFCLSID, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    auto* object = new StandinControl(HasWindow);
    const HRESULT hr = object->QueryInterfaceImpl(iid, out);
    object->ReleaseImpl();
    return hr;
}
