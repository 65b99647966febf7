#include "platform/com/EventConnectionPoint.h"

#include "platform/com/ComEnumerator.h"

const IID IID_IEnumConnections = GuidFromString("{B196B287-BAB4-101A-B69C-00AA00341D07}");
const IID IID_IEnumConnectionPoints = GuidFromString("{B196B285-BAB4-101A-B69C-00AA00341D07}");

namespace plat::com {
namespace {

struct ConnectionTraits {
    static const IID& Iid() { return IID_IEnumConnections; }
    static void AddRefItem(CONNECTDATA& item) { if (item.pUnk) item.pUnk->AddRef(); }
    static void ReleaseItem(CONNECTDATA& item) { if (item.pUnk) item.pUnk->Release(); }
};
using ConnectionEnumerator = ComEnumerator<IEnumConnections, CONNECTDATA, ConnectionTraits>;

} // namespace

EventConnectionPoint* EventConnectionPoint::New(REFIID events, IConnectionPointContainer* container)
{
    return new EventConnectionPoint(events, container);
}

EventConnectionPoint::EventConnectionPoint(REFIID events, IConnectionPointContainer* container)
    : events_(events), container_(container)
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
    *out = events_;
    return S_OK;
}

HRESULT EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out)
{
    if (!out) return E_POINTER;
    *out = container_;
    if (!container_) return E_UNEXPECTED;
    container_->AddRef();
    return S_OK;
}

HRESULT EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie)
{
    if (cookie) *cookie = 0;
    if (!sink || !cookie) return E_POINTER;
    if (!container_) return E_UNEXPECTED;
    ComPtr<IDispatch> dispatch;
    if (FAILED(sink->QueryInterface(events_, dispatch.PutVoid())) &&
        FAILED(sink->QueryInterface(IID_IDispatch, dispatch.PutVoid())))
        return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    connections_.push_back({*cookie, std::move(dispatch)});
    return S_OK;
}

HRESULT EventConnectionPoint::Unadvise(DWORD cookie)
{
    for (auto it = connections_.begin(); it != connections_.end(); ++it)
        if (it->cookie == cookie) {
            const ComPtr<IDispatch> sink = std::move(it->sink); // released after the list is consistent
            connections_.erase(it);
            return S_OK;
        }
    return CONNECT_E_NOCONNECTION;
}

HRESULT EventConnectionPoint::EnumConnections(IEnumConnections** out)
{
    if (!out) return E_POINTER;
    std::vector<CONNECTDATA> items;
    items.reserve(connections_.size());
    for (const Connection& connection : connections_) items.push_back({connection.sink.Get(), connection.cookie});
    *out = ConnectionEnumerator::New(std::move(items));
    return S_OK;
}

void EventConnectionPoint::Fire(DISPID id, const std::vector<Variant>& args)
{
    std::vector<ComPtr<IDispatch>> sinks;
    sinks.reserve(connections_.size());
    for (const Connection& connection : connections_) sinks.push_back(connection.sink);
    for (const ComPtr<IDispatch>& sink : sinks) {
        DispParams params{args};
        Variant ignored;
        UINT argErr = 0;
        sink->Invoke(id, GUID_NULL, 0, DISPATCH_METHOD, &params, &ignored, nullptr, &argErr);
    }
}

void EventConnectionPoint::Detach()
{
    container_ = nullptr;
    std::vector<Connection> released = std::move(connections_);
    connections_.clear();
}

} // namespace plat::com
