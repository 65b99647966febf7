// The in-place editor, opened for the host object: over its text in the document's view
// (BeginEdit) or inside a window a caller gives (CreateEditor).
#include "objects/text/TextObjectPart.h"

#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/CVlxObjComponent.h"
#include "objects/TableLineWidth.h"
#include "objects/api/ITableObject.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cmath>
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

// A rectangle in document units as client pixels of the document's view.
plat::Rect ToViewPixels(IFileComponent* document, const plat::Rect& units)
{
    LONG corners[4] = {units.left, units.top, units.right, units.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    return {corners[0], corners[1], corners[2], corners[3]};
}

// The widest line drawn along the edges of host, in document units: its own frame, or in
// a table cell every line of its table.
LONG EdgeLineWidth(IFileComponent* document, CVlxObjComponent* host, const RectData& area)
{
    const LONG tableId = host->GetParentTableId();
    if (tableId == 0) return area.rect.sides != 0 && area.line.dashStyle != kDashNone ? area.line.width : 0;
    CVlxObjectBase* tableObject = document->FindObject(tableId, 0);
    plat::ComPtr<ITableObject> table;
    if (!tableObject || !tableObject->Core() ||
        FAILED(tableObject->Core()->QueryInterface(IID_ITableObject, table.PutVoid())) || !table)
        return 0;
    return WidestTableLine(*table.Get());
}

} // namespace

std::optional<plat::Rect> TextObjectPart::EditorBounds(IFileComponent* document, const plat::Rect& text,
                                                       double unitsPerPixel)
{
    CVlxObjComponent* host = TextHost();
    const RectBlock& r = TextArea().rect;
    plat::Rect shown = plat::Rect{r.left, r.top, r.right, r.bottom}.Normalized();
    // A field of a table column is shown in the row its row offset names.
    if (host->GetParentTableId() != 0) shown.Offset(0, host->GetRowOffset());
    plat::Rect bounds = ToViewPixels(document, shown);
    // An editor its caller placed elsewhere than over the host is not the host's to bound.
    if (plat::Rect::Union(bounds, text) != bounds) return std::nullopt;
    // A line is centred on its edge and at least a pixel wide; rounding to pixels may put
    // it a pixel either way of where the edge converts to.
    const double halfLine = unitsPerPixel > 0.0 ? EdgeLineWidth(document, host, TextArea()) / unitsPerPixel / 2 : 0.0;
    const auto reach = static_cast<LONG>(std::max(1.0, std::ceil(halfLine)));
    bounds.Deflate(reach, reach);
    return bounds;
}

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
    const std::optional<plat::Rect> bounds =
        view && parent == view->GetSafeHwnd() ? EditorBounds(document, pixels, unitsPerPixel) : std::nullopt;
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
    if (bounds) {
        const plat::Rect inside = plat::Rect::Intersect(pixels, *bounds);
        if (!inside.IsEmpty()) pixels = inside;
    }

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
