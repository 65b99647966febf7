/*
 * Drives the picker popups as a user would and checks what they report. A popup runs its own loop
 * while it is open, so Run feeds it scripted clicks and keys from a timer and afterwards collects
 * the results posted to a recording window. One component serves a whole test, so state such as
 * the hot item carries over from one opening to the next. Placement, key navigation, cell tips and
 * the border preview are tested by direct calls, without opening a popup.
 */
#include "services/utility/CQorUtilityComponent.h"

#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Capture.h"
#include "platform/ui/VirtualKeys.h"
#include "services/utility/PopupDrawing.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using plat::LPARAM;
using plat::WPARAM;

// A window that records the results posted to it.
class NotifyWindow : public plat::Window {
public:
    struct Result {
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<Result> results;
    std::vector<LPARAM> idleFrom; // WM_ENTERIDLE senders

protected:
    plat::LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recording does not consume the message; both kinds still go on to the default handling.
        if (message == PKN_RESULT) results.push_back({wParam, lParam});
        if (message == plat::WM_ENTERIDLE) idleFrom.push_back(lParam);
        return DefWindowProc(message, wParam, lParam);
    }
};

using Action = std::function<void(plat::HWND popup)>;

Action Click(int x, int y)
{
    // x and y are copied, because the action runs later, from Run's timer. Press and release go to
    // the same point, in the popup's own pixels.
    return [x, y](plat::HWND popup) {
        plat::SendMessage(popup, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON, plat::MAKELPARAM(x, y));
        plat::SendMessage(popup, plat::WM_LBUTTONUP, 0, plat::MAKELPARAM(x, y));
    };
}
Action Message(UINT message, int x, int y)
{
    return [=](plat::HWND popup) { plat::SendMessage(popup, message, 0, plat::MAKELPARAM(x, y)); };
}
Action Key(int qtKey)
{
    // Sent to the widget as a Qt event and not as a window message, so the press takes the popup's
    // whole keyboard path.
    return [qtKey](plat::HWND popup) {
        static quint64 time = 1;
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        press.setTimestamp(time++); // each press is a press of its own
        QCoreApplication::sendEvent(plat::Window::FromHandle(popup)->GetWidget(), &press);
    };
}

class PopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        component = new CQorUtilityComponent();
        ASSERT_TRUE(notify.Create("", plat::WS_POPUP, {0, 0, 10, 10}, nullptr));
    }
    void TearDown() override
    {
        // The component is reference counted, so it is released and not deleted.
        notify.DestroyWindow();
        component->Release();
    }

    // Opens a popup with open(), runs the actions one per turn of its loop, and returns
    // the results posted to the notify window. A popup still open afterwards is closed.
    std::vector<NotifyWindow::Result> Run(CPopupWnd& popup, const std::function<HRESULT()>& open,
                                          std::vector<Action> actions)
    {
        // Drops the results of an earlier Run, so each call returns only its own.
        notify.results.clear();
        size_t next = 0;
        QTimer driver;
        driver.setInterval(0);
        QObject::connect(&driver, &QTimer::timeout, [&] {
            // Ticks that find no open popup use up no action, so the script starts with the
            // popup's window and pauses once that is gone.
            if (!popup.GetSafeHwnd()) return;
            if (next < actions.size()) {
                // The index advances before the action runs, so a tick from a nested loop would go
                // on to the next action and not repeat this one.
                actions[next++](popup.GetSafeHwnd());
                // Key presses reach the popup through a queued call: let it arrive.
                QCoreApplication::sendPostedEvents();
            } else {
                plat::ReleaseCapture(); // a loss of capture closes any popup
            }
        });
        driver.start();
        // Returns only when the popup has closed; the whole script runs inside this call, on the
        // timer's ticks.
        EXPECT_EQ(open(), S_OK);
        driver.stop();
        EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
        // The result is posted, not sent, so it reaches the notify window only when events are
        // processed.
        QCoreApplication::processEvents();
        return notify.results;
    }

    HRESULT OpenPattern(long key, const char* caption = nullptr)
    {
        return component->ShowPatternPopup(key, caption, &button, nullptr, notify.GetSafeHwnd());
    }

    CQorUtilityComponent* component = nullptr;
    NotifyWindow notify;
    const plat::Rect button{100, 100, 130, 120};
};

// Needed to compare Results vectors. It must stay in the namespace of NotifyWindow, where the
// vector's own comparison finds it by argument-dependent lookup.
bool operator==(const NotifyWindow::Result& a, const NotifyWindow::Result& b)
{
    return a.wParam == b.wParam && a.lParam == b.lParam;
}

