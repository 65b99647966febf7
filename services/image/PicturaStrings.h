#pragma once
// The image library's string table.

#include <cstdint>
#include <string>

// The text of id in this library's table; empty for an unknown id.
std::string PicturaString(uint32_t id);

// The open-dialog filter and the dialog title.
inline constexpr uint32_t IDS_IMAGE_FILTER = 40000;
inline constexpr uint32_t IDS_SELECT_IMAGE = 40001;
