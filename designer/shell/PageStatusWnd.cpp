/*
 * Paints a strip of numbered page tabs with two arrows, a pages button and a page count, and turns
 * presses on it into messages for the parent window. The current page and the page count come in
 * by PTM_SETPAGE; a tab press just posts a request and leaves them as they are, while the arrows
 * move the first shown tab directly. Drawing, hit testing and tool tips work from these three
 * numbers. Pages are counted from 0 inside and from 1 in the painted text. Element rectangles are
 * not stored but worked out again from the window's font and height.
 */
#include "designer/shell/PageStatusWnd.h"

#include "common/PageTabsMetrics.h"
#include "common/ResourceBitmaps.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/KeyedBitmap.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <string>

namespace vlxdesigner {
namespace {

constexpr unsigned kTabsBitmap = 401;
// The arrows and the pages button are 16 x 15 pictures of the bitmap.
constexpr int kPictureWidth = 16;
constexpr int kPictureHeight = 15;
constexpr int kPagesButtonGap = 16;
constexpr int kCountGap = 4;
// FFM_GETPAGENAME hands over the buffer's address without its size, so the window that answers has
// to keep to these 68 bytes.
constexpr size_t kPageNameBuffer = 68;

// The values index m_maps, and the first three are also what the State methods return, so
// reordering them changes both.
enum Map { kEnabled = 0, kDisabled = 1, kCurrent = 2, kCount = 3 };

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kWhite = 0xFFFFFF;

QFont TabsFont(const QWidget* widget) { return widget ? widget->font() : QFont(); }

// Out of range gives empty text, not a clipped number: page 999 is shown, page 1000 leaves its tab
// blank.
QString PageNumber(int number) { return number >= 1 && number <= 999 ? QString::number(number) : QString(); }

} // namespace

PageTabsMetrics CPageStatusWnd::Metrics() const { return PageTabsMetrics(QFontMetrics(TabsFont(GetWidget()))); }

int CPageStatusWnd::ElementHeight() const
{
    // Kept at 15 or more, so that the offset that centres the pictures in OnPaint cannot be
    // negative.
    const QWidget* widget = GetWidget();
    return std::max(widget ? widget->height() : kPictureHeight, kPictureHeight);
}

plat::Rect CPageStatusWnd::LeftArrowRect() const { return {0, 0, PageTabsMetrics::kArrowWidth, ElementHeight()}; }

plat::Rect CPageStatusWnd::TabRect(int j) const
{
    const PageTabsMetrics metrics = Metrics();
    // A tab ends where the next begins, so there are no gaps; the last one takes its right edge
    // from TabLeft(10).
    return {metrics.TabLeft(j), 0, metrics.TabLeft(j + 1), ElementHeight()};
}

plat::Rect CPageStatusWnd::RightArrowRect() const
{
    const int left = Metrics().RightArrowLeft();
    return {left, 0, left + PageTabsMetrics::kArrowWidth, ElementHeight()};
}

plat::Rect CPageStatusWnd::PagesButtonRect() const
{
    const int left = Metrics().StripWidth() + kPagesButtonGap;
    // The press area is 32 pixels wide but the count starts 16 + 4 = 20 pixels from this left
    // edge, so the last 12 lie over the start of the count.
    return {left, 0, left + 2 * kPictureWidth, ElementHeight()};
}

plat::Rect CPageStatusWnd::CountRect() const
{
    const PageTabsMetrics metrics = Metrics();
    const int left = metrics.StripWidth() + kPagesButtonGap + kPictureWidth + kCountGap;
    return {left, 0, left + metrics.numberWidth, ElementHeight()};
}

int CPageStatusWnd::WidthFor(const QFont& font)
{
    const PageTabsMetrics metrics{QFontMetrics(font)};
    // This is CountRect's right edge plus one more gap; a change to the layout there has to be
    // made here as well.
    return metrics.StripWidth() + kPagesButtonGap + kPictureWidth + kCountGap + metrics.numberWidth + kCountGap;
}

int CPageStatusWnd::LeftArrowState() const { return m_firstTab == 0 ? kDisabled : kEnabled; }

// The last tab shown is m_firstTab + 9 and the last page m_pageCount - 1. With 25 pages and first
// tab 10, 19 < 24 leaves the arrow enabled; at first tab 20, 29 < 24 fails.
int CPageStatusWnd::RightArrowState() const { return m_firstTab + 9 < m_pageCount - 1 ? kEnabled : kDisabled; }

int CPageStatusWnd::TabState(int j) const
{
    const int page = m_firstTab + j;
    if (page >= m_pageCount) return kDisabled;
    return page == m_currentPage ? kCurrent : kEnabled;
}

plat::LRESULT CPageStatusWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: RebuildTips(); break;
    case PTM_SETPAGE: OnSetPage(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam)); return 0;
    case plat::WM_LBUTTONDOWN: OnLeftButtonDown(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)); break;
    case plat::WM_MOUSEMOVE: OnMouseMove(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam)); break;
    // Help for the tabs is the status bar's.
    case plat::WM_HELPHITTEST: return plat::GetDlgCtrlID(plat::GetParent(GetSafeHwnd())) + 0x10000;
    default: break;
    }
    return DefWindowProc(message, wParam, lParam);
}

