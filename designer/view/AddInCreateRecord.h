#pragma once
// What the add-in creation tool hands the view when its drag ends: the add-in library's
// point list (a movable memory block the view frees, or null), the dragged rectangle in
// document units, and the library and object kind identifiers.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"

struct AddInCreateRecord {
    plat::HGLOBAL points = nullptr;
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    GUID library{};
    GUID kind{};
};
