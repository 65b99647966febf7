#pragma once
// A query definition: the SQLite database file and the one SELECT statement to run on it.
// Its text form (a query file's content) is the database file's name on the first line
// and the statement after it. The name is a plain file name, looked up in the folder the
// definition belongs to, so a definition can never reach outside that folder.

#include <optional>
#include <string>

struct QueryDefinition {
    std::string databasePath;
    std::string statement;

    // Reads the text form; empty when the name is not a plain file name or the statement
    // is missing.
    static std::optional<QueryDefinition> Parse(const std::string& text, const std::string& folder);
};
