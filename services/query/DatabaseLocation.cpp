/*
 * Turns a folder and a file name into one canonical path, checking the bare name first and then
 * where its links lead.
 */
#include "services/query/DatabaseLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Refusing the colon as well as both slashes keeps out drive prefixes such as C:.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// Both paths are canonical, so comparing their words is enough.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    // Compared by path parts: /qx/a against /q gives ../qx/a and is refused, though the text
    // begins with /q.
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

} // namespace

std::optional<std::string> ResolveDatabaseInFolder(const std::string& folder, const std::string& name,
                                                   std::string& error)
{
    if (!IsPlainFileName(name)) {
        error = kDatabaseLeavesFolderMessage;
        return std::nullopt;
    }
    std::error_code failed;
    fs::path base = fs::absolute(fs::path(folder), failed);
    // A missing file is no error here, so a wrong name only shows when the database is opened.
    if (!failed) base = fs::weakly_canonical(base, failed);
    fs::path resolved;
    if (!failed) resolved = fs::weakly_canonical(base / name, failed);
    if (failed) {
        error = "Cannot resolve the database name: " + failed.message();
        return std::nullopt;
    }
    if (!IsInside(resolved, base)) {
        error = kDatabaseLeavesFolderMessage;
        return std::nullopt;
    }
    return resolved.string();
}
