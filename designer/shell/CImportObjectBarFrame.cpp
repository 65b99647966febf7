// The main frame's add-in object bar: created hidden in its own tool bar (2002), its
// library changes routed as ID_INSERT_SELECT, its picks posted to the active view.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CMainFrame.h"
#include "designer/view/CVellumixView.h"

#include <QToolBar>

void CMainFrame::CreateImportObjectBar()
{
    auto bar = std::make_unique<CImportObjectBar>();
    bar->SetCommandSink([this](unsigned command) { RouteCommand(command); });
    bar->SetViewLookup([this]() -> plat::HWND {
        CChildFrame* child = ActiveChildFrame();
        return child && child->View() ? child->View()->GetSafeHwnd() : nullptr;
    });
    const plat::Size size = bar->CalcFixedLayout();
    if (!bar->Create({}, plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(0, 0, size.cx, size.cy), Handle(),
                     CImportObjectBar::kBarId))
        return;
    auto* host = new QToolBar(this);
    host->setObjectName(QStringLiteral("ToolBar%1").arg(CImportObjectBar::kBarId));
    host->setMovable(false);
    QWidget* widget = bar->GetWidget();
    widget->setFixedHeight(CImportObjectBar::kBarHeight);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    host->addWidget(widget);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, host);
    host->hide();
    m_bars[CImportObjectBar::kBarId] = host;
    m_importBar = std::move(bar);
}
