#pragma once
// A class factory over a creation function. It holds a lock on the library that owns the
// function for as long as it lives, and LockServer adds to that lock, so the library is not
// unloaded under a factory or a locked server.

#include "platform/com/Object.h"
#include "platform/com/Runtime.h"

#include <atomic>

namespace plat::com {

class ClassFactory : public ObjectBase, public IClassFactory {
public:
    // Returns an object holding one reference.
    static ClassFactory* New(REFCLSID clsid, ClassFactoryFn create, std::atomic<long>* ownerLocks);

    VLX_IUNKNOWN_METHODS
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    HRESULT LockServer(BOOL lock) override;

protected:
    void* FindInterface(REFIID iid) override;

private:
    ClassFactory(REFCLSID clsid, ClassFactoryFn create, std::atomic<long>* ownerLocks);
    ~ClassFactory() override;

    CLSID m_clsid;
    ClassFactoryFn m_create;
    std::atomic<long>* m_ownerLocks;
};

} // namespace plat::com
