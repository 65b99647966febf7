/*
 * Passes creation requests on to a stored function while counting itself in the owner's lock
 * counter. The counter may be null, and then no locks are kept.
 */
#include "platform/com/ClassFactory.h"

namespace plat::com {

ClassFactory* ClassFactory::New(REFCLSID clsid, ClassFactoryFn create, std::atomic<long>* ownerLocks)
{
    return new ClassFactory(clsid, create, ownerLocks);
}

ClassFactory::ClassFactory(REFCLSID clsid, ClassFactoryFn create, std::atomic<long>* ownerLocks)
    : m_clsid(clsid), m_create(create), m_ownerLocks(ownerLocks)
{
    if (m_ownerLocks) ++*m_ownerLocks;
}

ClassFactory::~ClassFactory()
{
    if (m_ownerLocks) --*m_ownerLocks;
}

void* ClassFactory::FindInterface(REFIID iid)
{
    // The cast picks the IClassFactory base, whose method table the caller will use through the
    // untyped pointer.
    if (iid == IID_IUnknown || iid == IID_IClassFactory) return static_cast<IClassFactory*>(this);
    return nullptr;
}

HRESULT ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!m_create) return E_UNEXPECTED;
    return m_create(m_clsid, iid, out);
}

// Each locking call needs a matching unlocking one; the count is not checked here.
HRESULT ClassFactory::LockServer(BOOL lock)
{
    if (m_ownerLocks) {
        if (lock) ++*m_ownerLocks;
        else --*m_ownerLocks;
    }
    return S_OK;
}

} // namespace plat::com
