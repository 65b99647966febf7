#pragma once
// Export data for the RTF filter's tests: property values by dispatch identifier, read either
// directly by the writers or through IDispatch property gets as the filter reads an object.

#include "export/rtf/RtfObjectData.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/Object.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace rtftest {

struct RtfTestData : richlet::RtfObjectData {
    std::map<int32_t, int32_t> longs;
    std::map<int32_t, std::string> strings;
    std::vector<std::pair<int32_t, int32_t>> points;

    RtfTestData& Set(int32_t id, int32_t value) { longs[id] = value; return *this; }
    RtfTestData& Set(int32_t id, std::string value) { strings[id] = std::move(value); return *this; }
    RtfTestData& Rect(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        return Set(richlet::kRectLeft, left).Set(richlet::kRectTop, top).Set(richlet::kRectWidth, width).Set(richlet::kRectHeight, height);
    }
    RtfTestData& Points(std::vector<std::pair<int32_t, int32_t>> list)
    {
        points = std::move(list);
        return Set(richlet::kPolyPointCount, static_cast<int32_t>(points.size()));
    }

    int32_t Long(int32_t id) const override
    {
        const auto found = longs.find(id);
        return found == longs.end() ? 0 : found->second;
    }
    std::string String(int32_t id) const override
    {
        const auto found = strings.find(id);
        return found == strings.end() ? std::string() : found->second;
    }
    int32_t IndexedLong(int32_t id, int32_t index) const override
    {
        if (index < 0 || static_cast<size_t>(index) >= points.size()) return 0;
        return id == richlet::kPolyPointX ? points[index].first : points[index].second;
    }
};

// An export data object answering property gets by dispatch identifier; counts its
// references so tests can see that the filter takes none.
class RtfTestDispatch : public plat::com::ObjectBase, public IDispatch {
public:
    explicit RtfTestDispatch(RtfTestData data) : m_data(std::move(data)) {}

    VLX_IUNKNOWN_METHODS
    HRESULT GetTypeInfoCount(UINT* count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, const char* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        if (!(flags & DISPATCH_PROPERTYGET) || !result) return E_INVALIDARG;
        ++gets;
        if (m_data.strings.count(id)) *result = plat::Variant::Str(m_data.strings.at(id));
        else if (id == richlet::kPolyPointX || id == richlet::kPolyPointY)
            *result = plat::Variant::I4(m_data.IndexedLong(id, params && !params->args.empty() ? params->args[0].AsI4() : -1));
        else *result = plat::Variant::I4(m_data.Long(id));
        return S_OK;
    }

    ULONG References() { AddRef(); return Release(); }
    int gets = 0;

protected:
    void* FindInterface(REFIID iid) override
    {
        return iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }

private:
    RtfTestData m_data;
};

} // namespace rtftest
