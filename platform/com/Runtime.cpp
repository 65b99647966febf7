/*
 * Turns a ProgID or CLSID into a class factory and then into an instance. CreateInstanceByProgId
 * resolves the name and calls CreateInstance, which gets the factory from GetClassObject. Each
 * lookup tries the classes registered in this process first and falls back to the class keys,
 * loading the named library if needed. Registrations and loaded libraries live in one process-wide
 * state behind a mutex, which is released before a factory or a library's entry point is called.
 */
#include "platform/com/Runtime.h"

#include "platform/com/ClassFactory.h"
#include "platform/com/ClassLibrary.h"
#include "platform/com/ClassKeyCache.h"
#include "platform/com/ComPtr.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <unordered_map>

namespace plat::com {
namespace {

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT (*)();

// The first ProgID in the list is the one ProgIdFromClsid reports; all of them are accepted when
// resolving a name.
struct InProcessClass {
    ClassFactoryFn factory = nullptr;
    std::vector<std::string> progIds;
};

struct LoadedLibrary {
    void* handle = nullptr;
    GetClassObjectFn getClassObject = nullptr;
    CanUnloadNowFn canUnloadNow = nullptr;
};

struct RuntimeState {
    std::mutex mutex;
    std::unordered_map<GUID, InProcessClass, GuidHash> inProcess;
    std::map<std::string, LoadedLibrary> libraries; // by the path the class keys name
};

RuntimeState& State()
{
    // It is allocated once and not deleted, so code running late in process exit can still reach
    // the mutex and the maps.
    static RuntimeState* state = new RuntimeState; // outlives static destructors of other libraries
    return *state;
}

bool SameProgId(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Loads (or finds loaded) the library at path and its class-object entry point.
HRESULT LoadLibraryEntry(const std::string& path, GetClassObjectFn* entry)
{
    RuntimeState& state = State();
    // The lock is held from the lookup to the insert, so two threads asking for the same path
    // cannot both load it and add an entry.
    std::lock_guard lock(state.mutex);
    if (auto it = state.libraries.find(path); it != state.libraries.end()) {
        *entry = it->second.getClassObject;
        return S_OK;
    }
    // A missing file is answered quietly; the warning below is for a file that exists but does not
    // load, for example because of an unresolved symbol.
    if (!QFileInfo::exists(QString::fromStdString(path))) return CO_E_DLLNOTFOUND;
    // RTLD_NOW makes unresolved functions fail here instead of at their first call, and RTLD_LOCAL
    // keeps the library's symbols from satisfying those of libraries loaded later.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qWarning("Cannot load component library %s: %s", path.c_str(), dlerror());
        return CO_E_DLLNOTFOUND;
    }
    LoadedLibrary library;
    library.handle = handle;
    library.getClassObject = reinterpret_cast<GetClassObjectFn>(dlsym(handle, "VlxGetClassObject"));
    library.canUnloadNow = reinterpret_cast<CanUnloadNowFn>(dlsym(handle, "VlxCanUnloadNow"));
    // The class-object entry point is required, so a library without it is closed again and not
    // recorded. VlxCanUnloadNow is optional; without it the library stays loaded.
    if (!library.getClassObject) {
        dlclose(handle);
        return CO_E_ERRORINDLL;
    }
    state.libraries.emplace(path, library);
    *entry = library.getClassObject;
    return S_OK;
}

} // namespace

HRESULT ClsidFromProgId(const char* progId, CLSID* out)
{
    if (!out) return E_POINTER;
    *out = GUID_NULL;
    if (!progId || !*progId) return CO_E_CLASSSTRING;
    {
        RuntimeState& state = State();
        std::lock_guard lock(state.mutex);
        for (const auto& [clsid, entry] : state.inProcess)
            for (const std::string& name : entry.progIds)
                if (SameProgId(name, progId)) {
                    *out = clsid;
                    return S_OK;
                }
    }
    // The key cache is consulted after the block above has released the mutex. For "Lib.Thing" the
    // key read is "Lib.Thing\CLSID".
    const ClassKeyCache::Key key = ProcessClassKeyCache().Lookup(std::string(progId) + "\\CLSID");
    if (!key.exists) return CO_E_CLASSSTRING;
    // The error tells the cases apart: no key means the name is unknown, while a key with no text
    // or with text that is not a GUID means the class is not registered.
    const std::optional<GUID> clsid = key.text ? GUID::Parse(*key.text) : std::nullopt;
    if (!clsid) return REGDB_E_CLASSNOTREG;
    *out = *clsid;
    return S_OK;
}

HRESULT ProgIdFromClsid(REFCLSID clsid, std::string* out)
{
    if (!out) return E_POINTER;
    out->clear();
    {
        RuntimeState& state = State();
        std::lock_guard lock(state.mutex);
        // A class registered in process without a ProgID falls through to the class keys.
        if (auto it = state.inProcess.find(clsid); it != state.inProcess.end() && !it->second.progIds.empty()) {
            *out = it->second.progIds.front();
            return S_OK;
        }
    }
    const ClassKeyCache::Key key = ProcessClassKeyCache().Lookup("CLSID\\" + clsid.ToString() + "\\ProgID");
    if (!key.text || key.text->empty()) return REGDB_E_CLASSNOTREG;
    *out = *key.text;
    return S_OK;
}

HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // Only the function pointer is copied under the lock. The factory runs after it is released,
    // so it may itself create components or register classes without blocking on this mutex.
    ClassFactoryFn inProcessFactory = nullptr;
    {
        RuntimeState& state = State();
        std::lock_guard lock(state.mutex);
        if (auto it = state.inProcess.find(clsid); it != state.inProcess.end()) inProcessFactory = it->second.factory;
    }
    if (inProcessFactory) {
        ClassFactory* factory = ClassFactory::New(clsid, inProcessFactory, nullptr);
        const HRESULT hr = factory->QueryInterface(iid, out);
        // This drops the reference from New. If QueryInterface succeeded, the caller's reference
        // keeps the factory alive; if it failed, the factory is destroyed here.
        factory->Release();
        return hr;
    }

