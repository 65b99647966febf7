/*
 * Builds rectangle-like objects and lines from the two corners of a drag, and holds the steps
 * shared by the other creation methods. The order is the same throughout: find a visible layer,
 * let Make get an object from the document, set its geometry, title it with Name, append it with
 * Place, then record it for undo. Until Place has run the object is in no layer's list, so a path
 * that gives up after Make has to delete it. No state is kept between calls; the methods share
 * only the target and the undo buffer.
 */
#include "designer/view/creation/ObjectCreator.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/creation/CreationTarget.h"
#include "designer/view/creation/FormTitles.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/gdi/Region.h"

#include <cstdlib>
#include <string>

namespace {

// A drag at most this many units wide and high counts as a click.
constexpr LONG kCreationClickExtent = 50;
constexpr UINT kHiddenLayerMessage = 42000;

struct RectKindInfo {
    UINT baseName = 0;
    LONG defaultWidth = 0;
    LONG defaultHeight = 0;
    bool dataField = false;
};

// Fills info for the eight kinds that a plain rectangle describes: the string for the name, the
// size a click gives, and whether the object is registered as a data field. Any other kind returns
// false and leaves info as it was.
bool RectKindOf(LONG kind, RectKindInfo* info)
{
    switch (kind) {
    case kKindRect: *info = {40022, 1000, 1000, false}; return true;
    case kKindEllipse: *info = {40025, 1000, 1000, false}; return true;
    case kKindImageField: *info = {40029, 1000, 1000, true}; return true;
    case kKindCheckBox: *info = {40030, 300, 300, true}; return true;
    case kKindStatic: *info = {40026, 1500, 400, false}; return true;
    case kKindEdit: *info = {40027, 1500, 400, true}; return true;
    case kKindImage: *info = {40028, 1000, 1000, false}; return true;
    case kKindCombo: *info = {40032, 1500, 400, true}; return true;
    default: return false;
    }
}

// Expects a normalized rectangle, since the negative width of a drag to the left would pass as
// small. Both sides must be small: a drag 20 wide and 400 high is no click and keeps its size.
bool IsCreationClick(const plat::Rect& r)
{
    return r.Width() <= kCreationClickExtent && r.Height() <= kCreationClickExtent;
}

} // namespace

CVlxLayerBase* ObjectCreator::WritableLayer()
{
    IFileComponent* document = m_target.UndoDocument();
    CVlxLayerBase* layer = nullptr;
    if (!document || FAILED(document->GetCurrentLayer(&layer, -1)) || !layer) return nullptr;
    if (layer->GetRecord()->visible != 0) return layer;
    m_target.ShowMessage(kHiddenLayerMessage);
    return nullptr;
}

void ObjectCreator::RepaintDrag(const plat::Rect& drag)
{
    IFileComponent* document = m_target.UndoDocument();
    if (!document) return;
    // The corners are converted one by one and put in order afterwards, because the drag arrives
    // as the tool recorded it and may run to the left or upwards.
    plat::Point a(drag.left, drag.top), b(drag.right, drag.bottom);
    document->DocToClient(&a.x, &a.y);
    document->DocToClient(&b.x, &b.y);
    plat::Region region;
    region.CreateRectRgnIndirect(plat::Rect(a.x, a.y, b.x, b.y).Normalized());
    m_target.InvalidateView(&region);
    m_target.UpdateView();
}

CVlxObjectBase* ObjectCreator::Make(LONG kind)
{
    CVlxObjectBase* object = nullptr;
    IFileComponent* document = m_target.UndoDocument();
    if (!document || FAILED(document->CreateObjectWithId(&object, kind)) || !object) return nullptr;
    // Name, Place and the selection code use Core() without a test, so an object without one is
    // dropped here.
    if (!object->Core()) {
        delete object;
        return nullptr;
    }
    return object;
}

void ObjectCreator::Name(CVlxObjectBase* object, UINT baseName) { Name(object, m_target.ResourceString(baseName)); }

void ObjectCreator::Name(CVlxObjectBase* object, const std::string& kindName)
{
    // The identifier is new to the form, but a user may have typed the title it makes.
    const FormTitles titles(m_target.UndoDocument());
    const std::string title = titles.Numbered(kindName, static_cast<uint32_t>(object->Core()->GetId()));
    object->Core()->SetTitle(title.c_str());
}

