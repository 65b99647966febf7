#pragma once
// Running the component's modal dialogs. Each goes through the platform's modal hook;
// without a hook the file dialogs are Qt's and the others the component's own windows.

#include "database/DBDialogData.h"

class CVlxDB;

namespace DBDialogs {

// IDOK with the chosen path in request.fileName, or IDCANCEL. The working folder is
// saved before and restored after the dialog.
int RunFileDialog(FileDialogRequest& request);
int RunExportSetup(ExportSetupData& data);
int RunImport(ImportDialogData& data);
int RunShowData(CVlxDB& db);

} // namespace DBDialogs
