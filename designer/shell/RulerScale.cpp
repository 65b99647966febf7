/*
 * Converts document positions to ruler pixels and decides from the zoom which labels and ticks
 * fit. The functions keep no state and work only from their arguments. RulerMarks and RulerTicks
 * use the same step and mark count, so the ticks always fall between labels that exist, and both
 * place them through RulerPixel, so equal positions share a pixel.
 */
#include "designer/shell/RulerScale.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace {

// Pixel length of a distance d: trunc(d / units per pixel).
int PixelLength(const RulerMetrics& metrics, double d)
{
    return static_cast<int>(std::trunc(d / metrics.unitsPerPixel));
}

int LabelStep(const RulerMetrics& metrics) { return PixelLength(metrics, metrics.oneUnit) < 12 ? 5 : 1; }

int MarkCount(const RulerMetrics& metrics, double major)
{
    if (!(major > 0)) return 1;
    // A page of 2100 with marks every 100 gives 22 marks, 0 to 21. At 2150 a remainder of 50 adds
    // one more, beyond the page end, so that the last partial unit gets ticks too.
    int count = static_cast<int>(std::trunc(metrics.pageExtent / major)) + 1;
    if (metrics.pageExtent - std::trunc(major) * (count - 1) > 0) ++count;
    return count;
}

} // namespace

int RulerPixel(const RulerMetrics& metrics, double position)
{
    return static_cast<int>(std::trunc(position / metrics.unitsPerPixel)) + metrics.pageOrigin - metrics.scroll +
           metrics.offset;
}

std::vector<RulerLabelMark> RulerMarks(const RulerMetrics& metrics)
{
    const int step = LabelStep(metrics);
    const double major = step * metrics.oneUnit;
    std::vector<RulerLabelMark> marks;
    const int count = MarkCount(metrics, major);
    for (int i = 0; i < count; ++i) marks.push_back({RulerPixel(metrics, i * major), i * step});
    return marks;
}

std::vector<RulerTick> RulerTicks(const RulerMetrics& metrics)
{
    const int step = LabelStep(metrics);
    const double major = step * metrics.oneUnit;
    const int count = MarkCount(metrics, major);
    std::vector<RulerTick> ticks;
    const auto add = [&](double position, bool longTick) {
        ticks.push_back({RulerPixel(metrics, position), longTick});
    };
    for (int i = 0; i + 1 < count; ++i) {
        const double start = i * major;
        if (step == 5) {
            if (PixelLength(metrics, major) > 39)
                for (int j = 1; j <= 4; ++j) add(start + j * major / 5, false);
            continue;
        }
        const bool centimetres = metrics.unit == 0;
        const double fine = centimetres ? metrics.tenthUnit : metrics.eighthUnit;
        const int fineCount = centimetres ? 9 : 7;
        if (PixelLength(metrics, fine) > 7) {
            // The middle tick is the long one: the fifth of 9 for centimetres, the fourth of 7 for
            // inches.
            for (int j = 1; j <= fineCount; ++j) add(start + j * fine, j == (fineCount + 1) / 2);
            continue;
        }
        const bool quarters = PixelLength(metrics, metrics.quarterUnit) > 7;
        if (quarters) add(start + metrics.quarterUnit, false);
        if (PixelLength(metrics, metrics.oneUnit) > 19) add(start + 2 * metrics.quarterUnit, true);
        if (quarters) add(start + 3 * metrics.quarterUnit, false);
    }
    return ticks;
}

std::string RulerNumber(double displayValue, int16_t unit)
{
    return QString::asprintf(unit == 0 ? "%+.2fcm" : "%+.2f\"", displayValue).toStdString();
}

int RulerReadoutStart(int pixel, int textWidth, int rulerExtent, bool horizontal)
{
    const int length = textWidth + 6;
    int start = pixel;
    if (start + length > rulerExtent) start = rulerExtent - length;
    const int first = horizontal ? 23 : 0;
    // Applied last, so a box longer than the ruler keeps its beginning visible and runs off the
    // end.
    return std::max(start, first);
}

LONG RulerGuidePosition(LONG position, double gridSpacing, bool snap, LONG pageExtent)
{
    double value = position;
    if (snap && gridSpacing > 0) value = std::round(std::round(value / gridSpacing) * gridSpacing);
    return static_cast<LONG>(std::clamp<double>(value, 0, std::max<LONG>(pageExtent, 0)));
}

bool RulerGuideHit(int guidePixel, int point) { return guidePixel - 4 <= point && point <= guidePixel + 4; }
