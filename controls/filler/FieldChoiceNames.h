#pragma once
// The texts that offer a form's fields for a choice (search and sort): each field's name,
// and where two fields share a name (a pasted field keeps its original's), the field's
// identifier after it, so that the user can tell them apart.

#include "database/api/IDBStructure.h"

#include <string>
#include <vector>

namespace filler {

std::vector<std::string> FieldChoiceNames(const std::vector<DBColumn>& columns);

} // namespace filler
