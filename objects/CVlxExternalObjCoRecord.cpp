// The external object host's record and copies: the identity block, the pending offset,
// the library name and the add-in's counted bytes, which the add-in reads and writes
// through an archive of its own, or which the host keeps verbatim while it is missing.
#include "objects/CVlxExternalObjCo.h"

#include "addins/api/IAddInObject.h"
#include "common/ArchiveBlocks.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"

#include <QLoggingCategory>
#include <cstring>

Q_LOGGING_CATEGORY(lcExternalObject, "vellumix.objects.external")

namespace {

// The stored form of the pending offset. Fixed-width members keep it at 8 bytes, and the assertion
// stops a change that would shift everything stored after it.
struct PendingOffsetBlock {
    int32_t dx = 0;
    int32_t dy = 0;
};
static_assert(sizeof(PendingOffsetBlock) == 8);

} // namespace

HRESULT CVlxExternalObjCo::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) return CVlxObjComponent::Serialize(ar);
    // An error from an earlier load must not be reported for this one.
    m_lastError.Clear();
    try {
        return CVlxObjComponent::Serialize(ar);
    } catch (const std::exception& error) {
        // The reason is recorded for GetLastErrorInfo, and the exception goes on so that the
        // caller still sees the load fail.
        m_lastError.SetFrom(lcExternalObject(), error, "External object record");
        throw;
    }
}

void CVlxExternalObjCo::SerializeRecord(plat::Archive& ar)
{
    if (ar.IsStoring()) StoreRecord(ar);
    else LoadRecord(ar);
}

// The order of the writes is the file format, and LoadRecord reads the parts back in the same
// order.
void CVlxExternalObjCo::StoreRecord(plat::Archive& ar)
{
    // Before the offset is written: a revived add-in takes the pending offset over.
    ReviveAddIn(ar.Document());
    CVlxObjComponent::SerializeRecord(ar);
    WriteArchiveBlock(&ar, &m_identity, sizeof(m_identity));
    const PendingOffsetBlock offset{m_pendingDx, m_pendingDy};
    WriteArchiveBlock(&ar, &offset, sizeof(offset));
    StoreKindBlocks(ar);
    ar.WriteString(m_libraryName);
    if (StoresLibraryNameTwice()) ar.WriteString(m_libraryName);
    if (!m_addIn) {
        // The kept bytes go out exactly as they came in, so saving without the add-in does not
        // lose its data. An empty block is a count of 0 with nothing after it.
        ar << m_keptCount;
        if (m_keptCount != 0 && m_keptData) ar.Write(m_keptData.get(), m_keptCount);
        return;
    }
    // The byte count precedes the data but is known only once the add-in has finished writing, so
    // the add-in writes to memory first.
    plat::MemoryStream record;
    plat::Archive addInArchive(record, plat::Archive::Mode::Store);
    addInArchive.SetDocument(ar.Document() ? ar.Document() : static_cast<IUnknown*>(Document()));
    m_addIn->Serialize(&addInArchive);
    // Bytes still buffered in the archive must reach the stream before its length is taken.
    addInArchive.Flush();
    ar << static_cast<uint32_t>(record.Length());
    ar.Write(record.Bytes().data(), record.Bytes().size());
}

void CVlxExternalObjCo::LoadRecord(plat::Archive& ar)
{
    // Everything is read before anything of the host changes (the core puts its own part
    // back when the load fails).
    CVlxObjComponent::SerializeRecord(ar);
    // Blocks are read into locals, so an exception from a short record leaves the identity,
    // offset, name and add-in of the host untouched.
    AddInIdentityBlock identity = m_identity;
    ReadArchiveBlock(&ar, &identity, sizeof(identity));
    PendingOffsetBlock offset;
    ReadArchiveBlock(&ar, &offset, sizeof(offset));
    const std::function<void()> commitKindBlocks = LoadKindBlocks(ar);
    std::string libraryName = ar.ReadString();
    if (StoresLibraryNameTwice()) libraryName = ar.ReadString(); // the second copy is the one that counts
    const uint32_t count = ar.ReadUInt32();
    // Remembered so that an error position inside the add-in's bytes can be given as a document
    // position: data at 1000 that fails at 24 is reported at 1024.
    const uint64_t dataOffset = ar.Position();
    // The count comes from the document, so it is checked before a vector of that size is
    // allocated.
    ar.Require(count);
    std::vector<uint8_t> bytes(count);
    ar.ReadExact(bytes.data(), count);

    // An add-in made for another server or kind cannot read these bytes. With an equal identity
    // the present add-in is reused and reads its new data.
    if (std::memcmp(&identity, &m_identity, sizeof(identity)) != 0) m_addIn.reset();
    m_identity = identity;
    // The offset has to be set before LoadAddIn, which passes it to the add-in and then clears it.
    m_pendingDx = offset.dx;
    m_pendingDy = offset.dy;
    m_libraryName = std::move(libraryName);
    commitKindBlocks();
    KeepBytes(nullptr, 0);
    if (!m_addIn) CreateAddIn();
    if (m_addIn && LoadAddIn(bytes, ar.Document(), dataOffset)) return;
    // Reached when no add-in could be created or when it failed to read. The bytes stay for the
    // next save or a later attempt.
    KeepBytes(bytes.data(), count);
    ReportMissing();
}

