#include "designer/shell/CChildFrame.h"

#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVlxFillerCtrl.h"
#include "designer/shell/ShellCommands.h"
#include "designer/view/CVellumixView.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {
constexpr int kFillerControlId = 1005;
} // namespace

CChildFrame::CChildFrame(std::unique_ptr<CVellumixDoc> document, CVellumixDocTemplate& docTemplate)
    : m_document(std::move(document)), m_template(docTemplate)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_document->SetFrame(this);
    m_inner = new QMainWindow(nullptr, Qt::Widget);
    auto* client = new QWidget(m_inner);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    m_inner->setCentralWidget(client);
    m_inner->statusBar()->showMessage(QStringLiteral("Page 1"));
    setWidget(m_inner);

    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    m_view = std::make_unique<CVellumixView>(*m_document);
    if (m_view->CreateView(client, main ? main->Handle() : nullptr)) layout->addWidget(m_view->GetWidget());

    // The filler control waits hidden for the fill-in test; without it the frame designs on.
    m_filler = std::make_unique<CVlxFillerCtrl>();
    if (m_filler->Create("", 0, plat::Rect(0, 0, 1, 1), plat::HandleFromWidget(client), kFillerControlId)) {
        m_filler->SetShowToolBar(FALSE);
        m_filler->SetZoomStatus(2);
    }
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    m_filler.reset();
    m_view.reset();
    if (CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr) main->ChildFrameClosed();
}

void CChildFrame::OnInitialUpdate()
{
    if (m_view) m_view->OnInitialUpdate();
}

void CChildFrame::OnActivated()
{
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    if (main) main->SetWorkMode(m_mode);
}

void CChildFrame::SetZoom(double zoom)
{
    if (m_view) m_view->SetZoom(0, zoom);
}

void CChildFrame::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(m_document->Title()) + (m_document->IsModified() ? QStringLiteral(" *") : QString()));
}

bool CChildFrame::RouteHandles(unsigned command) const { return HandlesCommand(command); }

bool CChildFrame::RouteCommand(unsigned command)
{
    if (!HandlesCommand(command)) return false;
    OnCommand(command);
    return true;
}

bool CChildFrame::HandlesCommand(unsigned command) const
{
    switch (command) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_SAVE_AS_TEMPLATE:
    case ID_FILE_CLOSE: return true;
    default: return false;
    }
}

void CChildFrame::OnCommand(unsigned command)
{
    switch (command) {
    case ID_FILE_SAVE: m_document->DoSave(m_document->PathName(), true); break;
    case ID_FILE_SAVE_AS: m_document->DoSave({}, true); break;
    case ID_FILE_SAVE_AS_TEMPLATE: m_document->OnSaveAsTemplate(); break;
    case ID_FILE_CLOSE: close(); break;
    default: break;
    }
    UpdateTitle();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_document->IsModified()) {
        const std::string text = "Save changes to " + m_document->Title() + "?";
        switch (plat::MessageBox(nullptr, text, "Vellumix", plat::MB_YESNOCANCEL | plat::MB_ICONEXCLAMATION)) {
        case plat::IDCANCEL: return event->ignore();
        case plat::IDYES:
            if (!m_document->DoSave(m_document->PathName(), true)) return event->ignore();
            break;
        default: break;
        }
    }
    QMdiSubWindow::closeEvent(event);
}
