// Rectangles, straight lines and regions written straight into the rows of a 32-bit image.
// Views draw tens of thousands of them (frames, grid lines, XOR handles); going through the
// painter costs a path, a rasterizer pass and a stroker pass each. The pixels written are
// the ones the painter would paint: a rectangle's interior fills the box's pixels left of
// and above its far edges, its one-pixel outline takes every pixel of the box's edges once,
// an open line takes its first pixel and leaves out its last, and a region or a pixel its
// own pixels. A wide solid pen along a row or column of pixels fills a band of them, which
// is written in place when the caps' pixels are known or lie outside the drawing area.

#include "platform/gdi/GdiInternals.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace plat {

namespace {

// What a mix mode does to a pixel, for the modes that need no other pixel than the target's.
struct Ink {
    enum class Op { None, Set, Xor, Invert };
    Op op = Op::None;
    QRgb value = 0;
};

// The ink colour paints with under rop2 (as MixColour mixes it on images, without making
// colours); nullopt for modes only the painter handles.
std::optional<Ink> InkOf(COLORREF colour, int rop2)
{
    const COLORREF plain = PlainColor(colour);
    const QRgb rgb = qRgb(GetRValue(plain), GetGValue(plain), GetBValue(plain)) & 0x00FFFFFF;
    switch (rop2) {
    case R2_NOP: return Ink{};
    case R2_BLACK: return Ink{Ink::Op::Set, 0xFF000000};
    case R2_WHITE: return Ink{Ink::Op::Set, 0xFFFFFFFF};
    case R2_COPYPEN: return Ink{Ink::Op::Set, 0xFF000000 | rgb};
    case R2_NOTCOPYPEN: return Ink{Ink::Op::Set, 0xFF000000 | (~rgb & 0x00FFFFFF)};
    case R2_XORPEN: return Ink{Ink::Op::Xor, rgb};
    case R2_NOT: return Ink{Ink::Op::Invert, 0};
    default: return std::nullopt;
    }
}

void Apply(const Ink& ink, QRgb* row, int left, int right)
{
    switch (ink.op) {
    case Ink::Op::None: break;
    case Ink::Op::Set: std::fill(row + left, row + right, ink.value); break;
    case Ink::Op::Xor:
        for (int x = left; x < right; ++x) row[x] ^= ink.value;
        break;
    case Ink::Op::Invert:
        for (int x = left; x < right; ++x) row[x] = ~row[x] | 0xFF000000;
        break;
    }
}

// The rows of an image and where they may be painted, worked out once for a shape made of
// many areas (a frame's sides, a wide pen's bands).
struct Canvas {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    // The image's pixels, cut to the clip when the clip is one rectangle.
    QRect bounds;
    // A clip of several rectangles; null otherwise.
    const QRegion* clip = nullptr;
};

Canvas CanvasOf(QImage& image, const std::optional<QRegion>& clip)
{
    // Rows from the bits (scanLine would check for sharing once per row).
    Canvas canvas{image.bits(), image.bytesPerLine(), image.rect(), nullptr};
    if (clip && clip->rectCount() > 1) canvas.clip = &*clip;
    else if (clip) canvas.bounds &= clip->boundingRect();
    return canvas;
}

// The part of a that lies in b, both with their corners in order; empty when they do not
// meet. Areas are painted by the thousand, and QRect's & is a call that orders corners too.
QRect Within(const QRect& a, const QRect& b)
{
    return {QPoint(std::max(a.left(), b.left()), std::max(a.top(), b.top())),
            QPoint(std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()))};
}

// Whether the colour's four bytes are one byte repeated (white paper above all): long rows
// of it are set by bytes, which the C library does with the widest stores the processor has.
constexpr bool IsOneByteRepeated(QRgb value) { return value == (value & 0xFFu) * 0x01010101u; }

