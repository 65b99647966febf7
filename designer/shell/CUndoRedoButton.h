#pragma once
// The two-part undo or redo button of the standard tool bar where tool bars are not flat:
// its square main part runs undo or redo, its narrow list part opens the chooser of the
// undo or redo steps. A press fires its part's command only when released inside it.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

class QImage;

class CUndoRedoButton : public plat::Window {
public:
    enum : int { kNoPart = 0, kMainPart = 1, kListPart = 2 };

    // 1 main part, 2 list part, 0 elsewhere (client pixels).
    int HitTestPart(const plat::Point& point) const;
    // Paints the button with each part raised or pressed.
    void DrawButton(QPainter& painter, bool mainRaised, bool listRaised);
    // The command a part posts to the parent for this kind of button.
    unsigned PartCommand(int part) const;
    // The kind's bitmap with its greys, black and white mapped to the system colours; null
    // when the resource library has none.
    QImage MappedBitmap() const;

    // 0 undo button (the default), 1 redo button.
    void SetKind(int kind) { m_nKind = kind; }
    int Kind() const { return m_nKind; }
    // Where the commands go: the parent window unless set (a tool bar that is no window
    // of ours hands them to its frame).
    void SetCommandTarget(plat::HWND target) { m_commandTarget = target; }
    bool IsTracking() const { return m_bTracking; }
    bool IsOutside() const { return m_bOutside; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // Repaints at once: the pressed part looks pressed while the pointer is over it.
    void Redraw();
    bool HoldsCapture() const;

    int m_nKind = 0;
    plat::HWND m_commandTarget = nullptr;
    bool m_bTracking = false;
    int m_nPressedPart = -1;
    bool m_bOutside = false;
};
