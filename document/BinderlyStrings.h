#pragma once
// The form document component's own string table.

#include "platform/com/ComBase.h"

#include <string>

inline constexpr UINT IDS_NOT_VALID_FILE = 42001;
inline constexpr UINT IDS_INCORRECT_PASSWORD = 42003;
inline constexpr UINT IDS_INCORRECT_VERSION = 42005;
inline constexpr UINT IDS_MISSING_ADDINS = 40020;
inline constexpr UINT IDS_WARNING = 40021;

// The text of id in this library's table; empty for an unknown id.
std::string BinderlyString(UINT id);
