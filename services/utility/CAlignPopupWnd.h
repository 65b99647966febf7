#pragma once
// The text alignment picker: 4 horizontal (left, centre, right, justify) by 3 vertical
// (top, centre, bottom) alignments.

#include "services/utility/CGridPopupWnd.h"

#include <QImage>

#include <cstdint>

class CAlignPopupWnd : public CGridPopupWnd {
public:
    static constexpr int Width = 102;
    static constexpr int Height = 80;

    // The values of one opening: low word horizontal code, high word vertical code.
    void SetCall(long packed, plat::HWND notify);
    void ResetCall();

    // The cell of a horizontal and a vertical code; NoItem when either is not a code.
    static int CellOfCodes(uint16_t horizontal, uint16_t vertical);
    // The packed alignment of a cell.
    static long PackedOfCell(int cell);
    // The tool tip text of a cell.
    static std::string CellTip(int cell);
    static plat::Rect CellRect(int cell);

    int HitTest(plat::Point point) const override;
    int NextItem(int virtualKey, int hot) const override;
    void OnPopupClosed() override;

protected:
    int OnCreate() override;
    void PaintItems(QPainter& painter) override;

private:
    uint16_t m_horizontal = 0;
    uint16_t m_vertical = 0;
};
