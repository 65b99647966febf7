#pragma once
// A query definition: the SQLite database file and the one SELECT statement to run on it.
// Its text form (a query file's content) is the database file's name on the first line
// and the statement after it. The name is a plain file name, looked up in the folder the
// definition belongs to; followed through links, it must still lie inside that folder.

#include <optional>
#include <string>

struct QueryDefinition {
    std::string folder;
    std::string databaseName;
    std::string databasePath; // resolved when the definition was read
    std::string statement;

    // Reads the text form; empty with the reason in error when the name leaves the
    // folder or the statement is missing.
    static std::optional<QueryDefinition> Parse(const std::string& text, const std::string& folder, std::string& error);
};
