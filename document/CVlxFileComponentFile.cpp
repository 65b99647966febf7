// The slots of the form document file: loading and storing through the host's archive,
// the release 2.5 copy, the checks that tell a form file, and what other files' headers
// say (database position, version).

#include "document/CVlxFileComponent.h"

#include "document/BinderlyStrings.h"
#include "document/FormFileCheck.h"
#include "document/FormFileHeaderReader.h"
#include "document/FormFileSerializer.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Window.h"

namespace {

constexpr int kDatabaseSection = 2;

} // namespace

plat::HWND CVlxFileComponent::MessageOwner() const
{
    if (frameWindow_ && frameWindow_->GetSafeHwnd()) return frameWindow_->GetSafeHwnd();
    return viewWindow_ ? viewWindow_->GetSafeHwnd() : nullptr;
}

std::optional<FormFileHeader> CVlxFileComponent::ReadFileHeader(const char* path)
{
    if (!path) return std::nullopt;
    try {
        auto stream = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        if (!stream) return std::nullopt;
        plat::Archive archive(*stream, plat::Archive::Mode::Load);
        return FormFileHeaderReader::Read(archive);
    } catch (const plat::ArchiveException&) {
        return std::nullopt;
    } catch (const plat::FileException&) {
        return std::nullopt;
    }
}

HRESULT CVlxFileComponent::Serialize(plat::Archive* archive)
{
    if (!archive) return E_FAIL;
    // The body carries the formula and database streams; without both there is nothing
    // to write them with or read them into.
    if (!dbStructure_ || !formula_) return E_FAIL;
    FormFileSerializer serializer(*this, state_);
    if (archive->IsStoring()) {
        serializer.Store(*archive);
    } else {
        ClearDocument();
        serializer.Load(*archive);
    }
    return S_OK;
}

HRESULT CVlxFileComponent::SaveAsVersion25(const char* source, const char* target)
{
    if (!source || !target) return E_FAIL;
    return FormFileSerializer(*this, state_).SaveAsVersion25(source, target);
}

BOOL CVlxFileComponent::CheckFormFile(const char* path, BOOL report)
{
    if (!path) return FALSE;
    const FormFileCheckResult result = FormFileCheck::CheckFile(path);
    if (!result.valid && report && result.messageId != 0)
        plat::MessageBox(MessageOwner(), BinderlyString(result.messageId), "", plat::MB_ICONWARNING);
    return result.valid ? TRUE : FALSE;
}

BOOL CVlxFileComponent::CheckFormBuffer(const void* data, LONG size, BOOL report)
{
    if (!data || size <= 0) return FALSE;
    const FormFileCheckResult result = FormFileCheck::CheckBuffer(data, size);
    if (!result.valid && report && result.messageId != 0)
        plat::MessageBox(MessageOwner(), BinderlyString(result.messageId), "", plat::MB_ICONWARNING);
    return result.valid ? TRUE : FALSE;
}

LONG CVlxFileComponent::GetFileDBOffset(const char* path)
{
    if (!path || !CheckFormFile(path, FALSE)) return -1;
    const auto header = ReadFileHeader(path);
    return header ? header->sectionPositions[kDatabaseSection] : -1;
}

LONG CVlxFileComponent::GetFileVersion(const char* path)
{
    if (!path || !CheckFormFile(path, FALSE)) return -1;
    const auto header = ReadFileHeader(path);
    return header ? header->setup.version : -1;
}

LONG CVlxFileComponent::GetDocVersion() { return state_.setup.version; }

HRESULT CVlxFileComponent::GetHeaderVersion(LONG* out)
{
    if (!out) return E_FAIL;
    *out = state_.headerVersion;
    return S_OK;
}
