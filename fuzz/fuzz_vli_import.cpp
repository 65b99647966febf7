// The template export file reader on arbitrary bytes, importing into a fresh template
// folder that holds one template and one group. Every question is answered "Yes to all",
// so existing templates are overwritten too. Whatever the bytes, nothing may appear
// outside the folder, and inside it only group folders and regular template files.
#include "common/CTempl.h"
#include "document/TemplateExchangeFile.h"
#include "platform/archive/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A temporary folder, removed with everything in it when the program ends.
struct VliFuzzFolder {
    VliFuzzFolder()
    {
        char pattern[] = "/tmp/fuzz_vli_import.XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
    }
    ~VliFuzzFolder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

const fs::path& VliFuzzBase()
{
    static const VliFuzzFolder base;
    return base.path;
}

bool IsTemplateFile(const fs::directory_entry& entry)
{
    return entry.is_regular_file() && !entry.is_symlink() && HasTemplateExtension(entry.path().filename().string());
}

// Only "templates" in the base; in it template files and real folders of template files.
bool StayedInsideFolder(const fs::path& base)
{
    for (const auto& entry : fs::directory_iterator(base))
        if (entry.path().filename() != "templates") return false;
    for (const auto& entry : fs::directory_iterator(base / "templates")) {
        if (IsTemplateFile(entry)) continue;
        if (!entry.is_directory() || entry.is_symlink()) return false;
        for (const auto& file : fs::directory_iterator(entry.path()))
            if (!IsTemplateFile(file)) return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& base = VliFuzzBase();
    const fs::path folder = base / "templates";
    fs::remove_all(folder);
    fs::create_directories(folder / "Forms");
    std::ofstream(folder / "Old.VLT").put('\0');
    std::ofstream(folder / "Forms" / "Letter.vlt").put('\0');

    CTempl directory;
    directory.ScanFolder(folder.string());
    plat::MemoryStream input(data, size);
    TemplateImportUi ui;
    ui.ask = [](const std::string&, const std::string&) { return TemplateAnswer::YesToAll; };
    ReadTemplateExchangeFile(input, folder.string(), directory, ui);
    if (!StayedInsideFolder(base)) std::abort();
    return 0;
}
