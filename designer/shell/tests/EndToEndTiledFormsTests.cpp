// Forms tiled in the main window: each keeps its whole status bar in sight.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "resources/panelry/api/CommandIds.h"

#include <QStatusBar>

namespace end_to_end_tiled_forms {

class EndToEndTiledForms : public DesignerAppFixture {};

// Tiling with many forms never widens or heightens the main window past what the user gave
// it, and every form starts inside the area.
TEST_F(EndToEndTiledForms, TilingKeepsTheMainWindowsSizeWithAnyNumberOfForms)
{
    Main()->showNormal();
    Main()->resize(1280, 800);
    Settle();
    const QSize given = Main()->size();
    int forms = 1;
    for (const int count : {4, 6, 9}) {
        for (; forms < count; ++forms) s_app->OnFileNew();
        Settle();
        Main()->RouteCommand(ID_WINDOW_TILE_HORZ);
        Settle();
        EXPECT_EQ(Main()->size(), given) << count << " forms";
        const QRect area = Main()->MdiArea()->viewport()->rect();
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            EXPECT_TRUE(area.contains(sub->geometry().topLeft())) << count << " forms";
    }
    Main()->showMaximized();
    Settle();
}

TEST_F(EndToEndTiledForms, TiledFormsShowTheirWholeStatusBars)
{
    Main()->showNormal();
    Main()->resize(900, 640);
    for (int more = 0; more < 3; ++more) s_app->OnFileNew();
    Settle();
    Main()->RouteCommand(ID_WINDOW_TILE_HORZ);
    Settle();
    for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList()) {
        auto* child = dynamic_cast<CChildFrame*>(sub);
        ASSERT_NE(child, nullptr);
        QStatusBar* status = child->StatusBar();
        ASSERT_TRUE(status && status->isVisibleTo(child));
        const QRect shown(status->mapTo(child, QPoint(0, 0)), status->size());
        EXPECT_TRUE(child->contentsRect().contains(shown))
            << "status bar " << shown.y() << "+" << shown.height() << " in a frame of height " << child->height();
    }
    Main()->showMaximized();
    Settle();
}

} // namespace end_to_end_tiled_forms