// Sets the pixels from from to to: by bytes when the run is long and the colour one byte
// repeated (the grey desk around a page fills bands of it on every paint).
void SetRun(QRgb* from, QRgb* to, QRgb value)
{
    if (to - from >= 64 && IsOneByteRepeated(value))
        std::memset(from, static_cast<int>(value & 0xFFu), static_cast<size_t>(to - from) * sizeof(QRgb));
    else std::fill(from, to, value);
}

// Sets the pixels of a column width pixels wide, a store each: setting up a fill per row
// would cost more than the few pixels it sets.
template <int width>
void SetColumn(const Canvas& canvas, const QRect& r, QRgb value)
{
    uchar* rowBits = canvas.bits + r.top() * canvas.bytesPerLine;
    for (int y = r.top(); y <= r.bottom(); ++y, rowBits += canvas.bytesPerLine) {
        QRgb* row = reinterpret_cast<QRgb*>(rowBits) + r.left();
        for (int x = 0; x < width; ++x) row[x] = value;
    }
}

// Paints ink on the pixels of area that lie on the canvas's image and inside its clip.
void PaintArea(const Canvas& canvas, const QRect& area, const Ink& ink)
{
    if (ink.op == Ink::Op::None) return;
    const QRect inside = area.isValid() ? Within(area, canvas.bounds) : area & canvas.bounds;
    if (inside.isEmpty()) return;
    // The mode is chosen once per rectangle, not once per row: frames and lines are mostly
    // columns of one or two pixels, where choosing cost as much as painting.
    const auto eachRow = [&](const QRect& r, auto paintRow) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(canvas.bits + y * canvas.bytesPerLine);
            paintRow(row + r.left(), row + r.right() + 1);
        }
    };
    const auto paint = [&](const QRect& r) {
        if (ink.op != Ink::Op::Set) {
            eachRow(r, [&ink](QRgb* from, QRgb* to) { Apply(ink, from, 0, static_cast<int>(to - from)); });
            return;
        }
        switch (r.width()) {
        case 1: SetColumn<1>(canvas, r, ink.value); break;
        case 2: SetColumn<2>(canvas, r, ink.value); break;
        case 3: SetColumn<3>(canvas, r, ink.value); break;
        case 4: SetColumn<4>(canvas, r, ink.value); break;
        default:
            if (r.width() >= 64 && IsOneByteRepeated(ink.value)) {
                const int byte = static_cast<int>(ink.value & 0xFFu);
                eachRow(r, [byte](QRgb* from, QRgb* to) {
                    std::memset(from, byte, static_cast<size_t>(to - from) * sizeof(QRgb));
                });
            } else {
                eachRow(r, [value = ink.value](QRgb* from, QRgb* to) { std::fill(from, to, value); });
            }
        }
    };
    if (!canvas.clip) {
        paint(inside);
        return;
    }
    for (const QRect& r : *canvas.clip)
        if (const QRect part = Within(r, inside); !part.isEmpty()) paint(part);
}

// Paints ink on the pixels of area that lie on the image and inside clip (when there is one).
void PaintArea(QImage& image, const std::optional<QRegion>& clip, const QRect& area, const Ink& ink)
{
    if (ink.op != Ink::Op::None) PaintArea(CanvasOf(image, clip), area, ink);
}

