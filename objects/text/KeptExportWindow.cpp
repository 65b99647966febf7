#include "objects/text/KeptExportWindow.h"

#include "platform/core/ThreadCache.h"

#include <map>
#include <utility>

namespace {

// One window per id and thread, away while lent (an export within an export makes its
// own); they go before the application does.
struct Kept {
    plat::Rect pixels;
    bool multiLine = false;
    std::unique_ptr<TextExportWindow> window;
};

using KeptOfThread = std::map<int, Kept>;

KeptOfThread& KeptOfThisThread()
{
    thread_local plat::ThreadCache<KeptOfThread> kept;
    return *kept;
}

} // namespace

KeptExportWindow::KeptExportWindow(const plat::Rect& pixels, int id, bool multiLine)
    : m_pixels(pixels), m_id(id), m_multiLine(multiLine)
{
    const auto found = KeptOfThisThread().find(id);
    if (found == KeptOfThisThread().end()) return;
    Kept& kept = found->second;
    // Only the size shapes what is laid out; a hidden window is never shown, so where it
    // sits does not matter.
    if (kept.window && kept.window->GetSafeHwnd() && kept.pixels.GetSize() == pixels.GetSize() &&
        kept.multiLine == multiLine) {
        m_window = std::move(kept.window);
        m_lent = true;
    }
}

KeptExportWindow::~KeptExportWindow()
{
    if (!m_window) return;
    KeptOfThisThread()[m_id] = {m_pixels, m_multiLine, std::move(m_window)};
}

bool KeptExportWindow::Open(const std::string& rtf, const TextExportWindow::Paragraphs& paragraphs)
{
    // An empty text is made from a plain text, which only a new window takes.
    if (m_lent && m_window->Reload(rtf, paragraphs)) return true;
    m_window = std::make_unique<TextExportWindow>();
    if (!m_window->Open(m_pixels, m_id, m_multiLine, rtf, paragraphs)) m_window.reset();
    return m_window != nullptr;
}

bool KeptExportWindow::OpenEmpty()
{
    if (m_lent) return true;
    m_window = std::make_unique<TextExportWindow>();
    if (!m_window->OpenText(m_pixels, m_id, m_multiLine, {})) m_window.reset();
    return m_window != nullptr;
}
