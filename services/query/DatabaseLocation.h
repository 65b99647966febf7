#pragma once
// Where a query's database file really is: its name resolved in the query's folder with
// every link followed, refused when the result lies outside that folder.

#include <optional>
#include <string>

inline constexpr const char* kDatabaseLeavesFolderMessage = "The database name must not leave the query file's folder";

// The canonical path of name inside folder, or empty with the reason in error. name must
// be a plain file name; a link may point anywhere inside the folder, but not out of it.
std::optional<std::string> ResolveDatabaseInFolder(const std::string& folder, const std::string& name,
                                                   std::string& error);
