/*
 * Implements a form field that stores its settings but not its text: the value is fetched through
 * the document at draw time and held in m_value for the drawing call. Its own settings sit in
 * m_edit; loading, snapshots and copying handle the base text object's share first and then that
 * block. The destructor closes an open editor before it unregisters the column.
 */
#include "objects/text/CVlxEditObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/QorClipRect.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "objects/text/FieldValue.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DeviceContext.h"

#include <cstring>

CVlxEditObjCo::CVlxEditObjCo()
{
    // Each block here is read, changed and written back whole, so members not named keep what the
    // base constructors gave them.
    TextFormat format;
    GetTextFormat(&format);
    format.vAlign = kTextAlignBottom;
    format.legacyMultiLine = 0;
    SetTextFormat(&format);

    // A new field shows only its bottom line.
    RectData data;
    GetRectData(&data);
    data.rect.sides = kSideBottom;
    SetRectData(&data);

    DataBindingBlock binding;
    std::memcpy(&binding, GetDataBinding(), sizeof(binding));
    binding.fillIn = 1;
    SetDataBinding(&binding);

    // The value reaches the database through the editor's close callback, never as RTF.
    SetEditorPlainTextMode(true);
}

CVlxEditObjCo::~CVlxEditObjCo()
{
    // An open editor's close callback still reaches this whole object and keeps what was typed.
    CloseEditor();
    // Follows CloseEditor because the closing editor may still hand its text to the column. During
    // destruction the call resolves to this class's own override.
    UnregisterField();
}

void* CVlxEditObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IEditObject) return static_cast<IEditObject*>(this);
    return CVlxTextObjCo::FindInterface(iid);
}

// ---- IEditObject ----------------------------------------------------------------------------

HRESULT CVlxEditObjCo::GetEditData(void* out32)
{
    if (!out32) return E_FAIL;
    std::memcpy(out32, &m_edit, sizeof m_edit);
    return S_OK;
}

HRESULT CVlxEditObjCo::SetEditData(const void* in32)
{
    if (!in32) return E_FAIL;
    std::memcpy(&m_edit, in32, sizeof m_edit);
    return S_OK;
}

// ---- record and copy ------------------------------------------------------------------------

void CVlxEditObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxTextObjCo::SerializeRecord(ar);
    if (ar.IsStoring()) {
        auto* bytes = reinterpret_cast<uint8_t*>(&m_edit);
        WriteArchiveBlock(&ar, bytes, kEditBlockPart);
        WriteArchiveBlock(&ar, bytes + kEditBlockPart, kEditBlockPart);
        return;
    }
    // Both parts go into a copy, so an exception from either read leaves m_edit as it was.
    EditBlock loaded = m_edit;
    auto* into = reinterpret_cast<uint8_t*>(&loaded);
    ReadArchiveBlock(&ar, into, kEditBlockPart);
    ReadArchiveBlock(&ar, into + kEditBlockPart, kEditBlockPart);
    m_edit = loaded;
}

std::function<void()> CVlxEditObjCo::CaptureRecordState()
{
    // Holds the block by value but the object by bare pointer, so the function must not run after
    // the object is gone.
    return [this, restoreText = CVlxTextObjCo::CaptureRecordState(), edit = m_edit] {
        restoreText();
        m_edit = edit;
    };
}

HRESULT CVlxEditObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    // A source that is not an edit field still counts as copied: the text object's share is taken
    // over and m_edit stays.
    if (FAILED(CVlxTextObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IEditObject> other;
    if (SUCCEEDED(source->QueryInterface(IID_IEditObject, other.PutVoid())) && other) {
        EditBlock block;
        if (SUCCEEDED(other->GetEditData(&block))) SetEditData(&block);
    }
    return S_OK;
}

// ---- field ----------------------------------------------------------------------------------

LONG CVlxEditObjCo::GetFillWindow() { return static_cast<const DataBindingBlock*>(GetDataBinding())->fillIn; }

// TRUE needs exactly S_OK, which OpenEditWindow also returns when fillInEditing is 0, so TRUE does
// not prove that an editor is open.
BOOL CVlxEditObjCo::OpenFillWindow() { return OpenEditWindow() == S_OK ? TRUE : FALSE; }

HRESULT CVlxEditObjCo::RegisterField() { return RegisterFieldColumn(Document(), this); }

HRESULT CVlxEditObjCo::UnregisterField() { return UnregisterFieldColumn(Document(), this); }

// ---- drawing --------------------------------------------------------------------------------

std::string CVlxEditObjCo::ShownValue()
{
    m_value = ShownFieldValue(Document(), this, Format().number);
    return m_value;
}

HRESULT CVlxEditObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    IFileComponent* document = Document();
    // Quick view draws the outline alone and still returns E_FAIL, so that result does not mean an
    // untouched device context.
    if (document && document->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    // Filled after the body and before the frame, so the highlight covers the background but not
    // the border.
    if (document && document->GetHighlightFillAreas() && GetFillWindow() && !dc->IsPrinting()) {
        const plat::Rect area = ShapeRect(dx, dy);
        const TextFormat& format = Format();
        document->FillHighlightRect(dc, &area, format.marginLeft, format.marginTop, format.marginRight,
                                    format.marginBottom, &clipArea);
    }
    DrawRectFrame(dc, dx, dy, clipArea);

    const plat::Rect textRect = GetTextRectangle().Offsetted(dx, dy);
    if (textRect.IsEmpty() || !document) return S_OK;
    // ShownValue refreshes m_value, which the drawing call below passes on, so it has to run
    // first.
    if (ShownValue().empty()) return S_OK;
    const CQorClipRect guard = ClipToShape(dc, dx, dy);
    DrawFieldValue(dc, document, this, Format(), ValueWindows(), textRect, m_value);
    return S_OK;
}
