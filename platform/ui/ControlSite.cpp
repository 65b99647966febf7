/*
 * Hosts one control at a time: it creates the component, has it make its window, and connects its
 * events to the stored handlers. Both CreateControl overloads end in Create, which removes the
 * earlier control, fills the members once the window exists and then advises the sinks.
 * DestroyControl undoes this in reverse, and the destructor calls it. Handlers belong to the site
 * and outlive a control, so the next one created gets them too.
 */
#include "platform/ui/ControlSite.h"

#include "platform/com/ConnectionPoint.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QLoggingCategory>

namespace plat {

Q_LOGGING_CATEGORY(lcControlSite, "vellumix.controlsite")

namespace {

// The sink advised to one event interface: answers Invoke by calling the site's handler
// for the event's identifier. The site cuts it loose when it unadvises, so a control that
// keeps a reference to the sink a little longer calls nothing.
class EventSink : public com::ObjectBase, public IDispatch {
public:
    using Handlers = std::map<DISPID, ControlSite::EventHandler>;

    EventSink(const IID& events, Handlers handlers) : m_events(events), m_handlers(std::move(handlers)) {}

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DispParams* params, Variant*, ExcepInfo*, UINT*) override
    {
        const auto found = m_handlers.find(id);
        if (found == m_handlers.end()) return S_OK; // events nobody listens to are fine
        // Static, so that the handler gets a reference to a real empty list when the caller passes
        // no parameters.
        static const std::vector<Variant> none;
        // A copy: the handler may destroy the site, and with it this sink's last owner.
        const ControlSite::EventHandler handler = found->second;
        handler(params ? params->args : none);
        return S_OK;
    }
    // With the handlers gone, a late Invoke finds no entry and returns S_OK.
    void Detach() { m_handlers.clear(); }

protected:
    void* FindInterface(REFIID iid) override
    {
        // Also answers to the event interface's own identifier, since a connection point may ask
        // the sink for that interface; calls still arrive through IDispatch.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == m_events) return static_cast<IDispatch*>(this);
        return nullptr;
    }

private:
    IID m_events;
    Handlers m_handlers;
};

} // namespace

ControlSite::~ControlSite() { DestroyControl(); }

// A second handler for the same interface and identifier replaces the first. Advise copies the
// handlers, so a change made later takes effect with the next control created.
void ControlSite::OnEvent(const IID& events, DISPID id, EventHandler handler)
{
    m_handlers[{events.ToString(), id}] = std::move(handler);
}

bool ControlSite::CreateControl(const CLSID& clsid, const std::string& windowName, DWORD style, const Rect& rect,
                                HWND parent, int id)
{
    ComPtr<IUnknown> control;
    const HRESULT hr = com::CreateInstance(clsid, nullptr, com::CLSCTX_INPROC_SERVER, IID_IUnknown, control.PutVoid());
    if (FAILED(hr)) {
        qCWarning(lcControlSite, "control %s cannot be created (0x%08X)", clsid.ToString().c_str(),
                  static_cast<unsigned>(hr));
        return false;
    }
    return Create(control.Get(), windowName, style, rect, parent, id);
}

bool ControlSite::CreateControl(const char* progId, const std::string& windowName, DWORD style, const Rect& rect,
                                HWND parent, int id)
{
    CLSID clsid;
    // The null test comes first, so a null name never reaches the registry lookup.
    if (!progId || FAILED(com::ClsidFromProgId(progId, &clsid))) {
        qCWarning(lcControlSite, "control %s is not registered", progId ? progId : "(null)");
        return false;
    }
    return CreateControl(clsid, windowName, style, rect, parent, id);
}

bool ControlSite::Create(IUnknown* control, const std::string& windowName, DWORD style, const Rect& rect, HWND parent,
                         int id)
{
    // The earlier control goes before the new window is made, so a failure below leaves the site
    // empty.
    DestroyControl();
    ComPtr<IUnknown> held(control);
    const auto window = held.As<IControlWindow>(IID_IControlWindow);
    if (!window) {
        qCWarning(lcControlSite, "the class is not a control: it has no window to place");
        return false;
    }
    HWND hwnd = nullptr;
    if (FAILED(window->CreateControlWindow(parent, &rect, id, &hwnd)) || !hwnd) {
        qCWarning(lcControlSite, "the control's window cannot be made");
        return false;
    }
    // Members are set only after the window exists. A control without IDispatch is still accepted,
    // but InvokeHelper then fails with E_UNEXPECTED.
    m_control = held;
    m_dispatch = held.As<IDispatch>(IID_IDispatch);
    m_window = hwnd;
    SetWindowText(hwnd, windowName);
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
    // Comes last, so events fired while the window is made, named or shown do not reach the
    // handlers.
    Advise();
    return true;
}

void ControlSite::Advise()
{
    const auto container = m_control.As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    if (!container) return;
    // Regroups the handlers so that each event interface gets one sink: two handlers on one
    // interface and one on another make two sinks.
    std::map<std::string, EventSink::Handlers> byInterface;
    for (const auto& [key, handler] : m_handlers) byInterface[key.first][key.second] = handler;
    for (auto& [iidText, handlers] : byInterface) {
        const IID events = *GUID::Parse(iidText);
        Connection connection;
        // An interface the control does not offer is skipped, and the others are still connected.
        if (FAILED(container->FindConnectionPoint(events, connection.point.Put()))) continue;
        auto sink = ComPtr<EventSink>::Attach(new EventSink(events, std::move(handlers)));
        connection.sink = ComPtr<IDispatch>(sink.Get());
        if (SUCCEEDED(connection.point->Advise(connection.sink.Get(), &connection.cookie)))
            m_connections.push_back(std::move(connection));
    }
}

void ControlSite::Unadvise()
{
    for (auto& connection : m_connections) {
        connection.point->Unadvise(connection.cookie);
        // The cast holds because Advise puts nothing but EventSink objects in these connections.
        static_cast<EventSink*>(connection.sink.Get())->Detach();
    }
    m_connections.clear();
}

void ControlSite::DestroyControl()
{
    if (!m_control) return;
    // Events are cut off before the window goes, so those fired during its destruction reach no
    // handler. The control is released last because it must still destroy its window.
    Unadvise();
    if (const auto window = m_control.As<IControlWindow>(IID_IControlWindow)) window->DestroyControlWindow();
    m_window = nullptr;
    m_dispatch.Reset();
    m_control.Reset();
}

// The window can vanish without DestroyControl, for instance along with its parent, so the stored
// handle is checked on each call.
HWND ControlSite::GetSafeHwnd() const { return m_window && IsWindow(m_window) ? m_window : nullptr; }

HRESULT ControlSite::InvokeHelper(DISPID id, uint16_t flags, Variant* result, std::initializer_list<Variant> args)
{
    if (result) *result = Variant();
    if (!m_dispatch) return E_UNEXPECTED;
    DispParams params{std::vector<Variant>(args)};
    // The call fills a local value, so anything a failing control wrote there does not reach the
    // caller's result.
    Variant value;
    ExcepInfo excep;
    UINT argErr = 0;
    const HRESULT hr = m_dispatch->Invoke(id, GUID_NULL, 0, flags, &params, &value, &excep, &argErr);
    if (FAILED(hr)) {
        qCWarning(lcControlSite, "dispatch call %d failed (0x%08X)", id, static_cast<unsigned>(hr));
        return hr;
    }
    if (result) *result = std::move(value);
    return hr;
}

} // namespace plat
