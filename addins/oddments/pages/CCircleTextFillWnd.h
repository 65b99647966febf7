#pragma once
// The fill-in window of a circle text: a transparent child of the view laid over the object.
// It shows a focus rectangle while it has the focus and toggles the object's value on a
// click or the space bar, applying the option rule with the record it was opened with.

#include "addins/oddments/circletext/CircleTextRecord.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Window.h"

class CCircleTextFillWnd : public plat::Window {
public:
    CCircleTextFillWnd() = default;
    ~CCircleTextFillWnd() override;

    // What the object gives the window before creating it; the document gets a reference
    // held until the next opening or the window object goes.
    void Prepare(IFileComponent* document, IUnknown* host, const CircleTextRecord& record);
    // The option rule for the host, then the object repainted at once.
    void ToggleValue();
    bool HasFocusMark() const { return m_focused; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    bool HostIsFillIn() const;
    plat::Rect FocusRect() const;

    plat::ComPtr<IFileComponent> m_document;
    IUnknown* m_host = nullptr; // the host owns the circle text: no reference
    bool m_focused = false;
    CircleTextRecord m_record;
};
