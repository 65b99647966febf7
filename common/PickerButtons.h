#pragma once
// The drop-down picker buttons of the attribute pages: each shows its value beside a
// drop-down arrow and opens a picker popup of the utility component, which posts the
// choice back as PKN_RESULT. The colour, fill colour and pattern buttons then tell their
// owner (or parent) with WM_COMMAND and PKN_CHANGED when the value changed.

#include "platform/com/ComPtr.h"
#include "platform/ui/Window.h"

#include <QFont>
#include <QRect>

#include <functional>
#include <string>

class QWidget;

class CDropDownButton : public plat::Window {
public:
    // Makes the button a child window of parent named by its id.
    bool CreateButton(QWidget* parent, int id);
    // The window told of changes instead of the parent.
    void SetOwner(plat::HWND owner) { m_owner = owner; }
    bool IsPopupOpen() const { return m_popupOpen != FALSE; }
    // Opens the popup at the button with the current value; nothing while it is open or
    // when the utility component or its popup is not available.
    void ShowPopup();

protected:
    // Calls the popup of utility at button (screen pixels); false when it has none.
    virtual bool OpenPopup(IUnknown* utility, const plat::Rect& button) = 0;
    virtual void OnPopupResult(plat::WPARAM chosen, plat::LPARAM value) = 0;
    // Draws the value into area; true when it drew one.
    virtual bool DrawValue(QPainter& painter, const QRect& area) = 0;
    // Tells the owner that the value changed.
    void NotifyChanged();

    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

    BOOL m_popupOpen = FALSE;

private:
    plat::HWND m_owner = nullptr;
};

// A colour (-1 several values: no swatch).
class CColorButton : public CDropDownButton {
public:
    LONG m_color = 0;

protected:
    bool OpenPopup(IUnknown* utility, const plat::Rect& button) override;
    void OnPopupResult(plat::WPARAM chosen, plat::LPARAM value) override;
    bool DrawValue(QPainter& painter, const QRect& area) override;
};

// A fill colour: -2 no fill (shows the caption), -1 several values.
class CFillColorButton : public CColorButton {
public:
    std::string m_caption;
    QFont m_font;

protected:
    bool OpenPopup(IUnknown* utility, const plat::Rect& button) override;
    bool DrawValue(QPainter& painter, const QRect& area) override;
};

// A fill pattern key (16 solid, -1 several values): swatch and name.
class CPatternButton : public CDropDownButton {
public:
    LONG m_key = 16;
    QFont m_font;

protected:
    bool OpenPopup(IUnknown* utility, const plat::Rect& button) override;
    void OnPopupResult(plat::WPARAM chosen, plat::LPARAM value) override;
    bool DrawValue(QPainter& painter, const QRect& area) override;
};

// The border sides and rounded corners of the border page. It marks its owner page
// modified itself instead of posting a notice, and uses the utility component it is given
// (the application's), or a new one.
class CBorderPickerButton : public CDropDownButton {
public:
    enum Side { kLeft, kTop, kRight, kBottom };
    enum Corner { kTopLeft, kTopRight, kBottomLeft, kBottomRight };
    // 0 off, 1 on, 2 several values.
    LONG m_sides[4] = {1, 1, 1, 1};
    LONG m_rounded = 0;
    LONG m_corners[4] = {};
    LONG m_severalObjects = 0;
    // Called when a choice changed the values (the owner page marks itself modified).
    std::function<void()> m_onModified;
    IUnknown* m_utility = nullptr;

protected:
    bool OpenPopup(IUnknown* utility, const plat::Rect& button) override;
    void OnPopupResult(plat::WPARAM chosen, plat::LPARAM value) override;
    bool DrawValue(QPainter& painter, const QRect& area) override;
    IUnknown* UtilityFor(IUnknown* fresh) const { return m_utility ? m_utility : fresh; }

private:
    plat::ComPtr<IUnknown> m_openUtility;
};

// The text alignment of the text page: horizontal (0 centre, 1 left, 2 right, 3 justified)
// and vertical (0 centre, 1 top, 2 bottom), -1 for several values; the popup takes and
// gives both as one word, horizontal in the low half. Marks its owner page modified.
class CPickerButton : public CDropDownButton {
public:
    int16_t m_hAlign = 0;
    int16_t m_vAlign = 0;
    std::function<void()> m_onModified;
    IUnknown* m_utility = nullptr;

protected:
    bool OpenPopup(IUnknown* utility, const plat::Rect& button) override;
    void OnPopupResult(plat::WPARAM chosen, plat::LPARAM value) override;
    bool DrawValue(QPainter& painter, const QRect& area) override;
};

// The swatch of a colour inside area: a frame in the button shadow colour, filled.
void DrawColorSwatch(QPainter& painter, const QRect& area, LONG color);
