#pragma once
// Template names match without regard to letter case, as on the file system the templates
// were first kept on. A folder here may still hold files whose names differ only in case
// (copied in, or left by an older import); one of them stands for the name everywhere:
// the one written last, and of files written at the same moment the first in byte order.
//
// Such files are rare, and reading a file's time costs a call to the file system per
// file: a time is read only once a second file of the same name has turned up.

#include <filesystem>
#include <optional>
#include <string>

struct TemplateFileCandidate {
    std::string name; // the file name, extension included
    // When the file was last written; read on the first comparison with another file.
    std::optional<std::filesystem::file_time_type> written;
};

// Whether a stands for the name rather than b (both names match without regard to case,
// both files lie in folder). Reads the times of the two files not read yet.
bool PrefersTemplateFile(const std::filesystem::path& folder, TemplateFileCandidate& a, TemplateFileCandidate& b);

// The name of the template file in folder whose name matches fileName without regard to
// case (the one that stands for it when there are several); empty when there is none.
std::string FindTemplateFile(const std::string& folder, const std::string& fileName);
