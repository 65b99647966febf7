#pragma once
// The order in which a reader counts names: runs of digits compare by their number
// ("Field2" before "Field11"), the rest letter by letter without regard to case.

#include <QString>

namespace formula {

// Negative, zero or positive as a comes before, with or after b; names equal but for case
// or leading zeros are told apart by their plain text, so the order is total.
int NaturalCompare(const QString& a, const QString& b);

} // namespace formula
