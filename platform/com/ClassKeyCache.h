#pragma once
// Answers the class keys gave (ProgID to CLSID, CLSID to library file), kept between
// creations: a document creates one object per drawing object, and reading the class-key
// file, or even its status, for each would cost far more than the creations themselves.
// The file's status is read at most once a second, so a registration made by another
// process is seen within a second; registration in this process calls Invalidate.

#include "platform/com/ComBase.h"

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

    // now: where the time comes from (tests pass their own).
    explicit ClassKeyCache(std::function<Clock::time_point()> now = &Clock::now);

    std::optional<GUID> ClsidOf(const std::string& progId);
    void RememberClsid(const std::string& progId, const GUID& clsid);
    std::optional<std::string> LibraryOf(const GUID& clsid);
    void RememberLibrary(const GUID& clsid, const std::string& library);
    // Forgets every answer at once.
    void Invalidate();
    // How often the class-key file's status has been read.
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
    std::string m_file;
    FileStamp m_stamp;
    std::optional<Clock::time_point> m_checkedAt; // empty: nothing known
    uint64_t m_statusReads = 0;
    std::unordered_map<std::string, GUID> m_clsids; // by lower-case ProgID
    std::unordered_map<GUID, std::string, GuidHash> m_libraries;
};

// The cache the runtime uses.
ClassKeyCache& ProcessClassKeyCache();

} // namespace plat::com
