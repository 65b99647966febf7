#include "controls/filler/CFillView.h"

#include "common/QorClipRect.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/Fillpane.h"
#include "controls/filler/WheelScrollLines.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Mapping.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>

#include <algorithm>

using namespace plat;

HWND CFillView::GetScrollBarCtrl(int bar) const { return m_control.ViewScrollBar(bar); }

LRESULT CFillView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case FVM_ENDEDIT:
        EndEdit();
        return 0;
    case WM_SIZE: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        OnSize();
        return result;
    }
    case WM_MOUSEWHEEL:
        OnMouseWheel(static_cast<int16_t>(HIWORD(wParam)));
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        if (m_document) EndEdit();
        break;
    case WM_HELPHITTEST:
        return kChildId;
    default:
        break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CFillView::EndEdit()
{
    if (!m_document) return;
    HWND edit = nullptr;
    if (SUCCEEDED(m_document->GetEditWindow(&edit)) && edit && IsWindow(edit)) {
        plat::SendMessage(edit, WM_CLOSE, 0, 0);
        m_control.FireDataChanged();
    }
    m_document->SetEditWindow(nullptr);
    UpdateWindow();
}

void CFillView::UpdateZoom()
{
    if (!m_document) return;
    const double old = m_zoom;
    m_pageOrigin = {};
    m_document->GetZoom(&m_fitMode, &m_zoom, &m_unitsPerPixel);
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
            logical = logical.Normalized();
            {
                CQorClipRect clip(dc.get(), logical.left, logical.top, logical.right, logical.bottom);
                m_document->DrawPage(dc.get(), &logical);
            }
            m_document->RestoreViewDC(dc.get(), &saved);
        }
    }
    const Rect visible = Rect::Intersect(client, update);
    if (!visible.IsEmpty()) {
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
    const int moved = old - GetScrollPos(GetSafeHwnd(), bar);
    if (bar == SB_VERT)
        ScrollWindow(GetSafeHwnd(), 0, moved);
    else
        ScrollWindow(GetSafeHwnd(), moved, 0);
    UpdateWindow();
}

void CFillView::OnScroll(int bar, UINT code, int thumb)
{
    EndEdit();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(GetSafeHwnd(), bar, &info)) return;
    const int pos = info.nPos;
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
    case SB_THUMBTRACK: target = thumb; break;
    default: break;
    }
    if (target != pos) ScrollTo(bar, target);
}

void CFillView::OnMouseWheel(int delta)
{
    const int lines = MulDiv(-delta, filler::WheelScrollLines(), 120);
    if (lines == 0) return;
    EndEdit();
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!GetScrollInfo(GetSafeHwnd(), SB_VERT, &info) || info.nPage == 0) return;
    const int lastStart = info.nMax - static_cast<int>(info.nPage);
    if (lines < 0) {
        if (info.nPos > 0) ScrollTo(SB_VERT, std::max(info.nMin, info.nPos + lines * kLineStep));
    } else if (info.nPos <= lastStart) {
        ScrollTo(SB_VERT, std::min(info.nPos + lines * kLineStep, lastStart + 1));
    }
}
