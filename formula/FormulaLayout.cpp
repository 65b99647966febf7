/*
 * Keeps one set of font metrics for all layouts, measured on first use and again after each
 * invalidation.
 */
#include "formula/FormulaLayout.h"

#include <algorithm>

namespace formula {

LayoutMetrics& Metrics()
{
    static LayoutMetrics metrics;
    return metrics;
}

void CacheFontMetrics(FormulaDC& dc)
{
    LayoutMetrics& m = Metrics();
    if (m.measured) return;
    for (int code = 0; code < 256; ++code) m.charWidths[code] = dc.CharWidth(static_cast<unsigned char>(code));
    m.measured = true;
    m.lineHeight = dc.FontLineHeight();
    m.halfLineHeight = m.lineHeight / 2;
}

// The line heights keep their last values until the next measurement.
void InvalidateFontMetrics()
{
    LayoutMetrics& m = Metrics();
    std::fill(std::begin(m.charWidths), std::end(m.charWidths), 0);
    m.measured = false;
}

} // namespace formula
