/*
 * Lays the visible, not minimized forms out in a near-square grid that fills the viewport, then
 * gives the activation back to the form that had it.
 */
#include "designer/shell/TileSubWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <cmath>
#include <vector>

void TileSubWindows(QMdiArea* area)
{
    std::vector<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : area->subWindowList())
        if (window->isVisible() && !window->isMinimized()) windows.push_back(window);
    if (windows.empty()) return;
    const int count = static_cast<int>(windows.size());
    // Five forms give 3 columns and 2 rows; the last row then holds 2 forms, each half the width.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(count)))));
    const int rows = (count + columns - 1) / columns;
    const QRect shown = area->viewport()->rect();
    const int height = std::max(1, shown.height() / rows);
    QMdiSubWindow* active = area->activeSubWindow();
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[static_cast<size_t>(i)];
        // A maximized form must return to its normal state before it can take a cell's geometry.
        window->showNormal();
        // The last row's forms share its width, so that no gap is left at its end.
        const int row = i / columns;
        const int inRow = row == rows - 1 ? count - row * columns : columns;
        const int width = std::max(1, shown.width() / inRow);
        window->setGeometry(QRect((i % columns) * width, row * height, width, height));
    }
    if (active) area->setActiveSubWindow(active);
}
