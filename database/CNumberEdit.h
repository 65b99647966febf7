#pragma once
// The navigator's number field: an edit that takes the digits 0 to 9 and backspace and
// drops every other character. Enter goes to the owner's handler and no further.

#include "platform/ui/Window.h"

#include <functional>

class QLineEdit;

namespace ledgerly {

class CNumberEdit : public plat::Window {
public:
    static constexpr int kId = 1100;

    // Makes the edit a child of parent (a widget) at rect, in parent pixels.
    bool Create(QWidget* parent, const plat::Rect& rect);
    QLineEdit* Edit() const { return m_edit; }
    void SetEnterHandler(std::function<void()> handler) { m_onEnter = std::move(handler); }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    QLineEdit* m_edit = nullptr;
    std::function<void()> m_onEnter;
};

} // namespace ledgerly
