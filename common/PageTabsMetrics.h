#pragma once
// The page tabs' geometry from the font their numbers are drawn in: an arrow, ten tabs wide
// enough for a three-digit page number, an arrow. The designer's status bar and the fill-in
// control both lay out their tabs with it, so page numbers stay readable at any font size.

#include <QFontMetrics>
#include <QString>

#include <algorithm>

struct PageTabsMetrics {
    static constexpr int kTabs = 10;
    static constexpr int kArrowWidth = 16;
    static constexpr int kMinTabWidth = 16;

    explicit PageTabsMetrics(const QFontMetrics& metrics)
        : tabWidth(std::max(kMinTabWidth, metrics.horizontalAdvance(QStringLiteral("888")) + 8)),
          numberWidth(metrics.horizontalAdvance(QStringLiteral("888")))
    {
    }

    int TabLeft(int j) const { return kArrowWidth + tabWidth * j; }
    int RightArrowLeft() const { return TabLeft(kTabs); }
    int StripWidth() const { return RightArrowLeft() + kArrowWidth; }
    // The tab under x, or -1.
    int TabAt(int x) const { return x >= TabLeft(0) && x < RightArrowLeft() ? (x - kArrowWidth) / tabWidth : -1; }

    int tabWidth;
    // The width of the widest page number drawn (three digits).
    int numberWidth;
};
