#pragma once
// What an auto-fill definition stores when a value is picked in one of its fields: the
// texts for the targets of its field list, found in its value list, typed-in table,
// outside query or internal database file.

#include "platform/com/ComBase.h"

#include <optional>
#include <string>
#include <vector>

class CAutoFillBase;
struct AutoFillField;

// One text to store: in the target of a field-list entry, or in the source field itself
// when entry is null.
struct AutoFillWrite {
    const AutoFillField* entry = nullptr;
    std::string text;
};
using AutoFillWrites = std::vector<AutoFillWrite>;

// The writes for value picked in the field with key sourceKey (two words); nullopt when
// the definition can store nothing (a kind outside 0..3, an outside query that cannot be
// created or opened). A value found nowhere is stored in the source field alone.
std::optional<AutoFillWrites> LookUpAutoFill(const CAutoFillBase& definition, const LONG* sourceKey,
                                             const std::string& value);

// The single lookups, for the tests.
AutoFillWrites LookUpInTable(const CAutoFillBase& definition, const LONG* sourceKey, const std::string& value);
std::optional<AutoFillWrites> LookUpInQuery(const CAutoFillBase& definition, const LONG* sourceKey,
                                            const std::string& value);
AutoFillWrites LookUpInDatabaseFile(const CAutoFillBase& definition, const LONG* sourceKey, const std::string& value);
