// The scrapbook bar's creation, layout, painting, message dispatch and its combo of
// scrapbooks.
#include "designer/shell/CScrapbookBar.h"

#include "designer/model/DesignerCursors.h"
#include "designer/shell/BarFont.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CFormObjectBarOverlay.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CScrapbookBarDrivers.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/scrap/ObjectDropSource.h"
#include "platform/core/Locale.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QSignalBlocker>
#include <QString>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

constexpr UINT kScrapbookToolBar = kToolBarScrapbook;
// The layout relies on this height both for the combo itself and for the tool bar's row when it
// moves below the combo.
constexpr int kComboHeight = 16;
constexpr int kComboItemHeight = 15;
constexpr int kMinComboWidth = 60;

} // namespace

// The host holds pointers to the application's own members, so it must not be used after the
// application object is gone. Without an application only dropScrap and dragScrap are set; the
// other callbacks stay empty and the pointers null, which is why the bar tests each before using
// it.
ScrapbookBarHost ApplicationScrapbookHost()
{
    ScrapbookBarHost host;
    host.dropScrap = [](CVellumixView& view, VlxObjectList* objects, plat::Point at, const plat::Rect& bounds) {
        if (objects) view.DropScrapbookItem(*objects, at.x, at.y, bounds);
    };
    host.dragScrap = [](CScrapBookWnd& window, const VlxObjectList* objects, const plat::Rect& bounds) {
        StartScrapDrag(window.GetWidget(), window.Bar().ActiveView(), objects, bounds, QPixmap(), QPoint());
    };
    CVellumixApp* app = GetApp();
    if (!app) return host;
    host.collection = &app->ScrapbookDriver();
    host.columns = &app->m_scrapBarWidth;
    host.currentLib = &app->m_currentScrapLib;
    // The view is looked up afresh on each call, so the bar follows the active child frame and
    // gets null when there is no main frame or child.
    host.activeView = [app]() -> CVellumixView* {
        CChildFrame* child = app->MainFrame() ? app->MainFrame()->ActiveChildFrame() : nullptr;
        return child ? child->View() : nullptr;
    };
    host.relayout = [app] {
        if (CMainFrame* frame = app->MainFrame()) frame->update();
    };
    host.frameCommand = [app](unsigned command) {
        if (CMainFrame* frame = app->MainFrame()) frame->RouteCommand(command);
    };
    return host;
}

CScrapbookBar::CScrapbookBar(ScrapbookBarHost host) : m_host(std::move(host))
{
    // The extra 22 pixels are what RecalcLayout takes beside the grid: 2 on the left, 4 on the
    // right and 16 for the scroll bar. Two columns give 80 * 2 + 22 = 182.
    m_barWidth = kColumnWidth * Columns() + 22;
}

// The window is destroyed in the destructor's body, while the members and this class's WindowProc
// are still there to handle WM_DESTROY.
CScrapbookBar::~CScrapbookBar() { DestroyWindow(); }

int CScrapbookBar::Columns() const
{
    // A stored option outside the range is corrected on reading, not in the option itself: 0
    // counts as 1 column and 9 as 4. A host without the option gets 2.
    return m_host.columns ? std::clamp(*m_host.columns, kMinColumns, kMaxColumns) : 2;
}

QFont CScrapbookBar::MakeFont() const { return DesignerBarFont(); }

