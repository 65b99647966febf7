#include "designer/view/print/DesignerResources.h"

#include "designer/model/DesignerHost.h"
#include "designer/model/PanelryLibrary.h"

#include <QString>

const PanelryLibrary& DesignerResources()
{
    if (const DesignerHost* host = GetDesignerHost(); host && host->Panelry().IsLoaded()) return host->Panelry();
    static PanelryLibrary library;
    if (!library.IsLoaded()) library.Load();
    return library;
}

std::string FormatDesignerString(unsigned id, const std::string& argument)
{
    QString text = QString::fromStdString(DesignerResources().String(id));
    return text.replace(QLatin1String("%1"), QString::fromStdString(argument)).toStdString();
}
