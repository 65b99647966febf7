#pragma once
// Every value of the database's current record set, row by row and column by column, so
// that the control can tell whether closing a field's fill-in window changed anything.

#include <string>
#include <vector>

struct IDBRecordSet;

namespace filler {

// The texts and binary values of the current record set; empty without one.
std::vector<std::string> CurrentRecordSetValues(IDBRecordSet* records);

} // namespace filler
