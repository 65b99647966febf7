#include "export/common/ExportProtocol.h"

#include "platform/core/DialogHook.h"

#include <QFileInfo>

void ReportUnsupportedKind(LONG kind)
{
    plat::MessageBox(nullptr, "Not Supported yet", "", plat::MB_OK);
    plat::MessageBox(nullptr, std::to_string(kind), "", plat::MB_OK);
}

std::string OutputBaseName(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
}
