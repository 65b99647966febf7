#pragma once
// The child window an image field opens over itself while the form is filled in: it shows
// the picture being chosen and runs the picture choice on a click or the space bar. It
// owns an image component of its own; the field supplies everything else as callbacks.

#include "platform/com/ComPtr.h"
#include "platform/ui/Window.h"

#include <functional>

struct IQorImage;
namespace plat {
class DeviceContext;
}

class ImageFieldFillWindow : public plat::Window {
public:
    struct Callbacks {
        std::function<void()> created;   // run once, after creation
        std::function<void()> destroyed; // run once, at destruction
        std::function<void(IQorImage*, plat::HWND owner)> choose;
        std::function<void(plat::DeviceContext*, IQorImage*, const plat::Rect& client)> paint;
    };

    ImageFieldFillWindow() = default;
    ~ImageFieldFillWindow() override;

    void Prepare(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    // The picture choice of the open window; nothing without its image component.
    void ChooseImage();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    static void RunOnce(std::function<void()>& callback);

    Callbacks m_callbacks;
    plat::ComPtr<IQorImage> m_image;
};
