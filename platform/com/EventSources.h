#pragma once
// The connection points of an object that fires events (the controls): one per event
// interface. The object implements IConnectionPointContainer with
// VLX_ICONNECTIONPOINTCONTAINER_METHODS(sources) and fires with sources.Fire(...).

#include "platform/com/ConnectionPoint.h"
#include "platform/com/EventConnectionPoint.h"

#include <vector>

namespace plat::com {

class EventSources {
public:
    // owner is the object's container interface; it is not referenced (it owns us).
    explicit EventSources(IConnectionPointContainer* owner);
    ~EventSources();
    EventSources(const EventSources&) = delete;
    EventSources& operator=(const EventSources&) = delete;

    void Add(REFIID events);
    // The connection point of an event interface, or null.
    EventConnectionPoint* Find(REFIID events) const;
    // Calls event id of interface events on every advised sink.
    void Fire(REFIID events, DISPID id, const std::vector<Variant>& args = {}) const;

    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** out) const;
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) const;

private:
    IConnectionPointContainer* m_owner;
    std::vector<ComPtr<EventConnectionPoint>> m_points;
};

} // namespace plat::com

#define VLX_ICONNECTIONPOINTCONTAINER_METHODS(sources)                                                                 \
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override { return (sources).EnumConnectionPoints(out); } \
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** out) override                                           \
    {                                                                                                                  \
        return (sources).FindConnectionPoint(iid, out);                                                                \
    }