// Lets a failed comparison print each result as (wParam, lParam).
std::ostream& operator<<(std::ostream& out, const NotifyWindow::Result& r)
{
    return out << "(" << r.wParam << ", " << r.lParam << ")";
}

using Results = std::vector<NotifyWindow::Result>;

TEST(PopupPlacement, OpensBelowElseAboveAndStaysOnScreen)
{
    // In the second case 570 + 134 passes 600, so the popup ends at the button's top, 550, and
    // starts at 416. In the third, 750 + 158 passes 800, so it starts at 800 - 158 = 642. In the
    // last neither side has room: the top is held at 0 and the popup runs past the screen's
    // bottom.
    const plat::Size screen{800, 600};
    const struct {
        plat::Rect button;
        plat::Size popup;
        plat::Rect placed;
    } cases[] = {
        {{100, 100, 130, 120}, {158, 134}, {100, 120, 258, 254}}, // below, left edges aligned
        {{100, 550, 130, 570}, {158, 134}, {100, 416, 258, 550}}, // near the bottom: above
        {{750, 100, 780, 120}, {158, 134}, {642, 120, 800, 254}}, // near the right: shifted left
        {{-20, 100, 10, 120}, {158, 134}, {0, 120, 158, 254}},    // partly left of the screen
        {{100, 300, 130, 320}, {158, 700}, {100, 0, 258, 700}},   // taller than either side
    };
    for (const auto& c : cases) EXPECT_EQ(CPopupWnd::PlacePopup(c.button, c.popup, screen), c.placed);
}

TEST_F(PopupTest, PatternPickerReportsKeysAndCancels)
{
    CPatternPopupWnd& popup = component->PatternPopup();
    const auto open = [this] { return OpenPattern(31); };
    // Cell 11 is the table entry of key 31.
    const plat::Rect half = CPatternPopupWnd::CellRect(11);
    // The point (20, 20) lies on the "Clear" button, which reports key 16 as a choice, not as a
    // cancel.
    EXPECT_EQ(Run(popup, open, {Click(20, 20)}), (Results{{1, 16}}));
    EXPECT_EQ(Run(popup, open, {Click(half.left + 5, half.top + 5)}), (Results{{1, 31}}));
    // The hot item stays from the last opening, so Enter chooses it again.
    EXPECT_EQ(Run(popup, open, {Key(Qt::Key_Return)}), (Results{{1, 31}}));
    EXPECT_EQ(Run(popup, open, {Key(Qt::Key_Escape)}), (Results{{0, 0}}));
    EXPECT_EQ(Run(popup, open, {Message(plat::WM_RBUTTONDOWN, 20, 20)}), (Results{{0, 0}}));
    // A click outside every item cancels and leaves no hot item.
    EXPECT_EQ(Run(popup, open, {Click(500, 500)}), (Results{{0, 0}}));
    // With no hot item left, Enter has nothing to choose and the popup reports a cancel.
    EXPECT_EQ(Run(popup, open, {Key(Qt::Key_Return)}), (Results{{0, 0}}));
    // Each opening passed key 31, yet after closing the current key is back at 16.
    EXPECT_EQ(popup.CurrentKey(), 16);
}

TEST_F(PopupTest, PressDragAndReleaseChoosesTheItemUnderTheMouse)
{
    CPatternPopupWnd& popup = component->PatternPopup();
    const auto open = [this] { return OpenPattern(16); };
    const plat::Rect first = CPatternPopupWnd::CellRect(0);
    // Cell 23 is the solid pattern, key 0. Its result (1, 0) differs from a cancel, (0, 0), only
    // in wParam, so a receiver must test that first.
    const plat::Rect solid = CPatternPopupWnd::CellRect(23);
    EXPECT_EQ(Run(popup, open,
                  {Message(plat::WM_LBUTTONDOWN, first.left + 2, first.top + 2),
                   Message(plat::WM_MOUSEMOVE, solid.left + 2, solid.top + 2),
                   Message(plat::WM_LBUTTONUP, solid.left + 2, solid.top + 2)}),
              (Results{{1, 0}}));
    // The release decides: a press on an item followed by a release away from all items cancels.
    EXPECT_EQ(Run(popup, open,
                  {Message(plat::WM_LBUTTONDOWN, first.left + 2, first.top + 2), Message(plat::WM_MOUSEMOVE, 300, 300),
                   Message(plat::WM_LBUTTONUP, 300, 300)}),
              (Results{{0, 0}}));
}

