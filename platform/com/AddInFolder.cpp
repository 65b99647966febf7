#include "platform/com/AddInFolder.h"

#include "platform/com/ClassLibrary.h"
#include "platform/registry/Registry.h"

#include <QFileInfo>
#include <QString>

#include <chrono>
#include <mutex>
#include <optional>
#include <unordered_set>

namespace plat::com {
namespace {

constexpr const char* kAddInFolderValue = "Objects";

std::string ReadAddInFolder()
{
    const auto key = RegistryKey::Open(Hive::CurrentUser, kProductKey);
    const std::optional<std::string> folder = key ? key->GetString(kAddInFolderValue) : std::nullopt;
    if (!folder || folder->empty()) return {};
    const QFileInfo info(QString::fromStdString(*folder));
    if (!info.isAbsolute() || !info.isDir()) return {};
    return info.canonicalFilePath().toStdString();
}

bool Inside(const std::string& folder, const std::string& file)
{
    if (folder.empty() || file.empty()) return false;
    const QString path = QFileInfo(QString::fromStdString(file)).canonicalFilePath();
    if (path.isEmpty()) return false;
    QString prefix = QString::fromStdString(folder);
    if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    return path.startsWith(prefix);
}

// The folder and the files found inside it, kept between creations: each add-in object made
// asks, and reading the setting and resolving links costs far more than making the object.
// Forgotten when this process writes the registry or moves it, and read again when the
// answers are a second old, so changes made by others are seen within a second.
class AddInFolderAnswers {
public:
    std::string Folder()
    {
        std::lock_guard lock(m_mutex);
        Refresh();
        return m_folder;
    }

    bool Holds(const std::string& file)
    {
        std::lock_guard lock(m_mutex);
        Refresh();
        if (m_inside.contains(file)) return true;
        // Only files found inside are kept: a library copied in later is seen at once.
        const bool inside = Inside(m_folder, file);
        if (inside) m_inside.insert(file);
        return inside;
    }

private:
    using Clock = std::chrono::steady_clock;

    void Refresh()
    {
        const uint64_t generation = RegistryGeneration();
        const Clock::time_point now = Clock::now();
        if (m_readAt && generation == m_generation && now - *m_readAt < std::chrono::seconds(1)) return;
        m_folder = ReadAddInFolder();
        m_inside.clear();
        m_generation = generation;
        m_readAt = now;
    }

    std::mutex m_mutex;
    std::optional<Clock::time_point> m_readAt;
    uint64_t m_generation = 0;
    std::string m_folder;
    std::unordered_set<std::string> m_inside;
};

AddInFolderAnswers& Answers()
{
    static AddInFolderAnswers* answers = new AddInFolderAnswers; // outlives static destructors of other libraries
    return *answers;
}

} // namespace

std::string AddInFolder() { return Answers().Folder(); }

bool FileInAddInFolder(const std::string& file) { return Answers().Holds(file); }

bool ServerInAddInFolder(REFCLSID server) { return FileInAddInFolder(ClassLibraryFile(server)); }

} // namespace plat::com
