/*
 * Counts how often each column name occurs, then extends the repeated ones with their keys. The
 * result keeps the order of columns.
 */
#include "controls/filler/FieldChoiceNames.h"

#include <map>

namespace filler {

namespace {

std::string Identifier(const DBColumn& column)
{
    // Keys 5 and 12 give " (table 5, ID 12)"; keys 5 and 0 give " (ID 5)".
    if (column.key2 > 0) return " (table " + std::to_string(column.key1) + ", ID " + std::to_string(column.key2) + ")";
    return " (ID " + std::to_string(column.key1) + ")";
}

} // namespace

std::vector<std::string> FieldChoiceNames(const std::vector<DBColumn>& columns)
{
    std::map<std::string, int> uses;
    for (const DBColumn& column : columns) ++uses[column.name];
    std::vector<std::string> names;
    names.reserve(columns.size());
    for (const DBColumn& column : columns)
        names.push_back(uses[column.name] > 1 ? column.name + Identifier(column) : column.name);
    return names;
}

} // namespace filler
