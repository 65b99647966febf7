#include "document/TemplateNames.h"

#include "common/CTemplItem.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

std::optional<std::string> PlainTemplName(const char (&field)[65], std::string& shown)
{
    const std::string bytes = TemplName(field);
    shown = plat::TruncateUtf8(plat::IsValidUtf8(bytes) ? bytes : plat::AnsiToUtf8(bytes), kTemplNameBytes);
    if (shown.empty() || shown == "." || shown == "..") return std::nullopt;
    for (const unsigned char c : shown)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return std::nullopt;
    return shown;
}

bool LiesInsideFolder(const std::string& folder, const std::string& path)
{
    std::error_code error;
    const fs::path root = fs::weakly_canonical(fs::path(folder) / ".", error);
    if (error) return false;
    const fs::path target = fs::weakly_canonical(path, error);
    if (error) return false;
    const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    return rootEnd == root.end() && targetAt != target.end();
}
