#pragma once
// The Show data grid's record navigator: first, previous, next and last buttons, a "Rec:"
// label and the number field showing the current record set (1-based). The buttons send
// the grid's navigation messages to the parent window.

#include "database/CNumberEdit.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Window.h"

namespace ledgerly {

class CRecordNavigator : public plat::Window {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 16;
    // Pressed buttons.
    enum : int { kNone = 0, kFirst = 1, kPrevious = 2, kNext = 3, kLast = 4 };

    CRecordNavigator();
    ~CRecordNavigator() override;

    // A child of parent with its top-left corner at (x, y).
    bool Create(plat::HWND parent, int x, int y);
    // Shows n + 1 in the number field when n lies in the range.
    void ShowRecord(int32_t n);
    void SetRange(int32_t low, int32_t high);
    // Range 0 to -1 and an empty number field.
    void ResetRange();
    CNumberEdit& NumberEdit() { return m_edit; }
    int Pressed() const { return m_pressed; }
    // The button under client x, or kNone.
    static int ButtonAt(int x);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    CNumberEdit m_edit;
    plat::Font m_font;
    int m_pressed = kNone;
    int32_t m_low = 0;
    int32_t m_high = -1;
};

} // namespace ledgerly
