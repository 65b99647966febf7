// The one file dialog for opening and saving forms and templates.
#include "common/ResourceStrings.h"
#include "designer/pages/CQorFileDialog.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool EndsWith(const std::string& name, const char* extension)
{
    return QString::fromStdString(name).endsWith(QLatin1String(extension), Qt::CaseInsensitive);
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

    const int result = dialog.DoModal();
    QDir::setCurrent(current);
    if (result != plat::IDOK) return false;
    name = dialog.path;
    if (!QFileInfo(QString::fromStdString(name)).suffix().isEmpty() || open) return true;
    name = QFileInfo(QString::fromStdString(name)).absoluteFilePath().toStdString();
    if (templateOnly || dialog.filterIndex == 2) name += ".vlt";
    else if (dialog.filterIndex == 1) name += ".vlx";
    return true;
}
