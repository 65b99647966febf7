#pragma once
// What painting a formula tree needs of a device context, beyond what layout measures.

#include "formula/FormulaLayout.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <string_view>

namespace formula {

class FormulaCanvas : public FormulaDC {
public:
    // Draws the text from the rectangle's top-left corner, clipped to it, in the given
    // colours; an ampersand is drawn as it is.
    virtual void DrawText(const plat::Rect& rect, std::string_view text, uint32_t textColor, uint32_t backColor) = 0;
    // Connected line segments with the context's current pen.
    virtual void Polyline(const plat::Point* points, int count) = 0;
};

} // namespace formula
