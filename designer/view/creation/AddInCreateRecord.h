#pragma once
// What the add-in creation tool hands the view when a drag or click sequence ends.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"

struct AddInCreateRecord {
    // The creation points of the add-in's tracker (a movable block), or null; the view frees it.
    plat::HGLOBAL points = nullptr;
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
    GUID library{}; // the add-in server's class identifier
    GUID kind{};    // the kind's interface identifier
};
