/*
 * Connects the template exchange with the user interface. Import lets the user choose a file,
 * scans the library, opens the file and hands the reader callbacks that drive the progress and
 * question dialogs; then it reports skipped names and turns the way the run ended into an HRESULT
 * and the last error. Export fills in the export dialog and leaves the work to it.
 */
#include "document/TemplateImportExport.h"

#include "common/CTempl.h"
#include "document/BinderlyLogging.h"
#include "document/BinderlyStrings.h"
#include "document/CExportTemplatesDlg.h"
#include "document/TemplateDialogs.h"
#include "document/TemplateExchangeFile.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowApi.h"

#include <filesystem>
#include <memory>

namespace {

// An id that is none of the four counts as Cancel, which stops the import instead of replacing
// something.
TemplateAnswer AnswerOf(const YesNoAllTemplate& ids, int button)
{
    if (button == ids.yesId) return TemplateAnswer::Yes;
    if (button == ids.noId) return TemplateAnswer::No;
    if (button == ids.yesToAllId) return TemplateAnswer::YesToAll;
    if (button == ids.noToAllId) return TemplateAnswer::NoToAll;
    return TemplateAnswer::Cancel;
}

// One message naming every template that was refused or could not be written; none
// when there are none.
void ReportSkipped(const TemplateImportResult& result)
{
    // Refused names and failed writes share one text, so the user gets at most one message per
    // import.
    std::string text;
    if (!result.refused.empty()) {
        text += "These names could reach outside the template folder and were skipped:\n";
        for (const std::string& name : result.refused) text += "  " + name + "\n";
    }
    if (!result.unwritten.empty()) {
        text += "These templates could not be written:\n";
        for (const std::string& name : result.unwritten) text += "  " + name + "\n";
    }
    if (!text.empty()) plat::MessageBox(plat::GetMainWindow(), text, "Vellumix", plat::MB_ICONWARNING);
}

} // namespace

// Returns S_OK also when the user cancels at a question, as templates written before that stay in
// place. Backing out of the file choice gives E_FAIL and leaves the last error untouched.
HRESULT TemplateImportExport::Import(const std::string& folder)
{
    CYesNoAllDlg question(kBinderlyYesNoAllTemplate);
    plat::FileDialog choice(plat::FileDialog::Mode::Open);
    choice.owner = plat::GetMainWindow();
    choice.filter = BinderlyString(IDS_TEMPLATE_FILE_FILTER);
    choice.flags = plat::OFN_HIDEREADONLY;
    if (choice.DoModal() != plat::IDOK || choice.path.empty()) return E_FAIL;

    CTempl directory;
    // Scanned before reading starts, because this state decides which templates count as existing
    // and need a question.
    directory.ScanFolder(folder);
    std::unique_ptr<plat::FileStream> file;
    std::error_code error;
    try {
        // Only a regular file: a pipe or a device would never end or block the read.
        if (!std::filesystem::is_regular_file(choice.path, error))
            throw plat::FileException(plat::FileException::Cause::FileNotFound, choice.path, "not a regular file");
        file = plat::FileStream::Open(choice.path, plat::FileStream::Mode::Read);
    } catch (const std::exception& e) {
        m_lastError.SetFrom(lcBinderly(), e, "Cannot import templates from " + choice.path);
        plat::MessageBox(plat::GetMainWindow(), m_lastError.Message(), "Vellumix", plat::MB_ICONWARNING);
        return E_FAIL;
    }

    // This dialog is shared by the whole process, so it has to be closed again after each run.
    CProgressDlg& progress = TemplateProgressDlg();
    TemplateImportUi ui;
    // The range matches the reader, which calls step once for each template it gets past, written
    // or not.
    ui.begin = [&progress](int32_t total) { return progress.Create(0, total, 1) != FALSE; };
    ui.text = [&progress](const std::string& text) { progress.SetText(text); };
    ui.step = [&progress] { progress.StepIt(); };
    // The callbacks refer to local objects of this method, which is fine because the reader uses
    // them just during the call below.
    ui.ask = [&question](const std::string& title, const std::string& group) {
        question.m_text = BinderlyString(IDS_TEMPLATE_OVERWRITE, {title, group});
        return AnswerOf(question.Ids(), question.DoModal(plat::GetMainWindow()));
    };
    const TemplateImportResult result = ReadTemplateExchangeFile(*file, folder, directory, ui);
    // Comes before any message, and also runs when the reader stopped before opening the display.
    progress.Close();
    // Done ahead of the switch so that a cancelled or damaged import names its skipped templates
    // as well.
    ReportSkipped(result);

    switch (result.end) {
    case TemplateImportResult::End::Done:
    case TemplateImportResult::End::Cancelled: m_lastError.Clear(); return S_OK;
    // This ending and the next set the last error without a message box; damage shows one.
    case TemplateImportResult::End::NoTemplates:
        m_lastError.Set(lcBinderly(), "The export file " + choice.path + " holds no template", 0);
        return E_FAIL;
    case TemplateImportResult::End::NoProgress:
        m_lastError.Set(lcBinderly(), "The progress window could not be opened");
        return E_FAIL;
    case TemplateImportResult::End::Damaged: break;
    }
    // The offset of the damage is passed as a number beside the text.
    m_lastError.Set(lcBinderly(), "The export file " + choice.path + " is damaged: " + result.damage,
                    int64_t(result.offset));
    plat::MessageBox(plat::GetMainWindow(), m_lastError.Message(), "Vellumix", plat::MB_ICONWARNING);
    return E_FAIL;
}

// The document, the folder and the library are set before DoModal, and the library is a local
// object that lasts until the modal dialog has returned.
HRESULT TemplateImportExport::Export(IFileComponent* document, const std::string& folder)
{
    CExportTemplatesDlg dialog;
    CTempl library;
    dialog.m_document = document;
    dialog.m_folder = folder;
    // A missing template folder has no groups to show, not even the root group.
    std::error_code error;
    if (std::filesystem::is_directory(dialog.m_folder, error)) library.ScanFolder(dialog.m_folder);
    dialog.m_templ = &library;
    return dialog.DoModal(plat::GetMainWindow()) == plat::IDOK ? S_OK : E_FAIL;
}
