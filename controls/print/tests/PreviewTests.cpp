// The preview as a user sees it: pages stepped with the scroll bar, click zoom, and the
// paper and the host's drawing in grabs of the control's window.
#include "controls/print/tests/PressboxHost.h"

#include "platform/core/DialogHook.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

using namespace plat;
using namespace pressboxtest;

class PreviewTest : public PressboxHostTest {
protected:
    // Opens the preview and shows the control's window as the host does.
    void OpenPreview()
    {
        Call(DISPID_PRESSBOX_PRINTPREVIEW);
        ASSERT_TRUE(Call(DISPID_PRESSBOX_ISPREVIEW).AsBool());
        WidgetFromHandle(m_parent.GetSafeHwnd())->show();
        ShowWindow(m_site->GetSafeHwnd(), SW_SHOW);
    }
    QImage Grab()
    {
        const QImage image =
            WidgetFromHandle(m_site->GetSafeHwnd())->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const char* folder = std::getenv("VLX_SAVE_GRABS"))
            image.save(QString("%1/%2-%3.png")
                           .arg(folder, ::testing::UnitTest::GetInstance()->current_test_info()->name())
                           .arg(++m_grabs));
        return image;
    }
    // The page shown now: the page the host was last asked to draw.
    long ShownPage()
    {
        m_draws.clear();
        Grab();
        return m_draws.empty() ? 0 : m_draws.front().page;
    }
    int m_grabs = 0;
    void Scroll(UINT code) { SendMessage(m_site->GetSafeHwnd(), WM_VSCROLL, MAKEWPARAM(code, 0), 0); }
    void Click(int x, int y) { SendMessage(m_site->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
};

namespace {

// The bounding box of the pure white pixels: the paper inside its frame.
QRect PaperOf(const QImage& image)
{
    QRect paper;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255)) paper |= QRect(x, y, 1, 1);
    return paper;
}

bool Differs(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96;
}

} // namespace

TEST_F(PreviewTest, VerticalScrollingStepsThroughThePages)
{
    m_maxPage = 40;
    OpenPreview();
    Put(DISPID_PRESSBOX_CURPAGE, Variant::I4(3));
    EXPECT_EQ(ShownPage(), 3);
    struct Step {
        UINT code;
        long page;
    };
    for (const Step& step : {Step{SB_PAGEDOWN, 7}, Step{SB_PAGEUP, 3}, Step{SB_PAGEUP, 1}, Step{SB_LINEUP, 1},
                             Step{SB_LINEDOWN, 2}, Step{SB_BOTTOM, 40}, Step{SB_LINEDOWN, 40}, Step{SB_TOP, 1}}) {
        Scroll(step.code);
        EXPECT_EQ(ShownPage(), step.page) << "after scroll code " << step.code;
    }
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETFROMPAGE).AsI4(), 1);
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETTOPAGE).AsI4(), 40);
}

TEST_F(PreviewTest, ASingleClickZoomsToOneHundredPercentWhenNotLocked)
{
    OpenPreview();
    Put(DISPID_PRESSBOX_LOCK, Variant::Bool(false));
    Grab(); // lays the page out
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETZOOMSTATUS).AsI4(), PRESSBOX_ZOOM_WHOLEPAGE);
    Click(320, 240);
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETZOOMSTATUS).AsI4(), PRESSBOX_ZOOM_RATE);
    EXPECT_EQ(Get(DISPID_PRESSBOX_ZOOMRATE).AsI4(), 100);
    EXPECT_FALSE(Get(DISPID_PRESSBOX_AUTOZOOM).AsBool());
    Grab();
    Click(320, 240);
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETZOOMSTATUS).AsI4(), PRESSBOX_ZOOM_RATE);
    // Beside the page nothing happens even with click zoom on.
    Put(DISPID_PRESSBOX_AUTOZOOM, Variant::Bool(true));
    Call(DISPID_PRESSBOX_SETFITTYPE, {Variant::Bool(false)});
    Grab();
    Click(2, 2);
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETZOOMSTATUS).AsI4(), PRESSBOX_ZOOM_WHOLEPAGE);
}