// Requires an add-in. On failure the kept bytes and pending offset are left alone; on success both
// are cleared, because the add-in now holds that state itself.
bool CVlxExternalObjCo::LoadAddIn(const std::vector<uint8_t>& bytes, void* archiveDocument, uint64_t offset)
{
    plat::MemoryStream record(bytes);
    plat::Archive addInArchive(record, plat::Archive::Mode::Load);
    addInArchive.SetDocument(archiveDocument ? archiveDocument : static_cast<IUnknown*>(Document()));
    try {
        if (FAILED(m_addIn->Serialize(&addInArchive)))
            throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, addInArchive.Position(),
                                         "the add-in refused its data");
    } catch (const plat::ArchiveException& error) {
        m_lastError.Set(
            lcExternalObject(),
            "The add-in object could not read its data (" + std::string(error.what()) + "); its data is kept unchanged",
            static_cast<int64_t>(offset + error.Offset()));
        // An add-in that stopped halfway may be partly filled, and saving it would overwrite good
        // data. Without it the host behaves as if the add-in were missing.
        m_addIn.reset();
        return false;
    } catch (const std::exception& error) {
        m_lastError.Set(
            lcExternalObject(),
            "The add-in object could not read its data (" + std::string(error.what()) + "); its data is kept unchanged",
            static_cast<int64_t>(offset));
        m_addIn.reset();
        return false;
    }
    KeepBytes(nullptr, 0);
    // The stored bytes describe the place before the user's moves. After a move of (30, -10)
    // without the add-in, it is moved by that amount once, and zeroing the offset prevents a
    // second move.
    if (m_pendingDx != 0 || m_pendingDy != 0) {
        CatchUpAddIn(m_pendingDx, m_pendingDy);
        m_pendingDx = 0;
        m_pendingDy = 0;
    }
    return true;
}

void CVlxExternalObjCo::CatchUpAddIn(LONG dx, LONG dy)
{
    if (m_addIn) m_addIn->MoveBy(dx, dy);
}

void CVlxExternalObjCo::ReviveAddIn(void* archiveDocument)
{
    if (m_addIn) return;
    CreateAddIn();
    if (!m_addIn || !m_keptData) return;
    const auto* kept = static_cast<const uint8_t*>(m_keptData.get());
    // A copy is needed because LoadAddIn frees m_keptData when it succeeds. If reading fails,
    // m_keptData is still there and StoreRecord writes it unchanged.
    const std::vector<uint8_t> bytes(kept, kept + m_keptCount);
    LoadAddIn(bytes, archiveDocument, 0);
}

void CVlxExternalObjCo::ReportMissing()
{
    if (IFileComponent* document = Document()) document->AddMissingAddIn(m_identity.server, m_libraryName.c_str());
}

// Copies the core first, then the add-in's content by the best way available: from add-in to
// add-in, or through the source's kept bytes. A source that is not an external object ends after
// the core part with S_OK.
HRESULT CVlxExternalObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxObjComponent::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IExternalObject> other;
    if (FAILED(source->QueryInterface(IID_IExternalObject, other.PutVoid())) || !other) return S_OK;

    AddInIdentityBlock identity;
    other->GetAddInIdentity(&identity);
    if (std::memcmp(&identity, &m_identity, sizeof(identity)) != 0) m_addIn.reset();
    SetAddInIdentity(&identity);
    SetLibraryName(other->GetLibraryName());
    KeepBytes(nullptr, 0);
    // Needs the identity set above, since the server and kind are taken from it. Failure is
    // accepted here, and the host then goes on without an add-in.
    if (!m_addIn) CreateAddIn();

    IUnknown* sourceAddIn = nullptr;
    other->GetAddIn(&sourceAddIn);
    LONG keptCount = 0;
    const void* kept = other->GetAddInInfo(&keptCount);
    if (m_addIn && sourceAddIn) {
        m_addIn->CopyFrom(sourceAddIn);
        return S_OK;
    }
    if (keptCount <= 0 || !kept) return S_OK;
    // The bytes are kept before the add-in tries them, so they survive if it is missing or refuses
    // them. A successful read releases them again.
    KeepBytes(kept, static_cast<uint32_t>(keptCount));
    // A source whose add-in was missing hands over its bytes; an add-in this host could
    // create reads them.
    if (m_addIn) {
        const auto* bytes = static_cast<const uint8_t*>(kept);
        LoadAddIn(std::vector<uint8_t>(bytes, bytes + keptCount), nullptr, 0);
    }
    return S_OK;
}
