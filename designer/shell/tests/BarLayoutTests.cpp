// Where the main frame's tool bars go when no layout was saved: the rows each screen width
// gets, and the frame placing its bars in those rows.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/DefaultBarLayout.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMdiArea>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<int>>;

TEST(DefaultBarLayout, WideScreensShareRowsNarrowOnesStackTheBars)
{
    const struct {
        int mode;
        int width;
        Rows rows;
    } cases[] = {
        {kModeDesign, 1280, {{kStandardBar, kZoomBar}, {kTextBar}}},
        {kModeDesign, 1024, {{kStandardBar, kZoomBar}, {kTextBar}}},
        {kModeDesign, 1023, {{kStandardBar}, {kZoomBar}, {kTextBar}}},
        {kModeDesign, 800, {{kStandardBar}, {kZoomBar}, {kTextBar}}},
        {kModeFill, 1280, {{kFillBar, kRecordSetBar}}},
        {kModeFill, 640, {{kFillBar}, {kRecordSetBar}}},
        {kModeNone, 1280, {{kMainBar}}},
        {kModeOleActive, 1280, {}},
        {kModePreview, 800, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DefaultTopBarRows(c.mode, c.width), c.rows) << c.mode << " " << c.width;
}

// The shown bars of the frame's top dock area in rows from the top, each from the left.
Rows ShownTopRows(CMainFrame& frame)
{
    std::map<int, std::vector<std::pair<int, int>>> byTop;
    for (int id : {kMainBar, kStandardBar, kZoomBar, kFillBar, kRecordSetBar, kTextBar}) {
        QToolBar* bar = frame.ToolBar(id);
        if (!bar || !bar->isVisibleTo(&frame) || frame.toolBarArea(bar) != Qt::TopToolBarArea) continue;
        byTop[bar->geometry().top()].emplace_back(bar->geometry().left(), id);
    }
    Rows rows;
    for (auto& [top, bars] : byTop) {
        std::sort(bars.begin(), bars.end());
        rows.emplace_back();
        for (const auto& [left, id] : bars) rows.back().push_back(id);
    }
    return rows;
}

TEST(DefaultBarLayout, TheFrameStartsMaximisedAndPlacesEachModesBarsInTheirRows)
{
    vlxtest::IsolateUserSettings();
    CVellumixApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* main = app.MainFrame();
    ASSERT_NE(main, nullptr);
    const auto settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    const int width = main->screen()->geometry().width();
    settle();
    // The frame starts maximised over the screen's work area.
    EXPECT_TRUE(main->isMaximized());
    EXPECT_EQ(main->frameGeometry(), main->screen()->availableGeometry());
    EXPECT_EQ(ShownTopRows(*main), DefaultTopBarRows(kModeNone, width));

    // The first form: the design bars, the text bar in a row of its own.
    app.OnFileNew();
    settle();
    ASSERT_EQ(main->WorkMode(), kModeDesign);
    EXPECT_EQ(ShownTopRows(*main), DefaultTopBarRows(kModeDesign, width));
    EXPECT_EQ(main->toolBarArea(main->ToolBar(kLeftBar)), Qt::LeftToolBarArea);
    EXPECT_EQ(main->toolBarArea(main->ToolBar(kRightBar)), Qt::RightToolBarArea);
    EXPECT_TRUE(main->ToolBar(kLeftBar)->isVisibleTo(main));

    // On a wide screen the zoom bar shares the standard bar's row, not the text bar's.
    main->ApplyDefaultBarLayout(kModeDesign, 1280);
    settle();
    EXPECT_EQ(ShownTopRows(*main), Rows({{kStandardBar, kZoomBar}, {kTextBar}}));

    plat::SendMessage(main->Handle(), FFM_SETMODE, kModeFill, 0);
    settle();
    EXPECT_EQ(ShownTopRows(*main), DefaultTopBarRows(kModeFill, width));
    // Back in design mode the layout saved on leaving it returns.
    plat::SendMessage(main->Handle(), FFM_SETMODE, kModeDesign, 0);
    settle();
    EXPECT_EQ(ShownTopRows(*main), Rows({{kStandardBar, kZoomBar}, {kTextBar}}));

    // Closing the last form brings back the bars of no document.
    main->ActiveChildFrame()->Document()->SetModifiedFlag(false);
    main->MdiArea()->closeAllSubWindows();
    settle();
    EXPECT_EQ(main->WorkMode(), kModeNone);
    EXPECT_EQ(ShownTopRows(*main), DefaultTopBarRows(kModeNone, width));
    app.ExitInstance();
}

} // namespace
