#include "designer/shell/CVellumixApp.h"

#include "common/ResourceStrings.h"
#include "designer/model/DesignerCursors.h"
#include "designer/model/DesignerPopupMenu.h"
#include "designer/model/FrameMessages.h"
#include "designer/pages/CAboutDlg.h"
#include "designer/shell/AppDesignerHost.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVellumixDocTemplate.h"
#include "designer/shell/DesignerCommandLine.h"
#include "designer/shell/SingleInstance.h"
#include "designer/view/print/DesignerPrinter.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertyPage.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <cstdio>

namespace {

CVellumixApp* g_app = nullptr;

} // namespace

CVellumixApp* CVellumixApp::Instance() { return g_app; }
CVellumixApp* GetApp() { return g_app; }
IFileComponent* GetFileComponent() { return g_app ? g_app->CoreComponent() : nullptr; }
CGlobal* GetGlobal() { return g_app ? g_app->Global() : nullptr; }

CVellumixApp::CVellumixApp() : m_host(std::make_unique<AppDesignerHost>(*this))
{
    g_app = this;
    SetDesignerHost(m_host.get());
}

CVellumixApp::~CVellumixApp()
{
    ExitInstance();
    if (g_app == this) g_app = nullptr;
    if (GetDesignerHost() == m_host.get()) SetDesignerHost(nullptr);
}

