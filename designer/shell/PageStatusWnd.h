#pragma once
// The page tabs of a child frame's status bar: an arrow for the previous ten pages, ten
// numbered tabs, an arrow for the next ten, a button for the page dialog and the page
// count. A tab press asks the status bar (its parent) for that page with FVM_GOTOPAGE; the
// tabs change only when the view answers with PTM_SETPAGE. Each tab's tool tip shows its
// page's name. (The fill-in control has page tabs of its own; these are the designer's.)
// The numbers are drawn in the window's font and the tabs are as wide as three digits of it,
// so every element follows the font; each is as high as the window.

#include "platform/ui/Window.h"

#include <QImage>

struct PageTabsMetrics;
class QFont;

#include <array>
#include <string>

namespace vlxdesigner {

class CPageStatusWnd : public plat::Window {
public:
    static constexpr int kTabCount = 10;

    int CurrentPage() const { return m_currentPage; }
    int PageCount() const { return m_pageCount; }
    int FirstTab() const { return m_firstTab; }
    // The tool tip of tab j, empty when it shows no page.
    const std::string& TabTip(int j) const { return m_tips[static_cast<size_t>(j)]; }

    // Where the elements lie, in client pixels (the pages button's press area is twice its width).
    plat::Rect LeftArrowRect() const;
    plat::Rect TabRect(int j) const;
    plat::Rect RightArrowRect() const;
    plat::Rect PagesButtonRect() const;
    plat::Rect CountRect() const;
    // The width the tabs need, up to the page count, when drawn in font.
    static int WidthFor(const QFont& font);

    // Element states as painted: 0 enabled, 1 disabled, 2 current.
    int LeftArrowState() const;
    int RightArrowState() const;
    int TabState(int j) const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    void OnSetPage(int current, int count);
    void OnLeftButtonDown(int x, int y);
    void OnMouseMove(int x, int y);
    void RebuildTips();
    void Scroll(int step);
    // The bitmap's four colour maps: enabled, disabled, current, count.
    void LoadBitmaps();
    PageTabsMetrics Metrics() const;
    int ElementHeight() const;
    void DrawTab(QPainter& painter, int j) const;

    int m_currentPage = 0;
    int m_pageCount = 1;
    int m_firstTab = 0;
    std::array<std::string, kTabCount> m_tips;
    std::array<QImage, 4> m_maps;
};

} // namespace vlxdesigner
