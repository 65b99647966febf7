#include "common/ResourceStrings.h"

#include "platform/core/DialogHook.h"
#include "resources/api/VlxResources.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

namespace {

// The resource library's string entry. The library is loaded on first use and stays for
// the process: every text object reads its default face from it, and loading it for each
// string would dominate building a page. A failed load is tried again on the next call.
VlxLoadStringFn LoadStringEntry()
{
    static std::mutex mutex;
    static VlxLoadStringFn entry = nullptr;
    const std::lock_guard lock(mutex);
    if (entry) return entry;
    const std::string path = ResourceLibraryPath();
    if (path.empty()) return nullptr;
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    entry = reinterpret_cast<VlxLoadStringFn>(dlsym(handle, VLX_ENTRY_LOAD_STRING));
    if (!entry) dlclose(handle);
    return entry;
}

} // namespace

std::string ResourceLibraryPath()
{
    // Any function of the platform library tells where the system's libraries live.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&plat::SetMessageBoxHook), &info) || !info.dli_fname) return {};
    std::error_code error;
    const std::filesystem::path platformLibrary = std::filesystem::canonical(info.dli_fname, error);
    if (error) return {};
    return (platformLibrary.parent_path() / VLX_RESOURCE_LIBRARY_FILE).string();
}

BOOL LoadResourceString(UINT id, char* buffer, UINT size)
{
    if (!buffer) return 0;
    const VlxLoadStringFn loadString = LoadStringEntry();
    if (!loadString) return 0;
    std::memset(buffer, 0, size);
    if (size == 0) return 0;
    return loadString(id, buffer, size) > 0 ? 1 : 0;
}

std::string LoadResourceString(UINT id)
{
    const VlxLoadStringFn loadString = LoadStringEntry();
    if (!loadString) return {};
    const int length = loadString(id, nullptr, 0);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const int copied = loadString(id, buffer.data(), static_cast<unsigned>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(std::max(copied, 0)));
}
