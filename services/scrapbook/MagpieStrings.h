#pragma once
// The scrapbook library's string table and its message boxes.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace plat {
using HWND = void*;
}

inline constexpr uint32_t IDS_LIB_EXISTS = 1;
inline constexpr uint32_t IDS_LIB_CREATE_FAILED = 2;
inline constexpr uint32_t IDS_LIB_DELETE_FAILED = 3;
inline constexpr uint32_t IDS_LIB_CONFIRM_DELETE = 4;
inline constexpr uint32_t IDS_LIB_RENAME_FAILED = 5;
inline constexpr uint32_t IDS_SCRAP_EXISTS = 6;
inline constexpr uint32_t IDS_SCRAP_CREATE_FAILED = 7;
inline constexpr uint32_t IDS_SCRAP_DELETE_FAILED = 8;
inline constexpr uint32_t IDS_SCRAP_CONFIRM_DELETE = 9;
inline constexpr uint32_t IDS_SCRAP_RENAME_FAILED = 10;
inline constexpr uint32_t IDS_SCRAP_OVERWRITE = 11;
inline constexpr uint32_t IDS_KVI_FILTER = 12;
inline constexpr uint32_t IDS_EXPORT_TITLE = 13;
inline constexpr uint32_t IDS_IMPORT_OVERWRITE = 16;
inline constexpr uint32_t IDS_NAME_INVALID = 17;
inline constexpr uint32_t IDS_IMPORT_NOT_A_FOLDER = 18;

// The text of id with each "%s" replaced by the next argument.
std::string MagpieText(uint32_t id, std::initializer_list<std::string> args = {});
// A message box captioned with the library's title; the answer.
int MagpieMessage(plat::HWND owner, const std::string& text, uint32_t style);