TEST_F(PopupTest, ArrowKeysMoveTheHotItemAndTheNextMouseMoveIsIgnored)
{
    CPatternPopupWnd& popup = component->PatternPopup();
    // Starts from no hot item, which the first arrow key turns into "Clear".
    popup.SetHotItem(-1);
    // Item 1 is key 21. Had the mouse move counted, "Clear" at (20, 20) would have become hot and
    // Space would have reported 16.
    const auto open = [this] { return OpenPattern(16); };
    // None -> Clear -> item 0 -> item 1; the mouse move right after is ignored.
    EXPECT_EQ(Run(popup, open,
                  {Key(Qt::Key_Down), Key(Qt::Key_Down), Key(Qt::Key_Right), Message(plat::WM_MOUSEMOVE, 20, 20),
                   Key(Qt::Key_Space)}),
              (Results{{1, 21}}));
}

TEST_F(PopupTest, ParentHearsWhenThePopupGoesIdle)
{
    // Here the notify window is also the parent, since WM_ENTERIDLE goes to the parent with the
    // popup's handle in lParam.
    CPatternPopupWnd& popup = component->PatternPopup();
    LPARAM popupHandle = 0;
    Run(popup,
        [this] {
            return component->ShowPatternPopup(16, nullptr, &button, notify.GetSafeHwnd(), notify.GetSafeHwnd());
        },
        {[&](plat::HWND hwnd) { popupHandle = plat::HandleToParam(hwnd); }});
    // Stops the test here if no message came, as front() on an empty vector is undefined.
    ASSERT_FALSE(notify.idleFrom.empty());
    EXPECT_EQ(notify.idleFrom.front(), popupHandle);
}

TEST_F(PopupTest, FirstOpeningAcceptsNothing)
{
    // A new component has no hot item, so Enter cancels even though key 16 is passed as the
    // current one.
    EXPECT_EQ(Run(component->PatternPopup(), [this] { return OpenPattern(16); }, {Key(Qt::Key_Return)}),
              (Results{{0, 0}}));
}

