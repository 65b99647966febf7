#pragma once
// The outside XML component ("Karvatek.XmlScribeComponent") as the system relies on it:
// property 4 takes a database, a method runs with an owner window. A registration makes the
// double the component every new document binds, for as long as it lives, and records what
// the system hands it.

#include "database/api/IDBRecordSet.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"

#include <utility>
#include <vector>

struct XmlComponentCalls {
    std::vector<long> databaseRecordSets;          // record-set count of each database put
    std::vector<std::pair<DISPID, intptr_t>> runs; // method and owner window of each call
};

inline XmlComponentCalls& RecordedXmlCalls()
{
    static XmlComponentCalls calls;
    return calls;
}

class XmlComponentDouble : public plat::com::ObjectBase, public IDispatch {
public:
    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        if (!params || params->args.size() != 1) return DISP_E_MEMBERNOTFOUND;
        if (id == 4 && (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF))) {
            IUnknown* value = params->args[0].AsUnknown();
            IDBRecordSet* rs = nullptr;
            if (!value || FAILED(value->QueryInterface(IID_IDBRecordSet, reinterpret_cast<void**>(&rs))) || !rs)
                return E_INVALIDARG;
            RecordedXmlCalls().databaseRecordSets.push_back(rs->GetRecordSetCount());
            rs->Release();
            return S_OK;
        }
        if ((id == 9 || id == 12) && (flags & DISPATCH_METHOD)) {
            RecordedXmlCalls().runs.emplace_back(id, params->args[0].AsIntPtr());
            if (result) *result = plat::Variant::Bool(true);
            return S_OK;
        }
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        return iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }
};

class XmlComponentRegistration {
public:
    XmlComponentRegistration()
    {
        RecordedXmlCalls() = {};
        plat::com::RegisterInProcessClass(kClass, "Karvatek.XmlScribeComponent",
                                          &plat::com::CreateObject<XmlComponentDouble>);
    }
    ~XmlComponentRegistration() { plat::com::UnregisterInProcessClass(kClass); }
    XmlComponentRegistration(const XmlComponentRegistration&) = delete;
    XmlComponentRegistration& operator=(const XmlComponentRegistration&) = delete;

    const XmlComponentCalls& Calls() const { return RecordedXmlCalls(); }

private:
    static constexpr CLSID kClass = {0x5A11E7D1, 0x0C0A, 0x4E77, {0x9B, 0x21, 0x3D, 0x44, 0x10, 0x77, 0x58, 0x01}};
};
