#pragma once
// The vertices and frame of a point-list shape, taken from the object's lent block for
// editing in place: changes act on the object's own array, and Commit writes the block
// back so that the object takes the new frame too.

#include "objects/api/IPointList.h"
#include "platform/gdi/Geometry.h"

#include <vector>

class VertexBlock {
public:
    explicit VertexBlock(IPointList* list);
    ~VertexBlock();
    VertexBlock(const VertexBlock&) = delete;
    VertexBlock& operator=(const VertexBlock&) = delete;

    int Count() const { return m_count; }
    ShapePoint& operator[](int i) { return m_points[i]; }
    const ShapePoint& operator[](int i) const { return m_points[i]; }
    FrameBlock& Frame() { return m_block.frame; }
    std::vector<plat::Point> Points() const;
    // Refits the frame around the vertices, keeping its side directions.
    void RefitFrame();
    void Commit();

private:
    IPointList* m_list;
    PointListBlock m_block;
    ShapePoint* m_points = nullptr;
    int m_count = 0;
};

// Hands the object a new block holding points (the object owns it from then on), keeping
// the object's frame.
void ReplaceVertices(IPointList* list, const std::vector<plat::Point>& points);
