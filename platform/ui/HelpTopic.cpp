/*
 * Builds the path of a topic's page and has the desktop open it inside RunHooked, whose result
 * decides the answer: only IDOK gives true.
 */
#include "platform/ui/HelpTopic.h"

#include "platform/core/DialogHook.h"

#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace plat {

bool ShowHelpTopic(const std::string& folder, const std::string& topic)
{
    if (folder.empty() || topic.empty() || topic.find_first_of("/\\") != std::string::npos ||
        topic.find("..") != std::string::npos)
        return false;
    std::string page = (std::filesystem::path(folder) / (topic + ".html")).string();
    // With an error code, a path that cannot be examined gives false instead of an exception.
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) return false;
    return RunHooked("help-topic", &page, [&page] {
               return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(page))) ? IDOK : IDCANCEL;
           }) == IDOK;
}

} // namespace plat