bool CVellumixApp::InitInstance(const std::vector<std::string>& commandLine)
{
    // Relative paths name files in the folder the user started from, which is neither the
    // running instance's folder nor the document folder this one changes to below.
    const DesignerCommandLine command = ParseDesignerCommandLine(commandLine);
    const std::vector<std::string> paths = AbsoluteCommandLinePaths(command.paths);
    const bool printing = command.action == DesignerCommandLine::Action::Print;
    // Only one designer runs: a later start hands its documents to the first. A print is
    // done by the start that was asked for it, which then ends.
    if (!printing) {
        m_instance = std::make_unique<SingleInstance>(DesignerInstanceName());
        if (m_instance->HandOver(paths)) {
            m_handedOver = true;
            return false;
        }
    }

    CSplashWnd::EnableSplashScreen(!printing);
    CSplashWnd::ShowSplashScreen(m_panelry.Load() ? m_panelry.String(40035) : std::string());

    if (!CreateStartupComponents()) return false;
    if (CSplashWnd::IsShown()) {
        CSplashWnd::ShowProgressText(LoadResourceString(40018));
        CSplashWnd::StartCloseTimer(6000);
    }

    if (!m_panelry.Load()) {
        std::fprintf(stderr, "vellumix: the designer resource library %s cannot be loaded\n",
                     PanelryLibrary::LibraryPath().c_str());
        return false;
    }
    // Icon 100 marks every window of the designer: the main frame, the forms' frames, dialogs.
    if (const QPixmap icon = m_panelry.Picture(PANELRY_ICON, 100); !icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
    SetDesignerCursorLoader([this](int id) { return m_panelry.Cursor(static_cast<unsigned>(id)); });
    SetDesignerMenuLoader([this](plat::PopupMenu& menu) { return FillPopupMenu(m_panelry.Menu(menu.menuId), menu); });
    if (!CreateSharedPagesAndPageSets()) {
        DeleteSharedPagesAndPageSets();
        return false;
    }
    LoadOptions();
    m_template = std::make_unique<CVellumixDocTemplate>(m_panelry);

    m_mainFrame = std::make_unique<CMainFrame>();
    if (!m_mainFrame->Create()) {
        m_mainFrame.reset();
        DeleteSharedPagesAndPageSets();
        return false;
    }
    if (printing) {
        // The forms print in the hidden main frame; the designer never shows.
        PrintAtStart(command.printTo, command.printer, paths);
        return false;
    }
    CSplashWnd::AcceptInput();
    m_instance->Listen([this](const std::vector<std::string>& handed) { OpenHandedOver(handed); });
    RegisterShellFileTypes();

    if (!m_documentFolder.empty()) QDir::setCurrent(QString::fromStdString(m_documentFolder));
    // Maximised; where no window manager maximises it, the frame still covers the screen.
    if (const QScreen* screen = m_mainFrame->screen()) m_mainFrame->setGeometry(screen->availableGeometry());
    m_mainFrame->showMaximized();
    CSplashWnd::KeepOnTop();
    // Paths given to the first instance open as if they had been handed over.
    bool opened = false;
    for (const std::string& path : paths) opened = OpenDocumentFile(path) != nullptr || opened;
    // The user started the designer for that form: the splash would cover it.
    if (opened) CSplashWnd::HideSplashScreen();
    return true;
}

void CVellumixApp::OpenHandedOver(const std::vector<std::string>& paths)
{
    if (m_mainFrame) m_mainFrame->BringToFront();
    m_pendingPaths.insert(m_pendingPaths.end(), paths.begin(), paths.end());
    // A message box about one path runs an event loop in which the next hand-over arrives:
    // its paths wait in line, so the user answers one box at a time.
    if (m_openingHandedOver) return;
    m_openingHandedOver = true;
    while (!m_pendingPaths.empty()) {
        const std::string path = m_pendingPaths.front();
        m_pendingPaths.pop_front();
        OpenDocumentFile(path);
    }
    m_openingHandedOver = false;
}

int CVellumixApp::ExitInstance()
{
    if (m_exited) return 0;
    m_exited = true;
    CSplashWnd::HideSplashScreen();
    // Frames and documents go first: they hold the components' objects.
    m_mainFrame.reset();
    SaveOptions();
    ReleaseComponents();
    DeleteSharedPagesAndPageSets();
    m_template.reset();
    m_instance.reset();
    // The loaders read this application's resource library, which goes with it.
    SetDesignerMenuLoader({});
    SetDesignerCursorLoader({});
    return 0;
}

CVellumixDoc* CVellumixApp::OpenDocumentFile(const std::string& path)
{
    if (!m_template) return nullptr;
    CVellumixDoc* doc = m_template->OpenDocumentFile(path);
    if (doc && doc->Component() && !path.empty())
        doc->Component()->ReportMissingAddIns(m_mainFrame ? m_mainFrame->Handle() : nullptr);
    return doc;
}

void CVellumixApp::OnFileNew()
{
    if (m_template) m_template->OpenDocumentFile({});
}

void CVellumixApp::OnFileOpen()
{
    std::string name;
    if (ShowFileDialog(name, 61440, plat::OFN_HIDEREADONLY | plat::OFN_FILEMUSTEXIST, true, false))
        OpenDocumentFile(name);
}

// Chooses the printer every form prints on; an open form's view runs its own setup, which also
// lays the form out again for the new paper.
void CVellumixApp::OnFilePrintSetup()
{
    plat::PrintDialog dialog;
    dialog.owner = m_mainFrame ? m_mainFrame->Handle() : nullptr;
    dialog.settings = DesignerPrinter();
    dialog.flags = plat::PD_PRINTSETUP | plat::PD_HIDEPRINTTOFILE | plat::PD_USEDEVMODECOPIES | plat::PD_NOPAGENUMS;
    if (dialog.DoModal() == plat::IDOK && dialog.settings) DesignerPrinter() = *dialog.settings;
}

bool CVellumixApp::HandlesCommand(unsigned command) const
{
    // An open form's frame rules the printer set-up, also where it turns it off.
    if (command == ID_FILE_PRINT_SETUP) return !m_mainFrame || !m_mainFrame->ActiveChildFrame();
    if (command >= ID_FILE_MRU_FILE1 && command < ID_FILE_MRU_FILE1 + RecentFileList::kSize)
        return command - ID_FILE_MRU_FILE1 < m_recentFiles.Paths().size();
    return command == ID_FILE_NEW || command == ID_FILE_OPEN || command == ID_APP_EXIT || command == ID_APP_ABOUT;
}

void CVellumixApp::AddRecentFile(const std::string& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.Save();
}

void CVellumixApp::OpenRecentFile(size_t index)
{
    if (index >= m_recentFiles.Paths().size()) return;
    // A file that no longer opens leaves the list; the user has been told why.
    if (!OpenDocumentFile(m_recentFiles.Paths()[index])) {
        m_recentFiles.Remove(index);
        m_recentFiles.Save();
    }
}

void CVellumixApp::OnCommand(unsigned command)
{
    switch (command) {
    case ID_FILE_NEW: OnFileNew(); break;
    case ID_FILE_OPEN: OnFileOpen(); break;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); break;
    case ID_APP_ABOUT: CAboutDlg(m_mainFrame ? m_mainFrame->Handle() : nullptr).DoModal(); break;
    case ID_APP_EXIT:
        if (m_mainFrame) m_mainFrame->close();
        break;
    default:
        if (command >= ID_FILE_MRU_FILE1 && command < ID_FILE_MRU_FILE1 + RecentFileList::kSize)
            OpenRecentFile(command - ID_FILE_MRU_FILE1);
        break;
    }
}
