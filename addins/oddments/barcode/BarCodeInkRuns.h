#pragma once
// The runs of ink on a scratch image painted black on white: how the bar code's kept pixel
// patterns are read back from what the context itself drew.

#include <QColor>
#include <QImage>

// Calls take(y, x, end) for each run of non-white pixels [x, end) on row y, rows top down.
template <class Take>
void ForEachInkRun(const QImage& scratch, Take&& take)
{
    const QRgb paper = QColor(Qt::white).rgb();
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width();) {
            if (row[x] == paper) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < scratch.width() && row[end] != paper) ++end;
            take(y, x, end);
            x = end;
        }
    }
}
