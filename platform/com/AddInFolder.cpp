#include "platform/com/AddInFolder.h"

#include "platform/com/ClassLibrary.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>
#include <QString>
#include <optional>

namespace plat::com {
namespace {

constexpr const char* kAddInFolderValue = "Objects";

} // namespace

std::string AddInFolder()
{
    const auto key = RegistryKey::Open(Hive::CurrentUser, kProductKey);
    const std::optional<std::string> folder = key ? key->GetString(kAddInFolderValue) : std::nullopt;
    if (!folder || folder->empty()) return {};
    const QFileInfo info(QString::fromStdString(*folder));
    if (!info.isAbsolute() || !info.isDir()) return {};
    return info.canonicalFilePath().toStdString();
}

bool FileInAddInFolder(const std::string& file)
{
    const std::string folder = AddInFolder();
    if (folder.empty() || file.empty()) return false;
    const QString path = QFileInfo(QString::fromStdString(file)).canonicalFilePath();
    if (path.isEmpty()) return false;
    QString prefix = QString::fromStdString(folder);
    if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    return path.startsWith(prefix);
}

bool ServerInAddInFolder(REFCLSID server)
{
    return FileInAddInFolder(ClassLibraryFile(server));
}

} // namespace plat::com
