#pragma once
// The line kinds' test helpers: a line kind hosted by Shapewell's plain external object on a
// form document, its stored bytes, and an export data double that records each put.

#include "addins/oddments/tests/LentView.h"
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/oddments/api/AddInKindInterfaces.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Object.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

template <class Kind>
struct LineHost {
    plat::ComPtr<IObjComponent> object;
    plat::ComPtr<IExternalObject> external;
    Kind* addIn = nullptr; // owned by the host
};

// The external object holding a new add-in of kind, created from start and end (or the
// creation block points).
template <class Kind>
LineHost<Kind> NewLineHost(IFileComponent* document, const IID& kind, plat::Point start, plat::Point end,
                           plat::HGLOBAL points = nullptr)
{
    const AddInHost made = NewAddInHost(document, ProgId_VlxExternalObjCo, kind, start, end, points);
    return {made.object, made.external, static_cast<Kind*>(made.addIn)};
}

inline std::vector<uint8_t> StoredBytes(IAddInObject* addIn)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(addIn->Serialize(&ar), S_OK);
    ar.Flush();
    return stream.Bytes();
}

inline HRESULT LoadBytes(IAddInObject* addIn, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    return addIn->Serialize(&ar);
}

// An export data object that records what is put into it: plain puts by identifier, indexed
// puts by (identifier, index), in order.
class RecordingExportData : public plat::com::ObjectBase, public IDispatch {
public:
    std::vector<DISPID> order;
    std::map<DISPID, int32_t> values;
    std::map<std::pair<DISPID, int32_t>, int32_t> indexed;
    std::map<DISPID, std::string> strings;

    HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceImpl(iid, out); }
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DispParams* params, plat::Variant*, ExcepInfo*, UINT*) override
    {
        if (!params || params->args.empty()) return S_OK;
        order.push_back(id);
        // An indexed put passes the index, then the value.
        if (params->args.size() >= 2) indexed[{id, params->args[0].AsI4()}] = params->args[1].AsI4();
        else if (params->args[0].Type() == plat::VT_BSTR) strings[id] = params->args[0].AsStr();
        else values[id] = params->args[0].AsI4();
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        return iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }
};
