#pragma once
// The points of a polyline or polygon: a movable global memory block of count points in
// document units, which the list owns, and the frame the designer fits around them. The
// block crosses libraries through IPointList; the list frees it when it goes.

#include "objects/api/IPointList.h"
#include "platform/gdi/Geometry.h"

#include <vector>

namespace plat {
class Archive;
}

class ShapePointList {
public:
    ShapePointList() = default;
    ~ShapePointList();
    ShapePointList(const ShapePointList&) = delete;
    ShapePointList& operator=(const ShapePointList&) = delete;
    ShapePointList(ShapePointList&& other) noexcept;
    ShapePointList& operator=(ShapePointList&& other) noexcept;

    int32_t Count() const { return m_count; }
    const FrameBlock& Frame() const { return m_frame; }
    // Count, the own block (lent, not to be freed by the caller) and the frame.
    PointListBlock Lend() const { return {m_count, m_block, m_frame}; }
    // Takes the block over (the previous one is freed unless it is the same block).
    // False, and nothing taken, when the count is negative or does not fit the block.
    bool Adopt(const PointListBlock& in);
    // A new block with a copy of the source's points, and the source's frame. False,
    // and the list unchanged, when the source does not hold its count or memory runs out.
    bool CopyOf(const PointListBlock& source);

    // The points moved by (dx, dy).
    std::vector<plat::Point> Points(LONG dx = 0, LONG dy = 0) const;

    // Count, points and frame; the frame always.
    void Store(plat::Archive& ar) const;
    // Reads count and points, and the frame when withFrame (records of older documents
    // end after the points). Throws plat::ArchiveException on a cut or impossible count;
    // the list is unchanged then.
    void Load(plat::Archive& ar, bool withFrame);

private:
    static bool Holds(plat::HGLOBAL block, int32_t count);
    void Release();

    int32_t m_count = 0;
    plat::HGLOBAL m_block = nullptr;
    FrameBlock m_frame;
};
