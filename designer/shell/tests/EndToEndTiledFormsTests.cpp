// Forms tiled in the main window: each keeps its whole status bar in sight.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "resources/panelry/api/CommandIds.h"

#include <QStatusBar>

namespace end_to_end_tiled_forms {

class EndToEndTiledForms : public DesignerAppFixture {};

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
