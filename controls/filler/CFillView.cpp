/*
 * Shows the form's page in a scrolling window and routes input to it. Window messages arrive in
 * WindowProc; mouse messages go on to m_tool, which calls back for HitTest and ScrollToPoint. The
 * document does the drawing and owns the zoom, while this class keeps copies of the zoom, the page
 * origin and the page size that UpdateZoom refreshes. Scrolling, resizing and mouse presses first
 * close an open field editor through EndEdit.
 */
#include "controls/filler/CFillView.h"

#include "common/QorClipRect.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/filler/WheelScrollLines.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Mapping.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>

#include <algorithm>

using namespace plat;

HWND CFillView::GetScrollBarCtrl(int bar) const { return m_control.ViewScrollBar(bar); }

LRESULT CFillView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case FVM_ENDEDIT: EndEdit(); return 0;
    case WM_SIZE: {
        // The default handling runs first, so OnSize works after it has dealt with the new size.
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        OnSize();
        return result;
    }
    // The cast keeps the sign: a turn of -120 arrives as 0xFF88 and would otherwise read as 65416.
    case WM_MOUSEWHEEL: OnMouseWheel(static_cast<int16_t>(HIWORD(wParam))); return TRUE;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_MOUSEMOVE:
        // The coordinates are signed, as a captured drag can move left of or above the window.
        // Messages go on to the default handling afterwards.
        if (m_document) OnMouse(message, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        break;
    case WM_SETCURSOR:
        // Over an open editor the tool is not asked, so the page's cursor does not replace the
        // editor's own.
        if (m_document && LOWORD(lParam) == HTCLIENT && !OverEditWindow()) {
            Point point;
            GetCursorPos(&point);
            ScreenToClient(GetSafeHwnd(), &point);
            if (m_tool.OnSetCursor(*this, m_document, point, m_control.CanFill())) return TRUE;
        }
        break;
    case WM_HELPHITTEST: return kChildId;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

// Both presses close the open editor before the tool acts, so a click that opens another field's
// window never meets the old one. Moves and releases leave it open.
void CFillView::OnMouse(UINT message, Point point)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        EndEdit();
        m_tool.OnLButtonDown(*this, m_document, point, m_control.CanFill());
        break;
    case WM_LBUTTONUP: m_tool.OnLButtonUp(*this); break;
    case WM_RBUTTONDOWN:
        EndEdit();
        m_tool.OnRButtonDown(*this, m_document, point);
        break;
    default: m_tool.OnMouseMove(*this, m_document, point); break;
    }
}

// Needs m_document to be set; WindowProc checks that first. The cursor and the window rectangle
// are both in screen coordinates, so nothing is converted.
bool CFillView::OverEditWindow() const
{
    HWND edit = nullptr;
    if (FAILED(m_document->GetEditWindow(&edit)) || !edit || !IsWindow(edit)) return false;
    Point cursor;
    GetCursorPos(&cursor);
    Rect rect;
    return GetWindowRect(edit, &rect) && rect.PtInRect(cursor);
}

// Returns the first hit in list order among visible layers. *code is -1 whenever null is returned.
CVlxObjectBase* CFillView::HitTest(Point point, LONG* code) const
{
    *code = -1;
    if (!m_document) return nullptr;
    LONG x = point.x, y = point.y;
    m_document->ClientToDoc(&x, &y);
    VlxLayerList* layers = nullptr;
    if (FAILED(m_document->GetLayerList(&layers, -1)) || !layers) return nullptr;
    for (CVlxLayerBase* layer : *layers) {
        if (!layer || layer->GetRecord()->visible == 0) continue;
        for (CVlxObjectBase* object : *layer->GetObjectList()) {
            // A table answers for the fields in its cells.
            if (!object || object->IsRepeated()) continue;
            const LONG hit = object->HitTestCode(x, y);
            if (hit >= 0 || hit == -3) {
                *code = hit;
                return object;
            }
        }
    }
    return nullptr;
}

