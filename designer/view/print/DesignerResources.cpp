#include "designer/view/print/DesignerResources.h"

#include "designer/shell/CVellumixApp.h"
#include "designer/shell/PanelryLibrary.h"

#include <QString>

const PanelryLibrary& DesignerResources()
{
    if (const CVellumixApp* app = GetApp(); app && app->Panelry().IsLoaded()) return app->Panelry();
    static PanelryLibrary library;
    if (!library.IsLoaded()) library.Load();
    return library;
}

std::string FormatDesignerString(unsigned id, const std::string& argument)
{
    QString text = QString::fromStdString(DesignerResources().String(id));
    return text.replace(QLatin1String("%1"), QString::fromStdString(argument)).toStdString();
}
