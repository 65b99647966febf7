#include "designer/view/print/DesignerResources.h"

#include "designer/model/DesignerHost.h"
#include "designer/model/PanelryLibrary.h"

#include <QString>

const PanelryLibrary& DesignerResources()
{
    if (const DesignerHost* host = GetDesignerHost(); host && host->Panelry().IsLoaded()) return host->Panelry();
    // Loaded once: a library that is not there is not looked for again at every string (an
    // undo record takes one for each edit).
    static PanelryLibrary library;
    [[maybe_unused]] static const bool loaded = library.Load();
    return library;
}

std::string FormatDesignerString(unsigned id, const std::string& argument)
{
    QString text = QString::fromStdString(DesignerResources().String(id));
    return text.replace(QLatin1String("%1"), QString::fromStdString(argument)).toStdString();
}
