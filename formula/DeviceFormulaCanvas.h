#pragma once
// The formula canvas over a platform device context, with its font selected.

#include "formula/FormulaCanvas.h"

namespace plat {
class DeviceContext;
}

namespace formula {

class DeviceFormulaCanvas : public FormulaCanvas {
public:
    explicit DeviceFormulaCanvas(plat::DeviceContext& dc) : m_dc(dc) {}

    int32_t TextWidth(std::string_view text) override;
    int32_t CharWidth(unsigned char code) override;
    int32_t FontLineHeight() override;
    void DrawText(const plat::Rect& rect, std::string_view text, uint32_t textColor, uint32_t backColor) override;
    void Polyline(const plat::Point* points, int count) override;

private:
    plat::DeviceContext& m_dc;
};

} // namespace formula
