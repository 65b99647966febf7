#pragma once
// Picture paths kept in fixed byte fields: a path that does not fit is refused with a
// message instead of being cut into the path of another file.

#include <cstddef>
#include <string>

class QWidget;

// True when path fits in maxBytes bytes of UTF-8; otherwise warns (owned by owner) and
// returns false.
bool PathFitsField(const std::string& path, size_t maxBytes, QWidget* owner);
