#pragma once
// The string table of the resource library: start-up progress and failure texts, unit
// names, captions and the texts of the shared attribute controls.

#include <string_view>

namespace vlxres {

// The text of string id; empty when the table has no such id.
std::string_view FindString(unsigned id);

// Copies text into buffer as VlxLoadString does: at most size - 1 bytes without cutting a
// UTF-8 character, then a terminator. Returns the number of bytes copied.
unsigned CopyWholeCharacters(std::string_view text, char* buffer, unsigned size);

} // namespace vlxres
