/*
 * Stands in for a check box while it is being filled in, holding no value of its own. Prepare must
 * run before the window is created, because WM_CREATE already uses a callback from it. A click or
 * the space bar calls toggleValue and invalidates the window, and the next paint asks testValue
 * again, so the mark follows the owner's value.
 */
#include "objects/CheckBoxFillWindow.h"

#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"

#include <QPainter>

namespace {

constexpr plat::WPARAM kSpaceBar = 32;

} // namespace

CheckBoxFillWindow::~CheckBoxFillWindow()
{
    // Destroyed here so that WM_DESTROY still reaches this class's WindowProc and the destroyed
    // callback can run.
    if (GetSafeHwnd()) DestroyWindow();
}

void CheckBoxFillWindow::Prepare(const plat::Rect& box, IFileComponent* document, Callbacks callbacks)
{
    m_box = box;
    m_document = document;
    m_callbacks = std::move(callbacks);
}

void CheckBoxFillWindow::RunOnce(std::function<void()>& callback)
{
    // The slot is emptied before the call, so a callback that comes back here cannot run twice. A
    // moved-from std::function has an unspecified state, hence the explicit nullptr.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

plat::LRESULT CheckBoxFillWindow::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        RunOnce(m_callbacks.created);
        return result;
    }
    case plat::WM_DESTROY: RunOnce(m_callbacks.destroyed); break;
    case plat::WM_LBUTTONDOWN:
        if (m_callbacks.toggleValue) m_callbacks.toggleValue();
        Invalidate();
        break;
    case plat::WM_KEYDOWN:
        if (wParam == kSpaceBar) {
            if (m_callbacks.toggleValue) m_callbacks.toggleValue();
            Invalidate();
        }
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CheckBoxFillWindow::OnPaint(QPainter& painter, const plat::Rect&)
{
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    if (!dc) return;
    const plat::Rect client = GetClientRect();
    if (m_callbacks.paintBackground) m_callbacks.paintBackground(dc.get());

    if (m_document) {
        DCState saved;
        if (SUCCEEDED(m_document->PrepareZoomDC(dc.get(), &saved))) {
            // The window's corner is the box's corner: no scrolling applies inside it.
            dc->SetViewportOrg(0, 0);
            dc->SetWindowOrg(0, 0);
            if (m_callbacks.drawOutline) m_callbacks.drawOutline(dc.get(), m_box);
            if (m_callbacks.testValue && m_callbacks.testValue() && m_callbacks.drawMark)
                m_callbacks.drawMark(dc.get(), m_box);
            m_document->RestoreZoomDC(dc.get(), &saved);
        }
    }

    // Drawn after RestoreZoomDC because the client rectangle is in pixels, while m_box is in
    // document units.
    const COLORREF text = dc->SetTextColor(0x000000);
    const COLORREF back = dc->SetBkColor(0xFFFFFF);
    const int mode = dc->SetBkMode(plat::TRANSPARENT);
    dc->DrawFocusRect(client);
    dc->SetBkMode(mode);
    dc->SetBkColor(back);
    dc->SetTextColor(text);
}