void CPageStatusWnd::OnSetPage(int current, int count)
{
    const plat::HWND hwnd = GetSafeHwnd();
    if (current != m_currentPage) {
        m_currentPage = current;
        const plat::Rect strip(TabRect(0).left, 0, RightArrowRect().left, ElementHeight());
        plat::InvalidateRect(hwnd, &strip, FALSE);
    }
    if (count != m_pageCount) {
        m_pageCount = count;
        plat::InvalidateRect(hwnd, nullptr, TRUE);
    }
    if (m_pageCount <= m_currentPage) m_currentPage = m_pageCount - 1;
    // Back to the ten that holds the last page: 23 pages give 22 / 10 * 10 = 20. With no pages, -1
    // / 10 truncates to 0, so the first tab becomes 0 while the current page is -1.
    if (m_pageCount <= m_firstTab) m_firstTab = (m_pageCount - 1) / 10 * 10;
    RebuildTips();
}

// Does no range check; the callers test for room first. Steps of ten keep the first tab a multiple
// of ten.
void CPageStatusWnd::Scroll(int step)
{
    m_firstTab += step;
    RebuildTips();
    const plat::Rect strip(0, 0, RightArrowRect().right, ElementHeight());
    plat::InvalidateRect(GetSafeHwnd(), &strip, FALSE);
}

void CPageStatusWnd::OnLeftButtonDown(int x, int y)
{
    const plat::Point point(x, y);
    const plat::HWND parent = plat::GetParent(GetSafeHwnd());
    const int tab = y >= 0 && y < ElementHeight() ? Metrics().TabAt(x) : -1;
    if (LeftArrowRect().PtInRect(point)) {
        if (m_firstTab > 0) Scroll(-10);
    } else if (RightArrowRect().PtInRect(point)) {
        if (RightArrowState() == kEnabled) Scroll(10);
    } else if (tab >= 0) {
        const int page = m_firstTab + tab;
        // Posted, not sent, so the press is finished before the parent acts on it. Tabs without a
        // page and the current tab ask for nothing.
        if (page < m_pageCount && page != m_currentPage && parent)
            plat::PostMessage(parent, FVM_GOTOPAGE, static_cast<plat::WPARAM>(page), 0);
    } else if (PagesButtonRect().PtInRect(point) && parent) {
        plat::PostMessage(parent, FVM_MANAGEPAGES, 0, 0);
    }
}

void CPageStatusWnd::OnMouseMove(int x, int y)
{
    QWidget* widget = GetWidget();
    if (!widget) return;
    std::string tip;
    const int tab = y >= 0 && y < ElementHeight() ? Metrics().TabAt(x) : -1;
    if (tab >= 0) tip = m_tips[static_cast<size_t>(tab)];
    widget->setToolTip(QString::fromStdString(tip));
}

