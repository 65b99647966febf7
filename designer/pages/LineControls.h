#pragma once
// What the line, background and border pages share: the rule between line style and line
// width (a dashed style makes the line a hairline, a width above hairline makes it solid),
// and reading and writing the line record of an object.

#include "common/AttributeCombos.h"

#include <functional>

// Connects the rule between the two combos; changed runs after either changes.
void ConnectStyleAndWidth(CLineStyleCombo& style, CLineWidthCombo& width, std::function<void()> changed);

// A value read from several objects: the first one's, or several where another differs.
inline void MergeValue(LONG& value, LONG next, LONG several = -1)
{
    if (value != next) value = several;
}

// The page's line values (-1 where the objects differ).
struct LineValues {
    int style = -1;
    int widthIndex = -1;
    LONG color = -1;

    // From a line record (width in units, style, colour, width index).
    static LineValues FromRecord(const LONG record[4]);
    // Marks each value that record does not share as -1.
    void Merge(const LONG record[4]);
    // Writes the determined values into record, the width in units with its index.
    void WriteTo(LONG record[4]) const;
};
