// Writing the template export file.

#include "document/TemplateExchangeFile.h"

#include "common/CTempl.h"
#include "document/TemplateFolderIndex.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// Template bytes are copied through a buffer of this size, never held whole.
constexpr size_t kTemplateCopyChunk = 64 * 1024;

// On failure file_size returns the largest value of its type, which would ruin a sum; 0 also
// matches the S = 0 that the export writes for an unreadable file.
uint64_t FileSizeOrZero(const std::string& path)
{
    std::error_code error;
    const uint64_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Writes S and the template file's S bytes; S = 0 when the file cannot be read.
void WriteTemplateBytes(plat::Archive& archive, const std::string& path, std::vector<uint8_t>& buffer)
{
    std::unique_ptr<plat::FileStream> file;
    try {
        file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
    } catch (const std::exception&) {
        archive << int32_t(0);
        return;
    }
    const uint64_t length = file->Length();
    // S is an int32, so a file above 2147483647 bytes is written as if it could not be read.
    if (length > uint64_t(INT32_MAX)) {
        archive << int32_t(0);
        return;
    }
    // S goes out before the bytes, so from here on exactly that many have to follow.
    archive << int32_t(length);
    // Allocated for the first template that needs it and then reused for the later ones.
    if (buffer.empty()) buffer.resize(kTemplateCopyChunk);
    for (uint64_t left = length; left > 0;) {
        // A file of 150000 bytes, for instance, passes in chunks of 65536, 65536 and 18928.
        const size_t chunk = size_t(std::min<uint64_t>(left, buffer.size()));
        // A file that shrinks while it is copied would leave S wrong: the export fails.
        if (file->Read(buffer.data(), chunk) != chunk)
            throw plat::FileException(plat::FileException::Cause::EndOfFile, path,
                                      "template file " + path + " changed while it was read");
        archive.Write(buffer.data(), chunk);
        left -= chunk;
    }
}

} // namespace

// Overwrites the count in each group record. The export writes these records out as they are, so
// this has to run after the selection is final and before the first record is written.
int32_t CountSelectedTemplates(CTempl& library)
{
    int32_t total = 0;
    for (const auto& group : library.Groups()) {
        const auto selected = std::count_if(group->Items().begin(), group->Items().end(),
                                            [](const auto& item) { return item->Record().selected != 0; });
        group->Record().count = int32_t(selected);
        total += int32_t(selected);
    }
    return total;
}

// With just one template selected, in the root group, titled "Memo" and 1000 bytes long, the
// result is 8 + 76 + 4 + 8 + 1000 = 1096.
uint64_t EstimateExportSize(CTempl& library, const std::string& folder)
{
    CountSelectedTemplates(library);
    TemplateFolderIndex files(folder);
    uint64_t bytes = 8;
    for (size_t g = 0; g < library.Groups().size(); ++g) {
        const CTemplGroup& group = *library.Groups()[g];
        if (g == 0 || group.Record().count > 0) bytes += 76;
        for (const auto& item : group.Items()) {
            if (!item->Record().selected) continue;
            // The index knows the root group by an empty name; its real name would lead to a
            // subfolder.
            const std::string path = files.TemplatePath(g == 0 ? std::string() : group.Name(), item->Title());
            bytes += item->Title().size() + 8 + FileSizeOrZero(path);
        }
    }
    return bytes;
}

bool WriteTemplateExchangeFile(CTempl& library, const std::string& folder, const std::string& target,
                               const TemplateProgress& progress, std::string& error)
{
    // Must come first: the number of records, the choice of groups and the written group records
    // rely on these counts.
    const int32_t total = CountSelectedTemplates(library);
    auto& groups = library.Groups();
    // Uses the same condition as the loop below. If the two differed, the file would announce a
    // wrong number of group records.
    const int32_t records = int32_t(std::count_if(groups.begin(), groups.end(), [&](const auto& group) {
        return group == groups.front() || group->Record().count > 0;
    }));
    TemplateFolderIndex files(folder);
    std::vector<uint8_t> buffer; // template bytes pass through it, never held whole
    try {
        auto file = plat::FileStream::Open(target, plat::FileStream::Mode::Replace);
        {
            // The inner block ends the archive's life before the file is flushed and committed.
            plat::Archive archive(*file, plat::Archive::Mode::Store);
            archive << total << records;
            for (size_t g = 0; g < groups.size(); ++g) {
                CTemplGroup& group = *groups[g];
                if (g != 0 && group.Record().count == 0) continue;
                WriteTemplRecord(archive, &group.Record(), sizeof(TemplGroupRecord));
                for (const auto& item : group.Items()) {
                    // The same test as in CountSelectedTemplates, so the templates that follow a
                    // group record match its count.
                    if (!item->Record().selected) continue;
                    progress.text(group.Name() + ": " + item->Title());
                    WriteTemplRecord(archive, &item->Record(), sizeof(TemplItemRecord));
                    WriteTemplateBytes(
                        archive, files.TemplatePath(g == 0 ? std::string() : group.Name(), item->Title()), buffer);
                    progress.step();
                }
            }
            archive.Flush();
        }
        file->Flush();
        // Reached only when nothing above has thrown, so a failed export leaves an earlier target
        // file as it was.
        file->Commit();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}
