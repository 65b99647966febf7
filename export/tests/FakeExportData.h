#pragma once
// A stand-in for the export data object, for the tests of every filter: answers property
// gets by dispatch identifier from values a test sets. Unset properties read as 0 or "" (as
// a fresh data object's would), indexed ones as their list entry. Only gets are answered.
// It may live on the stack (the filters take no reference of their own); a copy is a new
// object with one reference and the same properties.

#include "objects/api/IExportObjData.h"
#include "platform/com/Object.h"

#include <map>
#include <string>
#include <vector>

class FakeExportData : public plat::com::ObjectBase, public IExportObjData {
public:
    FakeExportData() = default;
    FakeExportData(const FakeExportData& other)
        : ObjectBase(), IExportObjData(), m_values(other.m_values), m_lists(other.m_lists)
    {
    }
    FakeExportData& operator=(const FakeExportData& other)
    {
        m_values = other.m_values;
        m_lists = other.m_lists;
        return *this;
    }

    VLX_IUNKNOWN_METHODS

    FakeExportData& Set(DISPID id, int32_t value)
    {
        m_values[id] = plat::Variant::I4(value);
        return *this;
    }
    FakeExportData& SetDouble(DISPID id, double value)
    {
        m_values[id] = plat::Variant::R8(value);
        return *this;
    }
    FakeExportData& SetString(DISPID id, std::string value)
    {
        m_values[id] = plat::Variant::Str(std::move(value));
        return *this;
    }
    FakeExportData& SetRect(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        return Set(DISPID_EOD_RECTLEFT, left)
            .Set(DISPID_EOD_RECTTOP, top)
            .Set(DISPID_EOD_RECTWIDTH, width)
            .Set(DISPID_EOD_RECTHEIGHT, height);
    }
    // Sets PolyPointCount and the PolyPointX / PolyPointY lists.
    FakeExportData& SetPoints(const std::vector<std::pair<int32_t, int32_t>>& points)
    {
        Set(DISPID_EOD_POLYPOINTCOUNT, static_cast<int32_t>(points.size()));
        m_lists[DISPID_EOD_POLYPOINTX].clear();
        m_lists[DISPID_EOD_POLYPOINTY].clear();
        for (const auto& [x, y] : points) {
            m_lists[DISPID_EOD_POLYPOINTX].push_back(plat::Variant::I4(x));
            m_lists[DISPID_EOD_POLYPOINTY].push_back(plat::Variant::I4(y));
        }
        return *this;
    }

    // Sets ListCount and the ListString entries (a combo box's items).
    FakeExportData& SetListEntries(const std::vector<std::string>& entries)
    {
        Set(DISPID_EOD_LISTCOUNT, static_cast<int32_t>(entries.size()));
        auto& list = m_lists[DISPID_EOD_LISTSTRING];
        list.clear();
        for (const std::string& entry : entries) list.push_back(plat::Variant::Str(entry));
        return *this;
    }

    // How many property gets were answered (the filter reads, never writes).
    int Gets() const { return m_gets; }
    // The references held on the object.
    ULONG References()
    {
        AddRef();
        return Release();
    }

    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        if (!(flags & DISPATCH_PROPERTYGET) || !result) return DISP_E_MEMBERNOTFOUND;
        ++m_gets;
        const auto list = m_lists.find(id);
        if (list != m_lists.end()) {
            if (!params || params->args.empty()) return DISP_E_BADPARAMCOUNT;
            const int32_t index = params->args[0].AsI4();
            *result = index >= 0 && static_cast<size_t>(index) < list->second.size()
                          ? list->second[static_cast<size_t>(index)]
                          : Unset(id);
            return S_OK;
        }
        const auto value = m_values.find(id);
        *result = value != m_values.end() ? value->second : Unset(id);
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportObjData)
            return static_cast<IExportObjData*>(this);
        return nullptr;
    }

private:
    // What a fresh data object answers for id.
    static plat::Variant Unset(DISPID id)
    {
        if (IsString(id)) return plat::Variant::Str("");
        if (id == DISPID_EOD_ROTATINGANGLE) return plat::Variant::R8(0);
        return plat::Variant::I4(0);
    }
    static bool IsString(DISPID id)
    {
        switch (id) {
        case DISPID_EOD_FONTNAME:
        case DISPID_EOD_TEXTSTRING:
        case DISPID_EOD_TEXTRTFSTRING:
        case DISPID_EOD_CHECKBOXONVALUE:
        case DISPID_EOD_OBJECTTITLE:
        case DISPID_EOD_IMAGEFILENAME:
        case DISPID_EOD_LISTSTRING:
        case DISPID_EOD_ADDINSTYPENAME: return true;
        default: return false;
        }
    }

    std::map<DISPID, plat::Variant> m_values;
    std::map<DISPID, std::vector<plat::Variant>> m_lists;
    int m_gets = 0;
};
