// The main frame's own commands: showing and hiding its bars, the document information,
// templates, folders and scrapbook import and export, the file commands' working-mode rule,
// and the messages through which the view and the child frames keep the frame in step.
#include "designer/model/FrameMessages.h"
#include "designer/pages/CDocumentInfoDlg.h"
#include "designer/pages/CFolderOptionsDlg.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/ViewMessages.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/scrapbook/api/IMagpie.h"

#include <QApplication>
#include <QDir>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace {

enum : unsigned {
    kCmdToggleStandardBar = ID_VIEW_STANDARD_BAR,
    kCmdToggleZoomBar = ID_VIEW_ZOOM_BAR,
    kCmdToggleLeftBar = ID_VIEW_DRAWING_BAR,
    kCmdToggleRightBar = ID_VIEW_FIELD_BAR,
    kCmdToggleTextBar = ID_VIEW_TEXT_BAR,
    kCmdToggleRecordSetBar = ID_VIEW_RECORD_SET_BAR,
    kCmdDocumentInfo = ID_FILE_DOCUMENT_INFO,
    kCmdExportTemplates = ID_FILE_EXPORT_TEMPLATES,
    kCmdImportTemplates = ID_FILE_IMPORT_TEMPLATES,
    kCmdFolderOptions = ID_TOOLS_FOLDERS,
    kCmdScrapbookImport = ID_SCRAPBOOK_IMPORT,
    kCmdScrapbookExport = ID_SCRAPBOOK_EXPORT,
    kCmdNoAction = ID_FRAME_NO_ACTION,
    kCmdAlwaysOff = ID_FRAME_ALWAYS_OFF,
    kCmdHelpTopics = ID_HELP_FINDER,
    kCmdContextHelp = ID_CONTEXT_HELP,
    kCmdDefaultHelp = ID_DEFAULT_HELP,
    kCmdFilePrint = ID_FILE_PRINT,
};

// A toggle command, the bar it shows or hides and the working mode it works in.
struct BarToggle {
    unsigned command;
    int bar;
    int mode;
};
constexpr BarToggle kBarToggles[] = {
    {kCmdToggleStandardBar, kStandardBar, kModeDesign}, {kCmdToggleStandardBar, kFillBar, kModeFill},
    {kCmdToggleZoomBar, kZoomBar, kModeDesign},         {kCmdToggleLeftBar, kLeftBar, kModeDesign},
    {kCmdToggleRightBar, kRightBar, kModeDesign},       {kCmdToggleTextBar, kTextBar, kModeDesign},
    {kCmdToggleRecordSetBar, kRecordSetBar, kModeFill},
};

const BarToggle* FindBarToggle(unsigned command, int mode)
{
    const auto* found = std::find_if(std::begin(kBarToggles), std::end(kBarToggles), [&](const BarToggle& toggle) {
        return toggle.command == command && toggle.mode == mode;
    });
    return found == std::end(kBarToggles) ? nullptr : found;
}

bool IsBarToggle(unsigned command)
{
    return std::any_of(std::begin(kBarToggles), std::end(kBarToggles),
                       [command](const BarToggle& toggle) { return toggle.command == command; });
}

// The wait cursor for the length of a scope.
struct FrameWaitCursor {
    FrameWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~FrameWaitCursor() { QApplication::restoreOverrideCursor(); }
    FrameWaitCursor(const FrameWaitCursor&) = delete;
    FrameWaitCursor& operator=(const FrameWaitCursor&) = delete;
};

bool FolderExists(const std::string& folder) { return QDir(QString::fromStdString(folder)).exists(); }

// Drops every scrapbook the collection holds and reads them again from folder; the bar lets
// go of the scrapbook it shows first and lists them again after.
void ReloadScrapbooks(plat::DispatchDriver& scrapbooks, const std::string& folder, bool releaseAll, CScrapbookBar* bar)
{
    if (!scrapbooks) return;
    if (bar) bar->ScrapWindow().m_scrapLib.Release();
    if (releaseAll) {
        plat::ComPtr<IMagpieCo> collection;
        if (SUCCEEDED(scrapbooks.Get()->QueryInterface(IID_IMagpieCo, collection.PutVoid())) && collection)
            collection->ReleaseScrapLib(-1);
    }
    scrapbooks.Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(folder)});
    if (bar) bar->FillCombo();
}

} // namespace

