/*
 * Walks a folder once and keeps the best match so far, letting each further match challenge it by
 * write time, then by name.
 */
#include "common/TemplateFileChoice.h"

#include "common/CTempl.h"
#include "common/CTemplGroup.h"

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A file whose time cannot be read counts as written before all others.
const fs::file_time_type& WrittenOf(const fs::path& folder, TemplateFileCandidate& file)
{
    // The time stays in the candidate, so a file that wins several comparisons is read only once.
    if (!file.written) {
        std::error_code error;
        file.written = fs::last_write_time(folder / file.name, error);
        if (error) file.written = fs::file_time_type::min();
    }
    return *file.written;
}

} // namespace

bool PrefersTemplateFile(const fs::path& folder, TemplateFileCandidate& a, TemplateFileCandidate& b)
{
    const fs::file_time_type& aWritten = WrittenOf(folder, a);
    const fs::file_time_type& bWritten = WrittenOf(folder, b);
    if (aWritten != bWritten) return aWritten > bWritten;
    // With equal times Plan wins over plan, as P (80) sorts before p (112).
    return a.name < b.name;
}

std::string FindTemplateFile(const std::string& folder, const std::string& fileName)
{
    std::optional<TemplateFileCandidate> found;
    std::error_code error;
    // A folder that cannot be opened gives no passes; an error midway ends the walk with the best
    // match so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code statError;
        TemplateFileCandidate candidate{it->path().filename().string(), std::nullopt};
        if (it->is_directory(statError) || !HasTemplateExtension(candidate.name) ||
            !SameTemplName(candidate.name, fileName))
            continue;
        if (!found || PrefersTemplateFile(folder, candidate, *found)) found = std::move(candidate);
    }
    return found ? found->name : std::string();
}
