/*
 * Packs chosen scrapbooks and their scrap files into one export file. It first adds up the
 * expected size and checks the free disk space, then writes a header with the counts, followed by
 * each book and its scraps as length-prefixed records. Progress is reported along the way, and the
 * file is committed only after the archive has been flushed.
 */
#include "services/scrapbook/KviFile.h"

#include "common/FreeDiskSpace.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/RegularFile.h"
#include "services/scrapbook/MagpieLogging.h"

#include <filesystem>

namespace {

// The bytes a scrap file adds to the export (its length as it stands now).
uint64_t ScrapFileSize(const std::string& path)
{
    // A file whose size cannot be read counts as 0, so it does not stop the estimate.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

void WriteName(plat::Archive& archive, const std::string& name)
{
    archive << int32_t(name.size());
    archive.Write(name.data(), name.size());
}

} // namespace

bool WriteKviFile(const std::string& root, const std::vector<KviScrapbook>& books, const std::string& target,
                  const KviProgress& progress)
{
    int32_t scrapCount = 0;
    uint64_t needed = 20;
    for (const KviScrapbook& book : books) {
        // The 8 bytes are two 32-bit numbers: name length and scrap count for a book, name length
        // and content length for a scrap. One book "Art" with a scrap "cat" of 100 bytes needs 20
        // + 11 + 111 = 142.
        needed += 8 + book.name.size();
        for (const std::string& scrap : book.scraps) {
            needed += 8 + scrap.size() + ScrapFileSize(root + book.name + "/" + scrap + ".vls");
            ++scrapCount;
        }
    }
    if (!CheckFreeDiskSpace(target.c_str(), needed)) return false;

    try {
        auto file = plat::FileStream::Open(target, plat::FileStream::Mode::Replace);
        plat::Archive archive(*file, plat::Archive::Mode::Store);
        archive.Write(kKviSignature, sizeof kKviSignature);
        archive << kKviVersion << int32_t(books.size()) << scrapCount;
        for (const KviScrapbook& book : books) {
            WriteName(archive, book.name);
            archive << int32_t(book.scraps.size());
            for (const std::string& scrap : book.scraps) {
                progress.text(book.name + ": " + scrap);
                WriteName(archive, scrap);
                const auto content = plat::ReadRegularFile(root + book.name + "/" + scrap + ".vls");
                // An unreadable scrap is written with length 0 instead of being skipped, because
                // the counts already written include it.
                if (!content.bytes)
                    qCWarning(lcMagpie) << "Scrap" << scrap.c_str() << "exported empty:" << content.error.c_str();
                const std::vector<uint8_t> none;
                const std::vector<uint8_t>& bytes = content.bytes ? *content.bytes : none;
                // The length comes from the bytes just read, not from the earlier estimate, so the
                // record stays consistent if the file changed in between.
                archive << int32_t(bytes.size());
                archive.Write(bytes.data(), bytes.size());
                progress.step();
            }
        }
        // The archive must be flushed before the commit so that its buffered data reaches the
        // file. These two steps follow the one per scrap: five scraps give seven.
        archive.Flush();
        progress.step();
        file->Commit();
        progress.step();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcMagpie) << "Cannot write the export file" << target.c_str() << ":" << e.what();
        return false;
    }
}
