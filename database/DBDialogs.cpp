#include "database/DBDialogs.h"

#include "database/CExportSetupDlg.h"
#include "database/CImportDlg.h"
#include "database/CShowDataDlg.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ModalDialogFrame.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStringList>

namespace {

// "Title (*.a)|*.a|Other (*.b)|*.b||" as Qt's name filters (the titles carry the patterns).
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty()) names << parts[i];
    return names;
}

int RunQtFileDialog(FileDialogRequest& request)
{
    QFileDialog dialog(nullptr, QString::fromStdString(request.title));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.promptOverwrite);
    const QStringList filters = NameFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return plat::IDCANCEL;
    request.fileName = dialog.selectedFiles().front().toStdString();
    request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return plat::IDOK;
}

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
    const int result = plat::RunModal(request.save ? "file-save" : "file-open", &request,
                                      [&request] { return RunQtFileDialog(request); });
    QDir::setCurrent(workingFolder);
    return result;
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
