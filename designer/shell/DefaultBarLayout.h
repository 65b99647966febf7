#pragma once
// The main frame's tool bars by control identifier, and where a working mode's bars go when
// no layout of theirs was saved yet.

#include <vector>

enum MainFrameBarId : int {
    kMainBar = 30000,
    kStandardBar = 30001,
    kZoomBar = 30002,
    kLeftBar = 30003,
    kRightBar = 30004,
    kFillBar = 30005,
    kRecordSetBar = 30006,
    kTextBar = 30007,
};

// The rows of the top dock area that the mode's bars fill, from the top, each row's bars
// from the left. A screen 1,024 pixels wide or more has room for the zoom bar right of the
// standard bar and for the record-set bar right of the fill bar; a narrower one gives each
// bar a row of its own. The text bar always starts a row. Modes without bars of their own
// (in-place activation, preview) have no rows.
std::vector<std::vector<int>> DefaultTopBarRows(int mode, int screenWidth);
