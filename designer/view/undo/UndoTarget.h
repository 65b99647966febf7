#pragma once
// What the undo buffer and its records need of the view that owns them: the document, the
// view's frame, repainting, the current tool, resource strings and the selection. The view
// answers it; tests answer it with a recording double.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <string>
#include <vector>

struct IFileComponent;
class CVlxObjectBase;
class SelectionFacts;

namespace plat {
class Region;
}

class UndoTarget {
public:
    virtual ~UndoTarget() = default;

    virtual IFileComponent* UndoDocument() = 0;
    // A message to the view's parent frame, which relays the object bar's messages.
    virtual void NotifyFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
    // The message once for each identifier, as its wParam, in their order.
    virtual void NotifyFrameEach(UINT message, const std::vector<LONG>& ids, plat::LPARAM lParam)
    {
        for (LONG id : ids) NotifyFrame(message, static_cast<plat::WPARAM>(id), lParam);
    }
    // Invalidates with erasing: the region in client pixels, or the whole view for null.
    virtual void InvalidateView(const plat::Region* region) = 0;
    virtual LONG CurrentToolCode() = 0;
    virtual void SelectTool(LONG code) = 0;
    // A string of the designer resources; empty when there is none.
    virtual std::string ResourceString(UINT id) = 0;

    // The selection: its objects in selection order and its rotate mode.
    virtual VlxObjectList SelectedObjects() = 0;
    // Appends the identifiers of the selected objects, in selection order.
    virtual void AppendSelectedIds(std::vector<LONG>& ids);
    // Whether the identifiers of the selected objects, in selection order, are ids.
    virtual bool SelectedIdsAre(const std::vector<LONG>& ids);
    virtual bool SelectionEmpty() { return SelectedObjects().empty(); }
    virtual bool SelectionRotateMode() = 0;
    virtual void SetSelectionRotateMode(bool on) = 0;
    // Empties the selection with redraw.
    virtual void ClearSelection() = 0;
    virtual void AddToSelection(CVlxObjectBase* object, bool redraw) = 0;
    // Adds the objects in turn with redrawing; a view draws their marks in one go.
    virtual void AddAllToSelection(const VlxObjectList& objects)
    {
        for (CVlxObjectBase* object : objects) AddToSelection(object, true);
    }
    // The same, given what the step that went over exactly these objects just gathered of
    // them, which an emptied selection that takes them back need not work out again.
    virtual void AddAllToSelectionWith(const VlxObjectList& objects, const SelectionFacts&)
    {
        AddAllToSelection(objects);
    }
};
