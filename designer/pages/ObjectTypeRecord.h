#pragma once
// The 36-byte record that names an object type between the object type dialog, its list
// and the shell: the kind code, and for add-in kinds the library and kind identifiers
// (both zero for built-in kinds).

#include "platform/com/ComBase.h"

struct ObjectTypeRecord {
    LONG kind = 0;
    GUID library{};
    GUID kindId{};
};
static_assert(sizeof(ObjectTypeRecord) == 36, "ObjectTypeRecord is passed by value as 36 bytes");

// The kind codes of the add-in kinds all carry this bit.
inline constexpr LONG kAddInKindBit = static_cast<LONG>(0x80000000u);
inline bool IsAddInKind(LONG kind) { return (kind & kAddInKindBit) != 0; }
