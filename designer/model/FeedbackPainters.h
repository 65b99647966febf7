#pragma once
// The exclusive-or feedback of tracked objects. Colours are lightened 60 % towards white
// on devices of more than 8 bits per pixel (0x808080 on others) and inverted, since they
// are drawn with the exclusive-or pen or combined with the screen by a source-invert
// transfer; in outline mode (QuickEdit) only thin grey outlines are drawn. Drawing is in
// device units; the rectangles given are in the context's logical units.

#include "objects/api/RectBlocks.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

#include <cstddef>

namespace plat {
class DeviceContext;
class Region;
} // namespace plat
struct IFileComponent;
struct IRectStyle;

// The colour feedback is drawn in for a colour of the object.
COLORREF FeedbackColour(plat::DeviceContext* dc, COLORREF colour);
// The grey of outline feedback.
constexpr COLORREF kOutlineFeedbackColour = 0x808080;

// The outline-mode feedback of rectangles given in device units, normalised: one-pixel grey
// outlines with a hollow brush, exclusive-or when xorPen; one pen for them all.
void DrawOutlineRects(plat::DeviceContext* dc, const plat::Rect* rects, size_t count, bool xorPen);
// The object's rectangle data with its rectangle moved by (dx, dy).
RectData MovedRectData(IRectStyle* style, LONG dx, LONG dy);
// An object's border and fill from its rectangle data, at the data's rectangle.
void DrawMoveFeedback(plat::DeviceContext* dc, const RectData& data, bool outlineOnly, bool xorPen);
// The rectangle data's rectangle with the edges of handle mode (1-8, the hit code) moved
// to (x, y), normalised.
plat::Rect TrackedRect(const plat::Rect& rect, LONG mode, LONG x, LONG y);
// The border and fill at the resized rectangle.
void DrawTrackFeedback(plat::DeviceContext* dc, const RectData& data, LONG mode, LONG x, LONG y, bool outlineOnly,
                       bool xorPen);
// Fills region (device units) with a patterned fill in feedback colours through the
// document's pattern painter, within the view's client area. A see-through background is
// drawn black, which the exclusive-or pen and the source-invert transfer leave as it was,
// so that the feedback comes off again. FALSE (nothing drawn) for a plain fill or without
// a painter: the caller fills solid then.
bool FillFeedbackPattern(IFileComponent* document, plat::DeviceContext* dc, plat::Region* region,
                         const FillBlock& fill);
// The area a feedback at rect covers, in client pixels: rect grown by margin units,
// converted with the document's mapping and grown by one pixel.
plat::Rect FeedbackBounds(IFileComponent* document, plat::Rect rect, LONG margin);
// Unites area into bounds (copied when bounds is empty).
void UniteBounds(plat::Rect* bounds, const plat::Rect& area);

// A measure line from (x1, y1) to (x2, y2) in logical units, exclusive-or, only while the
// document's MeasureLine option is on.
void DrawXorGuide(IFileComponent* document, plat::DeviceContext* dc, plat::Point from, plat::Point to);
// The marker square of guides and rotation handles at (x, y), exclusive-or.
void DrawMarker(plat::DeviceContext* dc, LONG x, LONG y);