// Runs from WM_CREATE, where a result of -1 means that creation failed. The children are made
// before the combo is filled, because FillCombo ends by updating the grid.
int CScrapbookBar::OnCreate()
{
    QWidget* self = GetWidget();
    m_toolBar = new QToolBar(self);
    m_toolBar->setObjectName(QString::number(kToolBarId));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setIconSize(QSize(16, 15));
    const CVellumixApp* app = GetApp();
    // Without an application the resources come from this local library, which lives only until
    // the method returns. The click handler below therefore captures the command and the bar, not
    // panelry.
    PanelryLibrary fallback;
    if (!app) fallback.Load();
    const PanelryLibrary& panelry = app ? app->Panelry() : fallback;
    const PanelryToolBar* resource = panelry.ToolBar(kScrapbookToolBar);
    if (!resource) return -1;
    // The bar's buttons act on the bar itself; the menu button opens its menu below it.
    // Each shows its command's prompt: the tip over the button, the longer text in the
    // main frame's status bar.
    FillToolBar(m_toolBar, *resource, panelry, [this, &panelry](unsigned command) {
        auto* action = new QAction(m_toolBar);
        action->setData(command);
        // A prompt holds two parts split by a line break: "Adds the selection\nAdd" gives the
        // status tip "Adds the selection" and the tool tip "Add". Without a break the second part
        // is empty.
        const QString prompt = QString::fromStdString(panelry.String(command));
        action->setStatusTip(prompt.section(QLatin1Char('\n'), 0, 0));
        action->setToolTip(prompt.section(QLatin1Char('\n'), 1, 1));
        QObject::connect(action, &QAction::triggered, m_toolBar, [this, command] {
            // Whether a scrapbook command is enabled is tested at the click, since the button's
            // action is not updated when the selection changes. Commands that are not the bar's
            // skip the test, because IsCommandEnabled answers false for them, and OnCommand passes
            // them to the main frame.
            if (command == kMenuCommand) ShowContextMenu();
            else if (!IsScrapbookCommand(command) || IsCommandEnabled(command)) OnCommand(command);
        });
        return action;
    });
    // The empty rectangle is only a start; RecalcLayout places the grid and the scroll bar.
    if (!m_scrapWnd.Create("", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(), GetSafeHwnd(), kScrapWindowId))
        return -1;
    if (!m_scrollBar.Create(static_cast<DWORD>(plat::SBS_VERT) | plat::WS_CHILD | plat::WS_VISIBLE,
                            plat::Rect(0, 0, 16, 100), GetSafeHwnd(), kScrollBarId))
        return -1;
    m_combo = new QComboBox(self);
    m_combo->setObjectName(QString::number(kComboId));
    m_combo->setGeometry(0, 0, 100, 200);
    m_font = MakeFont();
    m_combo->setFont(m_font);
    m_combo->view()->setStyleSheet(QStringLiteral("QAbstractItemView::item { height: %1px; }").arg(kComboItemHeight));
    // The grid is given the address of the bar's font, so a later change of m_font needs no second
    // assignment here.
    m_scrapWnd.m_labelFont = &m_font;
    QObject::connect(m_combo, &QComboBox::currentIndexChanged, m_combo, [this] { OnScrapbookChanged(); });
    FillCombo();
    m_dropTarget.Register(self, nullptr);
    self->resize(m_barWidth, std::max(self->height(), 1));
    m_overlay = std::make_unique<SplitterTrackOverlay>();
    return 0;
}

