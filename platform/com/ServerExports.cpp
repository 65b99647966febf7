// Compiled into every component's shared library: the four server entry points, the only
// symbols the library exports.
#include "platform/com/Object.h"
#include "platform/com/Server.h"

#define VLX_EXPORT extern "C" __attribute__((visibility("default")))

VLX_EXPORT HRESULT VlxGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    return VlxServerModule().GetClassObject(clsid, iid, out);
}

VLX_EXPORT HRESULT VlxCanUnloadNow() { return plat::com::ModuleLockCount() == 0 ? S_OK : S_FALSE; }

VLX_EXPORT HRESULT VlxRegisterServer(const char* libraryPath)
{
    return VlxServerModule().Register(libraryPath ? libraryPath : "");
}

VLX_EXPORT HRESULT VlxUnregisterServer() { return VlxServerModule().Unregister(); }
