/*
 * Runs one statement on a guarded SQLite connection and copies all its records into memory as
 * text. The statement is prepared and vetted first, then stepped row by row while sizes are added
 * up, and the field infos are filled last. The first failure or passed limit discards everything
 * read so far, so a caller gets a complete result or none. The connection closes when Run returns.
 */
#include "services/query/QueryResult.h"

#include "services/query/GuardedDatabase.h"

#include <QString>
#include <memory>
#include <sqlite3.h>

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Judges what SQLite left unparsed: "SELECT 1;;" passes, while "SELECT 1; SELECT 2" does not, nor
// does a comment after the semicolon.
bool OnlyBlanksOrSemicolons(const char* tail)
{
    for (; tail && *tail; ++tail)
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n') return false;
    return true;
}

// The byte size a value has as text, learned without building a copy of it: strings and
// blobs report their length as they are, numbers are short.
size_t TextBytesOf(sqlite3_stmt* statement, int column, int type)
{
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) return static_cast<size_t>(sqlite3_column_bytes(statement, column));
    return 32;
}

} // namespace

std::optional<QueryResult> QueryResult::Run(const std::string& databasePath, const std::string& statementText,
                                            const QueryLimits& limits, std::string& error)
{
    const auto db = GuardedDatabase::Open(databasePath, limits, error);
    if (!db) return std::nullopt;

    sqlite3_stmt* rawStatement = nullptr;
    const char* tail = nullptr;
    const int prepared = sqlite3_prepare_v2(db->Handle(), statementText.c_str(), -1, &rawStatement, &tail);
    // Declared after db, so the statement is finalized before the connection closes. It is null
    // without an error when the text holds only comments.
    std::unique_ptr<sqlite3_stmt, StatementFinalizer> statement(rawStatement);
    if (prepared != SQLITE_OK || !statement) {
        error = prepared != SQLITE_OK ? db->FailureText(prepared) : "The query is empty";
        return std::nullopt;
    }
    // The column count is needed too, because statements such as BEGIN count as read-only but
    // return nothing.
    if (!sqlite3_stmt_readonly(statement.get()) || !OnlyBlanksOrSemicolons(tail) ||
        sqlite3_column_count(statement.get()) == 0) {
        error = "Only a single read-only SELECT statement is run";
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
    size_t resultBytes = 0;
    int stepped;
    // Charges each record for its containers, so rows of NULLs also reach the limit. If a vector
    // takes 24 bytes and an optional string 40, three columns cost 24 + 3 * 40 = 144 bytes a
    // record.
    const size_t bytesPerRecord = sizeof(std::vector<std::optional<std::string>>) +
                                  static_cast<size_t>(columns) * sizeof(std::optional<std::string>);
    const auto tooLarge = [&error](const char* what, size_t limit) {
        error = std::string(what) + " is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    };
    while ((stepped = sqlite3_step(statement.get())) == SQLITE_ROW) {
        resultBytes += bytesPerRecord;
        if (resultBytes > limits.maxResultBytes) return tooLarge("The query's result", limits.maxResultBytes);
        auto& record = result.m_records.emplace_back(columns);
        size_t recordBytes = 0;
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(statement.get(), c);
            // Only the first record decides a field's type; a NULL there, or a result without
            // records, leaves SQLITE_NULL.
            if (result.m_records.size() == 1) firstTypes[c] = type;
            if (type == SQLITE_NULL) continue;
            // Sizes are checked before anything is copied or converted.
            const size_t bytes = TextBytesOf(statement.get(), c, type);
            recordBytes += bytes;
            resultBytes += bytes;
            if (recordBytes > limits.maxRecordBytes) return tooLarge("A record of the query", limits.maxRecordBytes);
            if (resultBytes > limits.maxResultBytes) return tooLarge("The query's result", limits.maxResultBytes);
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
            // The length is read after the conversion to text, which determines it: the integer
            // 12345 was charged as 32 bytes but is stored as 5.
            record[c] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement.get(), c)));
        }
    }
    // Anything but SQLITE_DONE is a failure, including an interrupt by the deadline, and the
    // records already read are dropped.
    if (stepped != SQLITE_DONE) {
        error = db->FailureText(stepped);
        return std::nullopt;
    }

    result.m_infos.resize(columns);
    for (int c = 0; c < columns; ++c) {
        // These pointers refer into m_wideNames, so they are set once that vector has stopped
        // growing. Moving the result keeps them valid, because the vector's storage moves along
        // with it.
        result.m_infos[c].name = result.m_wideNames[c].c_str();
        result.m_infos[c].fieldKey = c;
        result.m_infos[c].declaredType = firstTypes[c];
    }
    return result;
}
