#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxPageBase.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/ShellCommands.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>
#include <cstring>

CVellumixView::CVellumixView(CVellumixDoc& document) : m_document(document) {}

CVellumixView::~CVellumixView()
{
    if (m_component) {
        m_component->SetViewWindow(nullptr);
        m_component->Release();
    }
    DestroyWindow();
}

bool CVellumixView::CreateView(QWidget* parent, plat::HWND mainFrame)
{
    if (!m_document.Component()) return false;
    if (!Create("view", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(0, 0, 100, 100), plat::HandleFromWidget(parent)))
        return false;
    m_component = m_document.Component();
    m_component->AddRef();
    m_component->SetViewWindow(this);
    m_component->SetFrameWindow(plat::Window::FromHandle(mainFrame));
    return true;
}

void CVellumixView::OnInitialUpdate()
{
    if (!m_component) return;
    m_component->UpdatePrinterMargins(nullptr);
    ResetView(true, true);
    SetFocus();
    UpdateFrameExtent(0);
    // The frame's object list bar and page tabs learn of the document.
    const plat::HWND frame = FrameHandle();
    plat::PostMessage(frame, FFM_REFRESHOBJECTBAR, 0, 0);
    VlxPageList* pages = nullptr;
    LONG current = 0;
    m_component->GetPageList(&pages);
    m_component->GetCurrentPage(&current);
    plat::PostMessage(frame, PTM_SETPAGE, static_cast<plat::WPARAM>(current),
                      pages ? static_cast<plat::LPARAM>(pages->size()) : 0);
    PostMessage(FVM_REALIZEPALETTE, 1, 0);
    m_firstUpdate = true;
}

plat::HWND CVellumixView::FrameHandle() const { return plat::GetParent(GetSafeHwnd()); }

void CVellumixView::UpdateFrameExtent(int which)
{
    if (!m_component) return;
    LONG info[6] = {plat::GetScrollPos(GetSafeHwnd(), plat::SB_HORZ), plat::GetScrollPos(GetSafeHwnd(), plat::SB_VERT)};
    m_component->GetPrinterMargins(&info[2], &info[3], &info[4], &info[5]);
    plat::SendMessage(FrameHandle(), FFM_SETRULERINFO, reinterpret_cast<plat::WPARAM>(info), which);
}

bool CVellumixView::SetZoomPercent(int percent)
{
    if (percent < 10 || percent > 800) return false;
    SetZoom(0, percent / 100.0);
    return true;
}

std::string CVellumixView::CurrentPageName() const
{
    CVlxPageBase* page = m_component ? m_component->GetCurrentPageObject() : nullptr;
    if (!page) return {};
    const PageRecord* record = page->GetRecord();
    return std::string(record->name, strnlen(record->name, sizeof record->name));
}

std::string CVellumixView::CurrentLayerName() const
{
    CVlxLayerBase* layer = nullptr;
    if (!m_component || FAILED(m_component->GetCurrentLayer(&layer, -1)) || !layer) return {};
    const LayerRecord* record = layer->GetRecord();
    return std::string(record->name, strnlen(record->name, sizeof record->name));
}

void CVellumixView::RecalcLayout()
{
    double unitsPerPixel = 0;
    m_component->GetZoom(&m_fitMode, &m_zoom, &unitsPerPixel);
}

void CVellumixView::ResetView(bool applyZoom, bool updateScrollBars)
{
    if (!m_component) return;
    if (applyZoom) m_component->SetZoom(m_fitMode, m_zoom);
    RecalcLayout();
    if (updateScrollBars) m_component->UpdateScrollBars(m_firstUpdate ? FALSE : TRUE);
    // The frame's zoom pane and the main frame's zoom box show the new zoom.
    const auto percent = static_cast<plat::WPARAM>(m_zoom * 100 + 1e-9);
    plat::PostMessage(FrameHandle(), FFM_SETZOOM, percent, 0);
    plat::PostMessage(plat::GetMainWindow(), FFM_SETZOOM, percent, 0);
    Invalidate();
}

void CVellumixView::SetZoom(int16_t fitMode, double zoom)
{
    m_fitMode = fitMode;
    m_zoom = zoom;
    ResetView(true, true);
}

plat::LRESULT CVellumixView::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_SIZE && m_component) {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        ResetView(true, true);
        return result;
    }
    if (message == FVM_ADDUNDO) return OnAddUndo(wParam, lParam);
    return DefWindowProc(message, wParam, lParam);
}

void CVellumixView::OnPaint(QPainter& painter, const plat::Rect& update)
{
    auto dc = plat::DeviceContext::ForPainter(&painter);
    PaintView(dc.get(), &update);
}

void CVellumixView::PaintView(plat::DeviceContext* dc, const plat::Rect* update)
{
    const plat::Rect client = GetClientRect();
    if (!m_component || !dc || client.Width() <= 0 || client.Height() <= 0) return;
    plat::Rect pageRect;
    m_component->GetPageRect(&pageRect);
    const plat::Rect visible = update ? plat::Rect::Intersect(client, *update) : client;
    const plat::Rect paint = update ? plat::Rect::Intersect(*update, pageRect) : client;

    if (!visible.IsEmpty()) m_component->DrawDesk(dc, &visible);
    if (!paint.IsEmpty()) {
        m_component->DrawPageBackground(dc, &paint);
        m_component->DrawPrinterMargins(dc, &paint);
        const plat::Rect clip = plat::Rect::Intersect(pageRect, paint);
        dc->SaveDC();
        dc->IntersectClipRect(clip.left, clip.top, clip.right, clip.bottom);
        DCState saved;
        if (SUCCEEDED(m_component->PrepareViewDC(dc, &saved))) {
            plat::Rect logical = paint;
            dc->DPtoLP(&logical);
            logical = logical.Normalized();
            m_component->DrawPage(dc, &logical);
            m_component->RestoreViewDC(dc, &saved);
        }
        dc->RestoreDC(-1);
    }
    if (!visible.IsEmpty()) m_component->DrawPageBorder(dc, &visible);
}
