#pragma once
// Creating components: ProgID to CLSID to library file through the class keys, libraries
// loaded on demand, and in-process classes registered directly (tests, static links).

#include "platform/com/ComBase.h"

#include <string>

namespace plat::com {

using ClassFactoryFn = HRESULT (*)(REFCLSID clsid, REFIID iid, void** out);

// Class contexts are accepted for the callers' sake; every server here is in-process.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_ALL = 0x17;

HRESULT ClsidFromProgId(const char* progId, CLSID* out);
HRESULT ProgIdFromClsid(REFCLSID clsid, std::string* out);

// Creates an instance of clsid and asks it for iid. A missing class, library or entry
// point gives an error code; nothing is loaded that the class keys do not name.
HRESULT CreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
HRESULT CreateInstanceByProgId(const char* progId, REFIID iid, void** out);
HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** out);

// The run step of component creation: nothing to do for in-process servers here.
inline HRESULT Run(IUnknown*) { return S_OK; }

// Registers a class factory entry in this process ahead of the class keys, so a class
// linked statically (as tests do) is created without loading its library.
void RegisterInProcessClass(REFCLSID clsid, const char* progId, ClassFactoryFn factory);
void UnregisterInProcessClass(REFCLSID clsid);

// Forgets what the class keys said, so the next creation reads them again. Registration
// calls it after writing them; changes made by other processes are seen within a second.
void ClassKeysChanged();

// Unloads every library whose server reports it can unload.
void FreeUnusedLibraries();

} // namespace plat::com
