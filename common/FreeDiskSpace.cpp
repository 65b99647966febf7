/*
 * Walks up from the file's folder until the file system reports its free space, and warns the user
 * when that is less than needed.
 */
#include "common/FreeDiskSpace.h"

#include "common/ResourceStrings.h"
#include "platform/core/DialogHook.h"

#include <filesystem>

namespace {

constexpr UINT kNoDiskSpaceText = 40049;
constexpr UINT kNoDiskSpaceCaption = 40039;

// Bytes free for the user where path would be written; 0 when nothing can be asked.
uint64_t AvailableBytes(const std::filesystem::path& path)
{
    std::error_code error;
    // A folder yet to be created fails the query: for /a/b/c.txt, /a/b is asked first, then /a.
    for (std::filesystem::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const auto space = std::filesystem::space(folder, error);
        if (!error) return space.available;
        // The root is its own parent; without this the loop would never end.
        if (folder == folder.parent_path()) break;
    }
    return 0;
}

} // namespace

BOOL CheckFreeDiskSpace(const char* path, uint64_t needed)
{
    std::error_code error;
    if (path && *path && AvailableBytes(std::filesystem::absolute(path, error)) >= needed && !error) return TRUE;
    plat::MessageBox(nullptr, LoadResourceString(kNoDiskSpaceText), LoadResourceString(kNoDiskSpaceCaption),
                     plat::MB_OK | plat::MB_ICONWARNING);
    return FALSE;
}
