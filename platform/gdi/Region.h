#pragma once
// A region: a set of device pixels (regions are in device units, whatever the mapping of
// the context they are used with). Rectangles follow the platform's rule: right and bottom
// are exclusive.

#include "platform/gdi/GdiObjects.h"

#include <QRegion>

class QPainterPath;

namespace plat {

class Region : public GdiObject {
public:
    Region() : GdiObject(GdiObjectType::Region) {}
    explicit Region(const QRegion& pixels) : GdiObject(GdiObjectType::Region), m_region(pixels) {}
    Region(const Region& other) = default;
    Region& operator=(const Region& other) = default;

    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateRectRgnIndirect(const Rect& rect) { return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); }
    // An ellipse inscribed in the rectangle.
    bool CreateEllipticRgn(int left, int top, int right, int bottom);
    bool CreateEllipticRgnIndirect(const Rect& rect)
    {
        return CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    // A rectangle whose corners are rounded by an ellipse of ellipseWidth x ellipseHeight.
    bool CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    // fillMode ALTERNATE or WINDING.
    bool CreatePolygonRgn(const Point* points, int count, int fillMode);
    bool CreatePolyPolygonRgn(const Point* points, const int* counts, int polygonCount, int fillMode);
    // The pixels inside a path given in device coordinates (its own fill rule).
    bool CreateFromPath(const QPainterPath& devicePath);
    void SetRectRgn(int left, int top, int right, int bottom);
    void SetRectRgn(const Rect& rect) { SetRectRgn(rect.left, rect.top, rect.right, rect.bottom); }

    // this = a op b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, or RGN_COPY of a). Either operand
    // may be this region. Returns the region type, RGN_ERROR for a bad mode or operand.
    int CombineRgn(const Region* a, const Region* b, int mode);
    int CopyRgn(const Region* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    bool EqualRgn(const Region* other) const;
    int OffsetRgn(int dx, int dy);
    int OffsetRgn(Point delta) { return OffsetRgn(delta.x, delta.y); }
    bool PtInRegion(int x, int y) const;
    bool PtInRegion(Point p) const { return PtInRegion(p.x, p.y); }
    bool RectInRegion(const Rect& rect) const;
    // The bounding box; returns the region type.
    int GetRgnBox(Rect* box) const;
    // NULLREGION, SIMPLEREGION (one rectangle) or COMPLEXREGION.
    int RegionType() const;
    bool IsEmpty() const { return m_region.isEmpty(); }
    // The rectangles the region is made of.
    std::vector<Rect> Rectangles() const;

    const QRegion& Pixels() const { return m_region; }
    void SetPixels(const QRegion& pixels) { m_region = pixels; }

private:
    QRegion m_region;
};

using HRGN = Region*;

} // namespace plat
