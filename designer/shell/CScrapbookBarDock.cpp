// The main frame's scrapbook bar in a dock at the frame's right side, hidden until shown.
#include "designer/shell/CScrapbookBar.h"

#include "designer/shell/CScrapbookBarDrivers.h"
#include "designer/shell/CVellumixApp.h"
#include "platform/ui/WindowApi.h"

#include <QDockWidget>
#include <QMainWindow>

std::unique_ptr<CScrapbookBar> CreateScrapbookBar(QMainWindow& frame)
{
    auto* dock = new QDockWidget(&frame);
    dock->setObjectName(QStringLiteral("ScrapbookBar"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    // The component learns the scrapbook folder before the bar lists its scrapbooks.
    if (CVellumixApp* app = GetApp(); app && app->ScrapbookDriver())
        scrapdisp::Init(app->ScrapbookDriver(), app->m_scrapbookFolder);
    auto bar = std::make_unique<CScrapbookBar>(ApplicationScrapbookHost());
    if (!bar->Create("Scrapbook", plat::WS_CHILD | plat::WS_CLIPCHILDREN, plat::Rect(0, 0, bar->BarWidth(), 400),
                     plat::HandleFromWidget(dock), CScrapbookBar::kBarId)) {
        delete dock;
        return nullptr;
    }
    QWidget* widget = bar->GetWidget();
    widget->setFixedWidth(bar->BarWidth());
    dock->setWidget(widget);
    widget->show();
    frame.addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->hide();
    return bar;
}
