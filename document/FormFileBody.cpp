#include "document/FormFileBody.h"

#include "common/ArchiveBlocks.h"
#include "common/AutoFillBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBStructure.h"
#include "document/DatabaseCopyAside.h"
#include "document/DatabaseSnapshot.h"
#include "document/FormDocumentState.h"
#include "document/FormFileSignatures.h"
#include "document/api/IFileComponent.h"
#include "document/PendingFormulaStream.h"
#include "platform/archive/Archive.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/GlobalMemory.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Cause = plat::ArchiveException::Cause;

constexpr DISPID kDispidXmlData = 3;
// The smallest stored auto-fill definition: header block, field count, empty table.
constexpr uint64_t kMinAutoFillSize = 412;
// The smallest stored page: record and background lengths, picture and layer counts.
constexpr uint64_t kMinPageSize = 16;

[[noreturn]] void Fail(Cause cause, uint64_t offset, const std::string& what)
{
    throw plat::ArchiveException(cause, offset, what);
}

int32_t CheckedCount(plat::Archive& archive, uint64_t minimumItemSize, const char* what)
{
    const uint64_t offset = archive.Position();
    const int32_t count = archive.ReadInt32();
    if (count < 0) Fail(Cause::BadFormat, offset, std::string("negative ") + what);
    archive.Require(uint64_t(count) * minimumItemSize);
    return count;
}

std::vector<uint8_t> ReadBytes(plat::Archive& archive, const char* what)
{
    const int32_t size = CheckedCount(archive, 1, what);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (size) archive.ReadExact(bytes.data(), bytes.size());
    return bytes;
}

void WriteBytes(plat::Archive& archive, const std::vector<uint8_t>& bytes)
{
    archive << static_cast<int32_t>(bytes.size());
    if (!bytes.empty()) archive.Write(bytes.data(), bytes.size());
}

int32_t FlushAndMark(plat::Archive& archive)
{
    archive.Flush();
    return static_cast<int32_t>(archive.Position());
}

void SerializeDatabase(IFileComponent& document, plat::Archive& archive)
{
    IDBStructure* database = nullptr;
    const uint64_t offset = archive.Position();
    if (FAILED(document.GetDBComponent(&database)) || !database)
        Fail(Cause::Generic, offset, "document has no database");
    if (FAILED(database->Serialize(&archive))) Fail(Cause::BadFormat, offset, "database stream");
}

// The XML component's data block, taken over from its binding; empty without one.
std::vector<uint8_t> TakeXmlData(IDispatch* xml)
{
    plat::Variant value;
    if (FAILED(plat::DispatchDriver(xml).GetProperty(kDispidXmlData, &value))) return {};
    auto handle = reinterpret_cast<plat::HGLOBAL>(value.AsIntPtr());
    if (!handle) return {};
    std::vector<uint8_t> bytes(plat::GlobalSize(handle));
    if (const void* data = plat::GlobalLock(handle)) {
        std::copy_n(static_cast<const uint8_t*>(data), bytes.size(), bytes.begin());
        plat::GlobalUnlock(handle);
    }
    plat::GlobalFree(handle);
    return bytes;
}

// Hands a copy of the bytes to the XML binding, which keeps what it needs.
void GiveXmlData(IDispatch* xml, const std::vector<uint8_t>& bytes)
{
    plat::HGLOBAL handle = plat::GlobalAlloc(plat::GMEM_MOVEABLE, bytes.size());
    if (!handle) return;
    if (void* data = plat::GlobalLock(handle)) {
        std::copy(bytes.begin(), bytes.end(), static_cast<uint8_t*>(data));
        plat::GlobalUnlock(handle);
        plat::DispatchDriver(xml).SetProperty(kDispidXmlData,
                                              plat::Variant::IntPtr(reinterpret_cast<intptr_t>(handle)));
    }
    plat::GlobalFree(handle);
}

// What a body read builds before it is handed to the document; deletes what it still
// owns when the read fails.
struct PendingBody {
    std::array<int32_t, 5> stringLengths{};
    std::array<std::string, 5> strings;
    BackgroundBlock background;
    std::vector<uint8_t> picture;
    int32_t nextAutoFillId = 1;
    std::vector<std::unique_ptr<CAutoFillBase>> autoFills;
    std::vector<uint8_t> oleSection;
    std::vector<std::unique_ptr<CVlxPageBase>> pages;
    std::vector<uint8_t> xmlData;
};

} // namespace

