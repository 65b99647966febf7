// The two-part undo and redo button on its own: which presses post which command, and how
// a disabled or narrow button paints.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CUndoRedoButton.h"
#include "platform/ui/Handles.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <optional>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The button's parent: keeps the commands posted to it.
class TwoPartCommandLog : public plat::Window {
public:
    std::vector<unsigned> commands;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        // The low word of wParam is the command id. The message still goes on to the default
        // handling.
        if (message == plat::WM_COMMAND) commands.push_back(plat::LOWORD(wParam));
        return DefWindowProc(message, wParam, lParam);
    }
};

// Also the width of the main part, which is a square.
constexpr int kTwoPartHeight = 22;

class UndoRedoButtonTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.Create("bar", plat::WS_VISIBLE, plat::Rect(0, 0, 200, 60), nullptr)); }
    void TearDown() override
    {
        // The button goes first because it is a child of the parent window.
        m_button.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // The default width of 22 + 14 leaves 14 pixels for the list part. The kind is set before the
    // window exists, and the control id is the main part's command for that kind. A test that
    // calls this twice must destroy the button in between.
    void Make(int kind, int width = kTwoPartHeight + 14)
    {
        m_button.SetKind(kind);
        ASSERT_TRUE(m_button.Create("", plat::WS_CHILD | plat::WS_VISIBLE,
                                    plat::Rect(10, 10, 10 + width, 10 + kTwoPartHeight), m_parent.GetSafeHwnd(),
                                    kind == 0 ? ID_EDIT_UNDO : ID_EDIT_REDO));
    }
    void Mouse(UINT message, int x, int y)
    {
        plat::SendMessage(m_button.GetSafeHwnd(), message, 0,
                          plat::MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
    }
    // Commands are posted, not sent, so the queue has to run before the log is read. The log isn't
    // emptied here and keeps growing until a test clears it.
    std::vector<unsigned> Posted()
    {
        QCoreApplication::processEvents();
        return m_parent.commands;
    }
    // The button as its own paint handler shows it now, in the same pixel format as Paint so that
    // the two images can be compared.
    QImage Grab() { return m_button.GetWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // Draws with the raised states given, whatever the mouse has done. The magenta ground shows up
    // any pixel DrawButton leaves out, and would make a comparison with Grab fail.
    QImage Paint(bool mainRaised = true, bool listRaised = true)
    {
        const plat::Rect client = m_button.GetClientRect();
        QImage image(client.Width(), client.Height(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        m_button.DrawButton(painter, mainRaised, listRaised);
        return image;
    }

    TwoPartCommandLog m_parent;
    CUndoRedoButton m_button;
};

// The main part is the square at the left (0 to 21), the list part the rest.
constexpr int kTwoPartMainX = 8;
// With the default width of 36 the list part covers 22 to 35, so 28 is inside it and 80 is well
// past the right edge.
constexpr int kTwoPartListX = 28;
constexpr int kTwoPartOutX = 80;

TEST_F(UndoRedoButtonTest, ReleaseInsideThePressedPartPostsItsCommand)
{
    struct Step {
        UINT message;
        int x;
    };
    struct Case {
        const char* name;
        int kind;
        std::vector<Step> steps;
        // Empty when the steps must post nothing.
        std::optional<unsigned> posted;
    };
    const Case cases[] = {
        {"main part, out and back in",
         0,
         {{plat::WM_LBUTTONDOWN, kTwoPartMainX},
          {plat::WM_MOUSEMOVE, kTwoPartOutX},
          {plat::WM_MOUSEMOVE, kTwoPartMainX},
          {plat::WM_LBUTTONUP, kTwoPartMainX}},
         ID_EDIT_UNDO},
        {"main part, released outside",
         0,
         {{plat::WM_LBUTTONDOWN, kTwoPartMainX},
          {plat::WM_MOUSEMOVE, kTwoPartOutX},
          {plat::WM_LBUTTONUP, kTwoPartOutX}},
         std::nullopt},
        {"redo list part",
         1,
         {{plat::WM_LBUTTONDOWN, kTwoPartListX}, {plat::WM_LBUTTONUP, kTwoPartListX}},
         ID_EDIT_REDO_LIST},
        {"redo list part, released on the main part",
         1,
         {{plat::WM_LBUTTONDOWN, kTwoPartListX},
          {plat::WM_MOUSEMOVE, kTwoPartMainX},
          {plat::WM_LBUTTONUP, kTwoPartMainX}},
         std::nullopt},
        {"undo list part",
         0,
         {{plat::WM_LBUTTONDOWN, kTwoPartListX}, {plat::WM_LBUTTONUP, kTwoPartListX}},
         ID_EDIT_UNDO_LIST},
        {"right button ends the press",
         0,
         {{plat::WM_LBUTTONDOWN, kTwoPartMainX},
          {plat::WM_RBUTTONDOWN, kTwoPartMainX},
          {plat::WM_LBUTTONUP, kTwoPartMainX}},
         std::nullopt},
    };
    for (const Case& c : cases) {
        Make(c.kind);
        // Taken before the first press, to prove afterwards that no pressed look is left behind.
        const QImage idle = Grab();
        for (const Step& step : c.steps) Mouse(step.message, step.x, 8);
        const std::vector<unsigned> posted = Posted();
        // Comparing the whole list also catches a command posted twice or a second one beside it.
        if (c.posted) EXPECT_EQ(posted, std::vector<unsigned>{*c.posted}) << c.name;
        else EXPECT_TRUE(posted.empty()) << c.name;
        EXPECT_FALSE(m_button.IsTracking()) << c.name;
        EXPECT_EQ(Grab(), idle) << c.name << ": drawn raised again";
        // The parent and its log live through all the cases, so the log is emptied and the button
        // destroyed before the next case makes one of another kind.
        m_parent.commands.clear();
        m_button.DestroyWindow();
    }
}

TEST_F(UndoRedoButtonTest, PressedPartLooksPressedOnlyWhileThePointerIsOverIt)
{
    Make(0);
    const QImage idle = Grab();
    Mouse(plat::WM_LBUTTONDOWN, kTwoPartMainX, 8);
    const QImage pressed = Grab();
    EXPECT_NE(pressed, idle);
    // Only the main part is drawn sunken; the list part stays raised.
    EXPECT_EQ(pressed, Paint(false, true));
    Mouse(plat::WM_MOUSEMOVE, kTwoPartOutX, 8);
    // Leaving the part doesn't end the press: the button looks idle while the pointer is out, and
    // moving back in makes it look pressed again.
    EXPECT_TRUE(m_button.IsOutside());
    EXPECT_EQ(Grab(), idle);
    Mouse(plat::WM_MOUSEMOVE, kTwoPartMainX, 8);
    EXPECT_EQ(Grab(), pressed);
    // Released outside, so the press ends without a command.
    Mouse(plat::WM_LBUTTONUP, kTwoPartOutX, 8);
}

TEST_F(UndoRedoButtonTest, DisabledButtonPaintsTheLowerHalfAndTakesNoPress)
{
    Make(0);
    const QImage bitmap = m_button.MappedBitmap();
    ASSERT_GE(bitmap.width(), 28);
    // Two rows of 16 pixels. The loop below reads down to row 31, so a smaller bitmap has to stop
    // the test here.
    ASSERT_GE(bitmap.height(), 32);
    plat::EnableWindow(m_button.GetSafeHwnd(), FALSE);
    const QImage disabled = Paint();
    // The icon cell of a 22-pixel button starts at (3, 3), the arrow cell at (24, 3).
    int compared = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Pixel (0, 16) of the bitmap, the first of the lower half, must turn up at (3, 3) on
            // the button.
            const QRgb source = bitmap.pixel(x, 16 + y);
            // Pixels that aren't fully opaque let the button's face through, so their colour on
            // the button would differ from the bitmap's.
            if (qAlpha(source) != 255) continue;
            ++compared;
            ASSERT_EQ(disabled.pixel(3 + x, 3 + y), source) << x << "," << y;
        }
    // Without this a nearly transparent bitmap would pass with hardly anything compared.
    EXPECT_GT(compared, 10);
    // The comma operator enables the window before Paint runs. It stays enabled, which is why it
    // is disabled again for the presses below.
    EXPECT_NE(disabled, (plat::EnableWindow(m_button.GetSafeHwnd(), TRUE), Paint()));

    plat::EnableWindow(m_button.GetSafeHwnd(), FALSE);
    Mouse(plat::WM_LBUTTONDOWN, kTwoPartMainX, 8);
    Mouse(plat::WM_LBUTTONUP, kTwoPartMainX, 8);
    EXPECT_FALSE(m_button.IsTracking());
    EXPECT_TRUE(Posted().empty());
}

TEST_F(UndoRedoButtonTest, NarrowButtonClipsTheArrowInsteadOfShiftingIt)
{
    Make(0);
    const QImage wide = Paint();
    m_button.DestroyWindow();
    // Leaves 4 pixels for the list part, 26 in all.
    Make(0, kTwoPartHeight + 4);
    const QImage narrow = Paint();
    // The main part and the arrow's first columns stay where a wide button has them.
    EXPECT_EQ(narrow.copy(0, 0, kTwoPartHeight + 2, kTwoPartHeight),
              wide.copy(0, 0, kTwoPartHeight + 2, kTwoPartHeight));
    // In order: well inside the main part, its last column 21, column 23 in the list part, and
    // column 52, beyond the 26-pixel button.
    const plat::Point points[] = {{5, 5}, {kTwoPartHeight - 1, 5}, {kTwoPartHeight + 1, 5}, {kTwoPartHeight + 30, 5}};
    const int parts[] = {CUndoRedoButton::kMainPart, CUndoRedoButton::kMainPart, CUndoRedoButton::kListPart,
                         CUndoRedoButton::kNoPart};
    for (size_t i = 0; i < std::size(points); ++i) EXPECT_EQ(m_button.HitTestPart(points[i]), parts[i]) << i;
}

} // namespace
