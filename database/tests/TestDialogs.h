/*
 * While a DialogScript lives, modal requests reach its hook, which picks a handler by the
 * request's kind, casts the untyped dialog pointer to the type that kind implies and returns the
 * handler's answer. A kind with no handler set is cancelled. Handlers are looked up on each
 * request, so a test can set or replace them after construction.
 */
#pragma once
// Answers the database's dialogs in a test, by kind; restores the default answers after.

#include "database/CVlxDB.h"
#include "database/DBDialogData.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <functional>

namespace dbtest {

struct DialogScript {
    std::function<int(FileDialogRequest&)> file;
    std::function<int(ExportSetupData&)> exportSetup;
    std::function<int(ImportDialogData&)> import;
    std::function<int(CVlxDB&)> showData;

    DialogScript()
    {
        plat::SetModalHook([this](const plat::ModalRequest& r) {
            if ((r.kind == "file-open" || r.kind == "file-save") && file)
                return file(*static_cast<FileDialogRequest*>(r.dialog));
            if (r.kind == "CExportSetupDlg" && exportSetup)
                return exportSetup(*static_cast<ExportSetupData*>(r.dialog));
            if (r.kind == "CImportDlg" && import) return import(*static_cast<ImportDialogData*>(r.dialog));
            if (r.kind == "CShowDataDlg" && showData) return showData(*static_cast<CVlxDB*>(r.dialog));
            return int{plat::IDCANCEL};
        });
        // Drops messages left by earlier code, so a test sees only its own.
        vlxtest::TakeShownMessages();
    }
    ~DialogScript() { vlxtest::InstallDefaultAnswers(); }
    // The hook captures this, so a copy would not be the object it calls.
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // A file dialog that picks path.
    static std::function<int(FileDialogRequest&)> Choose(const std::string& path, int filterIndex = 1)
    {
        return [path, filterIndex](FileDialogRequest& r) {
            r.fileName = path;
            r.filterIndex = filterIndex;
            return int{plat::IDOK};
        };
    }
};

} // namespace dbtest
