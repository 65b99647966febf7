#pragma once
// The small child window a check box opens over its box while the form is filled in: it
// paints the box and its mark at the view's zoom and toggles the value on a click or the
// space bar. The check box owns it and supplies what it needs as callbacks.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <functional>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

class CheckBoxFillWindow : public plat::Window {
public:
    struct Callbacks {
        std::function<void(plat::DeviceContext*)> paintBackground; // the client area, in pixels
        std::function<void(plat::DeviceContext*, const plat::Rect&)> drawOutline;
        std::function<void(plat::DeviceContext*, const plat::Rect&)> drawMark;
        std::function<void()> toggleValue;
        std::function<bool()> testValue;
        std::function<void()> created;   // run once, after creation
        std::function<void()> destroyed; // run once, at destruction
    };

    CheckBoxFillWindow() = default;
    ~CheckBoxFillWindow() override;

    // Set before each opening: the box in document units relative to the window's corner
    // (0, 0, width, height), the document whose zoom maps it, and the callbacks.
    void Prepare(const plat::Rect& box, IFileComponent* document, Callbacks callbacks);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    static void RunOnce(std::function<void()>& callback);

    plat::Rect m_box;
    IFileComponent* m_document = nullptr; // the check box holds the reference
    Callbacks m_callbacks;
};
