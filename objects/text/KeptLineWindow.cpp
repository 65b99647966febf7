#include "objects/text/KeptLineWindow.h"

#include <QCoreApplication>

#include <utility>

namespace {

// One window per thread, away while lent (an export within an export makes its own); it
// goes before the application does.
struct Kept {
    plat::Rect pixels;
    int id = 0;
    std::unique_ptr<TextExportWindow> window;
    bool dropsWithApplication = false;
};

Kept& KeptOfThisThread()
{
    thread_local Kept kept;
    return kept;
}

} // namespace

KeptLineWindow::KeptLineWindow(const plat::Rect& pixels, int id) : m_pixels(pixels), m_id(id)
{
    Kept& kept = KeptOfThisThread();
    // Only the size shapes what is measured; a hidden window is never shown, so where it
    // sits does not matter.
    if (kept.window && kept.window->GetSafeHwnd() && kept.pixels.GetSize() == pixels.GetSize() && kept.id == id) {
        m_window = std::move(kept.window);
        return;
    }
    m_window = std::make_unique<TextExportWindow>();
    if (!m_window->OpenText(pixels, id, false, {})) m_window.reset();
}

KeptLineWindow::~KeptLineWindow()
{
    if (!m_window) return;
    Kept& kept = KeptOfThisThread();
    if (!kept.dropsWithApplication) {
        kept.dropsWithApplication = true;
        qAddPostRoutine([] {
            Kept& dropped = KeptOfThisThread();
            dropped.window.reset();
            dropped.dropsWithApplication = false;
        });
    }
    kept.pixels = m_pixels;
    kept.id = m_id;
    kept.window = std::move(m_window);
}
