// The scrapbook bar as the running designer makes it: in the main frame, over the
// application's scrapbook collection and options.
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CScrapbookBarDrivers.h"
#include "designer/shell/CVellumixApp.h"
#include "platform/tests/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Starts the whole application and follows its scrapbook bar from a hidden dock to a shown one.
// The bar is first checked as created, then pointed at a fresh folder of two scrapbooks and
// refilled, and at last laid out in the visible main frame, where it must keep the width its
// column count gives it.
TEST(ScrapbookBarInFrame, TheMainFrameKeepsAHiddenBarOverTheApplicationsCollection)
{
    vlxtest::IsolateUserSettings();
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* main = app.MainFrame();
    ASSERT_NE(main, nullptr);
    CScrapbookBar* bar = main->ScrapbookBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDlgCtrlID(), CScrapbookBar::kBarId);
    EXPECT_EQ(bar->BarWidth(), 80 * app.m_scrapBarWidth + 22);
    auto* dock = main->findChild<QDockWidget*>(QStringLiteral("ScrapbookBar"));
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->isHidden());

    // After the folder changes the component is initialised again and the bar refilled.
    const std::string folder = vlxtest::MakeTempDir() + "/scraps/";
    std::filesystem::create_directories(folder + "Forms");
    std::filesystem::create_directories(folder + "Logos");
    // Set before the refill, which looks the name up. Logos sorts after Forms, so index 1 shows
    // that the name was found and the first entry not merely taken.
    app.m_currentScrapLib = "Logos";
    ASSERT_TRUE(scrapdisp::Init(app.ScrapbookDriver(), folder));
    bar->FillCombo();
    ASSERT_EQ(bar->Combo()->count(), 2);
    EXPECT_EQ(bar->Combo()->currentText(), "Logos");
    EXPECT_EQ(bar->ScrapWindow().m_scrapLibIndex, 1);

    main->UpdateCommandUI();
    EXPECT_TRUE(main->Action(CScrapbookBar::kMenuCommand)->isEnabled());

    main->resize(900, 600);
    dock->show();
    main->show();
    QApplication::processEvents();
    const QImage picture = main->grab().toImage();
    // The picture is saved only when the variable names a file; no check depends on it.
    if (const char* file = std::getenv("VLX_GRAB_FILE")) picture.save(QString::fromLocal8Bit(file));
    EXPECT_EQ(bar->GetWidget()->width(), bar->BarWidth());
}

} // namespace
