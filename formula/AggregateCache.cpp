/*
 * Holds aggregate results as text, keyed by subkind and column, and installs one such store in the
 * evaluation state while a scope object lives. A write drops the entries of the written column and
 * of its group, which GroupOf asks the database for once and then remembers.
 */
#include "formula/AggregateCache.h"

#include "formula/EvalState.h"
#include "formula/FormulaDatabase.h"

#include <climits>

namespace formula {

bool AggregateCache::Find(uint32_t subkind, int32_t column, std::string* value) const
{
    const auto it = m_values.find({subkind, column});
    // On a miss, *value keeps whatever the caller had in it.
    if (it == m_values.end()) return false;
    *value = it->second;
    return true;
}

void AggregateCache::Store(uint32_t subkind, int32_t column, const std::string& value)
{
    m_values[{subkind, column}] = value;
}

void AggregateCache::ColumnWritten(int32_t column)
{
    if (m_values.empty()) return;
    const int32_t group = GroupOf(column);
    for (auto it = m_values.begin(); it != m_values.end();) {
        if (it->first.second == column || GroupOf(it->first.second) == group) it = m_values.erase(it);
        else ++it;
    }
}

int32_t AggregateCache::GroupOf(int32_t column)
{
    const auto it = m_groups.find(column);
    if (it != m_groups.end()) return it->second;
    FieldColumn info;
    // A column the database cannot describe shares a slot with nothing but itself.
    const int32_t group = m_database.GetColumnByIndex(column, &info) ? info.group : INT32_MIN + (column & 0xFFFF);
    m_groups.emplace(column, group);
    return group;
}

// m_previous takes the old pointer before the body replaces it, so nested scopes restore each
// other in reverse order.
AggregateCacheScope::AggregateCacheScope(FormulaDatabase& database) : m_cache(database), m_previous(Eval().aggregates)
{
    Eval().aggregates = &m_cache;
}

AggregateCacheScope::~AggregateCacheScope() { Eval().aggregates = m_previous; }

} // namespace formula
