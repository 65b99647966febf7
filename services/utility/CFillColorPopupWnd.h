#pragma once
// The fill colour picker: a "No Fill" button, 24 greys and 40 colours in 8 columns, and
// a "More Fill Colors..." button.

#include "services/utility/CColorGridPopupWnd.h"

class CFillColorPopupWnd : public CColorGridPopupWnd {
public:
    static constexpr int Width = 158;
    static constexpr int Height = 216;

    CFillColorPopupWnd();
    void SetTopCaption(const char* caption);
    static plat::Rect TopButtonRect() { return {7, 7, 151, 32}; }
    int NextItem(int virtualKey, int hot) const override;

protected:
    int HitTestExtra(plat::Point point) const override;
    void AddExtraTools() override;
    void PaintExtra(QPainter& painter) override;
    int SelectionFor(COLORREF current) const override;
    bool ExtraResult(int hot, COLORREF* color) const override;

private:
    std::string m_topCaption;
};
