/*
 * Splits a query's text at its first line break into database name and statement, and resolves the
 * name before building a definition.
 */
#include "services/query/QueryDefinition.h"

#include "services/query/DatabaseLocation.h"

namespace {

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

std::optional<QueryDefinition> QueryDefinition::Parse(const std::string& text, const std::string& folder,
                                                      std::string& error)
{
    const size_t lineEnd = text.find('\n');
    const std::string name = Trimmed(text.substr(0, lineEnd));
    // Without a line break lineEnd is npos, and adding 1 would wrap to 0 and return the name as
    // the statement.
    const std::string statement = lineEnd == std::string::npos ? std::string() : Trimmed(text.substr(lineEnd + 1));
    if (name.empty() || statement.empty()) {
        error = "Not a query: a database file name, then a statement";
        return std::nullopt;
    }
    auto path = ResolveDatabaseInFolder(folder, name, error);
    if (!path) return std::nullopt;
    // The folder and bare name are kept beside the path so that a run can resolve them again.
    return QueryDefinition{folder, name, std::move(*path), statement};
}