// Paints ink on the pixels of area that lie on the image and inside clip (when there is
// one), a row of the image at a time: a region's rectangles come in bands of equal top and
// height, and a bar code's bands hold hundreds of narrow bars, which filled one after the
// other would each walk every row of the band again.
void PaintRegion(QImage& image, const std::optional<QRegion>& clip, const QRegion& area, const Ink& ink)
{
    if (ink.op == Ink::Op::None || area.isEmpty()) return;
    QRect limit = area.boundingRect() & image.rect();
    if (clip) limit &= clip->boundingRect();
    if (limit.isEmpty()) return;
    // A clip of several rectangles is cut out of the area once; one rectangle only limits it.
    QRegion clipped;
    const QRegion* pixels = &area;
    if (clip && clip->rectCount() > 1) {
        clipped = area & *clip;
        pixels = &clipped;
    }
    uchar* bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    // The band's rectangles cut to the limit, once per band rather than once per row.
    std::vector<std::pair<int, int>> runs;
    const QRect* const end = pixels->end();
    for (const QRect* band = pixels->begin(); band != end;) {
        const QRect* bandEnd = band + 1;
        while (bandEnd != end && bandEnd->top() == band->top() && bandEnd->bottom() == band->bottom()) ++bandEnd;
        const int top = std::max(band->top(), limit.top());
        const int bottom = std::min(band->bottom(), limit.bottom());
        runs.clear();
        for (const QRect* r = band; r != bandEnd && top <= bottom; ++r) {
            const int left = std::max(r->left(), limit.left());
            const int right = std::min(r->right(), limit.right()) + 1;
            if (left < right) runs.emplace_back(left, right);
        }
        band = bandEnd;
        if (runs.empty()) continue;
        const auto eachRow = [&](auto paint) {
            for (int y = top; y <= bottom; ++y) {
                auto* row = reinterpret_cast<QRgb*>(bits + y * bytesPerLine);
                for (const auto& [left, right] : runs) paint(row + left, row + right);
            }
        };
        if (ink.op == Ink::Op::Set) eachRow([value = ink.value](QRgb* from, QRgb* to) { SetRun(from, to, value); });
        else eachRow([&ink](QRgb* from, QRgb* to) { Apply(ink, from, 0, static_cast<int>(to - from)); });
    }
}

bool IsWhole(const QPointF& p) { return p.x() == std::floor(p.x()) && p.y() == std::floor(p.y()); }

// The ink of a pen of deviceWidth pixels when it is a thin solid one (Ink::Op::None when
// the pen draws nothing); nullopt for pens only the painter draws.
std::optional<Ink> ThinPenInk(const GdiState& s, double deviceWidth)
{
    const UINT style = s.pen.FullStyle() & PS_STYLE_MASK;
    if (style == PS_NULL) return Ink{};
    if (style != PS_SOLID || deviceWidth != 0) return std::nullopt;
    return InkOf(s.pen.GetLogPen().lopnColor, s.rop2);
}

// The pixels the painter gives the round caps of a wide solid line running along a row or
// column of pixels between whole points depend only on the pen's width and the way the
// line runs, not on where it lies: they are drawn once by the painter on a scratch image,
// read back and kept.
struct RoundCaps {
    // Pixels beside the line's lower end (the smaller coordinate along it) and beside its
    // higher end, each relative to that end.
    std::vector<QRect> low;
    std::vector<QRect> high;
};

// Lines of wider pens whose round caps may show are left to the painter.
constexpr int kMaxRoundCapWidth = 128;

