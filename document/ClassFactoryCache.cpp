/*
 * Creates objects by ProgID, searching the factories already held in order and going to the
 * runtime for the class only on a miss.
 */
#include "document/ClassFactoryCache.h"

#include "platform/com/Runtime.h"

#include <cstring>

HRESULT ClassFactoryCache::CreateInstance(const char* progId, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!progId) return CO_E_CLASSSTRING;
    for (const auto& [name, factory] : m_factories)
        if (name == progId) return factory->CreateInstance(nullptr, iid, out);
    CLSID clsid;
    HRESULT hr = plat::com::ClsidFromProgId(progId, &clsid);
    if (FAILED(hr)) return hr;
    plat::ComPtr<IClassFactory> factory;
    hr = plat::com::GetClassObject(clsid, IID_IClassFactory, factory.PutVoid());
    if (FAILED(hr)) return hr;
    if (!factory) return E_UNEXPECTED;
    // Stored before its first use, so the factory stays cached even if the creation below fails.
    m_factories.emplace_back(progId, factory);
    return factory->CreateInstance(nullptr, iid, out);
}
