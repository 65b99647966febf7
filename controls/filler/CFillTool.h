#pragma once
// The fill view's mouse tool: a click on a fillable field lets the field act (its fill-in
// window, a check box...), a click elsewhere on the page drags the page, a right click
// goes to the field under the mouse, hovering shows a field's description, and the
// cursor is the arrow over fields and the tool's own over the rest of the page.

#include "platform/gdi/Geometry.h"
#include "platform/ui/Cursor.h"

#include <string>

struct IFileComponent;
struct IObjComponent;
class CFillView;
class CVlxObjectBase;

class CFillTool {
public:
    // canFill: the record set shown is not locked and the form is open for filling.
    void OnLButtonDown(CFillView& view, IFileComponent* document, plat::Point point, bool canFill);
    void OnLButtonUp(CFillView& view);
    void OnMouseMove(CFillView& view, IFileComponent* document, plat::Point point);
    void OnRButtonDown(CFillView& view, IFileComponent* document, plat::Point point);
    // True when the tool set the cursor.
    bool OnSetCursor(CFillView& view, IFileComponent* document, plat::Point point, bool canFill);
    // The description the tip shows; empty while no tip is shown.
    const std::string& TipText() const { return m_tip; }
    // Hides a shown tip (the form it describes is closing).
    void PopTip();

private:
    // The fillable cell field of a table under a document point and its place in the
    // row the point is in; null for none.
    static IObjComponent* CellFieldAt(IObjComponent* tableCore, plat::Point point, plat::Rect* place);

    std::string m_tip;
    bool m_dragging = false;
    plat::Point m_last;
};
