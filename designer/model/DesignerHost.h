#pragma once
// What the designer's pages and view ask of the running application and its frames. The
// application registers its answers at start-up and withdraws them at exit; without them (a
// page or view on its own) each caller does what it can alone.

#include "designer/model/ModelRecords.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <string>
#include <vector>

struct IAnnexlib;
class PanelryLibrary;

class DesignerHost {
public:
    // The designer resource library the application loaded; it may have failed to load.
    virtual const PanelryLibrary& Panelry() const = 0;
    // Components made for the run; null when missing.
    virtual IAnnexlib* AddInLibrary() const = 0;
    virtual IUnknown* UtilityComponent() const = 0;
    // Whether the data-exchange component, and any of the export filters, were made.
    virtual bool HasDataExchange() const = 0;
    virtual bool HasExportFilters() const = 0;
    // The property sheet's page sets; empty before start-up read them.
    virtual std::vector<VlxPageEntry> PageSets() const = 0;

    // Options and paths.
    virtual std::string HelpFolder() const = 0;
    virtual std::string DocumentFolder() const = 0;
    virtual bool FlatToolBars() const = 0;
    // Drag mode 1: new objects and moves follow clicks rather than drags.
    virtual bool ClickMode() const = 0;
    virtual COLORREF GuideLineColour() const = 0;
    virtual void SetGuideLineColour(COLORREF colour) = 0;

    // Frames. RedrawAllFrames is false when there is no main frame to do it.
    virtual bool RedrawAllFrames() = 0;
    // Whether view is the active child frame's view; true without a main frame.
    virtual bool IsActiveView(plat::HWND view) const = 0;
    // Whether the active child frame's object bar is renaming an object.
    virtual bool ObjectBarEditingLabel() const = 0;

protected:
    ~DesignerHost() = default;
};

// The registered host; null while no application runs.
DesignerHost* GetDesignerHost();
void SetDesignerHost(DesignerHost* host);
