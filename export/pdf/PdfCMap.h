#pragma once
// The character maps a composite font carries, written by one writer: the map from its
// two-byte codes back to Unicode (so text can be copied and searched), and a CFF font's map
// from the codes to the CIDs of its glyphs.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pdf {

enum class CMapKind {
    ToUnicode, // code -> UTF-16 text, as "<hex>"
    CodeToCid, // code -> CID, as a decimal number
};

// The name a code-to-CID map is known by, in the map and in its stream dictionary.
inline constexpr char kCodeToCidMapName[] = "Vellumix-Codes";

// A map's program over the two-byte code space: each code with its value as written (see
// CMapKind), in the order given, in blocks of at most 100 entries as readers require.
std::string CMapProgram(CMapKind kind, const std::vector<std::pair<uint16_t, std::string>>& entries);

// "<hex>" of a text's UTF-16 code units (a character beyond the BMP as its surrogate pair).
std::string Utf16Hex(const std::u32string& text);

} // namespace pdf
