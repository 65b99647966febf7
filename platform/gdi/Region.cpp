/*
 * Builds and combines sets of device pixels on top of QRegion. The shape builders and SetRectRgn
 * replace m_region, the one piece of state, and the queries read it. Where a builder takes two
 * corners, ToQRect first puts them in order and turns exclusive edges into a position and a size.
 * CombineRgn and OffsetRgn change the set and answer with RegionType, so a caller learns at once
 * whether any pixels are left.
 */
#include "platform/gdi/Region.h"

#include <QPainterPath>
#include <QPolygon>

namespace plat {

namespace {

// Corners may come in either order: (10, 10, 0, 0) gives the same 10 x 10 box as (0, 0, 10, 10).
// Passing width and height to QRect keeps the right and bottom edges out of the set.
QRect ToQRect(int left, int top, int right, int bottom)
{
    Rect r(left, top, right, bottom);
    r.Normalize();
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

bool Region::CreateRectRgn(int left, int top, int right, int bottom)
{
    m_region = QRegion(ToQRect(left, top, right, bottom));
    return true;
}

bool Region::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const QRect box = ToQRect(left, top, right, bottom);
    m_region = box.isEmpty() ? QRegion() : QRegion(box, QRegion::Ellipse);
    return true;
}

bool Region::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    const QRect box = ToQRect(left, top, right, bottom);
    const int ew = std::min(std::abs(ellipseWidth), box.width());
    const int eh = std::min(std::abs(ellipseHeight), box.height());
    m_region = QRegion(box);
    // Half of an ellipse side below 2 is 0 pixels, which leaves no corner to cut, so the plain
    // rectangle stands.
    if (ew < 2 || eh < 2) return true;
    // Each corner square of half the ellipse keeps only the part inside the ellipse.
    const int rx = ew / 2;
    const int ry = eh / 2;
    const int r = box.left() + box.width();
    const int b = box.top() + box.height();
    // For a 40 x 40 box at the origin and a 20 x 20 ellipse, the top right ellipse starts at x =
    // 20 and its corner square, 10 wide, at x = 30.
    const QRect ellipses[4] = {{box.left(), box.top(), ew, eh},
                               {r - ew, box.top(), ew, eh},
                               {box.left(), b - eh, ew, eh},
                               {r - ew, b - eh, ew, eh}};
    const QRect squares[4] = {{box.left(), box.top(), rx, ry},
                              {r - rx, box.top(), rx, ry},
                              {box.left(), b - ry, rx, ry},
                              {r - rx, b - ry, rx, ry}};
    for (int i = 0; i < 4; ++i) {
        m_region -= QRegion(squares[i]);
        m_region += QRegion(squares[i]) & QRegion(ellipses[i], QRegion::Ellipse);
    }
    return true;
}

bool Region::CreatePolygonRgn(const Point* points, int count, int fillMode)
{
    return CreatePolyPolygonRgn(points, &count, 1, fillMode);
}

bool Region::CreatePolyPolygonRgn(const Point* points, const int* counts, int polygonCount, int fillMode)
{
    if (!points || !counts || polygonCount <= 0) return false;
    const Qt::FillRule rule = fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill;
    // Collected in a local, so a polygon refused halfway leaves m_region as it was.
    QRegion result;
    const Point* p = points;
    for (int i = 0; i < polygonCount; ++i) {
        if (counts[i] < 2) return false;
        QPolygon polygon;
        for (int k = 0; k < counts[i]; ++k) polygon << QPoint(p[k].x, p[k].y);
        // Under WINDING the polygons add up. Otherwise a pixel covered by two of them drops out,
        // so an inner polygon cuts a hole.
        if (rule == Qt::WindingFill) result |= QRegion(polygon, rule);
        else result ^= QRegion(polygon, rule);
        // The polygons share one point array, end to end: with counts {3, 4} the second starts at
        // points[3].
        p += counts[i];
    }
    m_region = result;
    return true;
}

bool Region::CreateFromPath(const QPainterPath& devicePath)
{
    const Qt::FillRule rule = devicePath.fillRule();
    QRegion result;
    for (const QPolygonF& polygon : devicePath.toFillPolygons()) result ^= QRegion(polygon.toPolygon(), rule);
    m_region = result;
    return true;
}

void Region::SetRectRgn(int left, int top, int right, int bottom)
{
    m_region = QRegion(ToQRect(left, top, right, bottom));
}

int Region::CombineRgn(const Region* a, const Region* b, int mode)
{
    if (!a) return RGN_ERROR;
    // RGN_COPY alone does without a second operand. A refused call leaves this region unchanged.
    if (mode != RGN_COPY && !b) return RGN_ERROR;
    switch (mode) {
    // The operators build a new QRegion before the assignment, which is what lets a or b be this
    // region.
    case RGN_AND: m_region = a->m_region & b->m_region; break;
    case RGN_OR: m_region = a->m_region | b->m_region; break;
    case RGN_XOR: m_region = a->m_region ^ b->m_region; break;
    case RGN_DIFF: m_region = a->m_region - b->m_region; break;
    case RGN_COPY: m_region = a->m_region; break;
    default: return RGN_ERROR;
    }
    return RegionType();
}

bool Region::EqualRgn(const Region* other) const { return other && m_region == other->m_region; }

int Region::OffsetRgn(int dx, int dy)
{
    m_region.translate(dx, dy);
    return RegionType();
}

bool Region::PtInRegion(int x, int y) const { return m_region.contains(QPoint(x, y)); }

bool Region::RectInRegion(const Rect& rect) const
{
    const Rect r = rect.Normalized();
    // One shared pixel is enough; the rectangle need not lie wholly inside.
    return m_region.intersects(QRect(r.left, r.top, r.Width(), r.Height()));
}

int Region::GetRgnBox(Rect* box) const
{
    if (box) {
        // QRect::right() is left + width - 1, so the exclusive edges are formed from the size:
        // columns 3 to 12 give left 3 and right 13.
        const QRect b = m_region.boundingRect();
        *box = m_region.isEmpty() ? Rect{} : Rect(b.left(), b.top(), b.left() + b.width(), b.top() + b.height());
    }
    return RegionType();
}

int Region::RegionType() const
{
    if (m_region.isEmpty()) return NULLREGION;
    return m_region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::vector<Rect> Region::Rectangles() const
{
    std::vector<Rect> result;
    for (const QRect& r : m_region) result.emplace_back(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    return result;
}

} // namespace plat
