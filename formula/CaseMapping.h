#pragma once
// Upper and lower case of UTF-8 texts, with the full mappings of the root locale: the
// sharp s becomes SS, a capital sigma at the end of a word becomes the final sigma. The
// work is linear in the text, also when letters map to longer sequences. A mapped text
// takes at most kCaseGrowth times the bytes of its source.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace formula {

enum class LetterCase { Upper, Lower };

inline constexpr uint64_t kCaseGrowth = 3;

// Bytes that are not UTF-8 are kept as they are. Texts are mapped in pieces of at most
// pieceBytes, cut after white space where there is some, so that a cut does not change
// how a word ends.
std::string MapLetterCase(std::string_view text, LetterCase letterCase, size_t pieceBytes = size_t(1) << 30);

} // namespace formula
