// Reading the template export file into the template folder.

#include "document/TemplateExchangeFile.h"

#include "common/CTempl.h"
#include "document/TemplateFolderIndex.h"
#include "document/TemplateNames.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/archive/FileFromArchive.h"
#include "platform/archive/FolderBounds.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// The fewest bytes a group record and a template take in the file.
constexpr uint64_t kGroupRecordBytes = 4 + sizeof(TemplGroupRecord);
// With the 328-byte record this is 336. The last 4 are the byte count, which is present even when
// no template bytes follow it.
constexpr uint64_t kTemplateBytes = 4 + sizeof(TemplItemRecord) + 4;

// Reading stopped at a count or length the file cannot hold.
struct Damaged {
    std::string what;
    // Where the offending count itself starts, not where reading stood after it.
    uint64_t offset;
};

// Where the templates of one group record go.
struct ImportTarget {
    // Set even for a refused group, so that it can still be named in the progress text and the
    // list of refused names.
    std::string shownName;                 // for the progress and the question
    std::optional<std::string> folderName; // "" for the root group; nullopt: refused
    const CTemplGroup* existing = nullptr; // the library's group: ask before replacing
};

// Carries out one import. It keeps references to the folder name, the library and the callbacks,
// so these must outlive it, and Run moves the result out, so an object serves for a single run.
class TemplateImporter {
public:
    TemplateImporter(plat::ByteStream& input, const std::string& folder, const CTempl& directory,
                     const TemplateImportUi& ui)
        : m_archive(input, plat::Archive::Mode::Load),
          m_folder(folder),
          m_directory(directory),
          m_ui(ui),
          m_files(folder)
    {
    }

    // Reads in the order of the file: template count, group record count, root record with its
    // templates, then the other groups. Damage found on the way ends the run but keeps the
    // templates already written and the names already collected in m_result.
    TemplateImportResult Run()
    {
        try {
            // This total sets the range of the progress display and detects an empty file. The
            // loops below run on the count in each group record instead.
            const int32_t total = ReadCount("template count", kTemplateBytes);
            if (total == 0) return End(TemplateImportResult::End::NoTemplates);
            if (!m_ui.begin(total)) return End(TemplateImportResult::End::NoProgress);
            const int32_t groups = ReadCount("group record count", kGroupRecordBytes);
            if (groups == 0) throw Damaged{"no group record", m_archive.Position() - 4};
            TemplGroupRecord root;
            // Of the root record just the count is used; the name shown comes from the library,
            // and the files go directly into the template folder.
            ReadTemplRecord(m_archive, &root, sizeof root);
            std::error_code error;
            // The overload with an error code does not throw, so reading goes on even if the
            // folder could not be made.
            fs::create_directories(m_folder, error);
            // Without a scanned root group the pointer stays null, and ShouldWrite then finds no
            // existing template to ask about.
            const CTemplGroup* rootGroup = m_directory.Groups().empty() ? nullptr : m_directory.Groups()[0].get();
            if (!ReadTemplates(root.count, {rootGroup ? rootGroup->Name() : std::string(), "", rootGroup}))
                return End(TemplateImportResult::End::Cancelled);
            for (int32_t g = 1; g < groups; ++g) {
                TemplGroupRecord record;
                ReadTemplRecord(m_archive, &record, sizeof record);
                // A refused group is still read through, because the next group record can be
                // found only behind its templates.
                if (!ReadTemplates(record.count, TargetOf(record))) return End(TemplateImportResult::End::Cancelled);
            }
        } catch (const Damaged& damaged) {
            m_result.damage = damaged.what;
            m_result.offset = damaged.offset;
            return End(TemplateImportResult::End::Damaged);
        } catch (const plat::ArchiveException& e) {
            m_result.damage = e.what();
            m_result.offset = e.Offset();
            return End(TemplateImportResult::End::Damaged);
        }
        return End(TemplateImportResult::End::Done);
    }

private:
    TemplateImportResult End(TemplateImportResult::End end)
    {
        // Moving m_result out leaves it unusable, so this has to be the last step of Run.
        m_result.end = end;
        return std::move(m_result);
    }

    // A count or length that is not negative and whose items, each at least itemBytes
    // long, fit in the bytes left.
    int32_t ReadCount(const char* what, uint64_t itemBytes)
    {
        // Taken before the read so that a reported offset points at the count.
        const uint64_t at = m_archive.Position();
        if (m_archive.Remaining() < 4) throw Damaged{std::string("file ends before the ") + what, at};
        const int32_t value = m_archive.ReadInt32();
        if (value < 0) throw Damaged{std::string("negative ") + what, at};
        // The product is formed in 64 bits, where even the largest int32 times 336 fits. For
        // example, a template count of 10 needs 3360 more bytes.
        if (uint64_t(value) * itemBytes > m_archive.Remaining())
            throw Damaged{std::string(what) + " " + std::to_string(value) + " beyond the end of the file", at};
        return value;
    }

