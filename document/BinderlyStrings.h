#pragma once
// The form document component's own string table.

#include "platform/com/ComBase.h"

#include <initializer_list>
#include <string>

inline constexpr UINT IDS_NOT_VALID_FILE = 42001;
inline constexpr UINT IDS_INCORRECT_PASSWORD = 42003;
inline constexpr UINT IDS_INCORRECT_VERSION = 42005;
inline constexpr UINT IDS_MISSING_ADDINS = 40020;
inline constexpr UINT IDS_WARNING = 40021;
inline constexpr UINT IDS_LEGEND_COMMENT = 40014;
inline constexpr UINT IDS_LEGEND_SELECT_ALL = 40015;
inline constexpr UINT IDS_LEGEND_SELECT_NONE = 40016;
inline constexpr UINT IDS_LEGEND_SELECT_SOME = 40017;
inline constexpr UINT IDS_TEMPLATE_FILE_FILTER = 40019;
inline constexpr UINT IDS_TEMPLATE_OVERWRITE = 40237;
inline constexpr UINT IDS_TEMPLATE_EXPORT_TITLE = 40240;

// The text of id in this library's table; empty for an unknown id.
std::string BinderlyString(UINT id);
// The text of id with each "%s" replaced by the next argument.
std::string BinderlyString(UINT id, std::initializer_list<std::string> args);
