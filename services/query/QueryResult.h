#pragma once
// The records of one run of a query, read in full from SQLite and kept in memory.

#include "services/query/api/IQueryComponent.h"
#include "services/query/QueryLimits.h"

#include <optional>
#include <string>
#include <vector>

class QueryResult {
public:
    // Opens the database read-only and runs the statement, which must be one read-only
    // statement that returns columns, within the limits. Empty on failure, with the
    // reason in error.
    static std::optional<QueryResult> Run(const std::string& databasePath, const std::string& statement,
                                          const QueryLimits& limits, std::string& error);

    int FieldCount() const { return static_cast<int>(m_names.size()); }
    int RecordCount() const { return static_cast<int>(m_records.size()); }
    const std::string& FieldName(int field) const { return m_names[field]; }
    const QueryFieldInfo* FieldInfo() const { return m_infos.data(); }
    // The value, or null for SQL NULL.
    const std::optional<std::string>& Value(int record, int field) const { return m_records[record][field]; }

    QueryResult(QueryResult&&) noexcept = default;
    QueryResult& operator=(QueryResult&&) noexcept = default;

private:
    QueryResult() = default;
    std::vector<std::string> m_names;
    std::vector<std::u16string> m_wideNames;
    std::vector<QueryFieldInfo> m_infos;
    std::vector<std::vector<std::optional<std::string>>> m_records;
};
