// Tile and Cascade in the running designer, its forms framed with their rulers as the program
// frames them: tiled forms share the area the tool bars leave free without covering one
// another, and cascading them afterwards gives them back a usable size.
#include "designer/shell/tests/ProgramBarsFixture.h"

#include <QToolBar>

#include <sstream>
#include <string>

namespace {

class EndToEndTileCascade : public ProgramBarsFixture {
protected:
    // The main window as large as a screen of the given size.
    static void ScreenOf(QSize screen)
    {
        Main()->showNormal();
        Main()->resize(screen);
        Settle();
    }
    static void OpenFormsUpTo(int count)
    {
        while (Main()->MdiArea()->subWindowList().size() < count) s_app->OnFileNew();
        Settle();
    }
    static void Arrange(unsigned command)
    {
        Main()->RouteCommand(command);
        Settle();
    }
    // What is wrong with the forms' placement after a tile, or nothing.
    static std::string TileFaults()
    {
        std::ostringstream faults;
        const QMdiArea* area = Main()->MdiArea();
        const QRect free = area->viewport()->rect();
        const QList<QMdiSubWindow*> forms = area->subWindowList();
        for (int i = 0; i < forms.size(); ++i) {
            const QRect shown = forms[i]->geometry();
            if (!free.contains(shown))
                faults << " form " << i << " (" << shown.x() << "," << shown.y() << " " << shown.width() << "x"
                       << shown.height() << ") leaves the area " << free.width() << "x" << free.height() << ";";
            for (int j = i + 1; j < forms.size(); ++j)
                if (shown.intersects(forms[j]->geometry())) faults << " forms " << i << " and " << j << " overlap;";
            const QRect onMain(forms[i]->mapTo(Main(), QPoint(0, 0)), shown.size());
            for (const QToolBar* bar : Main()->findChildren<QToolBar*>())
                if (bar->isVisible() && bar->geometry().intersects(onMain))
                    faults << " form " << i << " runs under the bar " << bar->windowTitle().toStdString() << ";";
        }
        return faults.str();
    }
    void TearDown() override
    {
        ProgramBarsFixture::TearDown();
        Main()->showMaximized();
        Settle();
    }
};

TEST_F(EndToEndTileCascade, TiledFormsLieSideBySideInsideTheFreeAreaOnEveryScreen)
{
    for (const QSize screen : {QSize(1024, 768), QSize(1280, 800), QSize(1920, 1080)}) {
        ScreenOf(screen);
        for (int count = 1; count <= 12; ++count) {
            OpenFormsUpTo(count);
            Arrange(ID_WINDOW_TILE_HORZ);
            EXPECT_EQ(TileFaults(), "") << count << " forms on a screen " << screen.width() << " wide";
        }
        while (Main()->MdiArea()->subWindowList().size() > 1) {
            Main()->MdiArea()->subWindowList().constLast()->close();
            Settle();
        }
    }
}

// After a tile, Cascade lays the forms over each other a title bar apart, each large enough
// to work in, and every title bar stays in sight.
TEST_F(EndToEndTileCascade, CascadeAfterTileGivesTheFormsAWorkingSize)
{
    ScreenOf(QSize(1280, 800));
    OpenFormsUpTo(5);
    Arrange(ID_WINDOW_TILE_HORZ);
    QMdiSubWindow* active = Main()->MdiArea()->activeSubWindow();
    Arrange(ID_WINDOW_CASCADE);
    const QRect free = Main()->MdiArea()->viewport()->rect();
    // Bottom to top: nothing above a form covers the start of its title bar.
    const QList<QMdiSubWindow*> forms = Main()->MdiArea()->subWindowList(QMdiArea::StackingOrder);
    for (int i = 0; i < forms.size(); ++i) {
        const QRect shown = forms[i]->geometry();
        EXPECT_TRUE(free.contains(shown)) << "form " << i;
        EXPECT_GE(shown.width(), free.width() / 2) << "form " << i;
        EXPECT_GE(shown.height(), free.height() / 2) << "form " << i;
        const QPoint title = shown.topLeft() + QPoint(8, 6);
        for (int above = i + 1; above < forms.size(); ++above)
            EXPECT_FALSE(forms[above]->geometry().contains(title)) << "form " << above << " hides the title of " << i;
    }
    EXPECT_EQ(Main()->MdiArea()->activeSubWindow(), active);
}

} // namespace
