#pragma once
// The 36-byte record that names an object type between the object type dialog, its list
// and the shell: the kind code, and for add-in kinds the library and kind identifiers
// (both zero for built-in kinds).

#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

struct ObjectTypeRecord {
    LONG kind = 0;
    GUID library{};
    GUID kindId{};
};
static_assert(sizeof(ObjectTypeRecord) == 36, "ObjectTypeRecord is passed by value as 36 bytes");
