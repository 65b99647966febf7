// The inner interface object's in-place editor, opened for its owner host: over the host
// in the document's view (BeginEdit) or inside a window a caller gives (CreateEditor).
#include "objects/CInnerInterfaceCo.h"

#include "document/api/IFileComponent.h"
#include "objects/CVlxObjComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

namespace {

// EditorBackground returns this when no single colour can stand for the area behind the text.
constexpr int32_t kControlColour = -1;
constexpr int32_t kSolidPattern = 0;

void EndOpenEditing(IFileComponent* document, plat::Window** viewOut = nullptr)
{
    // Starts as null so that a document without a view leaves it null; callers test the returned
    // view before using it.
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    // The message is sent and not posted, so the running editing has been dealt with before the
    // caller opens its own editor.
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);
    if (viewOut) *viewOut = view;
}

// A rectangle in document units as client pixels of the document's view.
plat::Rect ToViewPixels(IFileComponent* document, const plat::Rect& units)
{
    // DocToClient changes its two arguments in place, so the corners are converted one after the
    // other in a local copy.
    LONG corners[4] = {units.left, units.top, units.right, units.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    return {corners[0], corners[1], corners[2], corners[3]};
}

} // namespace

HRESULT CInnerInterfaceCo::SetEditCallback(TextEditCallback open)
{
    // The callback only waits here. The next OpenEditor hands it to the editor and clears it, so
    // it has to be set again before each opening.
    m_openCallback = open;
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetEditCallbackData(TextEditCallback close)
{
    // Despite the method's name this stores the closing callback, the partner of the one
    // SetEditCallback stores.
    m_closeCallback = close;
    return S_OK;
}

HRESULT CInnerInterfaceCo::SetEditCallbackCodes(uintptr_t first, uintptr_t second)
{
    m_callbackFirst = first;
    m_callbackSecond = second;
    return S_OK;
}

int CInnerInterfaceCo::ControlId() const
{
    // A host inside a table uses the table's id, a free one its own. The owner must still be
    // there; callers make sure by getting a document first, which a detached object has not.
    const LONG table = m_owner->GetParentTableId();
    return static_cast<int>(table != 0 ? table : m_owner->GetId());
}

int32_t CInnerInterfaceCo::EditorBackground()
{
    // With 8 or fewer bits per pixel (256 colours at most) the fill is not looked at and the
    // control colour is used.
    if (plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::BITSPIXEL) <= 8) return kControlColour;
    IFileComponent* document = Document();
    int16_t mode = 0;
    if (document) document->GetWorkingMode(&mode);
    // While filling in (mode 1), the document's highlight goes before the host's own fill,
    // provided the host is a fill-in field and highlighting is on.
    if (document && mode == 1 && static_cast<IDrawObject*>(m_owner)->GetFillWindow() &&
        document->GetHighlightFillAreas()) {
        COLORREF highlight = 0;
        document->GetHighlightColor(&highlight);
        return static_cast<int32_t>(highlight);
    }
    const FillBlock& fill = m_data.fill;
    if (fill.pattern == kPlainPattern) return fill.background == kNoBackground ? kControlColour : fill.background;
    if (fill.pattern == kSolidPattern) return static_cast<int32_t>(fill.foreground);
    // A two-colour pattern looks solid when both colours are equal, so that colour is usable; with
    // different colours no single one fits.
    if (static_cast<int32_t>(fill.foreground) == fill.background) return fill.background;
    return kControlColour;
}