// Draws the line through the painter, as any other context over a painter would, and keeps
// the pixels beyond its ends.
RoundCaps DrawRoundCaps(int width, bool vertical, bool reversed)
{
    constexpr int kLength = 4;
    const int margin = width + 2;
    const int low = margin;
    const int high = margin + kLength;
    const QPoint lowEnd = vertical ? QPoint(margin, low) : QPoint(low, margin);
    const QPoint highEnd = vertical ? QPoint(margin, high) : QPoint(high, margin);
    const QSize along(2 * margin + kLength, 2 * margin);
    QImage scratch(vertical ? along.transposed() : along, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    {
        QPainter painter(&scratch);
        const auto dc = GdiContext::ForPainter(&painter);
        Pen pen(PS_SOLID, width, RGB(0, 0, 0));
        dc->SelectPen(&pen);
        const QPoint from = reversed ? highEnd : lowEnd;
        const QPoint to = reversed ? lowEnd : highEnd;
        dc->MoveTo(from.x(), from.y());
        dc->LineTo(to.x(), to.y());
    }
    RoundCaps caps;
    // Runs along each row, cut where the line's box begins and ends.
    const auto part = [&](int x, int y) {
        if (scratch.pixel(x, y) == qRgb(255, 255, 255)) return 0;
        const int a = vertical ? y : x;
        return a < low ? 1 : a >= high ? 3 : 2;
    };
    const auto keep = [&](int kind, const QRect& run) {
        if (kind == 1) caps.low.push_back(run.translated(-lowEnd));
        if (kind == 3) caps.high.push_back(run.translated(-highEnd));
    };
    for (int y = 0; y < scratch.height(); ++y) {
        int start = 0;
        for (int x = 1; x <= scratch.width(); ++x) {
            if (x < scratch.width() && part(x, y) == part(start, y)) continue;
            keep(part(start, y), QRect(start, y, x - start, 1));
            start = x;
        }
    }
    return caps;
}

// The caps of a line width device pixels wide that runs down (vertical) or right, or the
// other way when reversed; kept per thread.
const RoundCaps& RoundCapsOf(int width, bool vertical, bool reversed)
{
    thread_local std::map<int, RoundCaps> kept;
    const int key = width * 4 + (vertical ? 2 : 0) + (reversed ? 1 : 0);
    auto found = kept.find(key);
    if (found == kept.end()) found = kept.emplace(key, DrawRoundCaps(width, vertical, reversed)).first;
    return found->second;
}

// The pixels a solid pen of width (at least 2) device pixels strokes along a line from one
// whole point to another on the same row or column. The painter strokes the line nudged by
// 1/64 pixel and fills the pixels whose centres the outline covers: across the line, width
// pixels starting width / 2 before it; along it, from the first pixel up to, not including,
// the last. A square cap adds width / 2 pixels at each end the same way, a flat one
// nothing; round caps add the pixels the painter gives them (left out when the area that
// may be painted leaves out every pixel they could reach).
struct WideStroke {
    QRect box;
    Ink ink;
    // The caps' pixels beside each end that may show: beside the lower end and the higher.
    struct Cap {
        const std::vector<QRect>* pixels = nullptr;
        QPoint end;
    };
    Cap caps[2];
};

std::optional<WideStroke> WideStrokeOf(const GdiState& s, const QImage& image, const QPointF* ends, double deviceWidth)
{
    // Dashes and slanted lines are the painter's, and so are sizes whose pixel arithmetic
    // could leave the range of int.
    constexpr double kFar = 1 << 28;
    const UINT style = s.pen.FullStyle();
    if ((style & PS_STYLE_MASK) != PS_SOLID || !IsWhole(ends[0]) || !IsWhole(ends[1]) || deviceWidth > kFar)
        return std::nullopt;
    for (const QPointF& end : {ends[0], ends[1]})
        if (std::fabs(end.x()) > kFar || std::fabs(end.y()) > kFar) return std::nullopt;
    const int width = static_cast<int>(deviceWidth);
    const auto ink = InkOf(s.pen.GetLogPen().lopnColor, s.rop2);
    const QPoint from = ends[0].toPoint();
    const QPoint to = ends[1].toPoint();
    const bool vertical = from.x() == to.x();
    if (!ink || from == to || (!vertical && from.y() != to.y())) return std::nullopt;

    // Along and across the line; boxes in those terms are turned back by box().
    const int at = vertical ? from.x() : from.y();
    const int low = vertical ? std::min(from.y(), to.y()) : std::min(from.x(), to.x());
    const int high = vertical ? std::max(from.y(), to.y()) : std::max(from.x(), to.x());
    const int before = width / 2;
    const int after = (width + 1) / 2;
    const auto box = [vertical](int alongFirst, int alongLast, int acrossFirst, int acrossLast) {
        return vertical ? QRect(QPoint(acrossFirst, alongFirst), QPoint(acrossLast, alongLast))
                        : QRect(QPoint(alongFirst, acrossFirst), QPoint(alongLast, acrossLast));
    };
    WideStroke stroke{box(low, high - 1, at - before, at + after - 1), *ink, {}};
    const UINT cap = style & PS_ENDCAP_MASK;
    if (cap == PS_ENDCAP_SQUARE) stroke.box = box(low - before, high + after - 1, at - before, at + after - 1);
    if (cap != PS_ENDCAP_ROUND) return stroke;
    // The round caps' reach, with a pixel to spare all round.
    const QRect reach[] = {box(low - before - 1, low - 1, at - before - 1, at + after),
                           box(high, high + after, at - before - 1, at + after)};
    for (int side = 0; side < 2; ++side) {
        const QRect shown = reach[side] & image.rect();
        if (shown.isEmpty() || (s.clip && !s.clip->intersects(shown))) continue;
        if (width > kMaxRoundCapWidth) return std::nullopt;
        const RoundCaps& caps = RoundCapsOf(width, vertical, vertical ? from.y() > to.y() : from.x() > to.x());
        stroke.caps[side] = side == 0 ? WideStroke::Cap{&caps.low, box(low, low, at, at).topLeft()}
                                      : WideStroke::Cap{&caps.high, box(high, high, at, at).topLeft()};
    }
    return stroke;
}

// Rectangle's pixels for a device box on whole pixels: the interior with fill, the one-pixel
// outline with pen. False, with nothing painted, for boxes the painter draws otherwise.
bool PaintBoxInPlace(QImage& image, const std::optional<QRegion>& clip, const QRectF& box, const Ink& fill,
                     const Ink& pen)
{
    // The painter strokes the top right pixel of a box one pixel wide twice, and leaves
    // corners out or in differently where it cuts an outline at the image's edges (both
    // show under XOR): such boxes, like empty ones, are left to it.
    if (box.width() < 2 || box.height() < 1 || !IsWhole(box.topLeft()) || !IsWhole(box.bottomRight()) ||
        !QRectF(image.rect()).adjusted(0, 0, -1, -1).contains(box))
        return false;
    const QRect r = box.toRect(); // l, t and the far edges l + w, t + h
    const int left = r.left();
    const int top = r.top();
    const int right = left + r.width(); // the far edges, inclusive for the outline
    const int bottom = top + r.height();
    const Canvas canvas = CanvasOf(image, clip);
    PaintArea(canvas, QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), fill);
    PaintArea(canvas, QRect(QPoint(left, top), QPoint(right, top)), pen);
    PaintArea(canvas, QRect(QPoint(left, bottom), QPoint(right, bottom)), pen);
    PaintArea(canvas, QRect(QPoint(left, top + 1), QPoint(left, bottom - 1)), pen);
    PaintArea(canvas, QRect(QPoint(right, top + 1), QPoint(right, bottom - 1)), pen);
    return true;
}

} // namespace