void CPageStatusWnd::RebuildTips()
{
    const plat::HWND parent = GetSafeHwnd() ? plat::GetParent(GetSafeHwnd()) : nullptr;
    for (int j = 0; j < kTabCount; ++j) {
        std::string& tip = m_tips[static_cast<size_t>(j)];
        tip.clear();
        const int page = m_firstTab + j;
        if (page >= m_pageCount || !parent) continue;
        char name[kPageNameBuffer] = {};
        // Sent, not posted: the buffer lives on this stack frame and must be filled before the
        // next line reads it.
        plat::SendMessage(parent, FFM_GETPAGENAME, static_cast<plat::WPARAM>(page),
                          reinterpret_cast<plat::LPARAM>(name));
        // Ends the text even if the answer filled all 68 bytes.
        name[kPageNameBuffer - 1] = '\0';
        tip = name;
    }
}

void CPageStatusWnd::LoadBitmaps()
{
    const QImage bitmap = DesignerBitmapWithKey(kTabsBitmap);
    // The maps stay null, so the next paint tries again.
    if (bitmap.isNull()) return;
    // The light grey stands for the button face: left clear, so that the background shows through.
    const QColor face = QPalette().color(QPalette::Button);
    const QColor clear(Qt::transparent);
    const QColor black(Qt::black), white(Qt::white), grey(0xC0, 0xC0, 0xC0), dark(0x80, 0x80, 0x80);
    m_maps[kEnabled] = MapBitmapColors(bitmap, {{kBlack, black}, {kLightGrey, clear}, {kWhite, white}});
    m_maps[kDisabled] = MapBitmapColors(bitmap, {{kBlack, dark}, {kLightGrey, clear}, {kWhite, grey}});
    m_maps[kCurrent] = MapBitmapColors(bitmap, {{kBlack, white}, {kLightGrey, clear}, {kWhite, black}});
    m_maps[kCount] = MapBitmapColors(bitmap, {{kBlack, black}, {kLightGrey, clear}, {kWhite, face}});
}

// A tab is a framed box as the bitmap's tab face draws it: black ink on white, inverted for
// the current page, grey without a page; its number is centred in the window's font.
void CPageStatusWnd::DrawTab(QPainter& painter, int j) const
{
    const plat::Rect rect = TabRect(j);
    // One less each way because drawRect's outline lies one pixel beyond the right and bottom of
    // its rectangle.
    const QRect box(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1);
    const int state = TabState(j);
    const QColor ink = state == kDisabled ? QColor(0x80, 0x80, 0x80) : state == kCurrent ? Qt::white : Qt::black;
    const QColor paper = state == kDisabled ? QColor(0xC0, 0xC0, 0xC0) : state == kCurrent ? Qt::black : Qt::white;
    painter.fillRect(box, paper);
    painter.setPen(state == kDisabled ? ink : QColor(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (m_firstTab + j >= m_pageCount) return;
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, PageNumber(m_firstTab + j + 1));
}

void CPageStatusWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    painter.fillRect(QRect(QPoint(0, 0), GetWidget()->size()), QPalette().color(QPalette::Button));
    if (m_pageCount == 0 || m_currentPage >= m_pageCount) return;
    if (m_maps[kEnabled].isNull()) LoadBitmaps();
    if (m_maps[kEnabled].isNull()) return;
    painter.setFont(TabsFont(GetWidget()));
    const int top = (ElementHeight() - kPictureHeight) / 2;
    const auto picture = [&](int map, const plat::Rect& rect, int source) {
        painter.drawImage(rect.left, top, m_maps[static_cast<size_t>(map)], source, 0, kPictureWidth, kPictureHeight);
    };
    // The state doubles as the colour map's index; the last argument is the picture's x in the
    // bitmap.
    picture(LeftArrowState(), LeftArrowRect(), 15);
    picture(RightArrowState(), RightArrowRect(), 32);
    for (int j = 0; j < kTabCount; ++j) DrawTab(painter, j);
    picture(kEnabled, PagesButtonRect(), 48);
    const plat::Rect count = CountRect();
    painter.setPen(Qt::black);
    painter.drawText(QRect(count.left, count.top, count.Width(), count.Height()), Qt::AlignLeft | Qt::AlignVCenter,
                     PageNumber(m_pageCount));
}

} // namespace vlxdesigner
