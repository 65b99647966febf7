#pragma once
// The pattern picker: a "Clear" button over a 6 x 6 grid of the fill patterns.

#include "services/utility/CGridPopupWnd.h"

class CPatternPopupWnd : public CGridPopupWnd {
public:
    static constexpr int Width = 158;
    static constexpr int Height = 189;

    // The values of one opening.
    void SetCall(long currentKey, const char* caption, plat::HWND notify);
    // Back to the values of a fresh picker (after a failed opening).
    void ResetCall();
    long CurrentKey() const { return m_currentKey; }

    int HitTest(plat::Point point) const override;
    int NextItem(int virtualKey, int hot) const override;
    static plat::Rect CellRect(int item);
    static plat::Rect ClearButtonRect() { return {7, 7, 151, 32}; }

    void OnPopupClosed() override;

protected:
    int OnCreate() override;
    void PaintItems(QPainter& painter) override;

private:
    std::string ButtonText() const;

    long m_currentKey = 16;
    std::string m_caption;
};
