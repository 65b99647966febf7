#include "designer/shell/CVellumixDocTemplate.h"

#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/ShellCommands.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"

#include <memory>

namespace {
// The newest form file format this designer reads.
constexpr LONG kNewestFileVersion = 0x30000;
} // namespace

CVellumixDocTemplate::CVellumixDocTemplate(const PanelryLibrary& panelry)
    : m_panelry(panelry), m_fillMenu(panelry.Menu(kMenuFillMode)),
      m_fillAccelerators(panelry.Accelerators(kAcceleratorsFill))
{
}

bool CVellumixDocTemplate::CheckFile(IFileComponent* core, const std::string& path) const
{
    if (!core || !core->CheckFormFile(path.c_str(), TRUE)) return false;
    if (core->GetFileVersion(path.c_str()) > kNewestFileVersion) {
        plat::MessageBox(nullptr, m_panelry.String(42007), m_panelry.String(100),
                         plat::MB_OK | plat::MB_ICONWARNING);
        return false;
    }
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    return core->CheckPassword(path.c_str(), FALSE, main ? main->Handle() : nullptr);
}

CVellumixDoc* CVellumixDocTemplate::OpenDocumentFile(const std::string& path)
{
    if (!path.empty() && !CheckFile(GetFileComponent(), path)) return nullptr;
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    auto doc = std::make_unique<CVellumixDoc>();
    if (!doc->Component() || !main) {
        plat::MessageBox(nullptr, m_panelry.String(61700), m_panelry.String(100), plat::MB_OK | plat::MB_ICONERROR);
        return nullptr;
    }
    if (!path.empty()) {
        if (!doc->OnOpenDocument(path)) return nullptr;
        doc->SetPathName(path);
    } else {
        doc->SetTitle("Form" + std::to_string(++m_untitledCount));
        if (!doc->OnNewDocument()) return nullptr;
    }
    CVellumixDoc* opened = doc.get();
    main->AddChildFrame(new CChildFrame(std::move(doc), *this));
    return opened;
}
