#pragma once
// Answers about installed fonts that text objects ask again and again (one family listing
// costs more than laying out a text), kept for the process and dropped whenever the
// application's font database changes.

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <optional>

namespace textfaces {

// Moves on each time the font database changes (fonts added or removed, or a new
// application with its own fonts); a cache compares it with the value it filled under.
uint64_t FontDatabaseGeneration();

// The installed font of the face (as named, case-insensitive) and font type, the regular
// style where the family has several, else its first style; empty when the face is not
// installed with that type.
std::optional<plat::LogFont> LookUpInstalledFace(const char* face, int fontType);

} // namespace textfaces