void CScrapbookBar::RecalcLayout()
{
    // A size message can come before OnCreate has made these two.
    if (!m_toolBar || !m_combo) return;
    const plat::Rect client = GetClientRect();
    const QSize tools = m_toolBar->sizeHint();
    // In a bar 182 wide this is 174. Tools up to 102 wide then leave the combo its 60 pixels after
    // the two gaps of 6; wider tools are stacked.
    const int toolRight = client.right - 8;
    // The combo sits left of the tool bar; when the bar is too narrow for both, the tool
    // bar moves to a row of its own below the combo.
    const bool stacked = toolRight - tools.width() - 6 - 6 < kMinComboWidth;
    // The stacked row starts at 4 + 16 + 3 = 23, just below the combo.
    const int toolTop = stacked ? 4 + kComboHeight + 3 : client.top + 5;
    m_toolBar->setGeometry(std::max(toolRight - tools.width(), 2), toolTop, std::min(tools.width(), toolRight - 2),
                           tools.height());
    m_combo->setGeometry(6, 4, std::max((stacked ? toolRight : m_toolBar->x() - 6) - 6, 0), kComboHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the gap. OnPaint
    // measures its separator from the same edge, so the two must change together.
    const int listTop = m_toolBar->geometry().bottom() + 1 + 4;
    const plat::Rect list(client.left + 2, listTop, client.right - 4, client.bottom - 2);
    plat::MoveWindow(m_scrollBar.GetSafeHwnd(), list.right - 16, list.top, 16, std::max<int>(list.Height(), 0), TRUE);
    // The width comes to the client width less 22, the reverse of the constructor's sum: 182
    // leaves 160, exactly two columns of 80.
    plat::MoveWindow(m_scrapWnd.GetSafeHwnd(), list.left - 1, list.top - 1, std::max<int>(list.Width() - 17 + 1, 0),
                     std::max<int>(list.bottom - (list.top - 1), 0), TRUE);
    m_scrapWnd.UpdateScrollState(false);
}

void CScrapbookBar::OnPaint(QPainter& painter, const plat::Rect&)
{
    // The whole client area is painted whatever the update rectangle is, because WM_ERASEBKGND
    // reports the background as done without drawing it.
    const plat::Rect client = GetClientRect();
    const QPalette& palette = GetWidget()->palette();
    painter.fillRect(QRect(client.left, client.top, client.Width(), client.Height()), palette.button());
    if (m_toolBar) {
        const int y = m_toolBar->geometry().bottom() + 1 + 2;
        const int left = client.left + 2;
        const int right = left + client.Width() - 6;
        painter.setPen(palette.color(QPalette::Dark));
        painter.drawLine(left, y, right, y);
        painter.setPen(palette.color(QPalette::Light));
        painter.drawLine(left, y + 1, right, y + 1);
    }
    // A double frame, sunken outside and raised inside; the rightmost 2 pixels stay free
    // for the column splitter.
    const QRect frame(client.left, client.top, client.Width() - 2, client.Height());
    // The bottom and right lines are drawn last, so their colour wins at the two corners they
    // share with the top and left lines.
    const auto edge = [&](const QRect& r, QPalette::ColorRole topLeft, QPalette::ColorRole bottomRight) {
        painter.setPen(palette.color(topLeft));
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(palette.color(bottomRight));
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    edge(frame.adjusted(0, 0, -1, -1), QPalette::Dark, QPalette::Light);
    edge(frame.adjusted(1, 1, -2, -2), QPalette::Light, QPalette::Dark);
    // The scroll bar's left edge blends into the bar.
    if (QWidget* bar = m_scrollBar.GetWidget())
        painter.fillRect(QRect(bar->x() - 1, bar->y(), 2, bar->height()), palette.button());
}

void CScrapbookBar::FillCombo()
{
    if (!m_combo) return;
    {
        // Clearing and adding items would otherwise run OnScrapbookChanged for passing selections
        // and overwrite the stored name before it has been compared. One explicit call follows
        // once the list is complete.
        const QSignalBlocker quiet(m_combo);
        m_combo->clear();
        // The index is forgotten so that OnScrapbookChanged loads the scrapbook again even if the
        // same position is chosen; the list behind it may have changed.
        m_scrapWnd.m_scrapLibIndex = -1;
        // The first scrapbook is chosen when the stored name is not found. If several share the
        // name, the last one wins.
        int chosen = 0;
        if (m_host.collection && *m_host.collection) {
            const LONG count = scrapdisp::LibCount(*m_host.collection);
            for (LONG i = 0; i < count; ++i) {
                plat::DispatchDriver scrapbook = scrapdisp::LibAt(*m_host.collection, i);
                const std::string name = scrapdisp::Name(scrapbook);
                if (m_host.currentLib && name == *m_host.currentLib) chosen = static_cast<int>(i);
                m_combo->addItem(QString::fromStdString(name));
            }
        }
        if (m_combo->count() > 0) m_combo->setCurrentIndex(chosen);
    }
    OnScrapbookChanged();
}

// Brings the grid in line with the combo. An empty or missing combo releases the shown scrapbook
// but leaves the stored name as it was.
void CScrapbookBar::OnScrapbookChanged()
{
    const int selection = m_combo ? m_combo->currentIndex() : -1;
    if (selection < 0) {
        m_scrapWnd.m_scrapLibIndex = -1;
        m_scrapWnd.m_scrapLib.Release();
        m_scrapWnd.UpdateScrollState(true);
        m_scrapWnd.Invalidate();
        return;
    }
    // The name is stored before the test for an unchanged index, as another scrapbook may now
    // stand at the same position.
    if (m_host.currentLib) *m_host.currentLib = m_combo->itemText(selection).toStdString();
    // An unchanged index means no reload, so a caller that needs one first sets m_scrapLibIndex to
    // -1, as FillCombo and NewScrapbook do.
    if (selection == m_scrapWnd.m_scrapLibIndex) return;
    m_scrapWnd.m_scrapLibIndex = selection;
    m_scrapWnd.m_scrapLib.Release();
    if (m_host.collection) m_scrapWnd.m_scrapLib = scrapdisp::LibAt(*m_host.collection, selection);
    m_scrapWnd.UpdateScrollState(true);
    m_scrapWnd.Invalidate();
}

plat::LRESULT CScrapbookBar::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Decoded for every message, but it is a position only for the mouse messages that use it.
    const plat::Point point(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam));
    switch (message) {
    case plat::WM_CREATE: return OnCreate();
    case plat::WM_SIZE: {
        const plat::LRESULT result = DefWindowProc(message, wParam, lParam);
        RecalcLayout();
        return result;
    }
    // The drag is ended before the overlay is released.
    case plat::WM_DESTROY:
        EndColumnDrag();
        m_overlay.reset();
        m_dropTarget.Revoke();
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_ERASEBKGND: return 1;
    case plat::WM_VSCROLL:
        // The scroll bar is a child of this bar, so its messages arrive here and are passed to the
        // grid. The cast keeps the sign of the position: 0xFFFF becomes -1.
        m_scrapWnd.OnVScroll(plat::LOWORD(wParam), static_cast<int16_t>(plat::HIWORD(wParam)));
        return 0;
    case plat::WM_SETCURSOR:
        // This message's lParam carries a hit-test code, not a position, so the cursor is asked
        // for and converted to client coordinates. Returning TRUE keeps the default handling from
        // replacing the splitter cursor.
        if (plat::LOWORD(static_cast<uintptr_t>(lParam)) == plat::HTCLIENT) {
            plat::Point cursor;
            plat::GetCursorPos(&cursor);
            plat::ScreenToClient(GetSafeHwnd(), &cursor);
            if (InSplitterZone(cursor)) {
                plat::SetCursor(LoadDesignerCursor(706));
                return TRUE;
            }
        }
        return DefWindowProc(message, wParam, lParam);
    case plat::WM_LBUTTONDOWN: OnLeftButtonDown(point); return DefWindowProc(message, wParam, lParam);
    case plat::WM_MOUSEMOVE: OnMouseMove(point); return DefWindowProc(message, wParam, lParam);
    case plat::WM_LBUTTONUP: OnLeftButtonUp(); return DefWindowProc(message, wParam, lParam);
    case plat::WM_RBUTTONDOWN:
        // During a column drag the right button abandons the drag and opens no menu.
        if (m_dragging) {
            if (plat::GetCapture() == GetSafeHwnd()) {
                DrawTrackLine(m_dragBaseX + kColumnWidth * m_dragColumns);
                plat::ReleaseCapture();
            }
            EndColumnDrag();
            return 0;
        }
        ShowContextMenu();
        return 0;
    case plat::WM_CAPTURECHANGED:
        // Losing the mouse capture to another window also ends a drag. Outside a drag the message
        // needs no work.
        if (m_dragging) {
            DrawTrackLine(m_dragBaseX + kColumnWidth * m_dragColumns);
            EndColumnDrag();
        }
        return 0;
    default: return DefWindowProc(message, wParam, lParam);
    }
}
