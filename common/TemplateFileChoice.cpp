#include "common/TemplateFileChoice.h"

#include "common/CTempl.h"
#include "common/CTemplGroup.h"

#include <optional>

namespace fs = std::filesystem;

bool PrefersTemplateFile(const TemplateFileCandidate& a, const TemplateFileCandidate& b)
{
    if (a.written != b.written) return a.written > b.written;
    return a.name < b.name;
}

std::string FindTemplateFile(const std::string& folder, const std::string& fileName)
{
    std::optional<TemplateFileCandidate> found;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statError;
        TemplateFileCandidate candidate{it->path().filename().string(), it->last_write_time(statError)};
        if (it->is_directory(statError) || !HasTemplateExtension(candidate.name) ||
            !SameTemplName(candidate.name, fileName))
            continue;
        if (!found || PrefersTemplateFile(candidate, *found)) found = std::move(candidate);
    }
    return found ? found->name : std::string();
}
