#pragma once
// Names of scrapbooks and scraps: each is one file name under the scrapbook root, so a
// name that could reach another folder (or that the name edits would never let a user
// type) is refused wherever it comes from, a dialog or an export file.

#include <string>
#include <string_view>

// The nine characters the name edits swallow: " * / : < > ? \ |
bool IsSwallowedNameChar(char32_t ch);
// A usable name: not empty, not "." or "..", no control character, none of the nine
// characters above, and short enough to be a file name with suffix appended.
bool IsSafeName(std::string_view utf8, std::string_view suffix = {});
// A name read from an export file: UTF-8 as written, else text in the system code page.
std::string DecodeStoredName(std::string_view bytes);

// Scrapbooks sort byte by byte (case counts); scraps by their case-folded text.
bool ScrapLibNameLess(const std::string& a, const std::string& b);
bool ScrapNameLess(const std::string& a, const std::string& b);
bool SameScrapName(const std::string& a, const std::string& b);
