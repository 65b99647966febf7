#pragma once
// The widget of a window made by Window::Create: paints through the window's OnPaint and
// keeps input to itself, as a window does (only the wheel goes on to the parent).

#include <QWidget>

namespace plat {

class Window;

class WindowWidget : public QWidget {
public:
    WindowWidget(Window* owner, QWidget* parent, Qt::WindowFlags flags);
    // The window lets go of its widget before the widget is deleted.
    virtual void ReleaseOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    Window* m_owner;
};

} // namespace plat
