#include "platform/archive/FolderBounds.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace plat {

bool LiesInsideFolder(const std::string& folder, const std::string& path)
{
    const fs::path entry = fs::path(path).lexically_normal();
    const fs::path name = entry.filename();
    if (name.empty() || name == "." || name == "..") return false;
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::path(folder) / ".", error);
    if (error) return false;
    const fs::path parent = fs::weakly_canonical(entry.has_parent_path() ? entry.parent_path() : ".", error);
    if (error) return false;
    // Both end in a name, never in a separator, so whole names are compared.
    const auto [rootEnd, parentAt] = std::mismatch(root.begin(), root.end(), parent.begin(), parent.end());
    return rootEnd == root.end();
}

} // namespace plat
