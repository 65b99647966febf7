#pragma once
// The interfaces of the probe component, a small library the runtime tests load by ProgID.
// IProbe is dual: its vtable methods and its dispatch members reach the same state.

#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

inline const CLSID CLSID_Probe = GuidFromString("{5C3E7A10-2B4D-4E8F-9A61-0D7B3C2E1F01}");
inline const IID IID_IProbe = GuidFromString("{5C3E7A11-2B4D-4E8F-9A61-0D7B3C2E1F01}");
inline const IID DIID_IProbeEvents = GuidFromString("{5C3E7A12-2B4D-4E8F-9A61-0D7B3C2E1F01}");

inline constexpr const char* kProbeProgId = "Vlxprobe.Probe.1";
inline constexpr const char* kProbeVersionIndependentProgId = "Vlxprobe.Probe";

// Dispatch identifiers of IProbe.
enum ProbeDispId : DISPID {
    PROBE_VALUE = 1,     // property long
    PROBE_DESCRIBE = 2,  // method (BSTR prefix, optional long repeat) -> BSTR
    PROBE_PING = 3,      // method (long) -> void; fires Pinged with the argument
    PROBE_FAIL = 4,      // method () -> void; always fails with an exception
    PROBE_ITEM = 5,      // indexed property (long index) BSTR
    PROBE_INCREMENT = 6, // method (long* counter) -> void; adds the value to the counter
};

// Dispatch identifiers of the event set.
enum ProbeEventId : DISPID { PROBE_EVENT_PINGED = 1 };

struct IProbe : IDispatch {
    virtual HRESULT GetValue(LONG* out) = 0;
    virtual HRESULT SetValue(LONG value) = 0;
    virtual HRESULT Describe(const char* prefix, char** out) = 0; // task memory
};
