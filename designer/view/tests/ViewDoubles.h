#pragma once
// What the test doubles of object creation and undo recording saw.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct CreationCall {
    LONG kind = 0; // the kind code the view function stands for
    std::vector<plat::Point> points;
};

struct UndoCall {
    LONG type = 0;
    bool pending = false;
    std::vector<LONG> ids;     // objects of a list record
    std::vector<plat::Point> offsets; // move entries (dx, dy) in the order of ids
};

struct ViewDoubleLog {
    std::vector<CreationCall> creations;
    std::vector<UndoCall> undo;
    int commits = 0;
};

ViewDoubleLog& ViewDoubles();
