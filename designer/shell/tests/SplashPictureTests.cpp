// The splash shows the program's bitmap as the shared bitmap class reads and draws it: every
// pixel as an independent reader decodes the same resource.
#include "designer/shell/CSplashWnd.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(SplashPicture, ShowsEveryPixelOfTheProgramsBitmap)
{
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen({});
    ASSERT_TRUE(CSplashWnd::IsShown());
    const QImage shown = CSplashWnd::Instance()->Picture().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(QStringLiteral(":/IDB_SPLASH")).convertToFormat(QImage::Format_RGB32);
    CSplashWnd::HideSplashScreen();
    CSplashWnd::EnableSplashScreen(false);
    EXPECT_EQ(shown.size(), QSize(437, 429));
    EXPECT_TRUE(shown == expected);
}

} // namespace
