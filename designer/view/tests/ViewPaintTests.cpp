// Painting of the form view into its back buffer: grid, guides, selection marks.
#include "designer/view/tests/ViewFixture.h"

TEST_F(ViewFixture, AZeroSizeClientPaintsNothing)
{
    plat::MoveWindow(m_view->GetSafeHwnd(), 0, 0, 0, 300, FALSE);
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(0xFF123456);
    auto dc = plat::DeviceContext::ForImage(&image);
    m_view->PaintView(dc.get(), nullptr);
    EXPECT_EQ(image.pixel(5, 5), 0xFF123456u);
}
