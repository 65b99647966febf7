/*
 * Integer points, sizes and rectangles as plain constexpr values. A rectangle stores its four
 * edges, and its width, height, centre and emptiness are worked out from them at each call. The
 * edges may stand in either order: nothing sorts them until Normalize or Normalized is called, and
 * until then a reversed rectangle counts as empty to the hit test, Intersect and Union. Mapping
 * hands back such rectangles when an axis is flipped, so normalise them before testing or
 * combining.
 */
#pragma once
// Document geometry with the semantics forms were laid out in: a rectangle's right and
// bottom edges are exclusive. Never use QRect for document geometry (its right() is
// inclusive); convert at the drawing layer only.

#include <algorithm>
#include <cstdint>

namespace plat {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
    constexpr Point() = default;
    constexpr Point(int32_t px, int32_t py) : x(px), y(py) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    friend constexpr bool operator==(Point, Point) = default;
};

struct Size {
    int32_t cx = 0;
    int32_t cy = 0;
    constexpr Size() = default;
    constexpr Size(int32_t w, int32_t h) : cx(w), cy(h) {}
    friend constexpr bool operator==(Size, Size) = default;
};

struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    // The second argument's type picks the meaning: from (10, 10), Size(5, 5) gives right 15,
    // while Point(5, 5) gives right 5, a reversed rectangle.
    constexpr Rect(Point topLeft, Size size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy)
    {
    }
    constexpr Rect(Point topLeft, Point bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y)
    {
    }

    // Negative when the edges are reversed.
    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr Size GetSize() const { return {Width(), Height()}; }
    constexpr Point TopLeft() const { return {left, top}; }
    constexpr Point BottomRight() const { return {right, bottom}; }
    // Division truncates toward zero, so edges 0 and 5 give 2, but -5 and 0 give -2.
    constexpr Point CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // Empty: no area (width or height not positive).
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsEmpty: {5, 5, 5, 5} is empty but not null.
    constexpr bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Right and bottom are exclusive.
    constexpr bool PtInRect(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    constexpr void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { *this = {l, t, r, b}; }
    constexpr void SetRectEmpty() { *this = {}; }
    constexpr void Normalize()
    {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }
    constexpr Rect Normalized() const
    {
        Rect r = *this;
        r.Normalize();
        return r;
    }
    constexpr void Inflate(int32_t dx, int32_t dy)
    {
        left -= dx;
        top -= dy;
        right += dx;
        bottom += dy;
    }
    constexpr void Inflate(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Does not stop at zero size: a width of 10 deflated by 6 leaves left 6 and right 4, which is
    // empty, yet Normalize would turn it into a rectangle 2 wide.
    constexpr void Deflate(int32_t dx, int32_t dy) { Inflate(-dx, -dy); }
    constexpr void Offset(int32_t dx, int32_t dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    constexpr void Offset(Point d) { Offset(d.x, d.y); }
    constexpr Rect Offsetted(int32_t dx, int32_t dy) const
    {
        Rect r = *this;
        r.Offset(dx, dy);
        return r;
    }

    // The overlap of two rectangles; empty (all zero) when they do not overlap.
    static constexpr Rect Intersect(const Rect& a, const Rect& b)
    {
        // Without overlap the inner edges meet or cross: spans 0..10 and 10..20 give left 10,
        // right 10, so rectangles that merely touch do not intersect.
        Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
        return r.IsEmpty() ? Rect{} : r;
    }
    // The smallest rectangle holding both; an empty operand is ignored.
    static constexpr Rect Union(const Rect& a, const Rect& b)
    {
        // Empty operands are dropped first, because their edges would otherwise stretch the
        // result, as a default rectangle would pull it to the origin.
        if (a.IsEmpty()) return b.IsEmpty() ? Rect{} : b;
        if (b.IsEmpty()) return a;
        return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
    }
    constexpr bool Intersects(const Rect& o) const { return !Intersect(*this, o).IsEmpty(); }

    // Compares edges, not area: two empty rectangles at different places are unequal.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace plat
