// Dragging a scrap out of the scrapbook window: the press that becomes a drag only past the
// drag distance, the picture the window shows while the scrap is over it, and the refusal
// of every drop on the bar.
#include "designer/shell/ScrapDragImage.h"
#include "designer/shell/tests/ScrapbookBarFixture.h"
#include "designer/view/scrap/ScrapDragData.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemInfo.h"

#include <QDragMoveEvent>
#include <QMimeData>

#include <memory>

namespace {

using ScrapbookDrag = ScrapbookBarTest;

// Passed as the wParam of the mouse messages below. A move sent with 0 instead tells the window
// that the button is up.
constexpr plat::WPARAM kLeftHeld = plat::MK_LBUTTON;

// The black pixels of a window grab within area.
int BlackPixels(const QImage& grab, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((grab.pixel(x, y) & 0xFFFFFF) == 0) ++count;
    return count;
}

// A pixel comes out transparent just where the image is black and the mask is white. Black in both
// is a drawn black pixel and has to stay opaque, or outlines and the name would vanish from the
// picture.
TEST(ScrapDragPicture, ClearOnlyWhereNothingWasDrawn)
{
    struct Case {
        QRgb image, mask;
        bool clear;
    };
    const Case cases[] = {
        {qRgb(0, 0, 0), qRgb(255, 255, 255), true},        // nothing drawn
        {qRgb(0, 0, 0), qRgb(0, 0, 0), false},             // black scrap pixel or the name
        {qRgb(255, 255, 255), qRgb(255, 255, 255), false}, // white scrap pixel
        {qRgb(200, 10, 10), qRgb(200, 10, 10), false},
    };
    for (const Case& c : cases) {
        QImage image(1, 1, QImage::Format_RGB32);
        QImage mask(1, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, c.image);
        mask.setPixel(0, 0, c.mask);
        const QRgb shown = ScrapDragImage::Compose(image, mask).pixel(0, 0);
        EXPECT_EQ(qAlpha(shown) == 0, c.clear) << std::hex << c.image << " " << c.mask;
        // The colour of a transparent pixel does not matter, so only opaque ones are compared,
        // without their alpha byte.
        if (!c.clear) {
            EXPECT_EQ(shown & 0xFFFFFF, c.image & 0xFFFFFF);
        }
    }
}

// Three presses are tried in turn: one that stays a click, one whose release was missed, and one
// that becomes a drag. The counter runs through all three, so a drag started too early also breaks
// the later checks.
TEST_F(ScrapbookDrag, OnlyAMovePastTheDragDistanceWithTheButtonHeldStartsADrag)
{
    MakeBar({"Book"});
    AddScraps(0, 3);
    int drags = 0;
    const VlxObjectList* dragged = nullptr;
    bool pictureReady = false;
    // The handler stands in for the drag itself and runs inside the SendMessage that starts it. It
    // refers to locals of this test, so no drag may start once the test body has ended.
    m_onDrag = [&](const VlxObjectList* objects, const plat::Rect&) {
        ++drags;
        dragged = objects;
        pictureReady = Wnd().DragImage().IsActive();
    };
    const plat::HWND window = Wnd().GetSafeHwnd();
    // With a system value of 4, slack is 2: the move from x 120 to 122 still counts as a click,
    // while the later one from y 40 to 43 is a pixel further and drags.
    const int slack = plat::GetSystemMetrics(plat::SM_CXDRAG) / 2;

    // A click, and a press moved within the drag rectangle, only select.
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, kLeftHeld, At(120, 40));
    plat::SendMessage(window, plat::WM_MOUSEMOVE, kLeftHeld, At(120 + slack, 40));
    plat::SendMessage(window, plat::WM_LBUTTONUP, 0, At(120 + slack, 40));
    plat::SendMessage(window, plat::WM_MOUSEMOVE, 0, At(150, 70));
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(Wnd().m_current, 1);

    // Moving on without the button (its release was missed) starts nothing either.
    plat::SendMessage(window, plat::WM_LBUTTONDOWN, kLeftHeld, At(40, 40));
    // A move without the button has to forget the press. Otherwise the next move, with the button
    // down again and 50 pixels away, would start a drag from a press long over.
    plat::SendMessage(window, plat::WM_MOUSEMOVE, 0, At(80, 80));
    plat::SendMessage(window, plat::WM_MOUSEMOVE, kLeftHeld, At(90, 90));
    EXPECT_EQ(drags, 0);

