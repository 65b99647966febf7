#include "formula/AggregateCache.h"

#include "formula/EvalState.h"
#include "formula/FormulaDatabase.h"

#include <climits>

namespace formula {

bool AggregateCache::Find(uint32_t subkind, int32_t column, std::string* value) const
{
    const auto it = values_.find({subkind, column});
    if (it == values_.end()) return false;
    *value = it->second;
    return true;
}

void AggregateCache::Store(uint32_t subkind, int32_t column, const std::string& value)
{
    values_[{subkind, column}] = value;
}

void AggregateCache::ColumnWritten(int32_t column)
{
    if (values_.empty()) return;
    const int32_t group = GroupOf(column);
    for (auto it = values_.begin(); it != values_.end();) {
        if (it->first.second == column || GroupOf(it->first.second) == group)
            it = values_.erase(it);
        else
            ++it;
    }
}

int32_t AggregateCache::GroupOf(int32_t column)
{
    const auto it = groups_.find(column);
    if (it != groups_.end()) return it->second;
    FieldColumn info;
    // A column the database cannot describe shares a slot with nothing but itself.
    const int32_t group = database_.GetColumnByIndex(column, &info) ? info.group : INT32_MIN + (column & 0xFFFF);
    groups_.emplace(column, group);
    return group;
}

AggregateCacheScope::AggregateCacheScope(FormulaDatabase& database)
    : cache_(database), previous_(Eval().aggregates)
{
    Eval().aggregates = &cache_;
}

AggregateCacheScope::~AggregateCacheScope()
{
    Eval().aggregates = previous_;
}

} // namespace formula
