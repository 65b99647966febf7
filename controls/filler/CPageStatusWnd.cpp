/*
 * Shows the form's pages as a strip of numbered tabs, one group of ten at a time. PTM_SETPAGE
 * brings in the current page and the count; a click on an arrow moves only the visible group,
 * while a click on a tab asks the control to show that page. Tab positions are computed from the
 * widget's font whenever they are needed, for painting and hit testing alike. Tips work from a
 * stored list of tab rectangles and page names, which has to be rebuilt whenever the group or the
 * count changes.
 */
#include "controls/filler/CPageStatusWnd.h"

#include "common/PageTabsMetrics.h"
#include "common/VlxPageBase.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/api/Fillpane.h"
#include "document/api/IFileComponent.h"
#include "controls/filler/SysColour.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"

#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

#include <cstring>

using namespace plat;

namespace {

// Disabled also marks a tab slot that lies past the last page.
enum class TabLook { Normal, Disabled, Current };

QColor InkOf(TabLook look)
{
    switch (look) {
    case TabLook::Disabled: return QColor(128, 128, 128);
    case TabLook::Current: return Qt::white;
    default: return Qt::black;
    }
}

PageTabsMetrics MetricsOf(const QWidget* widget)
{
    // Without a widget the default font is measured, so the geometry can be asked for before the
    // window exists.
    return PageTabsMetrics(QFontMetrics(widget ? widget->font() : QFont()));
}

void DrawArrow(QPainter& painter, const Rect& rect, bool left, TabLook look)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(InkOf(look));
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    // The triangle is 5 pixels wide and 8 high about the centre: with cx = 10 the left arrow has
    // its tip at 7 and its base at 12.
    const QPoint tip(left ? cx - 3 : cx + 3, cy);
    const QPoint a(left ? cx + 2 : cx - 2, cy - 4);
    const QPoint b(left ? cx + 2 : cx - 2, cy + 4);
    painter.drawPolygon(QPolygon({tip, a, b}));
}

void DrawTab(QPainter& painter, const Rect& rect, TabLook look, LONG number, const QFont& font)
{
    // A one-pixel outline reaches one pixel beyond the rectangle's size, so the box is made
    // smaller to keep it inside the tab.
    const QRect box(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    if (look == TabLook::Current) painter.fillRect(box, Qt::black);
    // White ink is for the current tab's number only; its frame stays black.
    painter.setPen(InkOf(look == TabLook::Current ? TabLook::Normal : look));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    // 0 means a slot without a page. Numbers of four digits would not fit the tab, so they are
    // left out.
    if (number <= 0 || number >= 1000) return;
    painter.setFont(font);
    painter.setPen(InkOf(look));
    painter.drawText(box, Qt::AlignCenter, QString::number(number));
}

// Asks the strip for the tip of the tab under the pointer when Qt wants a tip shown.
class PageTabTips : public QObject {
public:
    // Parented to the widget it watches, so it is deleted with that widget.
    PageTabTips(CPageStatusWnd& strip, QObject* parent) : QObject(parent), m_strip(strip) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        // The event is consumed either way, which keeps the widget's own tip handling from
        // running; ignoring it says that there is no tip here.
        if (!m_strip.ShowToolTip(help->pos(), help->globalPos())) event->ignore();
        return true;
    }

private:
    CPageStatusWnd& m_strip;
};

} // namespace

int CPageStatusWnd::StripWidth() const { return MetricsOf(GetWidget()).StripWidth(); }

Rect CPageStatusWnd::TabRect(int index) const
{
    const PageTabsMetrics metrics = MetricsOf(GetWidget());
    // A tab ends where the next one begins, so the last tab, index 9, also asks the metrics for
    // position 10.
    return {metrics.TabLeft(index), 0, metrics.TabLeft(index + 1), kHeight};
}

Rect CPageStatusWnd::LeftArrowRect() const { return {0, 0, PageTabsMetrics::kArrowWidth, kHeight}; }

Rect CPageStatusWnd::RightArrowRect() const
{
    const int left = MetricsOf(GetWidget()).RightArrowLeft();
    return {left, 0, left + PageTabsMetrics::kArrowWidth, kHeight};
}

LRESULT CPageStatusWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case PTM_SETPAGE: SetPage(static_cast<LONG>(wParam), static_cast<LONG>(lParam)); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}); break;
    // The whole strip answers with its own id, wherever the point lies.
    case WM_HELPHITTEST: return GetDlgCtrlID();
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

// Takes the new page and count, then brings the state back into range. A page change alone does
// not move the visible group.
void CPageStatusWnd::SetPage(LONG current, LONG count)
{
    if (current != m_current) {
        m_current = current;
        // The arrows do not depend on the current page, so only the area between them is
        // repainted.
        const Rect tabs{TabRect(0).left, 0, RightArrowRect().left, kHeight};
        InvalidateRect(GetSafeHwnd(), &tabs, FALSE);
    }
    if (count != m_count) {
        m_count = count;
        Invalidate(true);
    }
    // A count of 0 leaves the current page at -1 and the group at 0.
    if (m_current >= m_count) m_current = m_count - 1;
    // Falls back to the group holding the last page: with 15 pages and m_first at 20, (14 / 10) *
    // 10 gives 10.
    if (m_first >= m_count) m_first = ((m_count - 1) / kTabs) * kTabs;
    RebuildTools();
}

