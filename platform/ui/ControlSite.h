#pragma once
// The host side of an embedded control: creates the control component by CLSID or ProgID,
// asks it for its child window, calls its dispatch members by identifier and routes the
// events it fires to callbacks. A failed call never throws: it returns the failure and
// leaves the result empty, so a host can carry on with a default.

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

struct IConnectionPoint;

namespace plat {

class ControlSite {
public:
    using EventHandler = std::function<void(const std::vector<Variant>& args)>;

    ControlSite() = default;
    ~ControlSite();
    ControlSite(const ControlSite&) = delete;
    ControlSite& operator=(const ControlSite&) = delete;

    // Handlers of the control's events (interface events, by identifier). Set them before
    // CreateControl: the site advises the control's connection point while creating it.
    void OnEvent(const IID& events, DISPID id, EventHandler handler);

    // Creates the control and its window as child id of parent at rect. The window takes
    // windowName and is shown when style holds WS_VISIBLE. False when the class is unknown,
    // is not a control, or its window cannot be made; the site then holds nothing.
    bool CreateControl(const CLSID& clsid, const std::string& windowName, DWORD style, const Rect& rect, HWND parent,
                       int id);
    bool CreateControl(const char* progId, const std::string& windowName, DWORD style, const Rect& rect, HWND parent,
                       int id);
    // Unadvises the events, destroys the window and releases the control.
    void DestroyControl();

    HWND GetSafeHwnd() const;
    IUnknown* GetControlUnknown() const { return m_control.Get(); }
    IDispatch* GetDispatch() const { return m_dispatch.Get(); }

    // One dispatch call: flags DISPATCH_METHOD, DISPATCH_PROPERTYGET or DISPATCH_PROPERTYPUT.
    // Without a control the call fails with E_UNEXPECTED. On failure *result is left empty.
    HRESULT InvokeHelper(DISPID id, uint16_t flags, Variant* result, std::initializer_list<Variant> args = {});

private:
    bool Create(IUnknown* control, const std::string& windowName, DWORD style, const Rect& rect, HWND parent, int id);
    void Advise();
    void Unadvise();

    struct Connection {
        ComPtr<IConnectionPoint> point;
        ComPtr<IDispatch> sink;
        DWORD cookie = 0;
    };

    ComPtr<IUnknown> m_control;
    ComPtr<IDispatch> m_dispatch;
    HWND m_window = nullptr;
    std::map<std::pair<std::string, DISPID>, EventHandler> m_handlers; // by event IID text
    std::vector<Connection> m_connections;
};

} // namespace plat
