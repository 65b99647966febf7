// The slots of the form document file: loading and storing through the host's archive,
// the release 2.5 copy, the checks that tell a form file, and what other files' headers
// say (database position, version). Each failed load, header read or check is kept as
// the last error, with the offset of the fault when one is known.

#include "document/CVlxFileComponent.h"

#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/BinderlyLogging.h"
#include "document/BinderlyStrings.h"
#include "document/FormFileCheck.h"
#include "document/FormFileHeaderReader.h"
#include "document/FormFileSerializer.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Window.h"

#include <QDir>
#include <QString>

#include <stdexcept>
#include <string>

Q_LOGGING_CATEGORY(lcBinderly, "vellumix.binderly")

namespace {

constexpr int kDatabaseSection = 2;

} // namespace

plat::HWND CVlxFileComponent::MessageOwner() const
{
    if (m_frameWindow && m_frameWindow->GetSafeHwnd()) return m_frameWindow->GetSafeHwnd();
    return m_viewWindow ? m_viewWindow->GetSafeHwnd() : nullptr;
}

std::optional<FormFileHeader> CVlxFileComponent::ReadFileHeader(const char* path)
{
    if (!path) return std::nullopt;
    try {
        const auto stream = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        plat::Archive archive(*stream, plat::Archive::Mode::Load);
        FormFileHeader header = FormFileHeaderReader::Read(archive);
        m_lastError.Clear();
        return header;
    } catch (const std::runtime_error& e) {
        m_lastError.SetFrom(lcBinderly(), e, std::string("form file header of ") + path);
        return std::nullopt;
    }
}

HRESULT CVlxFileComponent::Serialize(plat::Archive* archive)
{
    if (!archive) return E_FAIL;
    // The body carries the formula and database streams; without both there is nothing
    // to write them with or read them into.
    if (!m_dbStructure || !m_formula) return E_FAIL;
    if (archive->IsStoring()) {
        FormFileSerializer(*this, m_state).Store(*archive);
        return S_OK;
    }
    try {
        LoadReplacingForm(*archive);
    } catch (const std::exception& e) {
        m_lastError.SetFrom(lcBinderly(), e, "form file");
        throw;
    }
    m_lastError.Clear();
    return S_OK;
}

void CVlxFileComponent::LoadReplacingForm(plat::Archive& archive)
{
    // The form in place stays aside until the file was read whole.
    FormDocumentState::PagesAndAutoFills former = m_state.TakePagesAndAutoFills();
    auto formerAddIns = std::move(m_missingAddIns);
    m_missingAddIns.Clear();
    try {
        FormFileSerializer(*this, m_state).Load(archive);
    } catch (...) {
        m_state.RestorePagesAndAutoFills(std::move(former));
        m_missingAddIns = std::move(formerAddIns);
        throw;
    }
    // The former form's data fields would take the columns of their keys with them, and
    // the database now holds the file's columns: they go while the document shows none.
    auto structure = std::move(m_dbStructure);
    auto recordSet = std::move(m_dbRecordSet);
    FormDocumentState::Delete(former);
    m_dbStructure = std::move(structure);
    m_dbRecordSet = std::move(recordSet);
}

HRESULT CVlxFileComponent::SaveAsVersion25(const char* source, const char* target)
{
    if (!source || !target) return E_FAIL;
    try {
        FormFileSerializer(*this, m_state).SaveAsVersion25(source, target);
    } catch (const std::runtime_error& e) {
        m_lastError.SetFrom(lcBinderly(), e, "release 2.5 copy");
        return E_FAIL;
    }
    m_lastError.Clear();
    return S_OK;
}

bool CVlxFileComponent::NoteCheck(const FormFileCheckResult& result)
{
    if (result.valid) m_lastError.Clear();
    else m_lastError.Set(lcBinderly(), "not a readable form file: " + result.reason, result.offset);
    return result.valid;
}

BOOL CVlxFileComponent::CheckFormFile(const char* path, BOOL report)
{
    if (!path) return FALSE;
    const FormFileCheckResult result = FormFileCheck::CheckFile(path);
    // The file is named, as the message for a damaged form names it: the user may have
    // opened several at once.
    if (!NoteCheck(result) && report && result.messageId != 0)
        plat::MessageBox(
            MessageOwner(),
            QDir::toNativeSeparators(QString::fromUtf8(path)).toStdString() + "\n" + BinderlyString(result.messageId),
            "", plat::MB_ICONWARNING);
    return result.valid ? TRUE : FALSE;
}

BOOL CVlxFileComponent::CheckFormBuffer(const void* data, LONG size, BOOL report)
{
    if (!data || size <= 0) return FALSE;
    const FormFileCheckResult result = FormFileCheck::CheckBuffer(data, size);
    if (!NoteCheck(result) && report && result.messageId != 0)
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

LONG CVlxFileComponent::GetDocVersion() { return m_state.setup.version; }

HRESULT CVlxFileComponent::GetHeaderVersion(LONG* out)
{
    if (!out) return E_FAIL;
    *out = m_state.headerVersion;
    return S_OK;
}

HRESULT CVlxFileComponent::GetLastErrorInfo(char** message, int64_t* offset)
{
    return m_lastError.Get(message, offset);
}
