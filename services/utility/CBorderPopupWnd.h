#pragma once
// The border picker: four side toggles and, when the caller allows, four corner toggles
// around a preview of the border; a close button and any click beside the toggles accept.

#include "services/utility/CPopupWnd.h"

#include <array>

namespace plat {
class DeviceContext;
}

class CBorderPopupWnd : public CPopupWnd {
public:
    static constexpr int Width = 182;
    static constexpr int Height = 182;
    static constexpr int CloseButton = 1000;
    static constexpr int Outside = -2;
    // Toggle items: sides left, top, right, bottom; corners top-left, top-right,
    // bottom-left, bottom-right.
    enum : int { Left, Top, Right, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

    struct Values {
        std::array<long, 4> sides{1, 1, 1, 1};
        bool cornersEnabled = false;
        std::array<long, 4> corners{0, 0, 0, 0};
    };

    void SetCall(const Values& values, long reserved, plat::HWND notify);
    void ResetCall();
    const Values& GetValues() const { return m_values; }

    int HitTest(plat::Point point) const;
    static plat::Rect ItemRect(int item);
    static plat::Rect PreviewRect() { return {31, 51, 151, 151}; }

    // Draws the border preview for the values into the preview box.
    static void DrawPreview(plat::DeviceContext* dc, const Values& values);

    void OnPopupClosed() override;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    int OnCreate() override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    long& ValueOf(int item);
    void PaintToggle(QPainter& painter, int item);
    void PaintCloseButton(QPainter& painter, bool pressed) const;

    Values m_values;
    long m_reserved = 0;
    bool m_closePressed = false;
    int m_lastHit = -1;
    bool m_toggleClicked = false;
};
