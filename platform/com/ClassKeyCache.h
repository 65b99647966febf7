#pragma once
// The class keys (ProgID to CLSID, CLSID to library file) read once and kept between
// creations: a document creates one object per drawing object, and opening the class-key
// file for each would cost far more than the creations themselves. They are read again
// when this process writes to the registry or moves it (RegistryGeneration), so a
// registration or unregistration here is seen by the next lookup; the file's status is
// read at most once a second, so one made by another process is seen within a second.

#include "platform/com/ComBase.h"
#include "platform/registry/HiveSnapshot.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace plat::com {

class ClassKeyCache {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kRecheckInterval = std::chrono::seconds(1);

    // What the class keys hold at one key path ("Prog.Id\CLSID").
    struct Key {
        bool exists = false;
        std::optional<std::string> text; // its default string value
    };

    // now: where the time comes from (tests pass their own).
    explicit ClassKeyCache(std::function<Clock::time_point()> now = &Clock::now);

    Key Lookup(const std::string& path);
    // The library file of a class as the runtime resolved it, kept until the keys change.
    std::optional<std::string> LibraryOf(const GUID& clsid);
    void RememberLibrary(const GUID& clsid, const std::string& library);
    // Reads the class keys again on the next lookup.
    void Invalidate();
    // How often the class-key file has been read, and its status read.
    uint64_t Loads() const;
    uint64_t StatusReads() const;

private:
    // What tells one version of the file from another.
    struct FileStamp {
        bool exists = false;
        int64_t modifiedNs = 0;
        int64_t size = 0;
        uint64_t inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::string& file);
    void Refresh();

    mutable std::mutex m_mutex;
    std::function<Clock::time_point()> m_now;
    std::optional<registry::HiveSnapshot> m_keys; // empty: to be read
    uint64_t m_generation = 0;
    FileStamp m_stamp;
    Clock::time_point m_checkedAt;
    uint64_t m_loads = 0;
    uint64_t m_statusReads = 0;
    std::unordered_map<std::string, Key> m_answers; // by path as asked
    std::unordered_map<GUID, std::string, GuidHash> m_libraries;
};

// The cache the runtime uses.
ClassKeyCache& ProcessClassKeyCache();

} // namespace plat::com
