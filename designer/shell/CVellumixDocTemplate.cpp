/*
 * Turns a path, or none, into an open document in a child frame of the main window.
 * OpenDocumentFile first looks for the form among the open frames, then checks the file, loads or
 * starts a document, names it and hands it to a new frame. The order matters: nothing is created
 * for a file that fails a check, and no frame appears until the document has its content.
 */
#include "designer/shell/CVellumixDocTemplate.h"

#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "resources/panelry/api/CommandIds.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <memory>

namespace {
// The newest form file format this designer reads.
constexpr LONG kNewestFileVersion = 0x30000;
// Both names lead to one file (links and relative parts resolved).
bool SameFile(const std::string& a, const std::string& b)
{
    const QFileInfo first(QString::fromStdString(a));
    const QFileInfo second(QString::fromStdString(b));
    const QString canonical = first.canonicalFilePath();
    // A canonical path is empty when the file does not exist, so a form whose file has gone is
    // compared by absolute path instead.
    return canonical.isEmpty() ? first.absoluteFilePath() == second.absoluteFilePath()
                               : canonical == second.canonicalFilePath();
}

} // namespace

CVellumixDocTemplate::CVellumixDocTemplate(const PanelryLibrary& panelry)
    : m_panelry(panelry),
      m_fillMenu(panelry.Menu(kMenuFillMode)),
      m_fillAccelerators(panelry.Accelerators(kAcceleratorsFill))
{
}

bool CVellumixDocTemplate::CheckFile(IFileComponent* core, const std::string& path) const
{
    if (!core || !core->CheckFormFile(path.c_str(), TRUE)) return false;
    // The version comes before the password, so nobody types one for a form that is then refused.
    // 0x30000 itself passes, 0x30001 does not.
    if (core->GetFileVersion(path.c_str()) > kNewestFileVersion) {
        plat::MessageBox(nullptr, m_panelry.String(42007), m_panelry.String(100), plat::MB_OK | plat::MB_ICONWARNING);
        return false;
    }
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    return core->CheckPassword(path.c_str(), FALSE, main ? main->Handle() : nullptr);
}

CVellumixDoc* CVellumixDocTemplate::OpenDocument(const std::string& path) const
{
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    if (!main || path.empty()) return nullptr;
    for (QMdiSubWindow* sub : main->MdiArea()->subWindowList()) {
        auto* child = dynamic_cast<CChildFrame*>(sub);
        if (child && child->Document() && SameFile(child->Document()->PathName(), path)) return child->Document();
    }
    return nullptr;
}

bool CVellumixDocTemplate::IsTemplateFile(const std::string& path)
{
    // Only the part after the last dot counts, in either case: "a.b.VLT" is a template.
    return QFileInfo(QString::fromStdString(path)).suffix().compare(QStringLiteral("vlt"), Qt::CaseInsensitive) == 0;
}

CVellumixDoc* CVellumixDocTemplate::OpenDocumentFile(const std::string& path)
{
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    // A second copy of an open form could be saved over the first: the open one comes forward.
    if (CVellumixDoc* open = OpenDocument(path)) {
        // A document is found only through the main frame's windows, so main cannot be null here.
        main->MdiArea()->setActiveSubWindow(open->Frame());
        return open;
    }
    if (!path.empty() && !QFileInfo(QString::fromStdString(path)).isFile()) {
        const QString name = QDir::toNativeSeparators(QString::fromStdString(path));
        plat::MessageBox(main ? main->Handle() : nullptr,
                         QString::fromStdString(m_panelry.String(42008)).arg(name).toStdString(), m_panelry.String(100),
                         plat::MB_OK | plat::MB_ICONWARNING);
        return nullptr;
    }
    if (!path.empty() && !CheckFile(GetFileComponent(), path)) return nullptr;
    // The document belongs to this function until the frame takes it, so each early return below
    // destroys it.
    auto doc = std::make_unique<CVellumixDoc>();
    if (!doc->Component() || !main) {
        plat::MessageBox(nullptr, m_panelry.String(61700), m_panelry.String(100), plat::MB_OK | plat::MB_ICONERROR);
        return nullptr;
    }
    if (!path.empty()) {
        if (!doc->OnOpenDocument(path)) return nullptr;
        if (IsTemplateFile(path)) {
            // A template is where a new form starts: the form is untitled, so saving it asks
            // for its own name and the template stays as it was.
            doc->SetTitle("Form" + std::to_string(++m_untitledCount));
            if (CVellumixApp* app = GetApp()) app->AddRecentFile(path);
        } else {
            doc->SetPathName(path);
        }
    } else {
        // New forms and templates share one counter: a new form as "Form1" makes a template opened
        // next "Form2".
        doc->SetTitle("Form" + std::to_string(++m_untitledCount));
        if (!doc->OnNewDocument()) return nullptr;
    }
    // The move on the next line empties doc, so the pointer to return is taken first; from then on
    // the frame owns the document.
    CVellumixDoc* opened = doc.get();
    main->AddChildFrame(new CChildFrame(std::move(doc), *this));
    return opened;
}