bool CMainFrame::IsFrameCommand(unsigned command)
{
    switch (command) {
    case kCmdDocumentInfo:
    case kCmdExportTemplates:
    case kCmdImportTemplates:
    case kCmdFolderOptions:
    case kCmdScrapbookImport:
    case kCmdScrapbookExport:
    case kCmdNoAction:
    case kCmdAlwaysOff:
    case kCmdHelpTopics:
    case kCmdContextHelp:
    case kCmdDefaultHelp: return true;
    default: return IsBarToggle(command);
    }
}

bool CMainFrame::IsBlockedByWorkMode(unsigned command) const
{
    if (m_nWorkMode != kModeOleActive) return false;
    switch (command) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE:
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case kCmdFilePrint:
    case kCmdDocumentInfo:
    case kCmdExportTemplates:
    case kCmdImportTemplates:
    case kCmdScrapbookImport:
    case kCmdScrapbookExport: return true;
    default: return false;
    }
}

bool CMainFrame::IsFrameCommandEnabled(unsigned command) const
{
    if (IsBarToggle(command)) return FindBarToggle(command, m_nWorkMode) != nullptr;
    return command != kCmdAlwaysOff;
}

std::optional<bool> CMainFrame::IsFrameCommandChecked(unsigned command) const
{
    if (!IsBarToggle(command)) return std::nullopt;
    const BarToggle* toggle = FindBarToggle(command, m_nWorkMode);
    const QToolBar* bar = toggle ? ToolBar(toggle->bar) : nullptr;
    return bar && bar->isVisibleTo(this);
}

void CMainFrame::ToggleBar(int controlId)
{
    if (QToolBar* bar = ToolBar(controlId)) bar->setVisible(!bar->isVisibleTo(this));
}

void CMainFrame::OnFrameCommand(unsigned command)
{
    if (const BarToggle* toggle = FindBarToggle(command, m_nWorkMode)) return ToggleBar(toggle->bar);
    CVellumixApp* app = GetApp();
    IFileComponent* forms = app ? app->CoreComponent() : nullptr;
    switch (command) {
    case kCmdDocumentInfo: OnDocumentInfo(); break;
    case kCmdExportTemplates:
        if (forms) forms->ExportTemplates();
        break;
    case kCmdImportTemplates:
        if (forms) forms->ImportTemplates();
        break;
    case kCmdFolderOptions: OnFolderOptions(); break;
    case kCmdScrapbookExport:
        // The component asks for the file; where it wrote is of no further use here.
        if (app && app->ScrapbookDriver()) app->ScrapbookDriver().Call(DISPID_MAGPIE_EXPORT, {plat::Variant::Str("")});
        break;
    case kCmdScrapbookImport: OnScrapbookImport(); break;
    case kCmdHelpTopics:
    case kCmdDefaultHelp: OnCommandHelp(0); break;
    case kCmdContextHelp: OnContextHelp(); break;
    default: break;
    }
}

void CMainFrame::OnDocumentInfo()
{
    CChildFrame* child = ActiveChildFrame();
    IFileComponent* document = child && child->View() ? child->View()->Component() : nullptr;
    if (!document) return;
    CDocumentInfoDlg dialog;
    dialog.LoadFrom(document);
    const auto before = dialog.m_texts;
    if (dialog.DoModal() != plat::IDOK) return;
    dialog.StoreTo(document);
    // The texts are saved with the form: a change left unmarked would be lost on close.
    if (dialog.m_texts != before) child->View()->SetModified(TRUE);
}

