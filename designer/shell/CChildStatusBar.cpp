/*
 * Joins Qt panes with platform windows in one status bar. The constructor builds only the Qt side;
 * Create must follow, as it attaches the message window that gives the bar its handle and then
 * makes the page tabs a child of that handle. Messages sent to the handle arrive in OnMessage,
 * which relays them between the tabs and the frame, while mouse presses on the panes arrive as Qt
 * events.
 */
#include "designer/shell/CChildStatusBar.h"

#include "designer/model/FrameMessages.h"
#include "designer/shell/FrameMessageWindow.h"
#include "designer/shell/PageStatusWnd.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr int kStatusTabsPaneWidth = 244;
constexpr int kStatusDefaultWidth = 1600;

} // namespace

CChildStatusBar::CChildStatusBar(plat::HWND frame, QWidget* parent) : QStatusBar(parent), m_frame(frame)
{
    setSizeGripEnabled(false);
    setFixedHeight(kHeight);
    m_tabsPane = new QWidget(this);
    // Wide enough for the page tabs in the bar's font.
    m_tabsPane->setFixedWidth(std::max(kStatusTabsPaneWidth, vlxdesigner::CPageStatusWnd::WidthFor(font()) + 4));
    addWidget(m_tabsPane);
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(this);
        addWidget(m_panes[i], i == 0 ? 1 : 0);
    }
}

CChildStatusBar::~CChildStatusBar()
{
    // The tabs are a child window of the bar's: they go first.
    m_pageTabs.reset();
    m_window.reset();
}

// The window is attached first because the tabs need its handle as their parent. If the tabs
// cannot be created they are dropped and the bar works without them, still returning true.
bool CChildStatusBar::Create(int id, std::unique_ptr<plat::Window> tabs)
{
    m_window = std::make_unique<FrameMessageWindow>(
        [this](UINT message, plat::WPARAM wParam, plat::LPARAM lParam) { return OnMessage(message, wParam, lParam); });
    if (!m_window->Attach(this, id)) return false;
    m_pageTabs = tabs ? std::move(tabs) : std::make_unique<vlxdesigner::CPageStatusWnd>();
    if (!m_pageTabs->Create("", plat::WS_CHILD | plat::WS_VISIBLE,
                            plat::Rect(0, 0, m_tabsPane->width() - 4, kHeight - 4), Handle(), kPageTabsId))
        m_pageTabs.reset();
    PlacePageTabs();
    return true;
}

plat::HWND CChildStatusBar::Handle() const { return m_window ? m_window->GetSafeHwnd() : nullptr; }

// Index 0 is the tabs' pane and 1 to 3 map to m_panes[0] to m_panes[2]. The index is not checked,
// so callers must stay within 0 to 3.
QRect CChildStatusBar::PaneRect(int index) const
{
    const QWidget* pane = index == 0 ? m_tabsPane : m_panes[index - 1];
    return pane->geometry();
}

QSize CChildStatusBar::sizeHint() const
{
    const QWidget* parent = parentWidget();
    return QSize(parent ? parent->width() : kStatusDefaultWidth, kHeight);
}

// The relays send rather than post, because the tabs wait for the answer and FFM_GETPAGENAME fills
// a buffer passed in lParam.
std::optional<plat::LRESULT> CChildStatusBar::OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case FVM_GOTOPAGE: return m_frame ? plat::SendMessage(m_frame, message, wParam, 0) : 0;
    case FVM_MANAGEPAGES: return m_frame ? plat::SendMessage(m_frame, message, 0, 0) : 0;
    case FFM_GETPAGENAME: return m_frame ? plat::SendMessage(m_frame, message, wParam, lParam) : 0;
    case PTM_SETPAGE: return m_pageTabs ? m_pageTabs->SendMessage(message, wParam, lParam) : 0;
    default: return std::nullopt;
    }
}

void CChildStatusBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return QStatusBar::mousePressEvent(event);
    // The layer pane first, then the page and zoom panes; pane 0 and the rest do nothing.
    constexpr std::pair<int, unsigned> kPaneCommands[] = {
        {2, kLayerDialogCommand}, {1, kPageDialogCommand}, {3, kZoomDialogCommand}};
    const QPoint point = event->position().toPoint();
    for (const auto& [pane, command] : kPaneCommands) {
        if (!PaneRect(pane).contains(point)) continue;
        // Posting lets this press finish before the main window acts on the command.
        plat::PostMessage(plat::GetMainWindow(), plat::WM_COMMAND, command, 0);
        break;
    }
    event->accept();
}

void CChildStatusBar::resizeEvent(QResizeEvent* event)
{
    QStatusBar::resizeEvent(event);
    PlacePageTabs();
}

// The tabs are not in the Qt layout, so they have to be moved by hand whenever the bar is resized.
// A resize before Create finds no tabs and returns. A pane of 244 by 21 gives tabs of 240 by 17.
void CChildStatusBar::PlacePageTabs()
{
    if (!m_pageTabs || !m_pageTabs->GetSafeHwnd()) return;
    const QRect pane = PaneRect(0).adjusted(2, 2, -2, -2);
    plat::MoveWindow(m_pageTabs->GetSafeHwnd(), pane.x(), pane.y(), pane.width(), pane.height(), TRUE);
}
