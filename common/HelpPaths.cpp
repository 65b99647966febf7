#include "common/HelpPaths.h"

#include "platform/registry/Registry.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

BOOL HelpPathFrom(const char* keyPath, const char* fileName, char* buffer)
{
    if (!buffer) return 0;
    const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, keyPath);
    if (!key) return 0;
    const auto folder = key->GetString("AppLocation");
    if (!folder || folder->empty()) return 0;

    std::string path = *folder;
    if (path.back() != '/') path += '/';
    path += fileName;
    // Too long for the caller's buffer counts as missing: a cut path would name another file.
    if (path.size() + 1 > kHelpPathBufferSize) return 0;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return 0;

    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 1;
}

} // namespace

BOOL GetDesignerHelpPath(char* buffer)
{
    return HelpPathFrom("SOFTWARE\\Karvatek Inc\\Vellumix", "Vellumix.chm", buffer);
}

BOOL GetFillerHelpPath(char* buffer)
{
    return HelpPathFrom("SOFTWARE\\Karvatek Inc\\Vellumix Filler", "Parnelle.chm", buffer);
}
