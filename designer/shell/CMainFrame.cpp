#include "designer/shell/CMainFrame.h"

#include "designer/shell/CChildFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/shell/ShellCommands.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // Child frames own their documents; they go before the frame's members.
    if (m_mdiArea) {
        for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) delete sub;
    }
}

bool CMainFrame::Create()
{
    CVellumixApp* app = GetApp();
    if (!app || !app->Panelry().IsLoaded()) return false;
    const PanelryLibrary& panelry = app->Panelry();
    setObjectName(QStringLiteral("Vellumix_Main"));
    setWindowTitle(QString::fromStdString(panelry.String(100)));
    const QPixmap icon = panelry.Picture(PANELRY_ICON, 100);
    if (!icon.isNull()) setWindowIcon(QIcon(icon));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->OnActivated();
    });

    statusBar()->showMessage(QString::fromStdString(panelry.String(57345).empty() ? "Ready" : panelry.String(57345)));
    CreateBars();
    ShowMenuOf(false);
    ApplyAccelerators(panelry.Accelerators(kAcceleratorsMain), [this](unsigned id) { return Action(id); });
    LoadMainBarState();

    // Commands are enabled by their route, checked while the program is idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { UpdateCommandUI(); });
    idle->start(250);
    UpdateCommandUI();
    return true;
}

plat::HWND CMainFrame::Handle() { return plat::HandleFromWidget(this); }

void CMainFrame::BringToFront()
{
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

QAction* CMainFrame::Action(unsigned command)
{
    if (command == 0) return nullptr;
    auto found = m_actions.find(command);
    if (found != m_actions.end()) return found->second;
    auto* action = new QAction(this);
    const std::string prompt = GetApp() ? GetApp()->Panelry().String(command) : std::string();
    const QString text = QString::fromStdString(prompt);
    action->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
    action->setToolTip(text.section(QLatin1Char('\n'), 1, 1));
    connect(action, &QAction::triggered, this, [this, command] { RouteCommand(command); });
    m_actions.emplace(command, action);
    return action;
}

bool CMainFrame::IsCommandHandled(unsigned command) const
{
    if (CChildFrame* child = ActiveChildFrame(); child && child->RouteHandles(command)) return true;
    if (HandlesCommand(command)) return true;
    return GetApp() && GetApp()->HandlesCommand(command);
}

void CMainFrame::RouteCommand(unsigned command)
{
    if (CChildFrame* child = ActiveChildFrame(); child && child->RouteCommand(command)) return;
    if (HandlesCommand(command)) return OnCommand(command);
    if (GetApp() && GetApp()->HandlesCommand(command)) GetApp()->OnCommand(command);
}

void CMainFrame::UpdateCommandUI()
{
    for (auto& [command, action] : m_actions) action->setEnabled(IsCommandHandled(command));
    const bool documents = m_mdiArea && !m_mdiArea->subWindowList().isEmpty();
    if (documents != m_documentMenu) ShowMenuOf(documents);
}

void CMainFrame::ShowMenuOf(bool documents)
{
    m_documentMenu = documents;
    FillMenuBar(menuBar(), GetApp()->Panelry().Menu(documents ? kMenuDocument : kMenuNoDocument),
                [this](unsigned id) { return Action(id); });
}

bool CMainFrame::HandlesCommand(unsigned command) const
{
    switch (command) {
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ: return m_mdiArea && !m_mdiArea->subWindowList().isEmpty();
    default: return false;
    }
}

void CMainFrame::OnCommand(unsigned command)
{
    if (command == ID_WINDOW_CASCADE) m_mdiArea->cascadeSubWindows();
    if (command == ID_WINDOW_TILE_HORZ) m_mdiArea->tileSubWindows();
}

void CMainFrame::AddChildFrame(CChildFrame* frame)
{
    m_mdiArea->addSubWindow(frame);
    const QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    if (!active || active == frame || active->isMaximized()) frame->showMaximized();
    else frame->show();
    frame->OnInitialUpdate();
    m_mdiArea->setActiveSubWindow(frame);
    SetWorkMode(kModeDesign);
    UpdateCommandUI();
}

CChildFrame* CMainFrame::ActiveChildFrame() const
{
    if (!m_mdiArea) return nullptr;
    QMdiSubWindow* sub = m_mdiArea->activeSubWindow();
    if (!sub && !m_mdiArea->subWindowList().isEmpty()) sub = m_mdiArea->subWindowList().constLast();
    return dynamic_cast<CChildFrame*>(sub);
}

void CMainFrame::ChildFrameClosed()
{
    QTimer::singleShot(0, this, [this] {
        if (m_mdiArea->subWindowList().isEmpty()) SetWorkMode(kModeNone);
        UpdateCommandUI();
    });
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    m_mdiArea->closeAllSubWindows();
    if (!m_mdiArea->subWindowList().isEmpty()) return event->ignore();
    SetWorkMode(kModeNone);
    SaveBarState("Main", {});
    event->accept();
}
