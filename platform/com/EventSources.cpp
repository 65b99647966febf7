/*
 * Owns an object's connection points, at most one per event interface, and routes lookups,
 * enumeration and events to them. Add creates a point, and Fire and FindConnectionPoint both reach
 * it through Find. An event for an interface that was not added is dropped silently.
 */
#include "platform/com/EventSources.h"

#include "platform/com/ComEnumerator.h"

namespace plat::com {
namespace {

struct PointTraits {
    static const IID& Iid() { return IID_IEnumConnectionPoints; }
    static void AddRefItem(IConnectionPoint*& item)
    {
        if (item) item->AddRef();
    }
    static void ReleaseItem(IConnectionPoint*& item)
    {
        if (item) item->Release();
    }
};
using PointEnumerator = ComEnumerator<IEnumConnectionPoints, IConnectionPoint*, PointTraits>;

} // namespace

EventSources::EventSources(IConnectionPointContainer* owner) : m_owner(owner) {}

EventSources::~EventSources()
{
    // A host may hold its own reference to a point, so dropping ours need not destroy it;
    // detaching clears its pointer to the owner before that pointer dangles.
    for (const ComPtr<EventConnectionPoint>& point : m_points) point->Detach();
}

void EventSources::Add(REFIID events)
{
    // Adding an interface twice keeps the first point and its sinks.
    if (Find(events)) return;
    // New returns the object with one reference, and Attach takes that one over instead of adding
    // a second.
    m_points.push_back(ComPtr<EventConnectionPoint>::Attach(EventConnectionPoint::New(events, m_owner)));
}

EventConnectionPoint* EventSources::Find(REFIID events) const
{
    for (const ComPtr<EventConnectionPoint>& point : m_points)
        if (point->Events() == events) return point.Get();
    return nullptr;
}

void EventSources::Fire(REFIID events, DISPID id, const std::vector<Variant>& args) const
{
    if (EventConnectionPoint* point = Find(events)) {
        // If the owner is destroyed during the event, m_points goes with it; this reference keeps
        // the point alive until its Fire returns, and no member is touched after that.
        const ComPtr<EventConnectionPoint> keep(point); // a sink may release the object mid-event
        point->Fire(id, args);
    }
}

HRESULT EventSources::FindConnectionPoint(REFIID iid, IConnectionPoint** out) const
{
    if (!out) return E_POINTER;
    *out = Find(iid);
    if (!*out) return CONNECT_E_NOCONNECTION;
    (*out)->AddRef();
    return S_OK;
}

HRESULT EventSources::EnumConnectionPoints(IEnumConnectionPoints** out) const
{
    if (!out) return E_POINTER;
    std::vector<IConnectionPoint*> items;
    for (const ComPtr<EventConnectionPoint>& point : m_points) items.push_back(point.Get());
    *out = PointEnumerator::New(std::move(items));
    return S_OK;
}

} // namespace plat::com
