#pragma once
// The arithmetic of a ruler: where document positions fall in ruler pixels, the numbered
// marks and the ticks between them at the current zoom, the read-out text and box, and the
// position and hit test of a guide. Plain values, so the rules are checked without windows.

#include "platform/com/ComBase.h"

#include <string>
#include <vector>

// What a ruler copies from the form for one axis.
struct RulerMetrics {
    double oneUnit = 1.0;     // 1 cm or 1 inch, document units
    double quarterUnit = 1.0; // 0.25 of it
    double tenthUnit = 1.0;   // 0.1 of it
    double eighthUnit = 1.0;  // 0.125 of it
    int16_t unit = 0;         // 0 centimetres, 1 inches
    double unitsPerPixel = 10.0;
    int pageOrigin = 1;  // the page in the unscrolled view, pixels
    LONG pageExtent = 0; // page width (horizontal ruler) or height (vertical)
    int scroll = 0;      // the view's scroll position along the axis
    int offset = 25;     // where the view's client area starts on the ruler
};

struct RulerLabelMark {
    int pixel = 0;
    int label = 0;
};

struct RulerTick {
    int pixel = 0;
    bool longTick = false;
};

// Document position u in ruler pixels: trunc(u / units per pixel) + origin - scroll + offset.
int RulerPixel(const RulerMetrics& metrics, double position);
// The numbered marks: every 1 unit, or every 5 when a unit is under 12 pixels; the last
// may lie beyond the page end.
std::vector<RulerLabelMark> RulerMarks(const RulerMetrics& metrics);
// The ticks between the marks, as many as the zoom leaves room for.
std::vector<RulerTick> RulerTicks(const RulerMetrics& metrics);

// "%+.2fcm" or "%+.2f\"" of a value already in display units.
std::string RulerNumber(double displayValue, int16_t unit);
// The read-out box along the ruler for text of textWidth pixels starting at pixel, kept
// within the ruler's extent and, on the horizontal ruler, right of the 23-pixel corner.
// Returns the box's first pixel; the box is textWidth + 6 long.
int RulerReadoutStart(int pixel, int textWidth, int rulerExtent, bool horizontal);

// A guide's position from a document position: snapped to the grid unless snapping is
// off, then kept within 0 ... pageExtent.
LONG RulerGuidePosition(LONG position, double gridSpacing, bool snap, LONG pageExtent);
// Whether a press at ruler pixel point hits the marker of a guide at ruler pixel
// guidePixel (4 pixels either side).
bool RulerGuideHit(int guidePixel, int point);