// Moves the page along with the pointer. Dragging up from y = 100 to y = 80 gives delta 20, so a
// position of 50 becomes 70 and the content shifts by -20.
void CFillView::ScrollToPoint(Point previous, Point point)
{
    const HWND self = GetSafeHwnd();
    int moved[2] = {0, 0};
    for (const int bar : {SB_VERT, SB_HORZ}) {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        if (!GetScrollInfo(self, bar, &info)) continue;
        const int page = static_cast<int>(info.nPage);
        const bool vertical = bar == SB_VERT;
        if (vertical ? page >= info.nMax : info.nMax < page) continue;
        const int delta = vertical ? previous.y - point.y : previous.x - point.x;
        // The inner max keeps the bounds in order when the page is larger than the range, as
        // std::clamp requires.
        const int target = std::clamp(info.nPos + delta, info.nMin, std::max(info.nMin, info.nMax - page));
        if (target == info.nPos) continue;
        SetScrollPos(self, bar, target, TRUE);
        moved[vertical ? 1 : 0] = info.nPos - target;
    }
    // Both directions go into one ScrollWindow call, so a diagonal drag moves the picture once
    // instead of in two steps.
    if (moved[0] || moved[1]) {
        ScrollWindow(self, moved[0], moved[1]);
        UpdateWindow();
    }
}

// Can be called with no editor open: it then only clears the document's edit window and updates
// the view.
void CFillView::EndEdit()
{
    if (!m_document) return;
    HWND edit = nullptr;
    if (SUCCEEDED(m_document->GetEditWindow(&edit)) && edit && IsWindow(edit)) {
        // SendMessage returns only after the editor has handled the close, so the focus field is
        // looked up and the host told afterwards.
        plat::SendMessage(edit, WM_CLOSE, 0, 0);
        // The focus leaves the field: its prompt leaves the host's status bar, also when an
        // editor closed unchanged, which tells its field nothing.
        LONG field = 0, cell = 0;
        m_document->GetFocusField(&field, &cell);
        if (CVlxObjectBase* left = field ? m_document->FindObject(field, cell) : nullptr; left && left->Core())
            left->Core()->ShowPrompt(TRUE);
        m_control.FireFieldDataChanged();
    }
    // Also done when the window was already gone, so the document does not keep a handle to it.
    m_document->SetEditWindow(nullptr);
    UpdateWindow();
}

void CFillView::UpdateZoom()
{
    if (!m_document) return;
    const double old = m_zoom;
    m_pageOrigin = {};
    m_document->GetZoom(&m_fitMode, &m_zoom, &m_unitsPerPixel);
    // Compared in whole percent: going from 1.001 to 1.004 is no change to report, as both give
    // 100. m_zoom already holds the new value when the control is told.
    if (static_cast<int>(old * 100) != static_cast<int>(m_zoom * 100)) m_control.OnViewZoomChanged();
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    m_document->GetPageOrigin(&x, &y);
    m_document->GetPagePixelSize(&cx, &cy);
    m_pageOrigin = {x, y};
    m_pagePixels = {cx, cy};
}

void CFillView::OnSize()
{
    if (!m_document) {
        for (const int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info;
            info.fMask = SIF_RANGE | SIF_PAGE;
            SetScrollInfo(GetSafeHwnd(), bar, &info, TRUE);
        }
        return;
    }
    EndEdit();
    UpdateZoom();
    // A fit mode depends on the window's size, so it is set again, and the second UpdateZoom takes
    // over what the document then reports. In mode 0 the zoom stays as it is.
    if (m_fitMode != 0) {
        m_document->SetZoom(m_fitMode, m_zoom);
        UpdateZoom();
    }
    m_document->UpdateScrollBars(FALSE);
    Invalidate();
}

