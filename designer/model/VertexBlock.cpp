/*
 * Edits a shape's vertices through a locked global memory block that its point list lends, or
 * replaces the whole block. A VertexBlock holds the lock from construction to destruction and lets
 * go of it only while Commit hands the block back. An unusable block leaves the count at 0.
 */
#include "designer/model/VertexBlock.h"

#include "common/PointGeometry.h"

#include <cstring>

VertexBlock::VertexBlock(IPointList* list) : m_list(list)
{
    if (!list || FAILED(list->GetPoints(&m_block)) || m_block.count <= 0 || !m_block.points) return;
    // A block smaller than its count claims is refused, since indexing would run past its end: 3
    // vertices need at least 3 * sizeof(ShapePoint) bytes.
    if (plat::GlobalSize(m_block.points) < static_cast<size_t>(m_block.count) * sizeof(ShapePoint)) return;
    m_points = static_cast<ShapePoint*>(plat::GlobalLock(m_block.points));
    if (m_points) m_count = m_block.count;
}

VertexBlock::~VertexBlock()
{
    if (m_points) plat::GlobalUnlock(m_block.points);
}

std::vector<plat::Point> VertexBlock::Points() const
{
    std::vector<plat::Point> points;
    points.reserve(m_count);
    for (int i = 0; i < m_count; ++i) points.emplace_back(m_points[i].x, m_points[i].y);
    return points;
}

void VertexBlock::RefitFrame()
{
    if (m_count == 0) return;
    plat::Point corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {m_block.frame.corners[i].x, m_block.frame.corners[i].y};
    const std::vector<plat::Point> points = Points();
    FitParallelogram(corners, points.data(), m_count);
    for (int i = 0; i < 4; ++i) m_block.frame.corners[i] = {corners[i].x, corners[i].y};
}

void VertexBlock::Commit()
{
    if (!m_list || !m_points) return;
    // The block is unlocked while the object takes it and locked again afterwards, so that editing
    // can go on. Pointers taken into the array before Commit must not be used after it.
    plat::GlobalUnlock(m_block.points);
    m_points = nullptr;
    m_list->SetPoints(&m_block);
    m_points = static_cast<ShapePoint*>(plat::GlobalLock(m_block.points));
}

void ReplaceVertices(IPointList* list, const std::vector<plat::Point>& points)
{
    if (!list) return;
    PointListBlock block;
    list->GetPoints(&block);
    block.count = static_cast<int32_t>(points.size());
    // No points give a null handle with count 0, and nothing is allocated.
    block.points = points.empty() ? nullptr : plat::GlobalAlloc(plat::GHND, points.size() * sizeof(ShapePoint));
    if (!points.empty() && !block.points) return;
    if (block.points) {
        auto* target = static_cast<ShapePoint*>(plat::GlobalLock(block.points));
        for (size_t i = 0; i < points.size(); ++i) target[i] = {points[i].x, points[i].y};
        plat::GlobalUnlock(block.points);
    }
    // Ownership passes only on success, so a refused block is freed here.
    if (FAILED(list->SetPoints(&block)) && block.points) plat::GlobalFree(block.points);
}