void ObjectCreator::Place(CVlxObjectBase* object, CVlxLayerBase* layer)
{
    // The geometry must be final before this call, because the extension takes its copy here. The
    // frame is told only after the object is in the layer's list, so the object can already be
    // reached through the layer when the message is handled.
    if (object->GetExtension()) object->GetExtension()->UpdatePosition();
    object->Core()->SetLayer(layer);
    layer->GetObjectList()->push_back(object);
    m_target.NotifyFrame(OBM_ADDITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
    object->InvalidateOnPage(-1);
}

void ObjectCreator::EndTool()
{
    if (!m_target.ToolLocked()) m_target.SelectTool(0);
}

void ObjectCreator::Record(CVlxObjectBase* object)
{
    m_target.SetModified();
    const VlxObjectList created{object};
    m_undo.AddRecord(kUndoNewObjects, &created, FALSE);
}

void ObjectCreator::SelectAndShowProperties(CVlxObjectBase* object, LONG page)
{
    // Unlike EndTool, this goes back to the select tool even when the tool lock is on.
    m_target.SelectTool(0);
    m_target.ClearSelection();
    m_target.NotifyFrame(OBM_SYNCSELECTION, 0, 0);
    m_target.AddToSelection(object, true);
    m_target.NotifyFrame(OBM_SELECTITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
    m_target.ShowProperties(page);
}

CVlxObjectBase* ObjectCreator::CreateRectKind(LONG kind, LONG x1, LONG y1, LONG x2, LONG y2)
{
    RectKindInfo info;
    // An unknown kind leaves before the layer is looked up, so it neither shows the hidden-layer
    // message nor repaints.
    if (!RectKindOf(kind, &info)) return nullptr;
    const plat::Rect drag(x1, y1, x2, y2);
    CVlxLayerBase* layer = WritableLayer();
    if (!layer) {
        // No object will be placed and repainted on this path, so what the tool drew has to be
        // wiped here.
        RepaintDrag(drag);
        return nullptr;
    }
    plat::Rect rect = drag.Normalized();
    CVlxObjectBase* object = Make(kind);
    if (!object) return nullptr;
    if (info.dataField && object->DrawObject()) object->DrawObject()->RegisterField();
    // The top left corner stays and the kind's default size is laid out from it: a click at (2000,
    // 3000) with the edit field tool gives 2000 to 3500 across and 3000 to 3400 down.
    if (IsCreationClick(rect)) {
        rect.right = rect.left + info.defaultWidth;
        rect.bottom = rect.top + info.defaultHeight;
    }
    // Runs after the default size, so it holds for clicks and drags alike. With a box size of 250,
    // a drag 600 wide and 100 high keeps its width and grows to 250 high.
    if (kind == kKindCheckBox) {
        CheckBoxBlock box;
        if (const auto check = QueryObjectInterface<ICheckBoxObject>(object, IID_ICheckBoxObject))
            check->GetCheckBoxData(&box);
        if (rect.Width() < box.boxSize) rect.right = rect.left + box.boxSize;
        if (rect.Height() < box.boxSize) rect.bottom = rect.top + box.boxSize;
    }
    if (const auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle)) style->SetRect(&rect);
    Name(object, info.baseName);
    Place(object, layer);
    // Images leave before EndTool, as SelectAndShowProperties resets the tool itself. Recording
    // comes first, so that the creation is on the undo buffer before the property sheet can change
    // anything.
    if (kind == kKindImage) {
        // The user chooses the picture at once.
        Record(object);
        SelectAndShowProperties(object, kPageImage);
        return object;
    }
    EndTool();
    Record(object);
    // A new label shows its kind's name as its text, without the number that its title carries.
    if (kind == kKindStatic) {
        if (const auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject))
            text->SetText(m_target.ResourceString(info.baseName).c_str());
    }
    return object;
}

CVlxObjectBase* ObjectCreator::CreateLine(LONG x1, LONG y1, LONG x2, LONG y2)
{
    CVlxLayerBase* layer = WritableLayer();
    if (!layer) {
        RepaintDrag(plat::Rect(x1, y1, x2, y2));
        return nullptr;
    }
    // Both coordinates are swapped together, so the line keeps its slope while its first end
    // becomes the left one: (900, 100) to (200, 500) turns into (200, 500) to (900, 100). A
    // vertical line keeps the direction it was drawn in.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (std::abs(x2 - x1) <= kCreationClickExtent && std::abs(y2 - y1) <= kCreationClickExtent) {
        x2 = x1 + 1000;
        y2 = y1;
    }
    CVlxObjectBase* object = Make(kKindLine);
    if (!object) return nullptr;
    if (const auto line = QueryObjectInterface<ILineShape>(object, IID_ILineShape)) {
        LONG ends[4] = {};
        line->GetArrow(ends);
        ends[0] = x1;
        ends[1] = y1;
        ends[2] = x2;
        ends[3] = y2;
        line->SetArrow(ends);
    }
    Name(object, 40021);
    Place(object, layer);
    EndTool();
    Record(object);
    return object;
}
