#pragma once
// The field data page's picture button: a bitmap strip of the designer resource library
// (the normal picture, then the disabled one), centred on a raised button face.

#include "platform/ui/Window.h"

class QWidget;

class CPictureButton : public plat::Window {
public:
    // Makes the button a child of parent named by its id.
    bool CreateButton(QWidget* parent, int id);
    bool IsPressed() const { return m_pressed; }

    UINT m_bitmapId = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    bool m_pressed = false;
};
