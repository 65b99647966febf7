#include "services/query/QueryResult.h"

#include <QString>
#include <memory>
#include <sqlite3.h>

namespace {

// A result larger than this is refused rather than held in memory.
constexpr size_t kMaxResultBytes = size_t{256} << 20;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

bool OnlyBlanksOrSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') return false;
    return true;
}

} // namespace

std::optional<QueryResult> QueryResult::Run(const std::string& databasePath, const std::string& statementText,
                                            std::string& error)
{
    sqlite3* rawDb = nullptr;
    const int opened = sqlite3_open_v2(databasePath.c_str(), &rawDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, DatabaseCloser> db(rawDb);
    if (opened != SQLITE_OK) {
        error = rawDb ? sqlite3_errmsg(rawDb) : "cannot open the database";
        return std::nullopt;
    }
    // The statement may read this database only: no other files attached.
    sqlite3_limit(db.get(), SQLITE_LIMIT_ATTACHED, 0);

    sqlite3_stmt* rawStatement = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db.get(), statementText.c_str(), -1, &rawStatement, &tail);
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(rawStatement);
    if (prepared != SQLITE_OK || !statement) {
        error = prepared != SQLITE_OK ? sqlite3_errmsg(db.get()) : "empty statement";
        return std::nullopt;
    }
    if (!sqlite3_stmt_readonly(statement.get()) || !OnlyBlanksOrSemicolons(tail)
        || sqlite3_column_count(statement.get()) == 0) {
        error = "only a single read-only SELECT statement is run";
        return std::nullopt;
    }

    QueryResult result;
    const int columns = sqlite3_column_count(statement.get());
    for (int c = 0; c < columns; ++c) {
        const char* name = sqlite3_column_name(statement.get(), c);
        result.m_names.emplace_back(name ? name : "");
        result.m_wideNames.push_back(QString::fromUtf8(result.m_names.back()).toStdU16String());
    }
    std::vector<int> firstTypes(columns, SQLITE_NULL);
    size_t bytes = 0;
    int stepped;
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        auto& record = result.m_records.emplace_back(columns);
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(statement.get(), c);
            if (result.m_records.size() == 1) firstTypes[c] = type;
            if (type == SQLITE_NULL) continue;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
            record[c] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement.get(), c)));
            bytes += record[c]->size() + sizeof(std::optional<std::string>);
        }
        if (bytes > kMaxResultBytes) {
            error = "the result is too large";
            return std::nullopt;
        }
    }
    if (stepped != SQLITE_DONE) {
        error = sqlite3_errmsg(db.get());
        return std::nullopt;
    }

    result.m_infos.resize(columns);
    for (int c = 0; c < columns; ++c) {
        result.m_infos[c].name = result.m_wideNames[c].c_str();
        result.m_infos[c].fieldKey = c;
        result.m_infos[c].declaredType = firstTypes[c];
    }
    return result;
}
