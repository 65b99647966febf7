// The in-place editor, opened for the host object: over its text in the document's view
// (BeginEdit) or inside a window a caller gives (CreateEditor).
#include "objects/text/TextObjectPart.h"

#include "document/api/IFileComponent.h"
#include "objects/CVlxObjComponent.h"
#include "objects/FieldWindowBounds.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <optional>

namespace {

constexpr int32_t kEditorControlColour = -1;
constexpr int32_t kEditorSolidPattern = 0;

// Asks the view to end any open editing; the view, when there is one.
plat::Window* EndViewEditing(IFileComponent* document)
{
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);
    return view;
}

} // namespace

HRESULT TextObjectPart::SetEditCallback(TextEditCallback open)
{
    m_openCallback = open;
    return S_OK;
}

HRESULT TextObjectPart::SetEditCallbackData(TextEditCallback close)
{
    m_closeCallback = close;
    return S_OK;
}

HRESULT TextObjectPart::SetEditCallbackCodes(uintptr_t first, uintptr_t second)
{
    m_callbackFirst = first;
    m_callbackSecond = second;
    return S_OK;
}

int32_t TextObjectPart::EditorBackground()
{
    if (plat::DeviceContext::ForScreen()->GetDeviceCaps(plat::BITSPIXEL) <= 8) return kEditorControlColour;
    IFileComponent* document = HostDocument();
    int16_t mode = 0;
    if (document) document->GetWorkingMode(&mode);
    if (document && mode == 1 && static_cast<IDrawObject*>(TextHost())->GetFillWindow() &&
        document->GetHighlightFillAreas()) {
        COLORREF highlight = 0;
        document->GetHighlightColor(&highlight);
        return static_cast<int32_t>(highlight);
    }
    const FillBlock& fill = TextArea().fill;
    if (fill.pattern == kPlainPattern) return fill.background == kNoBackground ? kEditorControlColour : fill.background;
    if (fill.pattern == kEditorSolidPattern) return static_cast<int32_t>(fill.foreground);
    if (static_cast<int32_t>(fill.foreground) == fill.background) return fill.background;
    return kEditorControlColour;
}

bool TextObjectPart::OpenEditor(plat::Rect pixels, plat::HWND parent, int id, FontSummary* summaryTarget)
{
    IFileComponent* document = HostDocument();
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    if (FAILED(document->GetZoom(&fitMode, &zoom, &unitsPerPixel)) || zoom <= 0.0) zoom = 1.0;
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    const std::optional<plat::Rect> bounds = view && parent == view->GetSafeHwnd()
                                                 ? FieldWindowBounds(document, *TextHost(), TextArea(), pixels)
                                                 : std::nullopt;
    pixels.right += 1;
    pixels.bottom += 1;
    plat::Window* frame = nullptr;
    document->GetFrameWindow(&frame);

    CRichTextWnd& editor = Editor();
    if (editor.GetSafeHwnd()) editor.DestroyWindow();
    // The editor reports into the summary and writes the block back: both must be current.
    RefreshSummary();
    editor.SetZoom(zoom);
    editor.SetFontSummaryTarget(summaryTarget);
    editor.SetBackgroundColor(EditorBackground());
    editor.SetLeaveInputMethod(m_format.number.numericFlag != 0);
    // The callbacks go to this window only.
    editor.SetCallbacks(m_openCallback, m_closeCallback, m_callbackFirst, m_callbackSecond);
    m_openCallback = m_closeCallback = nullptr;
    m_callbackFirst = m_callbackSecond = 0;
    pixels.Inflate(1, 1);
    // Over its host in the view, the editor and the frame round its text keep inside the
    // lines along the host's edges: a cell's borders or a field's frame stay in sight. A
    // host too small to leave any room between its lines keeps the editor as placed.
    pixels = KeptInside(pixels, bounds);

    RichTextCreateInfo info;
    info.rect = pixels;
    info.parent = parent;
    info.id = id;
    info.renderOnly = 0;
    info.multiLine = m_format.multiLine;
    info.source = &m_rtf;
    info.vAlign = ShownVAlign(m_format);
    info.hAlign = ShownHAlign(m_format);
    info.bullet = m_format.bullet;
    info.lineSpacing = m_format.lineSpacing;
    info.notifyWindow = frame ? frame->GetSafeHwnd() : nullptr;
    if (!editor.CreateFromRtf(info)) {
        editor.SetCallbacks(nullptr, nullptr, 0, 0);
        return false;
    }
    plat::SetWindowPos(editor.GetSafeHwnd(), plat::HWND_TOP, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW);
    editor.SetFocus();
    return true;
}

HRESULT TextObjectPart::BeginEdit()
{
    IFileComponent* document = HostDocument();
    if (!document) return E_FAIL;
    plat::Window* view = EndViewEditing(document);

    const plat::Rect pixels = ToViewPixels(document, GetTextRectangle());
    if (pixels.Width() == 0 || pixels.Height() == 0) return S_OK;
    if (!view || !view->GetSafeHwnd()) return E_FAIL;

    // Inside a table cell the editor takes the table's id, and the focus names the cell's.
    CVlxObjComponent* host = TextHost();
    const LONG tableId = host->GetParentTableId();
    const int controlId = static_cast<int>(tableId != 0 ? tableId : host->GetId());
    if (!OpenEditor(pixels, view->GetSafeHwnd(), controlId, &m_summary)) return E_FAIL;
    document->SetEditWindow(Editor().GetSafeHwnd());
    document->SetFocusField(controlId, tableId != 0 ? host->GetId() : 0);
    return S_OK;
}

HRESULT TextObjectPart::CreateEditor(LONG id, const plat::Rect* rect, plat::Window* parent, plat::Window** out)
{
    if (out) *out = nullptr;
    IFileComponent* document = HostDocument();
    if (!document) return E_FAIL;
    plat::Rect pixels;
    if (m_placement == EditorPlacement::TextRectByDefault) {
        EndViewEditing(document);
        // The text rectangle is in document units while the editor is placed in pixels.
        pixels = rect ? *rect : ToViewPixels(document, GetTextRectangle());
    } else {
        if (!rect) return E_FAIL;
        pixels = *rect;
    }
    if (pixels.IsEmpty()) return E_FAIL;
    if (!parent) document->GetViewWindow(&parent);
    if (!parent || !parent->GetSafeHwnd()) return E_FAIL;
    if (!OpenEditor(pixels, parent->GetSafeHwnd(), static_cast<int>(id), nullptr)) return E_FAIL;
    if (out) *out = &Editor();
    return S_OK;
}
