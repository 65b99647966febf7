/*
 * Keeps one image component for the life of its window and hands clicks, space presses and
 * painting to the callbacks. WM_CREATE makes the component and WM_DESTROY drops it, so choosing
 * does nothing outside that span. Prepare has to come before creation for the created callback to
 * run.
 */
#include "objects/ImageFieldFillWindow.h"

#include "common/ComponentCreation.h"
#include "platform/gdi/DeviceContext.h"
#include "services/image/api/IQorImage.h"

#include <QPainter>

namespace {

constexpr plat::WPARAM kSpaceBar = 32;

} // namespace

ImageFieldFillWindow::~ImageFieldFillWindow()
{
    // Has to happen here: once the base destructor runs, virtual calls no longer reach this
    // class's WindowProc.
    if (GetSafeHwnd()) DestroyWindow();
}

void ImageFieldFillWindow::RunOnce(std::function<void()>& callback)
{
    // Emptied before the call, so a callback that leads back here cannot run twice.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

void ImageFieldFillWindow::ChooseImage()
{
    if (!m_image || !m_callbacks.choose) return;
    m_callbacks.choose(m_image.Get(), GetSafeHwnd());
    Invalidate();
}

plat::LRESULT ImageFieldFillWindow::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: {
        CreateImageComponent(m_image.Put());
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        RunOnce(m_callbacks.created);
        return result;
    }
    case plat::WM_DESTROY:
        RunOnce(m_callbacks.destroyed);
        // Released after the destroyed callback, so the component still exists while that runs.
        m_image.Reset();
        break;
    case plat::WM_LBUTTONDOWN: ChooseImage(); break;
    case plat::WM_KEYDOWN:
        if (wParam == kSpaceBar) ChooseImage();
        break;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void ImageFieldFillWindow::OnPaint(QPainter& painter, const plat::Rect&)
{
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForPainter(&painter);
    if (!dc) return;
    const plat::Rect client = GetClientRect();
    if (m_callbacks.paint) m_callbacks.paint(dc.get(), m_image.Get(), client);

    const COLORREF text = dc->SetTextColor(0x000000);
    const COLORREF back = dc->SetBkColor(0xFFFFFF);
    const int mode = dc->SetBkMode(plat::TRANSPARENT);
    dc->DrawFocusRect(client);
    dc->SetBkMode(mode);
    dc->SetBkColor(back);
    dc->SetTextColor(text);
}
