// The export file reader on arbitrary bytes, importing into a fresh scrapbook root. Every
// question is answered "Yes to all", so existing scraps are overwritten too. Whatever the
// bytes, nothing may appear outside the root, and inside it only scrapbook folders holding
// scrap files.
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "services/scrapbook/KviFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A temporary folder, removed with everything in it when the program ends.
struct FuzzFolder {
    FuzzFolder()
    {
        char pattern[] = "/tmp/fuzz_kvi_import.XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        path = pattern;
    }
    ~FuzzFolder()
    {
        std::error_code error;
        fs::remove_all(path, error);
    }
    fs::path path;
};

const fs::path& FuzzBase()
{
    static const FuzzFolder base;
    return base.path;
}

// Only "root" in the base; in the root only real folders, in them only regular .vls files.
bool StayedInsideRoot(const fs::path& base)
{
    for (const auto& entry : fs::directory_iterator(base))
        if (entry.path().filename() != "root") return false;
    for (const auto& book : fs::directory_iterator(base / "root")) {
        if (!book.is_directory() || book.is_symlink()) return false;
        for (const auto& scrap : fs::directory_iterator(book.path())) {
            if (!scrap.is_regular_file() || scrap.is_symlink() || scrap.path().extension() != ".vls") return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path& base = FuzzBase();
    fs::remove_all(base / "root");
    fs::create_directories(base / "root");
    // An existing scrap, so the overwrite path runs as well.
    fs::create_directories(base / "root" / "A");
    std::ofstream(base / "root" / "A" / "x.vls").put('\0');

    plat::MemoryStream input(data, size);
    plat::com::LastError error;
    KviImportUi ui;
    ui.ask = [](const std::string&, const std::string&) { return KviAnswer::YesToAll; };
    ReadKviFile(input, (base / "root").string() + "/", ui, error);
    if (!StayedInsideRoot(base)) std::abort();
    return 0;
}
