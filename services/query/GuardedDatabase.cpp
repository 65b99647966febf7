#include "services/query/GuardedDatabase.h"

#include <algorithm>
#include <climits>
#include <sqlite3.h>

namespace {

// Virtual machine steps between two looks at the clock.
constexpr int kStepsPerClockCheck = 1000;

} // namespace

GuardedDatabase::GuardedDatabase(const QueryLimits& limits)
    : m_limits(limits), m_deadline(std::chrono::steady_clock::now() + limits.timeLimit)
{
}

GuardedDatabase::~GuardedDatabase() { sqlite3_close_v2(m_db); }

int GuardedDatabase::OnProgress(void* self)
{
    auto* guarded = static_cast<GuardedDatabase*>(self);
    if (std::chrono::steady_clock::now() < guarded->m_deadline) return 0;
    guarded->m_timedOut = true;
    return 1;
}

std::unique_ptr<GuardedDatabase> GuardedDatabase::Open(const std::string& path, const QueryLimits& limits,
                                                       std::string& error)
{
    std::unique_ptr<GuardedDatabase> guarded(new GuardedDatabase(limits));
    const int opened = sqlite3_open_v2(path.c_str(), &guarded->m_db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (opened != SQLITE_OK) {
        error = "Cannot open the database: " + std::string(guarded->m_db ? sqlite3_errmsg(guarded->m_db) : "no memory");
        return nullptr;
    }
    sqlite3* db = guarded->m_db;
    // The statement may read this database only: no other files attached.
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    // SQLite itself refuses to build a longer string, blob or record.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, static_cast<int>(std::min<size_t>(limits.maxValueBytes, INT_MAX)));
    // No writes to the schema even by way of a pragma, no functions run for the schema
    // that it did not declare harmless, and no tokenizer addresses handed out as blobs.
    if (sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr) != SQLITE_OK ||
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr) != SQLITE_OK) {
        error = "Cannot open the database safely with this SQLite library";
        return nullptr;
    }
    sqlite3_progress_handler(db, kStepsPerClockCheck, &GuardedDatabase::OnProgress, guarded.get());
    return guarded;
}

std::string GuardedDatabase::FailureText(int code) const
{
    if (m_timedOut)
        return "The query took longer than " + std::to_string(m_limits.timeLimit.count()) + " ms and was stopped";
    if ((code & 0xff) == SQLITE_TOOBIG)
        return "A value of the query is larger than " + std::to_string(m_limits.maxValueBytes) + " bytes";
    return "The query failed: " + std::string(sqlite3_errmsg(m_db));
}
