#pragma once
// The pictures a typed date is read in, for a date picture: the picture itself, then the
// same with one- or two-digit days and months, then that without its weekday, each without
// the invisible direction marks a user cannot type (the Arabic short form holds them).
// Duplicates are left out, so a picture that gives nothing to loosen is read once.

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> TypedDatePictures(std::string_view picture);