void CFillView::OnPaint(QPainter& painter, const Rect& update)
{
    if (update.IsEmpty()) return;
    const Rect client = GetClientRect();
    auto dc = DeviceContext::ForPainter(&painter);
    // Without a document, or in a client area under 20 pixels either way, only grey is painted.
    if (!m_document || client.Width() < 20 || client.Height() < 20) {
        dc->FillSolidRect(update, RGB(0x80, 0x80, 0x80));
        return;
    }
    Rect pageRect;
    m_document->GetPageRect(&pageRect);
    const Rect paint = Rect::Intersect(pageRect, update);
    if (!paint.IsEmpty()) {
        m_document->DrawPageBackground(dc.get(), &paint);
        DCState saved;
        if (SUCCEEDED(m_document->PrepareViewDC(dc.get(), &saved))) {
            Rect logical = paint;
            dc->DPtoLP(&logical);
            // Where the logical y axis runs upward, the converted top and bottom come out swapped;
            // normalizing puts them in order for the clip and the drawing.
            logical = logical.Normalized();
            {
                // The clip's scope closes before RestoreViewDC, so it is undone while the view's
                // mapping is still set.
                CQorClipRect clip(dc.get(), logical.left, logical.top, logical.right, logical.bottom);
                m_document->DrawPage(dc.get(), &logical);
            }
            m_document->RestoreViewDC(dc.get(), &saved);
        }
    }
    const Rect visible = Rect::Intersect(client, update);
    if (!visible.IsEmpty()) {
        // The desk and the page border come after the page and after the mapping is restored, so
        // they are given client pixels.
        m_document->DrawDesk(dc.get(), &visible);
        m_document->DrawPageBorder(dc.get(), &visible);
    }
}

void CFillView::ScrollTo(int bar, int position)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(GetSafeHwnd(), bar, &info) || info.nPos == position) return;
    const int old = info.nPos;
    SetScrollPos(GetSafeHwnd(), bar, position, TRUE);
    // The position is read back, since the bar may have limited it; the content must move by what
    // the bar really did.
    const int moved = old - GetScrollPos(GetSafeHwnd(), bar);
    if (bar == SB_VERT) ScrollWindow(GetSafeHwnd(), 0, moved);
    else ScrollWindow(GetSafeHwnd(), moved, 0);
    UpdateWindow();
}

void CFillView::OnScroll(int bar, UINT code, int thumb)
{
    EndEdit();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(GetSafeHwnd(), bar, &info)) return;
    const int pos = info.nPos;
    // With nMax 999 and a page of 200, lastStart is 799. A forward move stops at 800, so a step of
    // 10 from 795 goes only 5.
    const int lastStart = info.nMax - static_cast<int>(info.nPage);
    int target = pos;
    const auto backward = [&](int step) {
        if (pos > 0) target = std::max(info.nMin, pos - step);
    };
    const auto forward = [&](int step) {
        if (pos <= lastStart) target = std::min(pos + step, lastStart + 1);
    };
    switch (code) {
    case SB_LINEUP: backward(kLineStep); break;
    case SB_LINEDOWN: forward(kLineStep); break;
    case SB_PAGEUP: backward(kPageStep); break;
    case SB_PAGEDOWN: forward(kPageStep); break;
    // The thumb position is passed on as it comes, without the limits that the steps have.
    case SB_THUMBTRACK: target = thumb; break;
    default: break;
    }
    if (target != pos) ScrollTo(bar, target);
}

void CFillView::OnMouseWheel(int delta)
{
    // One notch is 120, so with three lines per notch a turn of 120 gives -3, which scrolls up.
    // MulDiv rounds, so a turn of 10 gives 0 and leaves the editor open.
    const int lines = MulDiv(-delta, filler::WheelScrollLines(), 120);
    if (lines == 0) return;
    EndEdit();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(GetSafeHwnd(), SB_VERT, &info) || info.nPage == 0) return;
    const int lastStart = info.nMax - static_cast<int>(info.nPage);
    if (lines < 0) {
        // lines is negative here, so adding it moves towards the start.
        if (info.nPos > 0) ScrollTo(SB_VERT, std::max(info.nMin, info.nPos + lines * kLineStep));
    } else if (info.nPos <= lastStart) {
        ScrollTo(SB_VERT, std::min(info.nPos + lines * kLineStep, lastStart + 1));
    }
}
