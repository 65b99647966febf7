// The main frame's help: F1 and the help commands open a page of the help folder, and help
// mode turns the next click into the help of the window clicked.
#include "designer/shell/CExternalObjWnd.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CMainFrameHelpMap.h"
#include "designer/shell/CVellumixApp.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/HelpTopic.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <string>

namespace {

// Waits for the click of help mode: it eats the click and remembers what was under it;
// Escape leaves help mode with nothing.
class HelpModeClick : public QObject {
public:
    explicit HelpModeClick(const CMainFrame& frame) : m_frame(frame) {}

    unsigned Wait()
    {
        qApp->installEventFilter(this);
        m_loop.exec();
        qApp->removeEventFilter(this);
        return m_context;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            auto* target = qobject_cast<QWidget*>(watched);
            if (!target) target = QApplication::widgetAt(mouse->globalPosition().toPoint());
            m_context = m_frame.HelpContextAt(target);
            m_loop.quit();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_loop.quit();
            return true;
        }
        return false;
    }

private:
    const CMainFrame& m_frame;
    QEventLoop m_loop;
    unsigned m_context = 0;
};

} // namespace

bool CMainFrame::OpenHelpTopic(unsigned topic)
{
    const CGlobal* global = GetGlobal();
    const std::string folder = global ? global->HelpPath() : std::string();
    // Without a page to open the user is told so: a status-bar line goes unseen after a key
    // press that seemed to do nothing.
    if (!folder.empty() && (plat::ShowHelpTopic(folder, topic ? std::to_string(topic) : std::string("index")) ||
                            (topic && plat::ShowHelpTopic(folder, "index"))))
        return true;
    const PanelryLibrary& panelry = GetApp()->Panelry();
    plat::MessageBox(Handle(), panelry.String(42010), panelry.String(100), plat::MB_OK | plat::MB_ICONINFORMATION);
    return false;
}

bool CMainFrame::OnCommandHelp(plat::LPARAM context)
{
    uint32_t resolved = static_cast<uint32_t>(context);
    if (resolved == 0) {
        // The command of the menu item being tracked, else the frame itself.
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QAction* tracked = menu ? menu->activeAction() : nullptr;
        resolved = kHelpMainFrame;
        for (const auto& [command, action] : m_actions)
            if (tracked && action == tracked) resolved = kHelpBaseCommand + command;
    }
    const HelpTarget target = HelpForCommandContext(resolved);
    if (target.kind == HelpTarget::Nothing) return false;
    OpenHelpTopic(target.kind == HelpTarget::Topic ? target.topic : 0);
    return true;
}

unsigned CMainFrame::HelpContextAt(QWidget* widget) const
{
    for (QWidget* at = widget; at; at = at->parentWidget()) {
        if (const auto* button = qobject_cast<QToolButton*>(at); button && button->defaultAction()) {
            for (const auto& [command, action] : m_actions)
                if (action == button->defaultAction()) return kHelpBaseCommand + command;
            // The add-in object types are buttons of the type window, named by their command.
            const unsigned type = button->defaultAction()->data().toUInt();
            if (type >= CExternalObjWnd::kFirstTypeCommand && type <= CExternalObjWnd::kLastTypeCommand)
                return kHelpBaseCommand + type;
        }
        if (at == statusBar()) return kHelpStatusBar;
        if (qobject_cast<QToolBar*>(at)) return kHelpControlBarFrame;
    }
    return kHelpNonClient;
}

void CMainFrame::OnContextHelp()
{
    if (m_helpMode) return;
    m_helpMode = true;
    const QString previous = statusBar()->currentMessage();
    const std::string prompt = GetApp()->Panelry().String(ID_CONTEXT_HELP);
    statusBar()->showMessage(QString::fromStdString(prompt).section(QLatin1Char('\n'), 0, 0));
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    const unsigned context = HelpModeClick(*this).Wait();
    QApplication::restoreOverrideCursor();
    statusBar()->showMessage(previous);
    m_helpMode = false;

    const HelpTarget target = HelpForClickedContext(context);
    if (target.kind == HelpTarget::DefaultHelp) plat::SendMessage(Handle(), plat::WM_COMMAND, ID_DEFAULT_HELP, 0);
    else if (target.kind == HelpTarget::Topic) OpenHelpTopic(target.topic);
    plat::PostMessage(Handle(), plat::WM_KICKIDLE, 0, 0);
}
