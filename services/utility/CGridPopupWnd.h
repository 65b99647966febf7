#pragma once
// A popup of items in a grid (colours, fills, patterns, alignments) with optional wide
// buttons: hot tracking, press and release, arrow keys, tool tips and the cell looks.

#include "services/utility/CPopupWnd.h"

class CGridPopupWnd : public CPopupWnd {
public:
    static constexpr int NoItem = -1;
    static constexpr int BottomButton = 1000; // or the top button of the pattern popup
    static constexpr int TopButton = 1001;    // the fill colour popup's "No Fill"

    int HotItem() const { return m_hot; }
    void SetHotItem(int item) { m_hot = item; }
    int SelectedItem() const { return m_selected; }

    void OnPopupKey(int virtualKey, plat::LPARAM keyData) override;

    // The item at a client point, or NoItem.
    virtual int HitTest(plat::Point point) const = 0;
    // The hot item after an arrow key (VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN).
    virtual int NextItem(int virtualKey, int hot) const = 0;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;
    // Draws the popup's items (after the frame).
    virtual void PaintItems(QPainter& painter) = 0;

    // A cell of the grid with its look; content draws the swatch, pattern or icon into
    // the inner rectangle, which then gets its shadow frame.
    void PaintCellFrame(QPainter& painter, int item, const plat::Rect& cell) const;
    // A wide text button with its look; shift moves the text while hot and pressed.
    void PaintTextButton(QPainter& painter, int item, const plat::Rect& button, const std::string& text,
                         bool shiftWhenPressed) const;
    void ResetPerCall();
    // Arrow-key movement through `count` cells in rows of `columns`, with the wide button
    // after the last cell and before the first.
    static int GridNeighbour(int virtualKey, int hot, int count, int columns);

    int m_selected = NoItem;
    bool m_pressed = false;
    bool m_keyboard = false;

private:
    void SetHot(int item);

    int m_hot = NoItem; // kept from one opening to the next
};
