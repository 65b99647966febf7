#include "designer/shell/PageStatusWnd.h"

#include "common/ResourceBitmaps.h"
#include "designer/shell/KeyedBitmap.h"
#include "designer/shell/ShellCommands.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <string>

namespace vlxdesigner {
namespace {

constexpr unsigned kTabsBitmap = 401;
constexpr int kElementHeight = 15;
constexpr int kLeftArrowX = 0;
constexpr int kFirstTabX = 16;
constexpr int kTabWidth = 16;
constexpr int kRightArrowX = 176;
constexpr int kPagesButtonX = 208;
constexpr int kPagesButtonPressEnd = 240;
constexpr int kCountX = 228;
constexpr int kCountY = 4;
constexpr int kDigitX = 64;
constexpr int kDigitWidth = 4;
constexpr int kDigitHeight = 7;
constexpr size_t kPageNameBuffer = 68;

enum Map { kEnabled = 0, kDisabled = 1, kCurrent = 2, kCount = 3 };

constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kLightGrey = 0xC0C0C0;
constexpr COLORREF kWhite = 0xFFFFFF;

} // namespace

int CPageStatusWnd::LeftArrowState() const { return m_nFirstTab == 0 ? kDisabled : kEnabled; }

int CPageStatusWnd::RightArrowState() const
{
    return m_nFirstTab + 9 < m_nPageCount - 1 ? kEnabled : kDisabled;
}

int CPageStatusWnd::TabState(int j) const
{
    const int page = m_nFirstTab + j;
    if (page >= m_nPageCount) return kDisabled;
    return page == m_nCurrentPage ? kCurrent : kEnabled;
}

plat::LRESULT CPageStatusWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_CREATE: RebuildTips(); break;
    case PTM_SETPAGE:
        OnSetPage(static_cast<int>(static_cast<intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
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
    if (current != m_nCurrentPage) {
        m_nCurrentPage = current;
        const plat::Rect strip(kFirstTabX, 0, kRightArrowX, kElementHeight);
        plat::InvalidateRect(hwnd, &strip, FALSE);
    }
    if (count != m_nPageCount) {
        m_nPageCount = count;
        plat::InvalidateRect(hwnd, nullptr, TRUE);
    }
    if (m_nPageCount <= m_nCurrentPage) m_nCurrentPage = m_nPageCount - 1;
    if (m_nPageCount <= m_nFirstTab) m_nFirstTab = (m_nPageCount - 1) / 10 * 10;
    RebuildTips();
}

void CPageStatusWnd::Scroll(int step)
{
    m_nFirstTab += step;
    RebuildTips();
    const plat::Rect strip(0, 0, kRightArrowX + kTabWidth, kElementHeight);
    plat::InvalidateRect(GetSafeHwnd(), &strip, FALSE);
}

void CPageStatusWnd::OnLeftButtonDown(int x, int y)
{
    if (y < 0 || y >= kElementHeight) return;
    const plat::HWND parent = plat::GetParent(GetSafeHwnd());
    if (x >= kLeftArrowX && x < kFirstTabX) {
        if (m_nFirstTab > 0) Scroll(-10);
    } else if (x >= kRightArrowX && x < kRightArrowX + kTabWidth) {
        if (RightArrowState() == kEnabled) Scroll(10);
    } else if (x >= kFirstTabX && x < kRightArrowX) {
        const int page = m_nFirstTab + (x - kFirstTabX) / kTabWidth;
        if (page < m_nPageCount && page != m_nCurrentPage && parent)
            plat::PostMessage(parent, FVM_GOTOPAGE, static_cast<plat::WPARAM>(page), 0);
    } else if (x >= kPagesButtonX && x < kPagesButtonPressEnd && parent) {
        plat::PostMessage(parent, FVM_MANAGEPAGES, 0, 0);
    }
}

void CPageStatusWnd::OnMouseMove(int x, int y)
{
    QWidget* widget = GetWidget();
    if (!widget) return;
    std::string tip;
    if (y >= 0 && y < kElementHeight && x >= kFirstTabX && x < kRightArrowX)
        tip = m_tips[static_cast<size_t>((x - kFirstTabX) / kTabWidth)];
    widget->setToolTip(QString::fromStdString(tip));
}

void CPageStatusWnd::RebuildTips()
{
    const plat::HWND parent = GetSafeHwnd() ? plat::GetParent(GetSafeHwnd()) : nullptr;
    for (int j = 0; j < kTabCount; ++j) {
        std::string& tip = m_tips[static_cast<size_t>(j)];
        tip.clear();
        const int page = m_nFirstTab + j;
        if (page >= m_nPageCount || !parent) continue;
        char name[kPageNameBuffer] = {};
        plat::SendMessage(parent, FFM_GETPAGENAME, static_cast<plat::WPARAM>(page), reinterpret_cast<plat::LPARAM>(name));
        name[kPageNameBuffer - 1] = '\0';
        tip = name;
    }
}

void CPageStatusWnd::LoadBitmaps()
{
    const QImage bitmap = DesignerBitmapWithKey(kTabsBitmap);
    if (bitmap.isNull()) return;
    // The light grey stands for the button face: left clear, so that the background (and a
    // tab under a digit) shows through.
    const QColor face = QPalette().color(QPalette::Button);
    const QColor clear(Qt::transparent);
    const QColor black(Qt::black), white(Qt::white), grey(0xC0, 0xC0, 0xC0), dark(0x80, 0x80, 0x80);
    m_maps[kEnabled] = MapBitmapColors(bitmap, {{kBlack, black}, {kLightGrey, clear}, {kWhite, white}});
    m_maps[kDisabled] = MapBitmapColors(bitmap, {{kBlack, dark}, {kLightGrey, clear}, {kWhite, grey}});
    m_maps[kCurrent] = MapBitmapColors(bitmap, {{kBlack, white}, {kLightGrey, clear}, {kWhite, black}});
    m_maps[kCount] = MapBitmapColors(bitmap, {{kBlack, black}, {kLightGrey, clear}, {kWhite, face}});
}

void CPageStatusWnd::DrawNumber(QPainter& painter, const QImage& map, int number, int left, int top,
                                bool centred) const
{
    if (number < 1 || number > 999) return;
    const std::string digits = std::to_string(number);
    const int width = static_cast<int>(digits.size()) * kDigitWidth;
    int x = centred ? left + (3 * kDigitWidth - width) / 2 : left;
    for (const char digit : digits) {
        painter.drawImage(x, top, map, kDigitX + kDigitWidth * (digit - '0'), 0, kDigitWidth, kDigitHeight);
        x += kDigitWidth;
    }
}

void CPageStatusWnd::OnPaint(QPainter& painter, const plat::Rect&)
{
    painter.fillRect(QRect(QPoint(0, 0), GetWidget()->size()), QPalette().color(QPalette::Button));
    if (m_nPageCount == 0 || m_nCurrentPage >= m_nPageCount) return;
    if (m_maps[kEnabled].isNull()) LoadBitmaps();
    if (m_maps[kEnabled].isNull()) return;
    const auto element = [&](int map, int x, int source) {
        painter.drawImage(x, 0, m_maps[static_cast<size_t>(map)], source, 0, kTabWidth, kElementHeight);
    };
    element(LeftArrowState(), kLeftArrowX, 15);
    element(RightArrowState(), kRightArrowX, 32);
    for (int j = 0; j < kTabCount; ++j) {
        const int state = TabState(j);
        const int x = kFirstTabX + kTabWidth * j;
        element(state, x, 0);
        if (m_nFirstTab + j < m_nPageCount)
            DrawNumber(painter, m_maps[static_cast<size_t>(state)], m_nFirstTab + j + 1, x + 2, 5, true);
    }
    element(kEnabled, kPagesButtonX, 48);
    DrawNumber(painter, m_maps[kCount], m_nPageCount, kCountX, kCountY, false);
}

} // namespace vlxdesigner