    const std::string library = ClassLibraryFile(clsid);
    if (library.empty()) return REGDB_E_CLASSNOTREG;
    GetClassObjectFn entry = nullptr;
    const HRESULT loaded = LoadLibraryEntry(library, &entry);
    if (FAILED(loaded)) return loaded;
    return entry(clsid, iid, out);
}

HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    // Aggregation is refused before any lookup, so such a call loads no library.
    if (outer) return CLASS_E_NOAGGREGATION;
    ComPtr<IClassFactory> factory;
    const HRESULT hr = GetClassObject(clsid, IID_IClassFactory, factory.PutVoid());
    if (FAILED(hr)) return hr;
    return factory->CreateInstance(nullptr, iid, out);
}

HRESULT CreateInstanceByProgId(const char* progId, REFIID iid, void** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    CLSID clsid;
    const HRESULT hr = ClsidFromProgId(progId, &clsid);
    if (FAILED(hr)) return hr;
    return CreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, out);
}

void RegisterInProcessClass(REFCLSID clsid, const char* progId, ClassFactoryFn factory)
{
    RuntimeState& state = State();
    std::lock_guard lock(state.mutex);
    // An existing entry is reused: registering the same class again replaces its factory and adds
    // the new ProgID to those already known. A null or empty ProgID still registers the factory.
    InProcessClass& entry = state.inProcess[clsid];
    entry.factory = factory;
    if (progId && *progId) {
        bool known = false;
        // Names differing only in case count as one, matching how ClsidFromProgId compares them.
        for (const std::string& name : entry.progIds) known = known || SameProgId(name, progId);
        if (!known) entry.progIds.emplace_back(progId);
    }
}

void UnregisterInProcessClass(REFCLSID clsid)
{
    RuntimeState& state = State();
    std::lock_guard lock(state.mutex);
    state.inProcess.erase(clsid);
}

void ClassKeysChanged() { ProcessClassKeyCache().Invalidate(); }

void FreeUnusedLibraries()
{
    RuntimeState& state = State();
    std::lock_guard lock(state.mutex);
    for (auto it = state.libraries.begin(); it != state.libraries.end();) {
        const LoadedLibrary& library = it->second;
        if (library.canUnloadNow && library.canUnloadNow() == S_OK) {
            dlclose(library.handle);
            // The erase returns the next entry, so the loop advances only in the other branch. A
            // later request for this path loads the library again.
            it = state.libraries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace plat::com
