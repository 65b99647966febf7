#pragma once
// Reads RTF into a rich-text document: the RTF this system writes and ordinary RTF pasted
// from other programs. Unknown control words are ignored and unknown optional destinations
// skipped; damaged input keeps the text read up to the damage.

#include <cstdint>
#include <string>
#include <string_view>

class QTextDocument;

namespace plat {

// Groups nested deeper than this are refused as damage.
inline constexpr int kMaxRtfGroupDepth = 200;

struct RtfReadResult {
    bool ok = false;
    std::string message; // why reading stopped, when not ok
    int64_t offset = 0;  // the byte offset of the damage, when not ok
};

// Replaces document's content with the RTF in bytes. Input that does not start with
// "{\rtf" is refused and leaves document unchanged.
RtfReadResult ReadRtf(std::string_view bytes, QTextDocument* document);

} // namespace plat