void FormFileBody::Write(plat::Archive& archive, uint64_t tablePosition)
{
    std::array<int32_t, 6> sections{};
    sections[kSectionBody] = FlushAndMark(archive);
    WriteArchiveBlock(&archive, m_state.docStringLengths.data(), sizeof m_state.docStringLengths);
    for (size_t i = 0; i < m_state.docStrings.size(); ++i)
        if (m_state.docStringLengths[i] != 0) archive.WriteString(m_state.docStrings[i]);
    WriteArchiveBlock(&archive, &m_state.background.Block(), sizeof(BackgroundBlock));
    WriteBytes(archive, m_state.background.PictureBytes());

    sections[kSectionFormula] = FlushAndMark(archive);
    SerializeFormulaStream(m_document.GetFormulaDispatch(), archive);

    sections[kSectionDatabase] = FlushAndMark(archive);
    SerializeDatabase(m_document, archive);

    sections[kSectionAutoFill] = FlushAndMark(archive);
    archive << m_state.nextAutoFillId << static_cast<int32_t>(m_state.autoFills.size());
    for (CAutoFillBase* autoFill : m_state.autoFills) autoFill->Serialize(archive);

    sections[kSectionOle] = FlushAndMark(archive);
    // The OLE items of a loaded document go back as they came; a document made here has
    // none.
    if (m_state.oleSection.empty()) archive << int32_t{0};
    else archive.Write(m_state.oleSection.data(), m_state.oleSection.size());

    sections[kSectionPages] = FlushAndMark(archive);
    archive << static_cast<int32_t>(m_state.pages.size());
    for (CVlxPageBase* page : m_state.pages) page->Serialize(archive);
    archive << int32_t{0};

    IDispatch* xml = m_document.GetNotepadDispatch();
    WriteBytes(archive, xml ? TakeXmlData(xml) : m_state.xmlData);

    archive.Flush();
    const uint64_t end = archive.Position();
    archive.Seek(tablePosition);
    WriteArchiveBlock(&archive, sections.data(), sizeof sections);
    archive.Seek(end);
    m_state.sectionPositions = sections;
}

void FormFileBody::Read(plat::Archive& archive)
{
    // Declared first so that it is put back last, after the pending pages' fields went.
    DatabaseSnapshot databaseBefore(m_document);
    PendingBody body;
    ReadArchiveBlock(&archive, body.stringLengths.data(), sizeof body.stringLengths);
    for (size_t i = 0; i < body.strings.size(); ++i)
        if (body.stringLengths[i] != 0) body.strings[i] = archive.ReadString();
    m_document.SetUnit(m_state.setup.unit);
    body.background = m_state.background.Block();
    ReadArchiveBlock(&archive, &body.background, sizeof body.background);
    body.background.picturePath[sizeof body.background.picturePath - 1] = 0;
    body.picture = ReadBytes(archive, "picture size");

    if (!m_document.GetFormulaDispatch()) Fail(Cause::Generic, archive.Position(), "document has no formula component");
    PendingFormulaStream formulas;
    formulas.Read(archive);
    // The objects read below look their columns up in the database, so the file's
    // columns go in now; the snapshot puts the old ones back if the load fails.
    SerializeDatabase(m_document, archive);

    body.nextAutoFillId = archive.ReadInt32();
    const int32_t autoFillCount = CheckedCount(archive, kMinAutoFillSize, "auto-fill count");
    for (int32_t i = 0; i < autoFillCount; ++i) {
        body.autoFills.push_back(std::make_unique<CAutoFillBase>());
        body.autoFills.back()->Serialize(archive);
    }

    // The OLE item records are the platform's own data: kept whole, up to the pages.
    const uint64_t oleOffset = archive.Position();
    if (CheckedCount(archive, 4, "OLE item count") != 0) {
        const auto pagesPosition =
            static_cast<uint64_t>(static_cast<uint32_t>(m_state.sectionPositions[kSectionPages]));
        if (pagesPosition <= oleOffset + 4 || pagesPosition > archive.Length())
            Fail(Cause::BadFormat, oleOffset, "OLE item section without an end");
        body.oleSection.resize(pagesPosition - oleOffset);
        archive.Seek(oleOffset);
        archive.ReadExact(body.oleSection.data(), body.oleSection.size());
    }

    DatabaseCopyAside databaseCopy(m_document);
    const int32_t pageCount = CheckedCount(archive, kMinPageSize, "page count");
    for (int32_t i = 0; i < pageCount; ++i) {
        CVlxPageBase* created = nullptr;
        if (FAILED(m_document.CreatePage(&created)) || !created)
            Fail(Cause::BadClass, archive.Position(), "page cannot be created");
        body.pages.emplace_back(created);
        created->Serialize(archive);
    }
    archive.ReadInt32();

    body.xmlData = ReadBytes(archive, "XML data size");
    databaseCopy.MergeBack();

    // Everything was read: the formula component, the database and the document take it
    // over, the formulas first since only they can still refuse.
    formulas.CommitTo(m_document.GetFormulaDispatch());
    databaseBefore.Keep();
    if (IDispatch* xml = m_document.GetNotepadDispatch(); xml && !body.xmlData.empty()) {
        GiveXmlData(xml, body.xmlData);
        body.xmlData.clear();
    }
    m_state.docStringLengths = body.stringLengths;
    m_state.docStrings = std::move(body.strings);
    m_state.background.SetFromStored(body.background, std::move(body.picture));
    m_state.nextAutoFillId = body.nextAutoFillId;
    for (auto& autoFill : body.autoFills) m_state.autoFills.push_back(autoFill.release());
    m_state.oleSection = std::move(body.oleSection);
    for (auto& page : body.pages) m_state.pages.push_back(page.release());
    m_state.xmlData = std::move(body.xmlData);
}
