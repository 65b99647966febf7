#pragma once
// The server side of a component library: its class table, class factories and
// self-registration into the class keys.

#include "platform/com/ComBase.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"

#include <atomic>
#include <string>
#include <vector>

namespace plat::com {

struct ClassEntry {
    CLSID clsid;
    std::string progId;             // e.g. "Binderly.VlxFileComponent"
    std::string versionIndependent; // may be empty
    std::string description;
    std::string threadingModel; // "Apartment" for the export filters, else empty
    ClassFactoryFn create;      // creates one object and asks it for iid
    GUID typeLib = {};          // automation classes: written as "TypeLib", with "Programmable"
};

class ServerModule {
public:
    // moduleLocks defaults to the live-object count of the library that constructs the
    // module (the default argument is evaluated there), so its class factories and server
    // locks keep that library loaded.
    ServerModule(std::string libraryName, std::vector<ClassEntry> classes,
                 std::atomic<long>& moduleLocks = ModuleLockCount());

    const std::string& LibraryName() const { return m_libraryName; }
    const std::vector<ClassEntry>& Classes() const { return m_classes; }

    // A class factory for clsid asked for iid.
    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out) const;
    // Writes / removes the class keys (ProgID -> CLSID -> library file) of every class. A
    // class's own key is rewritten from scratch, so no value of an older version lingers.
    // SELFREG_E_CLASS when a key could not be written, or when one is still there after its
    // removal: the registration tool and the build act on the answer.
    HRESULT Register(const std::string& libraryPath) const;
    HRESULT Unregister() const;
    // Makes every class creatable in this process without its library file (tests).
    void RegisterInProcess() const;

private:
    std::string m_libraryName;
    std::vector<ClassEntry> m_classes;
    std::atomic<long>* m_moduleLocks;
};

// Creates T (an ObjectBase with a default constructor), hands out iid and drops the
// creation reference, so the caller holds exactly one.
template <class T>
HRESULT CreateObject(REFCLSID, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    T* object = new T();
    const HRESULT hr = object->QueryInterfaceImpl(iid, out);
    object->ReleaseImpl();
    return hr;
}

} // namespace plat::com

// Each component library defines this once; the shared library's entry points serve it.
plat::com::ServerModule& VlxServerModule();

// The names of the four entry points a component library exports with C linkage.
#define VLX_ENTRY_GET_CLASS_OBJECT "VlxGetClassObject"
#define VLX_ENTRY_CAN_UNLOAD_NOW "VlxCanUnloadNow"
#define VLX_ENTRY_REGISTER_SERVER "VlxRegisterServer"
#define VLX_ENTRY_UNREGISTER_SERVER "VlxUnregisterServer"
