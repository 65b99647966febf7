#pragma once
// The utility library's string table.

#include <cstdint>
#include <string>

// The text of id in this library's table; empty for an unknown id.
std::string ToolwickString(uint32_t id);
