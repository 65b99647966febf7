#pragma once
// The header text a table shows above one of its columns, read from the form's table
// object, for naming the column where its field's own name ("Field:2") says little.

#include <cstdint>
#include <string>

struct IFileComponent;

namespace formula {

// The text of the label cell directly above the cell of field key2 in table key1 (the
// label cell spanning the same width), with runs of white space made single spaces;
// empty when the table shows no label row, no label cell matches the column or the label
// holds no text.
std::string TableColumnHeader(IFileComponent* document, int32_t key1, int32_t key2);

} // namespace formula
