#include "services/query/QueryDefinition.h"

#include <QDir>
#include <QString>

namespace {

std::string Trimmed(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

} // namespace

std::optional<QueryDefinition> QueryDefinition::Parse(const std::string& text, const std::string& folder)
{
    const size_t lineEnd = text.find('\n');
    const std::string name = Trimmed(text.substr(0, lineEnd));
    const std::string statement = lineEnd == std::string::npos ? std::string() : Trimmed(text.substr(lineEnd + 1));
    if (!IsPlainFileName(name) || statement.empty()) return std::nullopt;
    const QString path = QDir(QString::fromStdString(folder)).filePath(QString::fromStdString(name));
    return QueryDefinition{QDir::cleanPath(path).toStdString(), statement};
}
