#pragma once
// The point-list shapes' interfaces: IPointList (the points and the frame of a polyline
// or polygon) and IPolygonShape (the polygon's style block). Null pointers give E_FAIL.
// Slot order is the contract.
//
// The point array crosses libraries in a movable global memory block of count x 8 bytes
// (int32 x, int32 y in document units, in drawing order). The block belongs to the
// object: GetPoints lends it, SetPoints hands a block over for good.

#include "objects/api/RectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"

#include <cstddef>
#include <cstdint>

struct ShapePoint {
    int32_t x = 0;
    int32_t y = 0;
    friend constexpr bool operator==(const ShapePoint&, const ShapePoint&) = default;
};
static_assert(sizeof(ShapePoint) == 8);

// The four corner points of the parallelogram the designer fits around the points.
struct FrameBlock {
    ShapePoint corners[4];
};
static_assert(sizeof(FrameBlock) == 32);

// What GetPoints and SetPoints exchange: the count, the block holding the points and
// the frame. The block is a pointer-sized handle, never stored in a file.
struct PointListBlock {
    int32_t count = 0;
    plat::HGLOBAL points = nullptr;
    FrameBlock frame;
};

// The polygon's style: a reserved word kept as loaded, its outline and its fill.
struct PolygonBlock {
    int32_t reserved = 0;
    LineStyleBlock line;
    FillBlock fill{0x808080, 0xFFFFFF, kPlainPattern}; // a new polygon is filled white
};
static_assert(sizeof(PolygonBlock) == 32);
static_assert(offsetof(PolygonBlock, line) == 4);
static_assert(offsetof(PolygonBlock, fill) == 20);

struct IPointList : IUnknown {
    virtual HRESULT GetPoints(void* outBlock) = 0;      // 3: PointListBlock, array lent
    virtual HRESULT SetPoints(const void* inBlock) = 0; // 4: PointListBlock, array taken over
};

struct IPolygonShape : IUnknown {
    virtual HRESULT GetPolygonData(void* out32) = 0;      // 3: PolygonBlock
    virtual HRESULT SetPolygonData(const void* in32) = 0; // 4
};
