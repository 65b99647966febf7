#pragma once
// printf-style appending to the body text: the RTF keywords are given as format strings.

#include <string>

namespace richlet {

void AppendF(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace richlet
