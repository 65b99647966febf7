#pragma once
// The base of the picker popups: a borderless popup that opens at a button of the
// caller, takes the mouse capture, runs its own loop until it loses the capture, and
// then reports the choice by posting PKN_RESULT to the notify window.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"

#include <QFont>

#include <string>
#include <vector>

class QPainter;

class CPopupWnd : public plat::Window {
public:
    CPopupWnd() = default;
    ~CPopupWnd() override;

    // Where a popup of size opens for a button (screen pixels) on a screen of screenSize:
    // below the button, else above it, kept on the screen.
    static plat::Rect PlacePopup(const plat::Rect& button, plat::Size popup, plat::Size screen);

    // Opens at the button, captures the mouse and returns when the popup has closed
    // (TRUE), or FALSE when the window cannot be created.
    virtual BOOL CreatePopup(int buttonLeft, int buttonTop, int buttonRight, int buttonBottom, int width, int height,
                             plat::HWND parent);
    // The popup's loop; -1 when the application quit during it.
    virtual int RunPopupLoop();
    // Posts the result; derived popups post theirs and then call this, which clears the
    // accepted flag.
    virtual void OnPopupClosed();
    // Enter and Space accept, Esc cancels.
    virtual void OnPopupKey(int virtualKey, plat::LPARAM keyData);

    void SetNotifyWindow(plat::HWND notify) { m_notify = notify; }
    plat::HWND NotifyWindow() const { return m_notify; }
    plat::HWND ParentWindow() const { return m_parent; }
    void ClearParent() { m_parent = nullptr; }
    bool IsAccepted() const { return m_accepted; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // WM_CREATE of a derived popup: -1 refuses creation.
    virtual int OnCreate();
    virtual void OnDestroy();

    // Accepts or cancels by giving up the capture.
    void Accept();
    void Cancel();
    void PostResult(plat::WPARAM wParam, plat::LPARAM lParam) const;

    // Tool tips: one tool per rectangle, shown when the mouse rests over it.
    void AddTool(int id, const plat::Rect& rect, const std::string& text);
    void ShowToolAt(plat::Point point);
    void HideTool();

    const QFont& PopupFont() const { return m_font; }
    // The popup frame every popup paints first.
    void PaintFrame(QPainter& painter) const;

    bool m_accepted = false;

private:
    struct Tool {
        int id;
        plat::Rect rect;
        std::string text;
    };

    plat::HWND m_parent = nullptr;
    plat::HWND m_notify = nullptr;
    std::vector<Tool> m_tools;
    int m_shownTool = -1;
    bool m_closedByCapture = false;
    QFont m_font;
};
