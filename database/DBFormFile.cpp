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
    if (!path) return E_FAIL;
    try {
        plat::FileStream::Open(path, plat::FileStream::Mode::Read);
    } catch (const plat::FileException&) {
        return E_FAIL;
    }
    DBWaitCursor wait;
    const auto component = CreateFileComponent(formFile);
    if (!component) return E_FAIL;
    const LONG version = component->GetFileVersion(path);
    if (version == -1) return E_FAIL;
    const LONG offset = component->GetFileDBOffset(path);
    if (offset == -1) return E_FAIL;

    try {
        auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        if (offset < 0 || static_cast<uint64_t>(offset) > file->Length()) return E_FAIL;
        file->Seek(static_cast<uint64_t>(offset));
        plat::Archive ar(*file, plat::Archive::Mode::Load);
        if (formFile && static_cast<uint32_t>(version) < kFirstCurrentStreamVersion)
            db.SetLegacyLayout(CVlxDB::kLegacyLayout);
        DBStream::Load(db, ar);
    } catch (const plat::FileException&) {
        db.SetLegacyLayout(0);
        return E_FAIL;
    } catch (const plat::ArchiveException&) {
        db.SetLegacyLayout(0);
        return E_FAIL;
    }
    return S_OK;
}

} // namespace DBFormFile
