/*
 * Runs Qt's directory chooser inside the modal hook, with the request as both input and output.
 */
#include "designer/pages/FolderBrowse.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QFileDialog>

int BrowseForFolder(FolderBrowseRequest& request)
{
    return plat::RunModal("folder-browse", &request, [&request] {
        const QString chosen = QFileDialog::getExistingDirectory(
            plat::WidgetFromHandle(request.owner), QString::fromStdString(request.title),
            QString::fromStdString(request.folder), QFileDialog::ShowDirsOnly);
        // Qt returns an empty string on cancel; leaving early keeps the starting folder in the
        // request.
        if (chosen.isEmpty()) return static_cast<int>(plat::IDCANCEL);
        request.folder = chosen.toStdString();
        return static_cast<int>(plat::IDOK);
    });
}
