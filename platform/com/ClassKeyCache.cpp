#include "platform/com/ClassKeyCache.h"

#include "platform/registry/Registry.h"

#include <QString>

#include <algorithm>

#include <sys/stat.h>

namespace plat::com {
namespace {
std::string Folded(const std::string& progId)
{
    // Program identifiers are nearly always ASCII, folded here without a detour through
    // UTF-16: objects are created by identifier one by one while a form loads.
    if (std::all_of(progId.begin(), progId.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string folded = progId;
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return folded;
    }
    return QString::fromStdString(progId).toLower().toStdString();
}
} // namespace

ClassKeyCache::ClassKeyCache(std::function<Clock::time_point()> now) : m_now(std::move(now)) {}

std::optional<GUID> ClassKeyCache::ClsidOf(const std::string& progId)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    const auto it = m_clsids.find(Folded(progId));
    return it == m_clsids.end() ? std::nullopt : std::optional<GUID>(it->second);
}

void ClassKeyCache::RememberClsid(const std::string& progId, const GUID& clsid)
{
    std::lock_guard lock(m_mutex);
    m_clsids[Folded(progId)] = clsid;
}

std::optional<std::string> ClassKeyCache::LibraryOf(const GUID& clsid)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    const auto it = m_libraries.find(clsid);
    return it == m_libraries.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void ClassKeyCache::RememberLibrary(const GUID& clsid, const std::string& library)
{
    std::lock_guard lock(m_mutex);
    m_libraries[clsid] = library;
}

void ClassKeyCache::Invalidate()
{
    std::lock_guard lock(m_mutex);
    m_checkedAt.reset();
    m_clsids.clear();
    m_libraries.clear();
}

uint64_t ClassKeyCache::StatusReads() const
{
    std::lock_guard lock(m_mutex);
    return m_statusReads;
}

ClassKeyCache::FileStamp ClassKeyCache::StampOf(const std::string& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return {};
    return {true, static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec,
            static_cast<int64_t>(status.st_size), static_cast<uint64_t>(status.st_ino)};
}

// Drops the answers when the class keys moved to another file or the file changed; the
// file's status is read only when the last reading is a second old.
void ClassKeyCache::Refresh()
{
    const std::string file = ClassKeysFile();
    const Clock::time_point now = m_now();
    if (m_checkedAt && file == m_file && now - *m_checkedAt < kRecheckInterval) return;
    const FileStamp stamp = StampOf(file);
    ++m_statusReads;
    if (!m_checkedAt || file != m_file || stamp != m_stamp) {
        m_clsids.clear();
        m_libraries.clear();
    }
    m_file = file;
    m_stamp = stamp;
    m_checkedAt = now;
}

ClassKeyCache& ProcessClassKeyCache()
{
    static ClassKeyCache* cache = new ClassKeyCache; // outlives static destructors of other libraries
    return *cache;
}

} // namespace plat::com
