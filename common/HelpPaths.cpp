/*
 * Builds help paths from the AppLocation value under the current user's registry hive and gives
 * them out only when the target exists on disk. Both getters share one lookup, differing in key,
 * name and kind of entry. Dialog help tries the designer's folder first and falls back to the
 * filler's file.
 */
#include "common/HelpPaths.h"

#include "platform/registry/Registry.h"
#include "platform/ui/HelpTopic.h"

#include <QDesktopServices>
#include <QUrl>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

enum class Entry { File, Folder };

BOOL HelpPathFrom(const char* keyPath, const char* name, Entry entry, char* buffer)
{
    if (!buffer) return 0;
    const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, keyPath);
    if (!key) return 0;
    const auto folder = key->GetString("AppLocation");
    if (!folder || folder->empty()) return 0;

    std::string path = *folder;
    if (path.back() != '/') path += '/';
    path += name;
    // Too long for the caller's buffer counts as missing: a cut path would name another file.
    if (path.size() + 1 > kHelpPathBufferSize) return 0;
    // With an error code, a failed query counts as not found instead of throwing.
    std::error_code error;
    const bool found = entry == Entry::File ? std::filesystem::is_regular_file(path, error)
                                            : std::filesystem::is_directory(path, error);
    if (!found) return 0;

    // The extra byte is the terminator: a path of 259 characters just fills the 260-byte buffer.
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return 1;
}

} // namespace

BOOL GetDesignerHelpPath(char* buffer)
{
    return HelpPathFrom("SOFTWARE\\Karvatek Inc\\Vellumix", "help", Entry::Folder, buffer);
}

BOOL GetFillerHelpPath(char* buffer)
{
    return HelpPathFrom("SOFTWARE\\Karvatek Inc\\Vellumix Filler", "Parnelle.chm", Entry::File, buffer);
}

void ShowDialogHelp(unsigned context)
{
    char path[kHelpPathBufferSize] = {};
    if (GetDesignerHelpPath(path)) {
        plat::ShowHelpTopic(path, std::to_string(context));
    } else if (GetFillerHelpPath(path)) {
        // The file opens as a whole; context is not passed on.
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromUtf8(path)));
    }
}