TEST(PopupKeys, KeyTablesWalkTheirRings)
{
    CPatternPopupWnd pattern;
    CColorPopupWnd color;
    CFillColorPopupWnd fill;
    CAlignPopupWnd align;
    const int L = plat::VK_LEFT, U = plat::VK_UP, R = plat::VK_RIGHT, D = plat::VK_DOWN;
    // Item -1 means none, small numbers are cells, 1000 is a button and 1001 the fill picker's "No
    // Fill" button. Up and Down move by one row: 6 cells for patterns (9 to 3), 8 for colours (31
    // to 39) and 4 for alignment (8 to 4). In the align picker Left from cell 0 goes round to cell
    // 11.
    const struct {
        CGridPopupWnd* popup;
        int key;
        int from;
        int to;
    } cases[] = {
        {&pattern, L, -1, 1000}, {&pattern, L, 1000, 35}, {&pattern, L, 0, 1000},  {&pattern, U, 3, 1000},
        {&pattern, U, 9, 3},     {&pattern, R, 35, 1000}, {&pattern, D, 30, 1000}, {&pattern, D, 29, 35},
        {&color, U, 5, 1000},    {&color, R, 39, 1000},   {&color, R, 1000, 0},    {&color, L, -1, 0},
        {&color, D, 32, 1000},   {&color, D, 31, 39},     {&fill, L, -1, 1001},    {&fill, L, 1001, 1000},
        {&fill, R, 63, 1000},    {&fill, R, 1000, 1001},  {&fill, D, 1001, 0},     {&fill, U, 7, 1001},
        {&align, D, 6, 0},       {&align, L, 0, 11},      {&align, U, 0, 8},       {&align, U, 8, 4},
        {&align, D, 4, 8},       {&align, R, 11, 0},      {&align, R, -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.popup->NextItem(c.key, c.from), c.to) << c.key << " from " << c.from;
}

TEST_F(PopupTest, FillPickerSelectsGreysFirstAndReportsNoFill)
{
    CFillColorPopupWnd& popup = component->FillColorPopup();
    const struct {
        COLORREF current;
        int selected;
    } cases[] = {{0x808080, 12}, {0x000000, 24}, {static_cast<COLORREF>(-2), 1001}, {0x123456, -1}};
    for (const auto& c : cases) {
        // No item has this number, so the check fails if the action never ran.
        int selected = -99;
        // The selected item is read while the popup is open, inside the action, and the driver
        // then closes the popup.
        Run(popup,
            [&] {
                return component->ShowFillColorPopup(c.current, nullptr, nullptr, &button, nullptr,
                                                     notify.GetSafeHwnd(), nullptr);
            },
            {[&](plat::HWND) { selected = popup.SelectedItem(); }});
        EXPECT_EQ(selected, c.selected) << std::hex << c.current;
    }
    const auto open = [&] {
        return component->ShowFillColorPopup(0, "", nullptr, &button, nullptr, notify.GetSafeHwnd(), nullptr);
    };
    // The point (50, 20) lies on the top button. It counts as a choice, so wParam is 1 and lParam
    // -2.
    EXPECT_EQ(Run(popup, open, {Click(50, 20)}), (Results{{1, -2}}));
    const plat::Rect grey = popup.CellRect(12);
    EXPECT_EQ(Run(popup, open, {Click(grey.left + 3, grey.top + 3)}), (Results{{1, 0x808080}}));
}

TEST_F(PopupTest, MoreColorsReportsTheDialogsChoiceOrThePassedColour)
{
    CColorPopupWnd& popup = component->ColorPopup();
    const auto open = [&] {
        return component->ShowColorPopup(0x123456, nullptr, &button, nullptr, notify.GetSafeHwnd(), nullptr);
    };
    // The hook answers in place of the modal dialog, so the test never waits for a user.
    plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
    // Cancelling the colour dialog does not cancel the picker: it still reports a choice, with the
    // colour that was passed in.
    EXPECT_EQ(Run(popup, open, {Click(20, 110)}), (Results{{1, 0x123456}}));

    plat::SetModalHook([](const plat::ModalRequest& request) {
        // The cast below holds only for a colour dialog, so other requests are cancelled first.
        if (request.kind != "color") return plat::IDCANCEL;
        static_cast<QColorDialog*>(request.dialog)->setCurrentColor(QColor(1, 2, 3));
        return plat::IDOK;
    });
    // QColor(1, 2, 3) arrives as 0x030201, with red in the lowest byte.
    EXPECT_EQ(Run(popup, open, {Click(20, 110)}), (Results{{1, 0x030201}}));
    // The hook is global and would otherwise stay in force for later tests.
    plat::SetModalHook({});

    const plat::Rect blue = popup.CellRect(13);
    EXPECT_EQ(Run(popup, open, {Click(blue.left + 3, blue.top + 3)}), (Results{{1, 0xFF0000}}));
}

TEST_F(PopupTest, BorderPickerTogglesAndKeepsValuesOnCancel)
{
    CBorderPopupWnd& popup = component->BorderPopup();
    const auto open = [&](BOOL corners) {
        // corners is copied, because the outer lambda's parameter is gone by the time the returned
        // lambda runs.
        return [&, corners] {
            return component->ShowBorderPopup(1, 1, 1, 1, corners, 1, 1, 1, 1, 0, &button, nullptr,
                                              notify.GetSafeHwnd());
        };
    };
    // A click on the left toggle, then beside the toggles, accepts.
    EXPECT_EQ(Run(popup, open(0), {Click(10, 100), Click(60, 30)}), (Results{{1, 0}}));
    // -1 is neither on nor off, so a value the getter did not write would show.
    long l = -1, t = -1, r = -1, b = -1;
    component->GetBorderSides(&l, &t, &r, &b);
    // The click turned the left side from 1 to 0; the other three keep the values passed in.
    EXPECT_EQ((std::vector<long>{l, t, r, b}), (std::vector<long>{0, 1, 1, 1}));
    // The corners were passed as 1 but not enabled, so they read back as 0.
    component->GetBorderCorners(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<long>{l, t, r, b}), (std::vector<long>{0, 0, 0, 0}));

    // Corner toggles exist only when enabled; Esc cancels but keeps the toggles.
    EXPECT_EQ(Run(popup, open(1), {Click(10, 30), Click(10, 100), Key(Qt::Key_Escape)}), (Results{{0, 0}}));
    // Although the result was a cancel, the getters return the toggled state, so a caller must
    // look at wParam before using them.
    component->GetBorderCorners(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<long>{l, t, r, b}), (std::vector<long>{0, 1, 1, 1}));
    // The getters accept null for values the caller does not want.
    component->GetBorderSides(&l, nullptr, nullptr, nullptr);
    EXPECT_EQ(l, 0);

    // The close button accepts when released over it.
    EXPECT_EQ(Run(popup, open(0), {Click(170, 10)}), (Results{{1, 0}}));
}

