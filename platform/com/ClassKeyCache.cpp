#include "platform/com/ClassKeyCache.h"

#include "platform/registry/Registry.h"

#include <sys/stat.h>

namespace plat::com {

ClassKeyCache::ClassKeyCache(std::function<Clock::time_point()> now) : m_now(std::move(now)) {}

ClassKeyCache::Key ClassKeyCache::Lookup(const std::string& path)
{
    std::lock_guard lock(m_mutex);
    Refresh();
    if (const auto known = m_answers.find(path); known != m_answers.end()) return known->second;
    Key key{m_keys->HasKey(path), m_keys->GetString(path, "")};
    m_answers.emplace(path, key);
    return key;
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
    m_keys.reset();
}

uint64_t ClassKeyCache::Loads() const
{
    std::lock_guard lock(m_mutex);
    return m_loads;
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

// Reads the class keys again when this process changed or moved the registry, or when the
// file changed under it; the file's status is read only when the last reading is a second
// old. The generation and status are taken before the keys are read, so a change made
// while they are read is seen on the next lookup.
void ClassKeyCache::Refresh()
{
    const uint64_t generation = RegistryGeneration();
    const Clock::time_point now = m_now();
    const bool current = m_keys && generation == m_generation;
    if (current && now - m_checkedAt < kRecheckInterval) return;
    const FileStamp stamp = StampOf(ClassKeysFile());
    ++m_statusReads;
    m_checkedAt = now;
    if (current && stamp == m_stamp) return;
    m_generation = generation;
    m_stamp = stamp;
    m_keys = registry::HiveSnapshot::Read(Hive::Classes);
    ++m_loads;
    m_answers.clear();
    m_libraries.clear();
}

ClassKeyCache& ProcessClassKeyCache()
{
    static ClassKeyCache* cache = new ClassKeyCache; // outlives static destructors of other libraries
    return *cache;
}

} // namespace plat::com
