#include "database/DBDialogs.h"

#include "database/CExportSetupDlg.h"
#include "database/CImportDlg.h"
#include "database/CShowDataDlg.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QApplication>
#include <QDir>

namespace {

// Runs a dialog window to its end: IDOK or IDCANCEL. A process without a widgets
// application (a headless tool) cannot show one and gets a cancel, which leaves the
// database as it was.
template <class Dialog, class Data>
int RunDialogWindow(Data& data)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return plat::IDCANCEL;
    Dialog dialog(data);
    plat::FrameModalDialog(&dialog);
    return dialog.exec() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
}

} // namespace

namespace DBDialogs {

int RunFileDialog(FileDialogRequest& request)
{
    const QString workingFolder = QDir::currentPath();
    plat::FileDialog dialog(request.save ? plat::FileDialog::Mode::Save : plat::FileDialog::Mode::Open);
    dialog.title = request.title;
    dialog.filter = request.filter;
    dialog.filterIndex = request.filterIndex;
    dialog.defaultExtension = request.defaultExtension;
    dialog.path = request.fileName;
    dialog.flags = plat::OFN_HIDEREADONLY;
    if (request.promptOverwrite) dialog.flags |= plat::OFN_OVERWRITEPROMPT;
    // Hooks answer the request; the dialog completes a saved name and asks before replacing.
    const int result = dialog.DoModal(&request, [&dialog, &request] {
        dialog.path = request.fileName;
        dialog.filterIndex = request.filterIndex;
    });
    QDir::setCurrent(workingFolder);
    if (result != plat::IDOK) return plat::IDCANCEL;
    request.fileName = dialog.path;
    request.filterIndex = dialog.filterIndex;
    return plat::IDOK;
}

int RunExportSetup(ExportSetupData& data)
{
    return plat::RunModal("CExportSetupDlg", &data,
                          [&data] { return RunDialogWindow<ledgerly::CExportSetupDlg>(data); });
}

int RunImport(ImportDialogData& data)
{
    return plat::RunModal("CImportDlg", &data, [&data] { return RunDialogWindow<ledgerly::CImportDlg>(data); });
}

int RunShowData(CVlxDB& db)
{
    return plat::RunModal("CShowDataDlg", &db, [&db] { return RunDialogWindow<ledgerly::CShowDataDlg>(db); });
}

} // namespace DBDialogs
