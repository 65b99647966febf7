#pragma once
// A control for the shell's hosting tests: a dispatch object without type information that
// makes a plain child window when its host asks. Each test's double answers Invoke.

#include "platform/com/Object.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Window.h"

#include <memory>

class ControlDouble : public plat::com::ObjectBase, public IDispatch, public IControlWindow {
public:
    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT CreateControlWindow(plat::HWND parent, const plat::Rect* rect, LONG id, plat::HWND* window) override
    {
        m_window = std::make_unique<plat::Window>();
        if (!m_window->Create("", plat::WS_CHILD, *rect, parent, id)) return E_FAIL;
        *window = m_window->GetSafeHwnd();
        return S_OK;
    }
    HRESULT DestroyControlWindow() override { return m_window.reset(), S_OK; }
    HRESULT GetControlWindow(plat::HWND* window) override
    {
        *window = m_window ? m_window->GetSafeHwnd() : nullptr;
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch) return static_cast<IDispatch*>(this);
        if (iid == IID_IControlWindow) return static_cast<IControlWindow*>(this);
        return nullptr;
    }

private:
    std::unique_ptr<plat::Window> m_window;
};
