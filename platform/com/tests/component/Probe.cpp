/*
 * Implements the probe's behavior twice over one state: the vtable methods and the entries of the
 * dispatch map both work on m_value, and both describe through DescribeText. A dispatch call
 * reaches the map's lambdas with the object and its arguments as variants, while the vtable
 * methods take plain C++ types and report through HRESULTs. Events go out through m_events, which
 * must know the event interface before a ping can fire it.
 */
#include "platform/com/tests/component/Probe.h"

#include "platform/com/DispatchException.h"
#include "platform/com/DispatchTypeInfo.h"
#include "platform/com/TaskMemory.h"

using plat::DispParam;
using plat::Variant;

CProbe::CProbe() : m_events(this) { m_events.Add(DIID_IProbeEvents); }

// Each cast picks the base subobject whose vtable matches iid; returning this unconverted would
// lose that adjustment in the void pointer. IUnknown is reachable through several bases, and going
// through IProbe every time keeps the object's COM identity the same.
void* CProbe::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IProbe) return static_cast<IProbe*>(this);
    if (iid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    if (iid == IID_IProvideClassInfo) return static_cast<IProvideClassInfo*>(this);
    return nullptr;
}

const plat::DispatchMap<CProbe>& CProbe::Map()
{
    using Args = std::vector<Variant>;
    // Built on the first call and shared by all probes, so the lambdas capture nothing and get the
    // object as an argument.
    static const auto map =
        plat::DispatchMap<CProbe>(IID_IProbe, "IProbe")
            .Property(
                PROBE_VALUE, "Value", plat::VT_I4, [](CProbe& p) { return Variant::I4(p.m_value); },
                [](CProbe& p, const Variant& v) { p.m_value = v.AsI4(); })
            .Method(PROBE_DESCRIBE, "Describe", plat::VT_BSTR,
                    {{plat::VT_BSTR, false, "prefix"}, {plat::VT_I4, true, "repeat"}},
                    [](CProbe& p, Args& a) {
                        // An omitted repeat counts as 1. With value 5, prefix "a" and repeat 2 the
                        // result is "a5a5".
                        return Variant::Str(p.DescribeText(a[0].AsStr(), a[1].IsMissing() ? 1 : a[1].AsI4()));
                    })
            .Method(PROBE_PING, "Ping", plat::VT_EMPTY, {{plat::VT_I4}},
                    [](CProbe& p, Args& a) { p.m_events.Fire(DIID_IProbeEvents, PROBE_EVENT_PINGED, {a[0]}); })
            .Method(PROBE_FAIL, "Fail", plat::VT_EMPTY, {},
                    [](CProbe&, Args&) { throw plat::DispatchException("The probe failed on purpose", E_ABORT, 7); })
            .IndexedProperty(
                PROBE_ITEM, "Item", plat::VT_BSTR, {{plat::VT_I4}},
                [](CProbe& p, const Args& index) {
                    // Looks up with find, because operator[] would add an entry for every index
                    // merely read; an unknown index reads as empty text.
                    const auto it = p.m_items.find(index[0].AsI4());
                    return Variant::Str(it == p.m_items.end() ? std::string() : it->second);
                },
                [](CProbe& p, const Args& index, const Variant& v) { p.m_items[index[0].AsI4()] = v.AsStr(); })
            .Method(PROBE_INCREMENT, "Increment", plat::VT_EMPTY, {{plat::VT_I4 | plat::VT_BYREF}},
                    [](CProbe& p, Args& a) {
                        // The argument refers to the caller's counter, so its value is first
                        // copied out as a plain I4 and the sum is then written back through the
                        // reference: a counter of 10 and a value of 5 leave 15.
                        Variant current;
                        a[0].ChangeType(plat::VT_I4, &current);
                        a[0].Assign(Variant::I4(current.AsI4() + p.m_value));
                    });
    return map;
}

// A repeat of zero or less gives empty text, as the loop never runs.
std::string CProbe::DescribeText(const std::string& prefix, int repeat) const
{
    std::string text;
    for (int i = 0; i < repeat; ++i) text += prefix + std::to_string(m_value);
    return text;
}

HRESULT CProbe::GetValue(LONG* out)
{
    if (!out) return E_POINTER;
    *out = m_value;
    return S_OK;
}

HRESULT CProbe::SetValue(LONG value)
{
    m_value = value;
    return S_OK;
}

HRESULT CProbe::Describe(const char* prefix, char** out)
{
    // The caller owns the returned task memory. A null prefix is read as empty, because a
    // std::string cannot be built from null.
    if (!out) return E_POINTER;
    *out = plat::TaskStrDup(DescribeText(prefix ? prefix : "", 1));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT CProbe::GetClassInfo(ITypeInfo** out)
{
    if (!out) return E_POINTER;
    *out = plat::com::DispatchTypeInfo::New(CLSID_Probe, "Probe", {});
    return S_OK;
}
