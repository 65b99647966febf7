// vlxregsvr <library> [-u]: registers (or with -u unregisters) a component library's
// classes in the class keys by calling its own registration entry point.
#include "platform/com/ComBase.h"
#include "platform/com/Server.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>

namespace {

using RegisterFn = HRESULT (*)(const char*);
using UnregisterFn = HRESULT (*)();

// Returns 2 so that scripts can tell a wrong command line from a failed registration, which exits
// with 1.
int Usage()
{
    std::fprintf(stderr, "usage: vlxregsvr <library> [-u]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const char* library = nullptr;
    bool unregister = false;
    // The -u switch may stand before or after the library; a second library name is a usage error.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-u") == 0) unregister = true;
        else if (!library) library = argv[i];
        else return Usage();
    }
    if (!library) return Usage();

    char resolved[PATH_MAX];
    // The absolute path keeps dlopen from searching the library directories for a bare name, and
    // it is also the path handed to the registration entry point.
    if (!realpath(library, resolved)) {
        std::fprintf(stderr, "vlxregsvr: %s: no such file\n", library);
        return 1;
    }
    // RTLD_NOW makes unresolved symbols fail here with a message instead of in the middle of
    // registration.
    void* handle = dlopen(resolved, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "vlxregsvr: cannot load %s: %s\n", resolved, dlerror());
        return 1;
    }

    // Stays a failure if the entry point is not found, so that case also ends with exit status 1.
    HRESULT hr = E_FAIL;
    if (unregister) {
        auto entry = reinterpret_cast<UnregisterFn>(dlsym(handle, VLX_ENTRY_UNREGISTER_SERVER));
        if (!entry) std::fprintf(stderr, "vlxregsvr: %s has no %s\n", resolved, VLX_ENTRY_UNREGISTER_SERVER);
        else hr = entry();
    } else {
        auto entry = reinterpret_cast<RegisterFn>(dlsym(handle, VLX_ENTRY_REGISTER_SERVER));
        if (!entry) std::fprintf(stderr, "vlxregsvr: %s has no %s\n", resolved, VLX_ENTRY_REGISTER_SERVER);
        else hr = entry(resolved);
    }
    // Any success code counts, not just S_OK.
    if (FAILED(hr)) {
        std::fprintf(stderr, "vlxregsvr: %s of %s failed (0x%08X)\n", unregister ? "unregistration" : "registration",
                     resolved, static_cast<unsigned>(hr));
        return 1;
    }
    return 0;
}
