#pragma once
// Group names and titles that come from an export file name a folder or file under the
// template folder, so they are taken only as plain names that cannot reach elsewhere.

#include <optional>
#include <string>

// The name of a 65-byte name field (UTF-8, else text in the system code page, cut to 64
// bytes) when it is a plain name: not empty, not "." or "..", without "/", "\", ":" or a
// control character; nullopt otherwise. Sets shown to the decoded text either way.
std::optional<std::string> PlainTemplName(const char (&field)[65], std::string& shown);
