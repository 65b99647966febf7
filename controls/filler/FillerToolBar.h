#pragma once
// The control's two tool bars (101, the main bar; 100, the record-set bar): Qt tool bars
// made platform windows of the control, 27 pixels high with 23 x 21 buttons. A button
// sends WM_COMMAND with its command id to the control; the control sets every button's
// enabled and checked state itself. One place of each bar holds an embedded control.

#include "platform/ui/Window.h"

#include <vector>

class QAction;
class QToolBar;

namespace filler {

struct BarButton {
    UINT command; // 0: a separator
    unsigned tip; // the tool tip's string id
};

// The buttons of bars 101 and 100 in order.
const std::vector<BarButton>& MainBarButtons();
const std::vector<BarButton>& RecordSetBarButtons();

inline constexpr int kBarHeight = 27;
inline constexpr int kButtonWidth = 23;
inline constexpr int kButtonHeight = 21;
inline constexpr int kToolBarId = 59392;

class FillerToolBar : public plat::Window {
public:
    // A hidden bar over parent; the place of embeddedCommand is left for a control of
    // placeWidth pixels, which EmbedPlace returns (its rectangle in bar pixels).
    bool CreateBar(plat::HWND parent, const std::vector<BarButton>& buttons, UINT embeddedCommand, int placeWidth);
    // The widget of the reserved place: the embedded control is made inside it.
    QWidget* PlaceWidget() const;

    void EnableButton(UINT command, bool enabled);
    void CheckButton(UINT command, bool checked);
    bool IsButtonEnabled(UINT command) const;
    bool IsButtonChecked(UINT command) const;
    QToolBar* Bar() const { return m_bar; }

private:
    QAction* Find(UINT command) const;

    QToolBar* m_bar = nullptr;
    QAction* m_place = nullptr;
    UINT m_embedded = 0;
};

} // namespace filler