void CPageStatusWnd::OnPaint(QPainter& painter, const Rect&)
{
    const Rect client = GetClientRect();
    painter.fillRect(QRect(client.left, client.top, client.Width(), client.Height()), filler::SysColour(COLOR_BTNFACE));
    // Without a valid current page only the background is drawn.
    if (m_count == 0 || m_current >= m_count) return;
    const bool enabled = IsWindowEnabled(GetSafeHwnd());
    DrawArrow(painter, LeftArrowRect(), true, enabled && CanScrollLeft() ? TabLook::Normal : TabLook::Disabled);
    DrawArrow(painter, RightArrowRect(), false, enabled && CanScrollRight() ? TabLook::Normal : TabLook::Disabled);
    for (int i = 0; i < kTabs; ++i) {
        const LONG page = m_first + i;
        const TabLook look = page == m_current ? TabLook::Current
                             : page < m_count  ? TabLook::Normal
                                               : TabLook::Disabled;
        // With m_first at 10 and 15 pages, the first five tabs read 11 to 15 and the other five
        // are empty grey frames.
        DrawTab(painter, TabRect(i), look, page < m_count ? page + 1 : 0, GetWidget()->font());
    }
}

void CPageStatusWnd::OnLButtonDown(Point point)
{
    if (LeftArrowRect().PtInRect(point) || RightArrowRect().PtInRect(point)) {
        const bool left = LeftArrowRect().PtInRect(point);
        if (left ? CanScrollLeft() : CanScrollRight()) {
            // Moves by whole groups, which keeps m_first a multiple of ten. The current page stays
            // as it is and may scroll out of sight.
            m_first += left ? -kTabs : kTabs;
            // The stored tips still belong to the old group.
            RebuildTools();
            const Rect strip{0, 0, RightArrowRect().right, kHeight};
            InvalidateRect(GetSafeHwnd(), &strip, FALSE);
        }
        return;
    }
    for (int i = 0; i < kTabs; ++i) {
        // Slots past the last page are hit too; SelectPage turns them down.
        if (TabRect(i).PtInRect(point)) SelectPage(m_first + i);
    }
}

void CPageStatusWnd::SelectPage(LONG page)
{
    if (page >= m_count || page == m_current) return;
    m_current = page;
    IFileComponent* document = m_control.Document();
    if (!document) return;
    // -1 equals no page index, so if the document fills in nothing the page is still shown.
    LONG shown = -1;
    document->GetCurrentPage(&shown);
    if (shown == page) return;
    m_control.ShowPage(page);
    Invalidate(true);
}

std::string CPageStatusWnd::TabTip(int index) const
{
    const LONG page = m_first + index;
    IFileComponent* document = m_control.Document();
    VlxPageList* pages = nullptr;
    // Tested from left to right, so the list is fetched only with a document and used only after
    // success. Its own size is checked as well, since m_count arrives by message and may differ
    // from it.
    if (index < 0 || index >= kTabs || page >= m_count || !document || FAILED(document->GetPageList(&pages)) ||
        !pages || page >= static_cast<LONG>(pages->size()))
        return {};
    const PageRecord* record = (*pages)[page]->GetRecord();
    // The length is bounded by the field, so a name that fills it without a terminator is not read
    // past its end.
    return std::string(record->name, strnlen(record->name, sizeof(record->name)));
}

void CPageStatusWnd::RebuildTools()
{
    // One tool per visible tab, identifiers 1 to 10 from the left, with its page's name.
    m_tools.clear();
    // Stops at the last page, so a partly filled group has fewer tools than tabs. The names are
    // copies, good until the next rebuild.
    for (int i = 0; i < kTabs && m_first + i < m_count; ++i) m_tools.push_back({TabRect(i), TabTip(i)});
    QWidget* widget = GetWidget();
    // Done once, when a widget is there: each further filter would handle the same tip event
    // again.
    if (widget && !m_tipsWatched) {
        widget->installEventFilter(new PageTabTips(*this, widget));
        m_tipsWatched = true;
    }
}

std::string CPageStatusWnd::ToolTipAt(Point point) const
{
    for (const PageTabTool& tool : m_tools)
        if (tool.rect.PtInRect(point)) return tool.text;
    return {};
}

bool CPageStatusWnd::ShowToolTip(const QPoint& at, const QPoint& global)
{
    const Point point{at.x(), at.y()};
    const auto tool =
        std::find_if(m_tools.begin(), m_tools.end(), [&](const PageTabTool& t) { return t.rect.PtInRect(point); });
    // A page without a name counts as having no tip; hiding removes one left over from a
    // neighbouring tab.
    if (tool == m_tools.end() || tool->text.empty()) {
        QToolTip::hideText();
        return false;
    }
    // The tip stays while the pointer is over the same tab.
    const QRect area(tool->rect.left, tool->rect.top, tool->rect.Width(), tool->rect.Height());
    QToolTip::showText(global, QString::fromStdString(tool->text), GetWidget(), area);
    return true;
}
