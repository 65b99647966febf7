/*
 * Gives a label its defaults and moves its option and RTF text between memory and the archive. A
 * stored record is the base text object's part, the option, a 32-bit byte count and that many
 * bytes of text; older documents hold a paragraph model after the option instead. Snapshots and
 * copies leave the text to the base class and add the option.
 */
#include "objects/text/CVlxStaticObjCo.h"

#include "common/ArchiveBlocks.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"

#include <string>

CVlxStaticObjCo::CVlxStaticObjCo()
{
    TextFormat format = Format();
    format.multiLine = 1;
    format.legacyMultiLine = 1;
    format.charFormatting = 1;
    SetTextFormat(&format);

    RectBlock rect;
    GetRectBlock(&rect);
    rect.sides = 0; // a new label has no frame
    SetRectBlock(&rect);

    // Every window of a label works on RTF: the editor writes it back and pastes keep formats.
    SetEditorPlainTextMode(false);
    SetRenderersPlainTextMode(false);
}

void* CVlxStaticObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IStaticObject) return static_cast<IStaticObject*>(this);
    return CVlxTextObjCo::FindInterface(iid);
}

HRESULT CVlxStaticObjCo::GetLabelOption(LONG* out)
{
    if (!out) return E_FAIL;
    *out = m_labelOption;
    return S_OK;
}

HRESULT CVlxStaticObjCo::SetLabelOption(const LONG* in)
{
    if (!in) return E_FAIL;
    m_labelOption = *in;
    return S_OK;
}

// ---- record and copy ----------------------------------------------------------------------

void CVlxStaticObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxTextObjCo::SerializeRecord(ar);
    if (ar.IsStoring()) {
        WriteArchiveBlock(&ar, &m_labelOption, sizeof m_labelOption);
        // The count is the size of the memory block, and a label without a block writes 0 and no
        // bytes after it.
        const plat::HGLOBAL block = RtfBlock();
        const uint32_t count = block ? static_cast<uint32_t>(plat::GlobalSize(block)) : 0;
        ar << count;
        if (count != 0) {
            ar.Write(plat::GlobalLock(block), count);
            plat::GlobalUnlock(block);
        }
        return;
    }
    // Kept in a local until the text has been read, so a load that throws on the way leaves
    // m_labelOption unchanged.
    int32_t option = 0;
    ReadArchiveBlock(&ar, &option, sizeof option);
    if (DocumentVersion() < kRtfTextVersion) {
        // Old documents keep the text as a paragraph model; it becomes RTF at once.
        ReadLegacyModel(ar);
        m_labelOption = option;
        ConvertLegacyText();
        return;
    }
    // Taken before the count is read, so the errors below point at the length field itself.
    const uint64_t countAt = ar.Position();
    const uint32_t count = ar.ReadUInt32();
    if (count == 0) {
        // No stored text: the label keeps what it has, and its font summary.
        m_labelOption = option;
        return;
    }
    // Checked before allocating, so a damaged count cannot ask for a huge block: 500 bytes claimed
    // with 120 left throws here.
    if (count > ar.Remaining())
        throw plat::ArchiveException(
            plat::ArchiveException::Cause::BadLength, countAt,
            "The label text claims " + std::to_string(count) + " bytes, " + std::to_string(ar.Remaining()) + " left");
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, count);
    if (!block)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, countAt,
                                     "No memory for a label text of " + std::to_string(count) + " bytes");
    // Until SetRtfHandle takes the block, this function owns it and must free it when the read
    // throws.
    try {
        ar.ReadExact(plat::GlobalLock(block), count);
        plat::GlobalUnlock(block);
    } catch (...) {
        plat::GlobalUnlock(block);
        plat::GlobalFree(block);
        throw;
    }
    m_labelOption = option;
    SetRtfHandle(block); // takes the block and recomputes the whole font summary
}

std::function<void()> CVlxStaticObjCo::CaptureRecordState()
{
    return [this, restoreText = CVlxTextObjCo::CaptureRecordState(), option = m_labelOption] {
        restoreText();
        m_labelOption = option;
    };
}

HRESULT CVlxStaticObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxTextObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IStaticObject> other;
    // A source without the label interface leaves the option alone, and the copy still succeeds.
    if (SUCCEEDED(source->QueryInterface(IID_IStaticObject, other.PutVoid())) && other) {
        LONG option = 0;
        if (SUCCEEDED(other->GetLabelOption(&option))) m_labelOption = option;
    }
    return S_OK;
}