    // Finds or creates the folder for a group record. On refusal folderName stays empty as an
    // optional, which tells ReadTemplates to step over the templates without writing them.
    ImportTarget TargetOf(const TemplGroupRecord& record)
    {
        ImportTarget target;
        const auto name = PlainTemplName(record.name, target.shownName);
        if (!name) {
            m_result.refused.push_back(target.shownName);
            return target;
        }
        // A group of the library keeps its own folder, whatever the letter case in the file.
        const int index = m_directory.FindGroup(*name);
        // Index 0 is the root group, whose templates lie in the template folder itself. A record
        // in the file with the root's name is therefore handled as a subfolder of its own.
        const CTemplGroup* existing = index > 0 ? m_directory.Groups()[size_t(index)].get() : nullptr;
        const std::string folderName = existing ? existing->Name() : *name;
        const std::string groupFolder = m_files.GroupFolder(folderName);
        std::error_code error;
        // An existing folder is no error here. Whether the path is now usable is decided by the
        // check that follows, which needs the folder to be there already.
        fs::create_directory(groupFolder, error);
        // A real folder of the template folder: a link there could lead anywhere.
        if (!fs::is_directory(fs::symlink_status(groupFolder, error)) ||
            !plat::LiesInsideFolder(m_folder, groupFolder)) {
            m_result.refused.push_back(target.shownName);
            return target;
        }
        target.folderName = folderName;
        target.existing = existing;
        if (existing) target.shownName = existing->Name();
        return target;
    }

    // false when the user cancelled.
    bool ReadTemplates(int32_t announced, const ImportTarget& target)
    {
        // This count arrives inside the group record and so does not pass through ReadCount; it
        // gets the same test here. It is the record's last field, hence the offset of 4 bytes
        // back.
        if (announced < 0 || uint64_t(announced) * kTemplateBytes > m_archive.Remaining())
            throw Damaged{"template count " + std::to_string(announced) + " of group \"" + target.shownName +
                              "\" beyond the end of the file",
                          m_archive.Position() - 4};
        for (int32_t i = 0; i < announced; ++i) {
            TemplItemRecord record;
            ReadTemplRecord(m_archive, &record, sizeof record);
            std::string shownTitle;
            const auto title = PlainTemplName(record.title, shownTitle);
            m_ui.text(target.shownName + ": " + shownTitle);
            const int32_t length = ReadCount("template byte count", 1);
            // Fixed before anything is copied, so that the next template is found however much of
            // this one gets read.
            const uint64_t end = m_archive.Position() + uint64_t(length);
            // Titles of a refused group are not listed one by one, as TargetOf has already listed
            // the group.
            if (target.folderName && !title) m_result.refused.push_back(target.shownName + ": " + shownTitle);
            // A length of 0 is what the export writes for a file it could not read, so an existing
            // template is left as it is.
            if (length > 0 && target.folderName && title) {
                const std::optional<bool> write = ShouldWrite(target, *title);
                // Leaves the archive in the middle of the template, which does no harm because Run
                // ends at once. Templates written earlier stay.
                if (!write) return false;
                if (*write) Store(target, *title, uint64_t(length));
            }
            // Needed because the bytes may have been skipped, or read just in part when writing
            // failed.
            m_archive.Seek(end);
            m_ui.step();
        }
        return true;
    }

    // Whether to write a template; nullopt when the user cancelled.
    std::optional<bool> ShouldWrite(const ImportTarget& target, const std::string& title)
    {
        if (!target.existing && !target.folderName->empty()) return true; // a new group: no questions
        // Judged by the library as scanned before the import, not by what this run has written.
        const bool exists = target.existing && target.existing->ItemNameExists(title);
        // A title the library lacks is written without a question until m_skipAll is set; from
        // then on it is skipped too. At most one of the two flags becomes true, since once either
        // is set the question below is not reached again.
        if (!exists || m_overwriteAll) return !m_skipAll || m_overwriteAll;
        if (m_skipAll) return false;
        switch (m_ui.ask(title, target.shownName)) {
        case TemplateAnswer::Yes: return true;
        case TemplateAnswer::No: return false;
        case TemplateAnswer::YesToAll: m_overwriteAll = true; return true;
        case TemplateAnswer::NoToAll: m_skipAll = true; return false;
        case TemplateAnswer::Cancel: break;
        }
        return std::nullopt;
    }

    // Copies the template's bytes into its file, never leaving a partial one; a file that
    // cannot be written is named at the end.
    void Store(const ImportTarget& target, const std::string& title, uint64_t length)
    {
        // Gives the file already there under any letter case, so a replacement does not create a
        // second file beside it.
        const std::string path = m_files.TemplatePath(*target.folderName, title);
        if (!plat::LiesInsideFolder(m_folder, path)) {
            m_result.refused.push_back(target.shownName + ": " + title);
            return;
        }
        try {
            // A failure here costs this one template; ReadTemplates then seeks to its end and goes
            // on with the next.
            plat::WriteFileFromArchive(m_archive, length, m_folder, path);
        } catch (const std::exception&) {
            m_result.unwritten.push_back(target.shownName + ": " + title);
        }
    }

    plat::Archive m_archive;
    const std::string& m_folder;
    const CTempl& m_directory;
    const TemplateImportUi& m_ui;
    TemplateFolderIndex m_files;
    TemplateImportResult m_result;
    // This answer and the next hold for the rest of the run, across groups.
    bool m_overwriteAll = false;
    bool m_skipAll = false;
};

} // namespace

TemplateImportResult ReadTemplateExchangeFile(plat::ByteStream& input, const std::string& folder,
                                              const CTempl& directory, const TemplateImportUi& ui)
{
    // The importer lives just for this call, so its references stay valid and Yes to All or No to
    // All does not carry over to the next import.
    return TemplateImporter(input, folder, directory, ui).Run();
}
