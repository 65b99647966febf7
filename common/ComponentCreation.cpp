#include "common/ComponentCreation.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "services/image/api/IQorImage.h"
#include "services/utility/api/IQorPatternPopup.h"

#include <utility>

namespace {

// {A52985A2-ACBB-11D3-908D-0080C84791BE}, the query component's own interface.
constexpr IID kQueryComponentIid{0xA52985A2, 0xACBB, 0x11D3, {0x90, 0x8D, 0x00, 0x80, 0xC8, 0x47, 0x91, 0xBE}};

// Creates progId for IUnknown and, when asked, runs it. *object holds the creation
// reference; it stays empty on failure.
HRESULT CreateObject(const char* progId, bool run, plat::ComPtr<IUnknown>* object)
{
    CLSID clsid;
    HRESULT hr = plat::com::ClsidFromProgId(progId, &clsid);
    if (FAILED(hr)) return hr;
    plat::ComPtr<IUnknown> created;
    hr = plat::com::CreateInstance(clsid, nullptr, plat::com::CLSCTX_ALL, IID_IUnknown, created.PutVoid());
    if (FAILED(hr)) return hr;
    if (!created) return E_FAIL;
    if (run) {
        hr = plat::com::Run(created.Get());
        if (FAILED(hr)) return hr;
    }
    *object = std::move(created);
    return S_OK;
}

// Creates progId, runs it when asked and asks it for iid. The creation reference is
// dropped at the end, so *out holds the only reference the caller gets.
HRESULT CreateAndQuery(const char* progId, bool run, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    plat::ComPtr<IUnknown> object;
    HRESULT hr = CreateObject(progId, run, &object);
    if (FAILED(hr)) return hr;
    hr = object->QueryInterface(iid, out);
    if (FAILED(hr)) *out = nullptr;
    return hr;
}

} // namespace

HRESULT CreateFileComponent(REFIID iid, void** out)
{
    return CreateAndQuery("Binderly.VlxFileComponent", true, iid, out);
}

HRESULT CreateInternalDBComponent(IUnknown** out)
{
    return CreateAndQuery("Karvatek.InternalDBComponent", true, IID_IUnknown, reinterpret_cast<void**>(out));
}

HRESULT CreateImageComponent(IQorImage** out)
{
    return CreateAndQuery(ProgId_QorImageComponent, true, IID_IQorImage, reinterpret_cast<void**>(out));
}

HRESULT CreateUtilityComponent(IUnknown** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    plat::ComPtr<IUnknown> object;
    const HRESULT hr = CreateObject(ProgId_QorUtilityComponent, true, &object);
    if (FAILED(hr)) return hr;
    // The pattern painters rely on the brushes being made once, right after creation.
    if (const auto patterns = object.As<IQorPatternPopup>(IID_IQorPatternPopup)) patterns->LoadPatternBrushes();
    *out = object.Detach();
    return S_OK;
}

HRESULT CreateQueryComponent(IUnknown** out)
{
    return CreateAndQuery("Karvatek.QueryComponent", false, kQueryComponentIid, reinterpret_cast<void**>(out));
}
