/*
 * Feeds chosen property values to code that reads its data through IDispatch. A test fills the
 * object with chained setters, which store variants by identifier and keep list entries apart;
 * Invoke then answers each get from those two stores. The object must outlive every pointer handed
 * out, as no reference keeps it alive.
 */
#pragma once
// A stand-in for the export data object: answers property gets by dispatch identifier
// from what a test set, and list entries by index. It lives on the stack; reference
// counting does nothing.

#include "objects/api/IExportObjData.h"
#include "platform/com/Dispatch.h"

#include <map>
#include <string>
#include <vector>

class HtmlTestData : public IDispatch {
public:
    HtmlTestData& Set(DISPID id, int32_t value)
    {
        m_values[id] = plat::Variant::I4(value);
        return *this;
    }
    HtmlTestData& Set(DISPID id, std::string value)
    {
        m_values[id] = plat::Variant::Str(std::move(value));
        return *this;
    }
    HtmlTestData& Rect(int32_t left, int32_t top, int32_t width, int32_t height)
    {
        return Set(DISPID_EOD_RECTLEFT, left).Set(DISPID_EOD_RECTTOP, top).Set(DISPID_EOD_RECTWIDTH, width).Set(
            DISPID_EOD_RECTHEIGHT, height);
    }
    HtmlTestData& List(std::vector<std::string> entries)
    {
        m_list = std::move(entries);
        // Counts m_list, because entries has already been moved from.
        return Set(DISPID_EOD_LISTCOUNT, static_cast<int32_t>(m_list.size()));
    }

    HRESULT QueryInterface(REFIID iid, void** out) override
    {
        if (iid != IID_IUnknown && iid != IID_IDispatch) return E_NOINTERFACE;
        *out = static_cast<IDispatch*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetTypeInfoCount(UINT* count) override
    {
        *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, const char* const*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        // Tests one bit, so a get combined with other flags passes; puts and plain method calls
        // are refused.
        if (!(flags & DISPATCH_PROPERTYGET) || !result) return E_NOTIMPL;
        if (id == DISPID_EOD_LISTSTRING) {
            // A missing argument becomes -1, which fails the range check below and yields an empty
            // string, as an index past the end does.
            const int32_t index = params && !params->args.empty() ? params->args[0].AsI4() : -1;
            *result = plat::Variant::Str(index >= 0 && index < static_cast<int32_t>(m_list.size()) ? m_list[index] : "");
            return S_OK;
        }
        // A property the test did not set reads as integer 0 and still succeeds, so tests set just
        // what matters to them.
        const auto it = m_values.find(id);
        *result = it != m_values.end() ? it->second : plat::Variant::I4(0);
        return S_OK;
    }

private:
    std::map<DISPID, plat::Variant> m_values;
    std::vector<std::string> m_list;
};
