// The one file dialog for opening and saving forms and templates.
#include "common/CTempl.h"
#include "common/ResourceStrings.h"
#include "common/TemplateFileChoice.h"
#include "designer/pages/CQorFileDialog.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <filesystem>

namespace {

bool EndsWith(const std::string& name, const char* extension)
{
    return QString::fromStdString(name).endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// A template is saved over the library's template of the same name in any letter case,
// never beside it; the file dialog asked only about the exact name, so this asks about the
// other one. false when the user would rather choose again.
bool ConfirmTemplateOfOtherCase(std::string& name, plat::HWND owner, const std::string& caption)
{
    const std::filesystem::path path(name);
    const std::string file = path.filename().string();
    std::error_code error;
    if (!HasTemplateExtension(file) || std::filesystem::exists(path, error)) return true;
    const std::string existing = FindTemplateFile(path.parent_path().string(), file);
    if (existing.empty()) return true;
    const std::string other = (path.parent_path() / existing).string();
    if (!plat::FileDialog::ConfirmReplace(owner, other, caption)) return false;
    name = other;
    return true;
}

} // namespace

bool CVellumixApp::ShowFileDialog(std::string& name, unsigned titleId, DWORD flags, bool open, bool templateOnly)
{
    m_panelry.Load();
    const QString current = QDir::currentPath();
    CQorFileDialog dialog(open ? plat::FileDialog::Mode::Open : plat::FileDialog::Mode::Save);
    dialog.flags = plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT | flags;
    // Owned by the main window, so that it opens over it rather than where the desktop puts
    // a window of its own.
    dialog.owner = m_mainFrame ? m_mainFrame->Handle() : nullptr;
    dialog.title = m_panelry.String(titleId);
    if (!open && !templateOnly)
        dialog.filterIndex = name.empty() || EndsWith(name, ".vlx") ? 1 : EndsWith(name, ".vlt") ? 2 : 3;
    const char* templates = m_core ? m_core->GetTemplateLocation() : nullptr;
    dialog.initialFolder = !open && templateOnly ? (templates ? templates : "") : m_documentFolder;

    std::string filter;
    const bool allFilters = open || !templateOnly;
    if (allFilters) filter += "Vellumix Form File (*.vlx)|*.vlx|";
    filter += LoadResourceString(40036) + "|*.vlt|";
    if (allFilters) filter += m_panelry.String(61442) + "|*.*|";
    dialog.filter = filter + "|";
    dialog.path = name;

    for (;;) {
        const int result = dialog.DoModal();
        QDir::setCurrent(current);
        if (result != plat::IDOK) return false;
        name = dialog.path;
        if (open) return true;
        // The dialog gave the name its file type's extension (".vlx" for forms, ".vlt" for
        // templates, none for all files) and asked before replacing that file. The form
        // keeps it as a full path.
        name = QFileInfo(QString::fromStdString(name)).absoluteFilePath().toStdString();
        if (ConfirmTemplateOfOtherCase(name, dialog.owner, dialog.title)) return true;
        dialog.path = name;
    }
}
