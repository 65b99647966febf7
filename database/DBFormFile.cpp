/*
 * Reads the database stream embedded in a form file or filler data file. A file component, chosen
 * by the form flag, supplies the file's version and the stream's offset; Load then opens the file
 * itself, seeks there and hands an archive to DBStream. The failures Load detects are recorded on
 * the database, and success clears its error.
 */
#include "database/DBFormFile.h"

#include "database/CVlxDB.h"
#include "database/DBLibrary.h"
#include "database/DBStream.h"
#include "database/FormFileAccess.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

namespace {

// Form files before this version carry the database stream in the old layout.
constexpr uint32_t kFirstCurrentStreamVersion = 0x20004;

plat::ComPtr<IFileComponent> CreateFileComponent(BOOL formFile)
{
    plat::ComPtr<IUnknown> unknown;
    if (FAILED(plat::com::CreateInstanceByProgId(formFile ? kFormDocumentProgId : kApplicationProgId, IID_IUnknown,
                                                 unknown.PutVoid())))
        return {};
    return unknown.As<IFileComponent>(IID_IFileComponent);
}

} // namespace

namespace DBFormFile {

bool Check(const char* path, BOOL formFile)
{
    const auto component = CreateFileComponent(formFile);
    return component && component->CheckFormFile(path, 0);
}

HRESULT Load(CVlxDB& db, const char* path, BOOL formFile)
{
    const auto fail = [&db](std::string message, int64_t offset = -1) {
        db.SetError(std::move(message), offset);
        return E_FAIL;
    };
    if (!path) return fail("No file name given");
    try {
        // Opened and closed at once as a probe, so an unreadable file is reported as such before a
        // component is asked about it.
        plat::FileStream::Open(path, plat::FileStream::Mode::Read);
    } catch (const plat::FileException& e) {
        db.SetErrorFrom(e, "Cannot open the file");
        return E_FAIL;
    }
    DBWaitCursor wait;
    const auto component = CreateFileComponent(formFile);
    if (!component)
        return fail(formFile ? "The form document component is not available"
                             : "Filler data files cannot be read: the application component is not available");
    const LONG version = component->GetFileVersion(path);
    if (version == -1) return fail("Not a form file: its version cannot be read");
    const LONG offset = component->GetFileDBOffset(path);
    if (offset == -1) return fail("The form file holds no database");

    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        // Negative offsets are tested before the cast, which would turn them into huge values; an
        // offset of 500 in a 400-byte file is refused.
        if (offset < 0 || static_cast<uint64_t>(offset) > file->Length())
            return fail("The form file's database offset " + std::to_string(offset) + " lies outside the file");
        file->Seek(static_cast<uint64_t>(offset));
        plat::Archive ar(*file, plat::Archive::Mode::Load);
        // Must be set before the load: a form file of version 0x20003 takes the old layout, one of
        // 0x20004 does not.
        if (formFile && static_cast<uint32_t>(version) < kFirstCurrentStreamVersion)
            db.SetLegacyLayout(CVlxDB::kLegacyLayout);
        DBStream::Load(db, ar);
    } catch (const plat::FileException& e) {
        // A failed load does not leave db set to the old layout.
        db.SetLegacyLayout(0);
        db.SetErrorFrom(e, "Cannot read the form file");
        return E_FAIL;
    } catch (const plat::ArchiveException& e) {
        db.SetLegacyLayout(0);
        db.SetErrorFrom(e, "Damaged database in the form file");
        return E_FAIL;
    }
    db.ClearError();
    return S_OK;
}

} // namespace DBFormFile
