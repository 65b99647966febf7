#pragma once
// The points a point-list object lends (IPointList::GetPoints), locked for reading while
// this lives. The block stays the object's; an object without points, or a block smaller
// than its count says, gives no points.

#include "objects/api/IPointList.h"

class LentPoints {
public:
    explicit LentPoints(IPointList* list)
    {
        if (!list || FAILED(list->GetPoints(&m_block)) || m_block.count <= 0 || !m_block.points) return;
        if (plat::GlobalSize(m_block.points) < static_cast<size_t>(m_block.count) * sizeof(ShapePoint)) return;
        m_points = static_cast<const ShapePoint*>(plat::GlobalLock(m_block.points));
        if (m_points) m_count = m_block.count;
    }
    ~LentPoints()
    {
        if (m_points) plat::GlobalUnlock(m_block.points);
    }
    LentPoints(const LentPoints&) = delete;
    LentPoints& operator=(const LentPoints&) = delete;

    int Count() const { return m_count; }
    const ShapePoint& operator[](int i) const { return m_points[i]; }
    const PointListBlock& Block() const { return m_block; }

private:
    PointListBlock m_block;
    const ShapePoint* m_points = nullptr;
    int m_count = 0;
};
