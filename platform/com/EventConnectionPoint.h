#pragma once
// One event interface of an object: the sinks advised to it and the firing of events into
// them. The object that owns it detaches it when it goes, so a host still holding the
// connection point finds no container and no sinks rather than a dangling object.

#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"

#include <vector>

namespace plat::com {

class EventConnectionPoint : public ObjectBase, public IConnectionPoint {
public:
    // Returns an object holding one reference. container is not referenced (it owns us).
    static EventConnectionPoint* New(REFIID events, IConnectionPointContainer* container);

    VLX_IUNKNOWN_METHODS
    HRESULT GetConnectionInterface(IID* out) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) override;
    // The sink must answer the event interface or IDispatch (CONNECT_E_CANNOTCONNECT).
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** out) override;

    const IID& Events() const { return m_events; }
    size_t SinkCount() const { return m_connections.size(); }
    // Calls event id with args on every sink, in the order they were advised. Sinks may
    // advise or unadvise while it runs; the call goes to the sinks present at its start.
    void Fire(DISPID id, const std::vector<Variant>& args);
    // Forgets the container and releases every sink.
    void Detach();

protected:
    void* FindInterface(REFIID iid) override;

private:
    EventConnectionPoint(REFIID events, IConnectionPointContainer* container);

    struct Connection {
        DWORD cookie;
        ComPtr<IDispatch> sink;
    };

    IID m_events;
    IConnectionPointContainer* m_container;
    std::vector<Connection> m_connections;
    DWORD m_nextCookie = 1;
};

} // namespace plat::com