void CMainFrame::OnFolderOptions()
{
    CVellumixApp* app = GetApp();
    if (!app) return;
    IFileComponent* forms = app->CoreComponent();
    const char* location = forms ? forms->GetTemplateLocation() : nullptr;
    const std::string templates = location ? location : "";
    CFolderOptionsDlg dialog;
    dialog.m_documentFolder = app->m_documentFolder;
    dialog.m_templateFolder = templates;
    dialog.m_scrapbookFolder = app->m_scrapbookFolder;
    if (dialog.DoModal() != plat::IDOK) return;

    // A folder that does not exist is not kept: it would fail at its first use instead.
    std::string missing;
    const auto accept = [&missing](const std::string& chosen, const std::string& current) {
        if (chosen == current) return false;
        if (FolderExists(chosen)) return true;
        missing += (missing.empty() ? "" : "\n") + chosen;
        return false;
    };
    if (accept(dialog.m_documentFolder, app->m_documentFolder)) app->m_documentFolder = dialog.m_documentFolder;
    if (forms && accept(dialog.m_templateFolder, templates))
        forms->SetTemplateLocation(dialog.m_templateFolder.c_str());
    if (accept(dialog.m_scrapbookFolder, app->m_scrapbookFolder)) {
        FrameWaitCursor wait;
        app->m_scrapbookFolder = dialog.m_scrapbookFolder;
        ReloadScrapbooks(app->ScrapbookDriver(), app->m_scrapbookFolder, true, m_scrapBar.get());
    }
    if (!missing.empty())
        plat::MessageBox(Handle(), "These folders do not exist and were not kept:\n" + missing,
                         windowTitle().toStdString(), plat::MB_OK | plat::MB_ICONWARNING);
}

void CMainFrame::OnScrapbookImport()
{
    CVellumixApp* app = GetApp();
    if (!app || !app->ScrapbookDriver()) return;
    plat::Variant imported;
    // FALSE, a cancelled file dialog included, leaves the scrapbooks as they are.
    if (FAILED(app->ScrapbookDriver().Call(DISPID_MAGPIE_IMPORT, {plat::Variant::Str("")}, &imported)) ||
        !imported.AsBool())
        return;
    FrameWaitCursor wait;
    ReloadScrapbooks(app->ScrapbookDriver(), app->m_scrapbookFolder, false, m_scrapBar.get());
}

std::optional<plat::LRESULT> CMainFrame::OnFrameMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    switch (message) {
    case plat::WM_COMMANDHELP: return OnCommandHelp(lParam) ? 1 : 0;
    case plat::WM_ACTIVATE:
        if (plat::LOWORD(wParam) == plat::WA_ACTIVE || plat::LOWORD(wParam) == plat::WA_CLICKACTIVE) OnFrameActivated();
        return 0;
    case MFM_TOOLFINISHED:
        // The add-in creation tool is done: no type stays marked as the current tool.
        if (m_importBar) m_importBar->TypeWindow().SetCurrentType(-1);
        return 0;
    case plat::WM_QUERYNEWPALETTE: {
        CChildFrame* child = ActiveChildFrame();
        CVellumixView* view = child ? child->View() : nullptr;
        return view ? view->SendMessage(FVM_REALIZEPALETTE, 0, 0) : 0;
    }
    default: return std::nullopt;
    }
}

void CMainFrame::OnFrameActivated()
{
    // The keyboard goes back where the user left it: the in-place editor or the filler control.
    CChildFrame* child = ActiveChildFrame();
    CVellumixView* view = child ? child->View() : nullptr;
    if (!view) return;
    if (child->WorkMode() == kModeDesign) {
        plat::HWND editor = nullptr;
        if (IFileComponent* document = view->Component();
            document && SUCCEEDED(document->GetEditWindow(&editor)) && editor)
            plat::SetFocus(editor);
    } else if (child->WorkMode() == kModeFill) {
        child->FillerControl()->Activate();
    }
    // Qt gives the keys back to the widget that had them last. When that one has gone while
    // the frame was inactive (a field editor that printing ended), they would go to the first
    // tool-bar box or into another form, which would then become the active one: they go back
    // to the active form instead.
    // The menu bar holds them only while its keyboard mode marks one of its menus: a window
    // opened over it (a sheet opened by Alt+Enter after Alt) ended that mode, and the arrow
    // keys would be dead until Escape.
    QWidget* kept = focusWidget();
    CChildFrame* keptIn = nullptr;
    for (QWidget* widget = kept; widget && !keptIn; widget = widget->parentWidget())
        keptIn = dynamic_cast<CChildFrame*>(widget);
    const auto* bar = qobject_cast<QMenuBar*>(kept);
    const bool idleBar = bar && !bar->activeAction() && !QApplication::activePopupWidget();
    if (!kept || idleBar || (keptIn && keptIn != child)) child->TakeKeys();
}
