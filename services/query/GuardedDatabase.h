#pragma once
// An SQLite connection set up for running statements that come from outside: read-only,
// nothing attached, no schema tricks, no library addresses handed out, values no longer
// than the limits allow and a deadline after which every step is interrupted.

#include "services/query/QueryLimits.h"

#include <chrono>
#include <memory>
#include <string>

struct sqlite3;

class GuardedDatabase {
public:
    // Opens path (canonical, not a link) read-only; null with the reason in error.
    static std::unique_ptr<GuardedDatabase> Open(const std::string& path, const QueryLimits& limits,
                                                 std::string& error);
    ~GuardedDatabase();
    GuardedDatabase(const GuardedDatabase&) = delete;
    GuardedDatabase& operator=(const GuardedDatabase&) = delete;

    sqlite3* Handle() const { return m_db; }
    // Whether the time limit stopped the work.
    bool TimedOut() const { return m_timedOut; }
    // The reason for the last failed SQLite call, in words that say which limit was met.
    std::string FailureText(int code) const;

private:
    explicit GuardedDatabase(const QueryLimits& limits);
    static int OnProgress(void* self);

    sqlite3* m_db = nullptr;
    QueryLimits m_limits;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_timedOut = false;
};
