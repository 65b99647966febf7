#pragma once
// Aggregates over stored columns, remembered for one recalculation pass of the run
// engine: a table column recomputed row by row folds each column once, not once per row.
// A write into a column forgets every aggregate over columns that share its value slot.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace formula {

class FormulaDatabase;

class AggregateCache {
public:
    explicit AggregateCache(FormulaDatabase& database) : m_database(database) {}

    FormulaDatabase& Database() const { return m_database; }
    bool Find(uint32_t subkind, int32_t column, std::string* value) const;
    void Store(uint32_t subkind, int32_t column, const std::string& value);
    void ColumnWritten(int32_t column);

private:
    int32_t GroupOf(int32_t column);

    FormulaDatabase& m_database;
    std::map<std::pair<uint32_t, int32_t>, std::string> m_values;
    std::unordered_map<int32_t, int32_t> m_groups;
};

// Installs a cache in the evaluation state for the scope's duration.
class AggregateCacheScope {
public:
    explicit AggregateCacheScope(FormulaDatabase& database);
    ~AggregateCacheScope();
    AggregateCacheScope(const AggregateCacheScope&) = delete;
    AggregateCacheScope& operator=(const AggregateCacheScope&) = delete;

private:
    AggregateCache m_cache;
    AggregateCache* m_previous;
};

} // namespace formula
