/*
 * Walks an export file from front to back and writes each accepted scrap as a ".vls" file in its
 * scrapbook's folder. ReadKviFile checks the header, opens the progress display and then has the
 * reader take one scrapbook after another, each with its scraps. All steps share one archive
 * position, so a refused record must still be consumed or the next one would be read from the
 * wrong place. A bad count or length travels up as a thrown CutShort, a cancel as a false return.
 */
#include "services/scrapbook/KviFile.h"

#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/FileFromArchive.h"
#include "platform/com/ErrorSource.h"
#include "services/scrapbook/MagpieLogging.h"
#include "services/scrapbook/ScrapNames.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Reading stopped: the file ends before its counts and lengths are met, or one is negative.
struct CutShort {
    std::string what;
    // Where the offending count or length field begins, not how far reading had got.
    uint64_t offset;
};

class KviReader {
public:
    KviReader(plat::ByteStream& input, const std::string& root, const KviImportUi& ui)
        : m_archive(input, plat::Archive::Mode::Load), m_root(root), m_ui(ui)
    {
    }

    bool ReadHeader(int32_t& books, int32_t& scraps)
    {
        char signature[sizeof kKviSignature] = {};
        // The signature and three int32 values make 20 bytes. Checking them together lets the
        // reads below go without checks of their own.
        if (m_archive.Remaining() < sizeof signature + 12) return false;
        m_archive.ReadExact(signature, sizeof signature);
        if (std::memcmp(signature, kKviSignature, sizeof signature) != 0) return false;
        m_archive.ReadInt32(); // the version is not checked
        books = m_archive.ReadInt32();
        scraps = m_archive.ReadInt32();
        // An export without scrapbooks or scraps is turned down like a foreign file. The scrap
        // total only sizes the progress display; the reading loops go by each scrapbook's own
        // count.
        return books > 0 && scraps > 0;
    }

    // false when cancelled.
    bool ReadScrapbook()
    {
        const std::string book = ReadName("scrapbook name");
        const bool safe = IsSafeName(book, ".vls");
        // The && keeps an unsafe name from reaching the file system at all.
        const bool usable = safe && EnsureFolder(book);
        if (!usable) m_ui.refuse(book, safe ? KviRefusal::NotAFolder : KviRefusal::UnsafeName);
        const int32_t count = ReadLength("scrap count");
        // Scraps of an unusable scrapbook are read too, so that the archive stands at the next
        // scrapbook afterwards.
        for (int32_t i = 0; i < count; ++i) {
            if (!ReadScrap(book, usable)) return false;
        }
        return true;
    }

    uint64_t Position() const { return m_archive.Position(); }

private:
    int32_t ReadLength(const char* what)
    {
        const uint64_t at = m_archive.Position();
        if (m_archive.Remaining() < 4) throw CutShort{std::string("file ends before the ") + what, at};
        const int32_t value = m_archive.ReadInt32();
        if (value < 0) throw CutShort{std::string("negative ") + what, at};
        return value;
    }

    std::string ReadName(const char* what)
    {
        const int32_t length = ReadLength(what);
        // Compared before the buffer is made, so a damaged length cannot demand a huge allocation.
        // Position less 4 is the length field: the first scrapbook's name length lies at 20, and
        // reading it leaves the position at 24.
        if (uint64_t(length) > m_archive.Remaining())
            throw CutShort{std::string(what) + " longer than the bytes left", m_archive.Position() - 4};
        std::string bytes(size_t(length), '\0');
        m_archive.ReadExact(bytes.data(), bytes.size());
        return DecodeStoredName(bytes);
    }

    // The scrapbook's folder, made when missing (with the root on a first import); false
    // unless it is a real folder (a link could lead out of the root).
    bool EnsureFolder(const std::string& book)
    {
        std::error_code error;
        const fs::path folder = m_root + book;
        fs::create_directories(m_root, error);
        fs::create_directory(folder, error);
        // The status alone decides, so errors of the two create calls need no check.
        // symlink_status does not follow a link, so even a link to a real folder gives false.
        return fs::is_directory(fs::symlink_status(folder, error));
    }

    bool ReadScrap(const std::string& book, bool bookUsable)
    {
        const std::string scrap = ReadName("scrap name");
        m_ui.text(book + ": " + scrap);
        const int32_t length = ReadLength("scrap length");
        if (uint64_t(length) > m_archive.Remaining())
            throw CutShort{"scrap \"" + scrap + "\" longer than the bytes left", m_archive.Position() - 4};
        // Fixed before any copying, so the Seek below finds the next record whether the scrap was
        // skipped, copied or left half read by a failed copy.
        const uint64_t end = m_archive.Position() + uint64_t(length);
        // A length of 0 stands for a scrap the export could not read: no empty file is made and an
        // existing scrap stays.
        if (length > 0 && bookUsable && IsSafeName(scrap, ".vls")) {
            const std::string path = m_root + book + "/" + scrap + ".vls";
            std::error_code error;
            bool write = true;
            // Looks at the entry itself, so a link whose target is gone also counts as existing.
            const bool exists = fs::exists(fs::symlink_status(path, error));
            if (exists) {
                if (m_skipAll) {
                    write = false;
                } else if (!m_overwriteAll) {
                    switch (m_ui.ask(scrap, book)) {
                    case KviAnswer::Yes: break;
                    case KviAnswer::No: write = false; break;
                    case KviAnswer::YesToAll: m_overwriteAll = true; break;
                    case KviAnswer::NoToAll:
                        m_skipAll = true;
                        write = false;
                        break;
                    // Seek and step are left out here, since false ends both loops and nothing
                    // more is read.
                    case KviAnswer::Cancel: return false;
                    }
                }
            }
            if (write) CopyScrap(path, uint64_t(length));
        }
        m_archive.Seek(end);
        m_ui.step();
        return true;
    }

    // A file that cannot be written is passed over.
    void CopyScrap(const std::string& path, uint64_t length)
    {
        try {
            plat::WriteFileFromArchive(m_archive, length, m_root, path);
        } catch (const std::exception& e) {
            qCWarning(lcMagpie) << "Scrap not imported" << path.c_str() << ":" << e.what();
        }
    }

    plat::Archive m_archive;
    // Both are references, so the caller's root and ui must outlive the reader.
    const std::string& m_root;
    const KviImportUi& m_ui;
    // The "to all" answers last as long as the reader, so they cover the remaining scrapbooks too.
    bool m_overwriteAll = false;
    bool m_skipAll = false;
};

} // namespace

bool ReadKviFile(plat::ByteStream& input, const std::string& root, const KviImportUi& ui, plat::com::LastError& error)
{
    KviReader reader(input, root, ui);
    int32_t books = 0;
    int32_t scraps = 0;
    if (!reader.ReadHeader(books, scraps)) {
        error.Set(lcMagpie(), "Not a scrapbook export file", 0);
        return false;
    }
    if (!ui.begin(scraps)) {
        error.Set(lcMagpie(), "Export file: no progress window to read it under", -1);
        return false;
    }
    try {
        for (int32_t i = 0; i < books; ++i)
            if (!reader.ReadScrapbook()) break;
        error.Clear();
    } catch (const CutShort& cut) {
        error.Set(lcMagpie(), "Export file: " + cut.what, int64_t(cut.offset));
    }
    return true;
}