TEST_F(PopupTest, AlignPickerPacksRowAndColumn)
{
    CAlignPopupWnd& popup = component->AlignPopup();
    int selected = -99;
    // High word 1 is top and low word 2 is right, so the cell is row 0, column 2. Cells run left,
    // centre, right, justify, which is not the order of the packed codes.
    Run(popup, [&] { return component->ShowAlignPopup(0x00010002, &button, nullptr, notify.GetSafeHwnd()); },
        {[&](plat::HWND) { selected = popup.SelectedItem(); }});
    EXPECT_EQ(selected, 2);
    // 0xFFFF is no vertical code, so no cell is selected.
    Run(popup, [&] { return component->ShowAlignPopup(0xFFFF0001, &button, nullptr, notify.GetSafeHwnd()); },
        {[&](plat::HWND) { selected = popup.SelectedItem(); }});
    EXPECT_EQ(selected, -1);

    // Cell 8 is row 2, column 0, bottom and left, which packs to 0x00020001.
    const plat::Rect bottomLeft = CAlignPopupWnd::CellRect(8);
    EXPECT_EQ(Run(popup, [&] { return component->ShowAlignPopup(0, &button, nullptr, notify.GetSafeHwnd()); },
                  {Click(bottomLeft.left + 4, bottomLeft.top + 4)}),
              (Results{{1, 0x00020001}}));

    // A tip names the row and then the column. In the middle row, cells 5 and 7 are both just
    // "Align Center".
    EXPECT_EQ(CAlignPopupWnd::CellTip(5), "Align Center");
    EXPECT_EQ(CAlignPopupWnd::CellTip(7), "Align Center");
    EXPECT_EQ(CAlignPopupWnd::CellTip(4), "Align Center Left");
    EXPECT_EQ(CAlignPopupWnd::CellTip(11), "Align Bottom Justify");
}

TEST_F(PopupTest, MissingButtonRectangleFailsWithoutResult)
{
    notify.results.clear();
    EXPECT_EQ(component->ShowPatternPopup(20, nullptr, nullptr, nullptr, notify.GetSafeHwnd()), E_FAIL);
    // The key 20 of the failed call is not kept.
    EXPECT_EQ(component->PatternPopup().CurrentKey(), 16);
    component->ShowBorderPopup(0, 0, 0, 0, 1, 1, 1, 1, 1, 0, nullptr, nullptr, notify.GetSafeHwnd());
    long l = -1, tl = -1;
    component->GetBorderSides(&l, nullptr, nullptr, nullptr);
    component->GetBorderCorners(&tl, nullptr, nullptr, nullptr);
    // The failed call passed 0 for the left side and 1 for the corner, but the getters still give
    // the starting values, 1 and 0.
    EXPECT_EQ(l, 1);
    EXPECT_EQ(tl, 0);
    // Gives a wrongly posted result the chance to arrive before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(notify.results.empty());
}

class BorderPreviewTest : public ::testing::Test {
protected:
    QRgb DrawAt(const CBorderPopupWnd::Values& values, int x, int y)
    {
        QImage image(182, 182, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the device context before the pixel is read, so its drawing is
            // complete in the image.
            auto dc = plat::DeviceContext::ForImage(&image);
            CBorderPopupWnd::DrawPreview(dc.get(), values);
        }
        return image.pixel(x, y);
    }
    const QRgb ink = popup::Color(popup::SysColor::DkShadow3d).rgb();
};

TEST_F(BorderPreviewTest, RoundsOnlyCornersWhoseSidesAreDrawn)
{
    // The sample spans (47, 67) to (135, 135).
    CBorderPopupWnd::Values square;
    // Default values draw all four sides with square corners, so both ends of the sample carry
    // ink.
    EXPECT_EQ(DrawAt(square, 47, 67), ink);
    EXPECT_EQ(DrawAt(square, 135, 135), ink);

    CBorderPopupWnd::Values oneRound;
    oneRound.cornersEnabled = true;
    // The order is top left, top right, bottom left, bottom right, as in GetBorderCorners.
    oneRound.corners = {1, 0, 0, 0};
    EXPECT_NE(DrawAt(oneRound, 47, 67), ink);  // rounded away
    EXPECT_EQ(DrawAt(oneRound, 135, 67), ink); // square
    EXPECT_EQ(DrawAt(oneRound, 47, 120), ink);

    CBorderPopupWnd::Values topOnly;
    topOnly.cornersEnabled = true;
    // Left is off, so the top-left corner lacks one of its two sides: the top line then runs
    // straight to x 47 and stops there.
    topOnly.sides = {0, 1, 1, 1};
    topOnly.corners = {1, 0, 0, 0};
    EXPECT_EQ(DrawAt(topOnly, 47, 67), ink); // the corner does not count as rounded
    EXPECT_EQ(DrawAt(topOnly, 70, 67), ink);
    EXPECT_NE(DrawAt(topOnly, 47, 80), ink); // no left half-side
    EXPECT_NE(DrawAt(topOnly, 46, 67), ink); // nothing beyond the corner
}

} // namespace
