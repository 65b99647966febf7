// Export and import of scrapbooks through one export file.
#include "common/YesNoAllDlg.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/WindowApi.h"
#include "services/scrapbook/CExportLibDlg.h"
#include "services/scrapbook/CMagpieCo.h"
#include "services/scrapbook/KviFile.h"
#include "services/scrapbook/MagpieLogging.h"
#include "services/scrapbook/MagpieStrings.h"
#include "services/scrapbook/MagpieTemplates.h"
#include "services/scrapbook/WaitCursor.h"

#include <filesystem>

namespace {

// The path the user chooses in a file dialog for export files; empty on Cancel.
std::string AskForKviPath(plat::FileDialog::Mode mode)
{
    plat::FileDialog dialog(mode);
    dialog.owner = plat::GetMainWindow();
    dialog.filter = MagpieText(IDS_KVI_FILTER);
    dialog.flags = plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT;
    if (mode == plat::FileDialog::Mode::Save) {
        dialog.title = MagpieText(IDS_EXPORT_TITLE);
        // A bare name becomes an export file: the dialog adds ".kvi" and asks before it
        // replaces one of that name.
        dialog.defaultExtension = "kvi";
    }
    // Callers treat an empty path as Cancel and stop without a message.
    return dialog.DoModal() == plat::IDOK ? dialog.path : std::string();
}

KviAnswer AnswerOf(const YesNoAllTemplate& ids, int button)
{
    // The button ids come from the dialog's template, so they are compared one by one. Any other
    // result, such as the window being closed, counts as Cancel.
    if (button == ids.yesId) return KviAnswer::Yes;
    if (button == ids.noId) return KviAnswer::No;
    if (button == ids.yesToAllId) return KviAnswer::YesToAll;
    if (button == ids.noToAllId) return KviAnswer::NoToAll;
    return KviAnswer::Cancel;
}

} // namespace

// Goes through choosing, naming, gathering and writing, and returns an empty string as soon as one
// stage yields nothing. The choice of scrapbooks is asked for even when a path is given; the path
// only saves the file dialog.
std::string CMagpieCo::Export(const std::string& path)
{
    if (!m_initialized || m_libs.empty()) return {};
    std::vector<std::string> names;
    for (const auto& lib : m_libs) {
        // Clears the marks of an earlier export, so a cancelled dialog leaves no scrapbook marked.
        lib->m_exportMark = false;
        names.push_back(lib->Name());
    }
    CExportLibDlg dialog(names);
    if (dialog.DoModal(plat::GetMainWindow()) != plat::IDOK) return {};
    // Matches by position: names was filled in the order of m_libs, so the list must not change in
    // between.
    for (size_t i = 0; i < m_libs.size(); ++i) m_libs[i]->m_exportMark = dialog.m_marked[i];

    const std::string target = path.empty() ? AskForKviPath(plat::FileDialog::Mode::Save) : path;
    if (target.empty()) return {};

    std::vector<KviScrapbook> books;
    int32_t scrapCount = 0;
    for (const auto& lib : m_libs) {
        if (!lib->m_exportMark) continue;
        // The reference is good for this pass only, since the next emplace_back may move the
        // elements.
        KviScrapbook& book = books.emplace_back(KviScrapbook{lib->Name(), {}});
        for (size_t i = 0; i < lib->ScrapCount(); ++i) book.scraps.push_back(lib->Scrap(i)->Name());
        scrapCount += static_cast<int32_t>(book.scraps.size());
    }
    // Marked scrapbooks without scraps produce no file. An empty one next to a filled one is still
    // passed on to the writer.
    if (books.empty() || scrapCount == 0) return {};
    // The range is two steps longer than the number of scraps: books with 3 and 4 scraps give 0 to
    // 9.
    if (!m_progress.Create(0, scrapCount + 2, 1)) return {};
    WaitCursor wait;
    KviProgress progress;
    progress.text = [this](const std::string& text) { m_progress.SetText(text); };
    progress.step = [this] { m_progress.StepIt(); };
    const bool written = WriteKviFile(m_root, books, target, progress);
    // Closed whether or not the file was written; only then is the result looked at.
    m_progress.Close();
    return written ? target : std::string();
}

bool CMagpieCo::Import(const std::string& path)
{
    if (!m_initialized) return false;
    const std::string source = path.empty() ? AskForKviPath(plat::FileDialog::Mode::Open) : path;
    if (source.empty()) return false;
    // With the error argument, a path that doesn't exist gives false here and throws nothing.
    std::error_code error;
    // Only a regular file: a pipe or a device would never end or block the read.
    if (!std::filesystem::is_regular_file(source, error)) return false;
    std::unique_ptr<plat::FileStream> file;
    try {
        // Only the opening is guarded here; for the reading, m_lastError is handed to ReadKviFile.
        file = plat::FileStream::Open(source, plat::FileStream::Mode::Read);
    } catch (const std::exception& e) {
        m_lastError->SetFrom(lcMagpie(), e, "Export file " + source);
        return false;
    }

    // Declared before ui because the ask callback refers to it; one dialog serves all questions of
    // an import.
    CYesNoAllDlg question(kMagpieYesNoAllTemplate);
    KviImportUi ui;
    // The range is set from inside the reader, as the number of scraps comes out of the file. A
    // window that can't be created is reported back as false.
    ui.begin = [this](int32_t scraps) { return m_progress.Create(0, scraps, 1) != FALSE; };
    ui.text = [this](const std::string& text) { m_progress.SetText(text); };
    ui.step = [this] { m_progress.StepIt(); };
    ui.ask = [&question](const std::string& scrap, const std::string& book) {
        question.m_text = MagpieText(IDS_IMPORT_OVERWRITE, {scrap, book});
        return AnswerOf(question.Ids(), question.DoModal(plat::GetMainWindow()));
    };
    std::string refused;
    ui.refuse = [&refused](const std::string& book, KviRefusal why) {
        // Refusals are collected with a blank line between them, so two refused scrapbooks give
        // one message box, not two.
        if (!refused.empty()) refused += "\n\n";
        refused += MagpieText(why == KviRefusal::UnsafeName ? IDS_NAME_INVALID : IDS_IMPORT_NOT_A_FOLDER, {book});
    };
    bool read = false;
    {
        // The block ends the wait cursor before the message box below appears.
        WaitCursor wait;
        read = ReadKviFile(*file, m_root, ui, *m_lastError);
        m_progress.Close();
    }
    // What was passed over is said once the import is done, not under the progress window.
    if (!refused.empty()) MagpieMessage(plat::GetMainWindow(), refused, plat::MB_OK | plat::MB_ICONWARNING);
    // The reader's own verdict: the refusals collected above don't change it here.
    return read;
}