bool GdiContext::CanDrawInPlace() const
{
    const Target& t = *m_target;
    if (t.kind != Target::Kind::Image && t.kind != Target::Kind::Memory) return false;
    if (!t.image || m_state->pathOpen) return false;
    const QImage::Format format = t.image->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

bool GdiContext::RectangleInPlace(const QRectF& box)
{
    if (!CanDrawInPlace()) return false;
    const LogBrush& lb = m_state->brush.GetLogBrush();
    if (lb.lbStyle != BS_SOLID && lb.lbStyle != BS_NULL) return false;
    const auto fill = lb.lbStyle == BS_SOLID ? InkOf(lb.lbColor, m_state->rop2) : std::optional<Ink>(Ink{});
    const auto pen = ThinPenInk(*m_state, DevicePenWidth());
    if (!fill || !pen || !PaintBoxInPlace(*m_target->image, m_state->clip, box, *fill, *pen)) return false;
    // As the painter reports it: the box, and around it what the pen touched.
    ReportDamage(pen->op == Ink::Op::None ? box : box.adjusted(-1, -1, 1, 1));
    return true;
}

bool GdiContext::ThinFrameInPlace(const Rect& device, COLORREF colour)
{
    if (!CanDrawInPlace()) return false;
    const auto pen = InkOf(colour, m_state->rop2);
    // The box Rectangle makes of the corners (its far edges one pixel in).
    const double left = std::min(device.left, device.right);
    const double top = std::min(device.top, device.bottom);
    const double right = std::max(device.left, device.right);
    const double bottom = std::max(device.top, device.bottom);
    const QRectF box(left, top, std::max(0.0, right - left - 1), std::max(0.0, bottom - top - 1));
    if (!pen || !PaintBoxInPlace(*m_target->image, m_state->clip, box, Ink{}, *pen)) return false;
    ReportDamage(pen->op == Ink::Op::None ? box : box.adjusted(-1, -1, 1, 1));
    return true;
}

bool GdiContext::OpenLinesInPlace(const QPointF* points, int count)
{
    if (!CanDrawInPlace() || count < 2) return false;
    if (const double width = DevicePenWidth(); width != 0) {
        const auto stroke = count == 2 ? WideStrokeOf(*m_state, *m_target->image, points, width) : std::nullopt;
        if (!stroke) return false;
        QImage& image = *m_target->image;
        PaintArea(image, m_state->clip, stroke->box, stroke->ink);
        // Most of a cap is usually clipped away: only the pixels near what may show are painted.
        const QRect shown = m_state->clip ? m_state->clip->boundingRect() & image.rect() : image.rect();
        for (const WideStroke::Cap& cap : stroke->caps) {
            if (!cap.pixels) continue;
            for (const QRect& pixels : *cap.pixels)
                if (const QRect r = pixels.translated(cap.end); r.intersects(shown))
                    PaintArea(image, m_state->clip, r, stroke->ink);
        }
        // As the painter reports it: the line grown by the pen's width.
        ReportDamage(QRectF(points[0], points[1]).normalized().adjusted(-width, -width, width, width));
        return true;
    }
    const auto ink = ThinPenInk(*m_state, DevicePenWidth());
    // Where segments cross or overlap, mixing modes would need the painter's order.
    if (!ink || (count > 2 && ink->op != Ink::Op::Set && ink->op != Ink::Op::None)) return false;
    if (ink->op == Ink::Op::None) return true;
    for (int i = 0; i < count; ++i)
        if (!IsWhole(points[i]) || (i > 0 && points[i].x() != points[i - 1].x() && points[i].y() != points[i - 1].y()))
            return false;

    QImage& image = *m_target->image;
    QRectF damage;
    for (int i = 1; i < count; ++i) {
        const QPoint from = points[i - 1].toPoint();
        const QPoint to = points[i].toPoint();
        if (from == to) continue;
        // From the first pixel up to, not including, the last, whichever way the line runs.
        const QPoint step = (to - from) / std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        const QPoint last = to - step;
        PaintArea(image, m_state->clip,
                  QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                        QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
                  *ink);
        damage |= QRectF(from, to).normalized();
    }
    if (!damage.isNull()) ReportDamage(damage.adjusted(-1, -1, 1, 1));
    return true;
}

bool GdiContext::FillSolidRectInPlace(const Rect& rect, const Brush& brush)
{
    // A solid colour simply replaces the pixels (plain 32-bit images included): bar codes
    // and backgrounds are made of many such rectangles.
    const LogBrush& lb = brush.GetLogBrush();
    const Target& t = *m_target;
    if (lb.lbStyle != BS_SOLID || (t.kind != Target::Kind::Image && t.kind != Target::Kind::Memory) || !t.image)
        return false;
    const QImage::Format format = t.image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return false;
    const Rect d = FillPixels(rect);
    const Ink ink{Ink::Op::Set, 0xFF000000 | (ToQColor(PlainColor(lb.lbColor)).rgb() & 0x00FFFFFF)};
    PaintArea(*t.image, m_state->clip, QRect(d.left, d.top, d.Width(), d.Height()), ink);
    ReportDamage(QRectF(d.left, d.top, d.Width(), d.Height()));
    return true;
}

bool GdiContext::FillRegionInPlace(const QRegion& area, const Brush& brush, int rop2)
{
    if (!CanDrawInPlace()) return false;
    const LogBrush& lb = brush.GetLogBrush();
    if (lb.lbStyle == BS_NULL) return true;
    const auto ink = lb.lbStyle == BS_SOLID ? InkOf(lb.lbColor, rop2) : std::nullopt;
    if (!ink) return false;
    PaintRegion(*m_target->image, m_state->clip, area, *ink);
    return true;
}

bool GdiContext::InvertRegionInPlace(const QRegion& area)
{
    if (!CanDrawInPlace()) return false;
    PaintRegion(*m_target->image, m_state->clip, area, Ink{Ink::Op::Invert});
    return true;
}

bool GdiContext::PaintPenAreasInPlace(const std::vector<QRect>& areas)
{
    const auto ink = InkOf(m_state->pen.GetLogPen().lopnColor, m_state->rop2);
    if (!ink) return false;
    if (ink->op == Ink::Op::None) return true;
    const Canvas canvas = CanvasOf(*m_target->image, m_state->clip);
    for (const QRect& area : areas) PaintArea(canvas, area, *ink);
    return true;
}

bool GdiContext::SetPixelInPlace(const QPointF& device, COLORREF color)
{
    if (!CanDrawInPlace() || !IsWhole(device)) return false;
    const QRect pixel(device.toPoint(), QSize(1, 1));
    PaintArea(*m_target->image, m_state->clip, pixel,
              Ink{Ink::Op::Set, 0xFF000000 | (ToQColor(PlainColor(color)).rgb() & 0x00FFFFFF)});
    ReportDamage(QRectF(pixel));
    return true;
}

bool GdiContext::SetPixelLatticeInPlace(const std::vector<double>& xs, const std::vector<double>& ys, COLORREF color)
{
    if (!CanDrawInPlace()) return false;
    // Whole pixels well inside the range of int, as single pixels are placed.
    constexpr double kFar = 1 << 28;
    const auto placeable = [](double v) { return v == std::floor(v) && std::fabs(v) <= kFar; };
    if (!std::all_of(xs.begin(), xs.end(), placeable) || !std::all_of(ys.begin(), ys.end(), placeable)) return false;
    // Sorted and each once: setting a pixel twice leaves what setting it once does.
    const auto sortedPixels = [](const std::vector<double>& values) {
        std::vector<int> pixels(values.begin(), values.end());
        std::sort(pixels.begin(), pixels.end());
        pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
        return pixels;
    };
    const std::vector<int> columns = sortedPixels(xs);
    const std::vector<int> rows = sortedPixels(ys);
    if (columns.empty() || rows.empty()) return true;

    QImage& image = *m_target->image;
    const QRgb value = 0xFF000000 | (ToQColor(PlainColor(color)).rgb() & 0x00FFFFFF);
    // The crossings inside area, which lies on the image.
    const auto paint = [&](const QRect& area) {
        const auto firstColumn = std::lower_bound(columns.begin(), columns.end(), area.left());
        const auto endColumn = std::upper_bound(firstColumn, columns.end(), area.right());
        const auto firstRow = std::lower_bound(rows.begin(), rows.end(), area.top());
        const auto endRow = std::upper_bound(firstRow, rows.end(), area.bottom());
        if (firstColumn == endColumn || firstRow == endRow) return;
        uchar* bits = image.bits();
        const qsizetype bytesPerLine = image.bytesPerLine();
        for (auto y = firstRow; y != endRow; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + *y * bytesPerLine);
            for (auto x = firstColumn; x != endColumn; ++x) row[*x] = value;
        }
    };
    const QRect onImage = image.rect();
    if (!m_state->clip) paint(onImage);
    else
        for (const QRect& r : *m_state->clip)
            if (const QRect part = r & onImage; !part.isEmpty()) paint(part);
    // As single pixels report it, all of them together.
    ReportDamage(QRectF(QPointF(columns.front(), rows.front()), QPointF(columns.back() + 1, rows.back() + 1)));
    return true;
}

} // namespace plat
