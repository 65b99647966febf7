#include "common/ResourceStrings.h"

#include "platform/core/DialogHook.h"
#include "resources/api/VlxResources.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

// The resource library, loaded for the lifetime of one call.
class ResourceLibrary {
public:
    ResourceLibrary()
    {
        const std::string path = ResourceLibraryPath();
        if (!path.empty()) m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~ResourceLibrary()
    {
        if (m_handle) dlclose(m_handle);
    }
    ResourceLibrary(const ResourceLibrary&) = delete;
    ResourceLibrary& operator=(const ResourceLibrary&) = delete;

    bool IsLoaded() const { return m_handle != nullptr; }
    VlxLoadStringFn LoadStringEntry() const
    {
        return m_handle ? reinterpret_cast<VlxLoadStringFn>(dlsym(m_handle, VLX_ENTRY_LOAD_STRING)) : nullptr;
    }

private:
    void* m_handle = nullptr;
};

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
    const ResourceLibrary library;
    if (!library.IsLoaded()) return 0;
    std::memset(buffer, 0, size);
    const VlxLoadStringFn loadString = library.LoadStringEntry();
    if (!loadString || size == 0) return 0;
    return loadString(id, buffer, size) > 0 ? 1 : 0;
}

std::string LoadResourceString(UINT id)
{
    const ResourceLibrary library;
    const VlxLoadStringFn loadString = library.LoadStringEntry();
    if (!loadString) return {};
    const int length = loadString(id, nullptr, 0);
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    const int copied = loadString(id, buffer.data(), static_cast<unsigned>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(std::max(copied, 0)));
}
