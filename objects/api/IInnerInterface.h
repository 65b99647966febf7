#pragma once
// IInnerInterface: the automation interface of an add-in host's inner interface object,
// which holds the rectangle, line, fill, point list and rich text an add-in kind borrows.
// It has no members of its own: holders query it for ILineStyle, IPointList, IRectStyle,
// ILineFill, ITextObject and ITextEditing.

#include "objects/api/ShapewellClasses.h"
#include "platform/com/Dispatch.h"

#include <cstdint>

struct IInnerInterface : IDispatch {};

// The standard property interfaces an add-in library's object defaults let a host lend
// (the mask in AddInObjectDefaults::pageSetsSingle).
constexpr int32_t kLendTextMask = 0x07;
constexpr int32_t kLendLineFillMask = 0x30;
constexpr int32_t kLendRectStyleBit = 0x40;
constexpr int32_t kLendLineStyleBit = 0x80;
constexpr int32_t kLendPointListBit = 0x100;
constexpr int32_t kLendLineShapeBit = 0x200;
