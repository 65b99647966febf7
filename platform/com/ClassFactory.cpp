#include "platform/com/ClassFactory.h"

namespace plat::com {

ClassFactory* ClassFactory::New(REFCLSID clsid, ClassFactoryFn create, std::atomic<long>* ownerLocks)
{
    return new ClassFactory(clsid, create, ownerLocks);
}

ClassFactory::ClassFactory(REFCLSID clsid, ClassFactoryFn create, std::atomic<long>* ownerLocks)
    : clsid_(clsid), create_(create), ownerLocks_(ownerLocks)
{
    if (ownerLocks_) ++*ownerLocks_;
}

ClassFactory::~ClassFactory()
{
    if (ownerLocks_) --*ownerLocks_;
}

void* ClassFactory::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IClassFactory) return static_cast<IClassFactory*>(this);
    return nullptr;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!create_) return E_UNEXPECTED;
    return create_(clsid_, iid, out);
}

HRESULT ClassFactory::LockServer(BOOL lock)
{
    if (ownerLocks_) {
        if (lock) ++*ownerLocks_;
        else --*ownerLocks_;
    }
    return S_OK;
}

} // namespace plat::com
