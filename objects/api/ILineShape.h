#pragma once
// ILineShape: a straight line's end points and line style together, for the designer's
// line pages and the add-in objects that take over a line's attributes. Null pointers
// give E_FAIL. Slot order is the contract.

#include "objects/api/RectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComBase.h"

#include <cstddef>
#include <cstdint>

// The end points in document units; the first is where the user started the line.
struct EndPointBlock {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};
static_assert(sizeof(EndPointBlock) == 16);

// The 32 bytes GetLineData and SetLineData exchange.
struct LineShapeData {
    EndPointBlock points;
    LineStyleBlock style;
};
static_assert(sizeof(LineShapeData) == 32);
static_assert(offsetof(LineShapeData, style) == 16);

struct ILineShape : IUnknown {
    virtual HRESULT GetLineData(void* out32) = 0;      // 3: LineShapeData
    virtual HRESULT SetLineData(const void* in32) = 0; // 4
    virtual HRESULT GetArrow(LONG* out4) = 0;          // 5: x1, y1, x2, y2
    virtual HRESULT SetArrow(const LONG* in4) = 0;     // 6
};