TEST_F(PreviewTest, WholePageShowsCentredPaperWithTheHostsDrawingScaledIn)
{
    OpenPreview();
    const QImage grab = Grab();
    ASSERT_EQ(m_draws.size(), 1u);
    const QRect paper = PaperOf(grab);
    ASSERT_FALSE(paper.isEmpty());
    // Centred, the frame and shadow around it.
    EXPECT_LE(std::abs(paper.left() - (grab.width() - 1 - paper.right())), 6);
    EXPECT_LE(std::abs(paper.top() - (grab.height() - 1 - paper.bottom())), 6);
    const QRgb background = grab.pixel(1, 1);
    EXPECT_NE(grab.pixel(paper.left() - 1, paper.center().y()), background);  // frame
    EXPECT_NE(grab.pixel(paper.right() + 2, paper.center().y()), background); // shadow
    // Letter paper keeps its proportions.
    EXPECT_NEAR(static_cast<double>(paper.width()) / paper.height(), 8.5 / 11, 0.01);

    // The host's own drawing of the page at the preview's scale.
    QImage reference(paper.size(), QImage::Format_RGB32);
    reference.fill(Qt::white);
    {
        const auto dc = DeviceContext::ForImage(&reference);
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(5100, 6600);
        dc->SetViewportExt(paper.width(), paper.height());
        DrawHostPage(*dc, 1, 5100, 6600);
    }
    const QImage shown = grab.copy(paper);
    int different = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (Differs(shown.pixel(x, y), reference.pixel(x, y))) ++different;
    EXPECT_LE(different, shown.width() * shown.height() * 2 / 100);
    // The host drew something visible: the blue block is there.
    EXPECT_EQ(qBlue(shown.pixel(shown.width() / 4, shown.height() / 5)), 200);
}

TEST_F(PreviewTest, TwoPagesShowAnEmptySecondSheetAfterTheLastPage)
{
    OpenPreview();
    Put(DISPID_PRESSBOX_SINGPAGE, Variant::Bool(false));
    EXPECT_FALSE(Get(DISPID_PRESSBOX_SINGPAGE).AsBool());
    const QImage grab = Grab();
    EXPECT_EQ(m_draws, (std::vector<DrawCall>{{1, 0}}));
    // Both sheets are paper; only the left one carries the host's drawing.
    const QRgb white = qRgb(255, 255, 255);
    int leftWhite = 0;
    int rightWhite = 0;
    for (int x = 0; x < grab.width(); ++x) {
        const QRgb pixel = grab.pixel(x, grab.height() / 2);
        (x < grab.width() / 2 ? leftWhite : rightWhite) += pixel == white;
    }
    EXPECT_GT(leftWhite, 100);
    EXPECT_GT(rightWhite, 100);
    const QImage rightHalf = grab.copy(grab.width() / 2, 0, grab.width() - grab.width() / 2, grab.height());
    const QRect sheet = PaperOf(rightHalf);
    ASSERT_FALSE(sheet.isEmpty());
    int marks = 0;
    for (int y = sheet.top(); y <= sheet.bottom(); ++y)
        for (int x = sheet.left(); x <= sheet.right(); ++x) marks += rightHalf.pixel(x, y) != white;
    EXPECT_EQ(marks, 0);
}

TEST_F(PreviewTest, ClosingEndsThePreviewAndHidesTheWindow)
{
    OpenPreview();
    TakeEvents();
    Call(DISPID_PRESSBOX_CLOSEPRINTPREVIEW);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"EndPrinting"});
    EXPECT_FALSE(Call(DISPID_PRESSBOX_ISPREVIEW).AsBool());
    EXPECT_FALSE(IsWindowVisible(m_site->GetSafeHwnd()));
    // Without a printer stored the preview asks for one; cancelling ends it again.
    m_supplyPrinter = false;
    Put(DISPID_PRESSBOX_DEVNAMES, Variant::IntPtr(0));
    m_printAnswer = [](PrintDialog&) -> int { return IDCANCEL; };
    Call(DISPID_PRESSBOX_PRINTPREVIEW);
    EXPECT_FALSE(Call(DISPID_PRESSBOX_ISPREVIEW).AsBool());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"PreparePrinting", "dialog:print", "EndPrinting"}));
}