    plat::SendMessage(window, plat::WM_LBUTTONDOWN, kLeftHeld, At(40, 40));
    plat::SendMessage(window, plat::WM_MOUSEMOVE, kLeftHeld, At(40, 41 + slack));
    // The pointer goes on after the drag has begun. The two moves together must give one drag, not
    // one each.
    plat::SendMessage(window, plat::WM_MOUSEMOVE, kLeftHeld, At(40, 60));
    ASSERT_EQ(drags, 1);
    EXPECT_TRUE(pictureReady);
    // The picture exists while the handler runs and has to be gone when the drag returns.
    EXPECT_FALSE(Wnd().DragImage().IsActive());
    VlxObjectList* objects = nullptr;
    plat::Rect bounds;
    plat::ComPtr<IMagpieObj> scrap;
    collection->ScrapLib(0)->Scrap(0)->QueryInterface(IID_IMagpieObj, scrap.PutVoid());
    scrap->GetScrapInfo(&objects, &bounds);
    // Only the addresses are compared: the press at (40, 40) must hand on the object list of scrap
    // 0 itself.
    EXPECT_EQ(dragged, objects);
}

// The handler plays the part of the window system, calling the window's drag methods directly.
// What the window shows is recorded inside it, because the picture is gone again by the time the
// drag returns.
TEST_F(ScrapbookDrag, TheScrapAndItsNameFollowThePointerOverTheWindowAndNothingDrops)
{
    MakeBar({"Book"});
    AddScraps(0, 3);
    const plat::HWND window = Wnd().GetSafeHwnd();
    QWidget* widget = Wnd().GetWidget();
    // Scrap 1's cell moved down by a row lands on the empty cell 3.
    const QRect emptyLabel(80 + 6, 100 + 81, 68, 15);
    // These start with values the checks at the end reject, so the test also fails if the handler
    // never runs.
    int shownBlack = -1;
    plat::Rect shownAt;
    bool foreignShown = true;
    bool dropped = true;
    m_onDrag = [&](const VlxObjectList* objects, const plat::Rect& bounds) {
        std::unique_ptr<QMimeData> data(NewScrapMimeData(objects, bounds));
        // Data of another program offering the format, and an unrelated format, show nothing.
        QMimeData foreign;
        // The format name is right but the 32 bytes are not what NewScrapMimeData writes, so the
        // name alone must not bring up the picture.
        foreign.setData(ScrapMimeType(), QByteArray(32, '\x5A'));
        QMimeData text;
        text.setText(QStringLiteral("scrap"));
        EXPECT_EQ(Wnd().OnDragEnter(&foreign, 1, {120, 140}), DropEffect::None);
        EXPECT_EQ(Wnd().OnDragOver(&text, 1, {120, 140}), DropEffect::None);
        // Read before the real scrap enters, since from then on the picture is meant to show.
        foreignShown = Wnd().DragImage().IsShown();

        EXPECT_EQ(Wnd().OnDragEnter(data.get(), 1, {120, 90}), DropEffect::None);
        // The answer stays None although the picture is shown: following the pointer and accepting
        // a drop are separate matters.
        EXPECT_EQ(Wnd().OnDragOver(data.get(), 1, {120, 140}), DropEffect::None);
        shownAt = Wnd().DragImage().Place();
        // The label area held no black before the drag, so black pixels found here come from the
        // picture.
        shownBlack = BlackPixels(widget->grab().toImage(), emptyLabel);
        dropped = Wnd().OnDrop(data.get(), DropEffect::Copy, {120, 140});
        EndScrapDrag();
    };
    const QImage before = widget->grab().toImage();
    ASSERT_EQ(BlackPixels(before, emptyLabel), 0);

    plat::SendMessage(window, plat::WM_LBUTTONDOWN, kLeftHeld, At(120, 40));
    plat::SendMessage(window, plat::WM_MOUSEMOVE, kLeftHeld, At(120, 90));
    EXPECT_FALSE(foreignShown);
    // The press at (120, 40) lies 40 pixels right of and below the corner of scrap 1's cell at
    // (80, 0). Keeping that offset with the pointer at (120, 140) puts the 80 by 100 picture at
    // (80, 100).
    EXPECT_EQ(shownAt, plat::Rect(80, 100, 160, 200));
    EXPECT_GT(shownBlack, 0) << "the scrap's name shows in black";
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(Wnd().DragImage().IsShown());
    EXPECT_EQ(BlackPixels(widget->grab().toImage(), emptyLabel), 0) << "no trace is left";
    EXPECT_EQ(Wnd().ScrapCount(), 3);
}

TEST_F(ScrapbookDrag, TheBarOutsideTheGridRefusesEveryDrag)
{
    MakeBar({"Book"});
    AddScraps(0, 1);
    QMimeData data;
    data.setText(QStringLiteral("anything"));
    QWidget* bar = m_bar->GetWidget();
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &enter);
    // The enter event goes first, as in a real Qt drag. Only the answer to the move is checked.
    QDragMoveEvent move(QPoint(3, 3), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_FALSE(move.isAccepted());
}

} // namespace
