/*
 * Follows the probe's events from the connection point to sinks written here. The test finds the
 * point through the container, advises two sinks, and makes the probe fire by calling its ping
 * method; each sink's dispatch map then appends the number to its own list. The cookies from
 * Advise identify the connections when they are listed and ended. The last part releases the probe
 * while the point is still held.
 */
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/com/tests/component/IProbe.h"

#include <gtest/gtest.h>

using plat::ComPtr;
using plat::Variant;

namespace {

// A host's event sink: records the Pinged events it receives.
class Sink : public plat::com::ObjectBase, public IDispatch {
public:
    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    std::vector<int32_t> pings;

    // Built on first use and shared by all sinks, so the handler receives the sink it acts on as a
    // parameter instead of capturing one.
    static const plat::DispatchMap<Sink>& Map()
    {
        static const auto map = plat::DispatchMap<Sink>(DIID_IProbeEvents, "IProbeEvents")
                                    .Method(PROBE_EVENT_PINGED, "Pinged", plat::VT_EMPTY, {{plat::VT_I4}},
                                            [](Sink& s, std::vector<Variant>& a) { s.pings.push_back(a[0].AsI4()); });
        return map;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        // The result is an untyped pointer, so the cast must pick the IDispatch base first. The
        // events' own identifier is not answered, and Advise accepts the sink all the same.
        return iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }
};

template <class T>
ComPtr<T> Make()
{
    return ComPtr<T>::Attach(new T());
}

} // namespace

TEST(Events, ConnectionPointFiresIntoAdvisedSinks)
{
    plat::DispatchDriver probe;
    ASSERT_EQ(probe.CreateDispatch(kProbeProgId), S_OK);
    ComPtr<IConnectionPointContainer> container =
        ComPtr<IDispatch>(probe.Get()).As<IConnectionPointContainer>(IID_IConnectionPointContainer);
    ASSERT_TRUE(container);
    ComPtr<IConnectionPoint> point;
    // Points are found by event interface, so IDispatch finds nothing although events are
    // delivered through it.
    EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, point.Put()), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(container->FindConnectionPoint(DIID_IProbeEvents, point.Put()), S_OK);
    IID events;
    EXPECT_EQ(point->GetConnectionInterface(&events), S_OK);
    EXPECT_EQ(events, DIID_IProbeEvents);
    ComPtr<IConnectionPointContainer> back;
    EXPECT_EQ(point->GetConnectionPointContainer(back.Put()), S_OK);
    EXPECT_EQ(back.Get(), container.Get());

    ComPtr<Sink> first = Make<Sink>();
    ComPtr<Sink> second = Make<Sink>();
    DWORD firstCookie = 0;
    DWORD secondCookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(first.Get()), &firstCookie), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(second.Get()), &secondCookie), S_OK);
    EXPECT_NE(firstCookie, secondCookie);

    ASSERT_EQ(probe.Call(PROBE_PING, {Variant::I4(5)}), S_OK);
    EXPECT_EQ(first->pings, std::vector<int32_t>{5});
    EXPECT_EQ(second->pings, std::vector<int32_t>{5});

    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(point->EnumConnections(connections.Put()), S_OK);
    CONNECTDATA data[3];
    ULONG fetched = 0;
    // Three are asked for and two exist, so S_FALSE marks a short read and fetched says how many
    // entries are filled.
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].dwCookie, firstCookie);
    EXPECT_EQ(data[1].dwCookie, secondCookie);
    // Each entry comes with a reference that the caller must release.
    for (ULONG i = 0; i < fetched; ++i) data[i].pUnk->Release();

    EXPECT_EQ(point->Unadvise(firstCookie), S_OK);
    // A cookie is good for one Unadvise only.
    EXPECT_EQ(point->Unadvise(firstCookie), CONNECT_E_NOCONNECTION);
    ASSERT_EQ(probe.Call(PROBE_PING, {Variant::I4(6)}), S_OK);
    EXPECT_EQ(first->pings, std::vector<int32_t>{5});
    EXPECT_EQ(second->pings, (std::vector<int32_t>{5, 6}));

    // A sink that does not answer dispatch cannot connect.
    DWORD cookie = 0;
    struct Plain : plat::com::ObjectBase, IUnknown {
        VLX_IUNKNOWN_METHODS
        void* FindInterface(REFIID iid) override
        {
            return iid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        }
    };
    ComPtr<Plain> plain = Make<Plain>();
    EXPECT_EQ(point->Advise(plain.Get(), &cookie), CONNECT_E_CANNOTCONNECT);

    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.Put()), S_OK);
    IConnectionPoint* found = nullptr;
    ASSERT_EQ(points->Next(1, &found, nullptr), S_OK);
    EXPECT_EQ(found, point.Get());
    found->Release();
    // The probe has a single connection point, so the second step finds none.
    EXPECT_EQ(points->Next(1, &found, nullptr), S_FALSE);

    // Once the object is gone, a point the host still holds has no container and no sinks.
    container.Reset();
    back.Reset();
    // The container, back and the driver each hold the probe, so all three must let go before it
    // is destroyed; the point does not keep it alive.
    probe.Release();
    EXPECT_EQ(point->GetConnectionPointContainer(back.Put()), E_UNEXPECTED);
    EXPECT_EQ(point->Advise(static_cast<IDispatch*>(first.Get()), &cookie), E_UNEXPECTED);
    EXPECT_EQ(point->Unadvise(secondCookie), CONNECT_E_NOCONNECTION);
}
