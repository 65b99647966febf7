#pragma once
// The field value of a comb seen as the cells count it: positions and lengths are bytes
// in the system code page (one per character under 1252, two for a double-byte character,
// two for a character the code page lacks), while the value itself stays UTF-8. A
// character belongs whole to the cell where it starts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CombValueText {
public:
    CombValueText() = default;
    // codePage 0: the system's.
    explicit CombValueText(std::string_view utf8, uint32_t codePage = 0);

    const std::string& Utf8() const { return m_utf8; }
    // The value's length in code-page bytes.
    int Length() const { return m_positions.empty() ? 0 : m_positions.back(); }
    // The characters starting at code-page positions [start, start + length).
    std::string Slice(int start, int length) const;
    // The value cut to at most capacity code-page bytes, never inside a character.
    std::string CutTo(int capacity) const;
    // The code-page size of the character starting at pos, or ending at pos; 1 when there
    // is none, so a caret still moves.
    int CharSizeAt(int pos) const;
    int CharSizeBefore(int pos) const;
    // The value with the code-page bytes [from, to) removed, the range widened to whole
    // characters.
    std::string Erase(int from, int to) const;
    // The value with utf8 inserted before the character at pos (appended past the end).
    std::string Insert(int pos, std::string_view utf8) const;
    // The code-page size of one UTF-8 character or string.
    static int MeasureUtf8(std::string_view utf8, uint32_t codePage = 0);

private:
    // Index of the first character starting at or after pos; the end past the value.
    size_t CharIndexAt(int pos) const;

    std::string m_utf8;
    uint32_t m_codePage = 0;
    std::vector<size_t> m_offsets; // UTF-8 offset of each character, then the end
    std::vector<int> m_positions;  // code-page position of each character, then the length
};
