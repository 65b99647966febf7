#pragma once
// What object creation needs of the view beyond what undo does: the tool lock, the modified
// mark, messages, the properties command, the main frame and the add-in library component.

#include "designer/view/undo/UndoTarget.h"

struct IAnnexlib;

class CreationTarget : public UndoTarget {
public:
    // While the tool lock is on, a creation tool stays current after creating.
    virtual bool ToolLocked() = 0;
    virtual void SetModified() = 0;
    // A message box with an OK button showing the resource string.
    virtual void ShowMessage(UINT id) = 0;
    // Paints what was invalidated at once.
    virtual void UpdateView() = 0;
    // Tells the main frame that the add-in tool has finished.
    virtual void ToolFinished() = 0;
    // The properties command for the selection, the sheet opening on the page (0: its own
    // first page).
    virtual void ShowProperties(LONG page) = 0;
    // Null while the designer has none.
    virtual IAnnexlib* AddInLibrary() = 0;
};
