/*
 * Maps between positions counted in code-page bytes and offsets into a UTF-8 string. The
 * constructor fills two parallel arrays with the start of each character in both measures, plus a
 * closing entry for the end, and the other methods search the positions and cut the string at the
 * matching offsets. The editing methods return a new string and leave the object unchanged.
 */
#include "addins/oddments/comb/CombValueText.h"

#include "platform/core/CodePage.h"

#include <algorithm>

namespace {

// Bytes of the UTF-8 character led by lead; a stray byte counts alone.
size_t CombUtf8CharLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

int CombCodePageCharSize(std::string_view character, uint32_t codePage)
{
    if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80) return 1;
    bool lossy = false;
    const std::string encoded = plat::Utf8ToCodePage(character, codePage, &lossy);
    // A character the code page cannot hold counts as two positions, as does one whose encoding is
    // not exactly one byte.
    return lossy || encoded.size() != 1 ? 2 : 1;
}

} // namespace

CombValueText::CombValueText(std::string_view utf8, uint32_t codePage)
    : m_utf8(utf8), m_codePage(codePage ? codePage : plat::SystemCodePage())
{
    int position = 0;
    for (size_t offset = 0; offset < m_utf8.size();) {
        const size_t length =
            std::min(CombUtf8CharLength(static_cast<unsigned char>(m_utf8[offset])), m_utf8.size() - offset);
        m_offsets.push_back(offset);
        m_positions.push_back(position);
        position += CombCodePageCharSize(std::string_view(m_utf8).substr(offset, length), m_codePage);
        offset += length;
    }
    m_offsets.push_back(m_utf8.size());
    m_positions.push_back(position);
}

int CombValueText::MeasureUtf8(std::string_view utf8, uint32_t codePage)
{
    return CombValueText(utf8, codePage).Length();
}

size_t CombValueText::CharIndexAt(int pos) const
{
    // Rounds up: a position in the middle of a two-byte character gives the next character, and
    // one past the end gives the closing entry.
    const auto index = std::lower_bound(m_positions.begin(), m_positions.end(), pos) - m_positions.begin();
    return std::min(static_cast<size_t>(index), m_positions.size() - 1);
}

std::string CombValueText::Slice(int start, int length) const
{
    if (length <= 0 || start >= Length()) return {};
    // Both ends round up, so a character belongs to the slice holding its first position. With
    // starts at 0, 1 and 3, Slice(0, 2) returns both characters and Slice(2, 1) returns nothing.
    const size_t first = CharIndexAt(start);
    const size_t end = CharIndexAt(start + length);
    return m_utf8.substr(m_offsets[first], m_offsets[end] - m_offsets[first]);
}

std::string CombValueText::CutTo(int capacity) const
{
    if (capacity >= Length()) return m_utf8;
    // The last character that ends within the capacity.
    const auto end =
        std::upper_bound(m_positions.begin(), m_positions.end(), std::max(capacity, 0)) - m_positions.begin() - 1;
    return m_utf8.substr(0, m_offsets[static_cast<size_t>(end)]);
}

int CombValueText::CharSizeAt(int pos) const
{
    const size_t index = CharIndexAt(pos);
    // At the end there is no character to measure, and the answer is 1.
    return index + 1 < m_positions.size() ? m_positions[index + 1] - m_positions[index] : 1;
}

int CombValueText::CharSizeBefore(int pos) const
{
    const size_t index = CharIndexAt(pos);
    return index > 0 && index < m_positions.size() ? m_positions[index] - m_positions[index - 1] : 1;
}

std::string CombValueText::Erase(int from, int to) const
{
    if (to <= from) return m_utf8;
    // Whole characters: from the one holding "from" to the one holding "to - 1".
    const auto first =
        static_cast<size_t>(std::upper_bound(m_positions.begin(), m_positions.end(), from) - m_positions.begin() - 1);
    const size_t end = CharIndexAt(to);
    std::string result = m_utf8;
    result.erase(m_offsets[first], m_offsets[end] - m_offsets[first]);
    return result;
}

std::string CombValueText::Insert(int pos, std::string_view utf8) const
{
    std::string result = m_utf8;
    // A position inside a character moves to the next one's start, and one past the end appends.
    result.insert(m_offsets[CharIndexAt(pos)], utf8);
    return result;
}
