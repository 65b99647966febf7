/*
 * Keeps the list of sinks advised for one event interface and calls them when an event fires.
 * Advise stores a counted IDispatch pointer under a cookie, Unadvise finds it again by that
 * cookie, and Fire works on a copy of the list. Detach ends this: with the container gone, Advise
 * refuses new sinks and Fire has nobody left to call.
 */
#include "platform/com/EventConnectionPoint.h"

#include "platform/com/ComEnumerator.h"

const IID IID_IEnumConnections = GuidFromString("{B196B287-BAB4-101A-B69C-00AA00341D07}");
const IID IID_IEnumConnectionPoints = GuidFromString("{B196B285-BAB4-101A-B69C-00AA00341D07}");

namespace plat::com {
namespace {

// Tells the enumerator how to hold and drop the sink reference inside a CONNECTDATA; the cookie
// beside it needs no care.
struct ConnectionTraits {
    static const IID& Iid() { return IID_IEnumConnections; }
    static void AddRefItem(CONNECTDATA& item)
    {
        if (item.pUnk) item.pUnk->AddRef();
    }
    static void ReleaseItem(CONNECTDATA& item)
    {
        if (item.pUnk) item.pUnk->Release();
    }
};
using ConnectionEnumerator = ComEnumerator<IEnumConnections, CONNECTDATA, ConnectionTraits>;

} // namespace

EventConnectionPoint* EventConnectionPoint::New(REFIID events, IConnectionPointContainer* container)
{
    return new EventConnectionPoint(events, container);
}

EventConnectionPoint::EventConnectionPoint(REFIID events, IConnectionPointContainer* container)
    : m_events(events), m_container(container)
{
}

void* EventConnectionPoint::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) return static_cast<IConnectionPoint*>(this);
    return nullptr;
}

HRESULT EventConnectionPoint::GetConnectionInterface(IID* out)
{
    if (!out) return E_POINTER;
    *out = m_events;
    return S_OK;
}

HRESULT EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    if (!out) return E_POINTER;
    *out = m_container;
    // After Detach the caller gets null in *out along with this error.
    if (!m_container) return E_UNEXPECTED;
    m_container->AddRef();
    return S_OK;
}

HRESULT EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    // Cookies start at 1, so the 0 written here cannot be mistaken for the first connection if a
    // later check fails.
    if (cookie) *cookie = 0;
    if (!sink || !cookie) return E_POINTER;
    if (!m_container) return E_UNEXPECTED;
    ComPtr<IDispatch> dispatch;
    // IDispatch is asked for only when the sink does not answer the event interface itself.
    if (FAILED(sink->QueryInterface(m_events, dispatch.PutVoid())) &&
        FAILED(sink->QueryInterface(IID_IDispatch, dispatch.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = m_nextCookie++;
    m_connections.push_back({*cookie, std::move(dispatch)});
    return S_OK;
}

HRESULT EventConnectionPoint::Unadvise(DWORD cookie)
{
    for (auto it = m_connections.begin(); it != m_connections.end(); ++it)
        if (it->cookie == cookie) {
            // Releasing a sink can run its destructor, which may call back into this object, so
            // the reference is moved out and dropped on return, after the erase.
            const ComPtr<IDispatch> sink = std::move(it->sink); // released after the list is consistent
            m_connections.erase(it);
            return S_OK;
        }
    return CONNECT_E_NOCONNECTION;
}

HRESULT EventConnectionPoint::EnumConnections(IEnumConnections** out)
{
    if (!out) return E_POINTER;
    std::vector<CONNECTDATA> items;
    items.reserve(m_connections.size());
    for (const Connection& connection : m_connections) items.push_back({connection.sink.Get(), connection.cookie});
    *out = ConnectionEnumerator::New(std::move(items));
    return S_OK;
}

void EventConnectionPoint::Fire(DISPID id, const std::vector<Variant>& args)
{
    // The copies hold their own references, so a sink that unadvises itself or another during the
    // event neither disturbs the loop nor destroys a sink still to be called. A sink removed this
    // way still receives the current event.
    std::vector<ComPtr<IDispatch>> sinks;
    sinks.reserve(m_connections.size());
    for (const Connection& connection : m_connections) sinks.push_back(connection.sink);
    for (const ComPtr<IDispatch>& sink : sinks) {
        // Parameters and result are built anew for each sink, and what Invoke returns is dropped,
        // so one failing sink does not keep the event from the next.
        DispParams params{args};
        Variant ignored;
        UINT argErr = 0;
        sink->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &params, &ignored, nullptr, &argErr);
    }
}

void EventConnectionPoint::Detach()
{
    m_container = nullptr;
    // The sinks move to a local list that is destroyed on return, so m_connections is already
    // empty if a released sink calls back.
    std::vector<Connection> released = std::move(m_connections);
    m_connections.clear();
}

} // namespace plat::com
