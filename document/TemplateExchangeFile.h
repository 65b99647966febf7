#pragma once
// The template export file (".vli"): int32 number of templates, int32 number of group
// records, then per group record int32 72, the 72-byte group record (offset 68: the
// number of templates that follow) and per template int32 328, the 328-byte template
// record, int32 byte count S and the template file's S bytes. The root group comes first,
// also without templates; other groups only with templates.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CTempl;

namespace plat {
class ByteStream;
}

// Progress of either direction: the text "group: title" before each template, a step after.
struct TemplateProgress {
    std::function<void(const std::string&)> text = [](const std::string&) {};
    std::function<void()> step = [] {};
};

// Stores in every group record how many of its templates are selected; returns the total.
int32_t CountSelectedTemplates(CTempl& library);
// The bytes an export of the selected templates needs (counts set first): 8, per selected
// template its title's length + 8 + its file's size, 76 for the root group and for every
// other group with a selected template.
uint64_t EstimateExportSize(CTempl& library, const std::string& folder);

// Writes the selected templates of library (kept under folder) into target, through a
// temporary file beside it that replaces target only when complete. A template file that
// cannot be read is written with S = 0. false with the reason in error when target cannot
// be written.
bool WriteTemplateExchangeFile(CTempl& library, const std::string& folder, const std::string& target,
                               const TemplateProgress& progress, std::string& error);

enum class TemplateAnswer { Yes, No, YesToAll, NoToAll, Cancel };

struct TemplateImportUi : TemplateProgress {
    // Opens the progress display for that many templates; false when it cannot.
    std::function<bool(int32_t total)> begin = [](int32_t) { return true; };
    // Whether to replace an existing template (title, group name).
    std::function<TemplateAnswer(const std::string&, const std::string&)> ask =
        [](const std::string&, const std::string&) { return TemplateAnswer::No; };
};

struct TemplateImportResult {
    enum class End { Done, Cancelled, NoTemplates, NoProgress, Damaged } end = End::Done;
    std::string damage;                 // why reading stopped (End::Damaged)
    uint64_t offset = 0;                // where
    std::vector<std::string> refused;   // names that could leave the template folder
    std::vector<std::string> unwritten; // templates whose file could not be written
};

// Reads an export file into the template folder, whose library (as scanned) is directory:
// groups missing from it are created and filled without questions; existing templates
// are replaced as the answers say. Names are used only as plain names that stay inside
// the folder; every count and byte count is checked against the bytes left, and a
// template whose bytes are not all there is never written.
TemplateImportResult ReadTemplateExchangeFile(plat::ByteStream& input, const std::string& folder,
                                              const CTempl& directory, const TemplateImportUi& ui);
