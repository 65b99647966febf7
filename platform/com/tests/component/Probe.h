/*
 * Declares the probe object, which joins several COM interfaces on one counted base and routes its
 * dispatch calls through a map shared by the class.
 */
#pragma once
// The probe: a dual interface with a static dispatch map, events through a connection
// point, and class information.

#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/EventSources.h"
#include "platform/com/Object.h"
#include "platform/com/tests/component/IProbe.h"

#include <map>
#include <string>

class CProbe : public plat::com::ObjectBase, public IProbe, public IConnectionPointContainer, public IProvideClassInfo {
public:
    CProbe();

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)
    VLX_ICONNECTIONPOINTCONTAINER_METHODS(m_events)

    HRESULT GetValue(LONG* out) override;
    HRESULT SetValue(LONG value) override;
    HRESULT Describe(const char* prefix, char** out) override;
    HRESULT GetClassInfo(ITypeInfo** out) override;

    static const plat::DispatchMap<CProbe>& Map();

protected:
    // Supplies the pointer for each interface the probe supports, or null for others.
    void* FindInterface(REFIID iid) override;

private:
    std::string DescribeText(const std::string& prefix, int repeat) const;

    LONG m_value = 0;
    // Sparse: an index never written has no entry and reads as empty text.
    std::map<LONG, std::string> m_items;
    plat::com::EventSources m_events;
};