bool CInnerInterfaceCo::OpenEditor(plat::Rect pixels, plat::HWND parent, int id, FontSummary* summaryTarget)
{
    IFileComponent* document = Document();
    // Together with the Inflate below the editor ends up slightly larger than the text: {10, 20,
    // 110, 40} becomes {10, 20, 111, 41} and then {9, 19, 112, 42}.
    pixels.right += 1;
    pixels.bottom += 1;
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    // A failed call or a zoom of zero or less falls back to 1.0, so the editor is never given an
    // unusable scale.
    if (FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
    plat::Window* frame = nullptr;
    document->GetFrameWindow(&frame);

    // One m_editor serves every opening, so a window left from the last one must go before a new
    // one is created.
    if (m_editor.GetSafeHwnd()) m_editor.DestroyWindow();
    m_editor.SetZoom(zoom);
    m_editor.SetFontSummaryTarget(summaryTarget);
    m_editor.SetBackgroundColor(EditorBackground());
    m_editor.SetLeaveInputMethod(m_format.number.numericFlag != 0);
    // The callbacks go to this window only.
    m_editor.SetCallbacks(m_openCallback, m_closeCallback, m_callbackFirst, m_callbackSecond);
    // Cleared before the window is created, so that neither a failed opening nor a later one uses
    // them again.
    m_openCallback = m_closeCallback = nullptr;
    m_callbackFirst = m_callbackSecond = 0;
    pixels.Inflate(1, 1);

    RichTextCreateInfo info;
    info.rect = pixels;
    info.parent = parent;
    info.id = id;
    info.renderOnly = 0;
    info.multiLine = m_format.multiLine;
    // The editor gets the address of m_rtf, not a copy of the handle, so it works on this object's
    // own text.
    info.source = &m_rtf;
    info.vAlign = ShownVAlign(m_format);
    info.hAlign = ShownHAlign(m_format);
    info.bullet = m_format.bullet;
    info.lineSpacing = m_format.lineSpacing;
    info.notifyWindow = frame ? frame->GetSafeHwnd() : nullptr;
    if (!m_editor.CreateFromRtf(info)) {
        // No window exists to call back, so the editor must not keep the callbacks for a later
        // one.
        m_editor.SetCallbacks(nullptr, nullptr, 0, 0);
        return false;
    }
    plat::SetWindowPos(m_editor.GetSafeHwnd(), plat::HWND_TOP, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW);
    m_editor.SetFocus();
    return true;
}

HRESULT CInnerInterfaceCo::BeginEdit()
{
    IFileComponent* document = Document();
    if (!document) return E_FAIL;
    plat::Window* view = nullptr;
    // Comes before the size check, so running editing ends even when no new editor opens.
    EndOpenEditing(document, &view);

    const plat::Rect pixels = ToViewPixels(document, TextRectangle());
    // Nothing visible to edit counts as success, unlike in CreateEditor, which fails for an empty
    // rectangle.
    if (pixels.Width() == 0 || pixels.Height() == 0) return S_OK;
    if (!view || !view->GetSafeHwnd()) return E_FAIL;

    const int controlId = ControlId();
    if (!OpenEditor(pixels, view->GetSafeHwnd(), controlId, &m_summary)) return E_FAIL;
    document->SetEditWindow(m_editor.GetSafeHwnd());
    const LONG table = m_owner->GetParentTableId();
    // For host 15 in table 12 the control id is 12 and the focus field is (12, 15); for a free
    // host 15 they are 15 and (15, 0).
    document->SetFocusField(controlId, table != 0 ? m_owner->GetId() : 0);
    return S_OK;
}

HRESULT CInnerInterfaceCo::CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out)
{
    if (out) *out = nullptr;
    IFileComponent* document = Document();
    if (!document) return E_FAIL;
    // Unlike BeginEdit, this method does not tell the document about the edit window or focus
    // field and passes no font summary; the caller looks after the window it asked for.
    EndOpenEditing(document);
    // Without a rectangle the editor goes over the text rectangle, which is in document
    // units while the editor is placed in client pixels.
    const plat::Rect pixels = rect ? *rect : ToViewPixels(document, TextRectangle());
    if (pixels.IsEmpty()) return E_FAIL;
    if (!parent) document->GetViewWindow(&parent);
    if (!parent || !parent->GetSafeHwnd()) return E_FAIL;
    if (!OpenEditor(pixels, parent->GetSafeHwnd(), static_cast<int>(id), nullptr)) return E_FAIL;
    // Points at the member, so the caller must not delete it and may use it only while this object
    // lives.
    if (out) *out = &m_editor;
    return S_OK;
}
