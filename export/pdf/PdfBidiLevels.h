#pragma once
// The bidi embedding level of each character of a line, from ICU's bidi algorithm, so a
// line can be cut where its direction changes without asking Qt's layout about each
// character.

#include <QStringView>

#include <cstdint>
#include <vector>

namespace pdf {

// The level of every UTF-16 unit of one paragraph's text (odd: right to left), its base
// direction given.
std::vector<uint8_t> BidiLevels(QStringView text, bool rightToLeft);

// The order in which pieces of text at these levels are drawn, left to right: the index of
// the piece drawn first, then of the next...
std::vector<int32_t> VisualOrder(const std::vector<uint8_t>& levels);

} // namespace pdf
