// The extension base's editing services: the context menu, cloning, copying attributes
// from an object of another kind, and the common property page.
#include "designer/model/VlxObjBaseEx.h"

#include "common/VlxLayerBase.h"
#include "designer/model/ObjectCallbacks.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/DesignerPopupMenu.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <cstring>
#include <utility>

namespace {
constexpr UINT kObjectMenu = kMenuObject;
constexpr UINT kCellFieldMenu = kMenuCellSelection;
// Drawing-order commands: the first two are greyed for the layer's first object, the
// other two for its last.
constexpr UINT kOrderCommandsFirst[] = {ID_ARRANGE_SEND_TO_BACK, ID_ARRANGE_SEND_BACKWARD};
constexpr UINT kOrderCommandsLast[] = {ID_ARRANGE_BRING_TO_FRONT, ID_ARRANGE_BRING_FORWARD};
} // namespace

// The null check here is what allows ShowObjectMenu to use m_object without testing it. Fields in
// table cells get their own menu.
void CVlxObjBaseEx::ShowContextMenu()
{
    if (m_object) ShowObjectMenu(m_object->IsTableCellField() ? kCellFieldMenu : kObjectMenu);
}

// Needs a non-null m_object. Collects the greyed commands, runs the menu and passes the chosen
// command on as WM_COMMAND, so the command itself is carried out by whatever window receives it.
void CVlxObjBaseEx::ShowObjectMenu(UINT menuId, std::vector<UINT> greyed)
{
    plat::PopupMenu request;
    const bool cellField = m_object->IsTableCellField();
    request.menuId = menuId;
    request.disabled = std::move(greyed);
    // Cell fields skip the drawing-order test, so nothing is added to the caller's greyed list for
    // them.
    if (!cellField && Core()) {
        auto* layer = static_cast<CVlxLayerBase*>(Core()->GetLayer());
        const VlxObjectList* objects = layer ? layer->GetObjectList() : nullptr;
        // The emptiness test guards front() and back(). An object alone in its layer is both first
        // and last, so all four order commands are greyed.
        if (objects && !objects->empty()) {
            if (objects->front() == m_object)
                request.disabled.insert(request.disabled.end(), std::begin(kOrderCommandsFirst),
                                        std::end(kOrderCommandsFirst));
            if (objects->back() == m_object)
                request.disabled.insert(request.disabled.end(), std::begin(kOrderCommandsLast),
                                        std::end(kOrderCommandsLast));
        }
    }
    plat::Window* view = nullptr;
    if (Document()) Document()->GetViewWindow(&view);
    const plat::HWND viewHandle = view ? view->GetSafeHwnd() : nullptr;
    const plat::HWND frame = viewHandle ? plat::GetParent(viewHandle) : nullptr;
    // Without a parent frame the view itself owns the menu and receives the command. With neither
    // window the menu still runs, but its result is dropped.
    request.owner = frame ? frame : viewHandle;
    const UINT command = RunPopupMenu(request);
    if (command != 0 && request.owner) plat::SendMessage(request.owner, plat::WM_COMMAND, command, 0);
}

// Has the document create an empty object of the same kind, then fills it from this one. Answers
// null without a document or core, or when the creation fails; the flag is ignored.
CVlxObjectBase* CVlxObjBaseEx::Clone(LONG)
{
    if (!Document() || !Core()) return nullptr;
    CVlxObjectBase* copy = nullptr;
    // The copy keeps this object's identifier, so it asks the document for none (finding the
    // next one scans the whole form, which made copying many objects quadratic).
    if (FAILED(Document()->CreateObject(&copy, Core()->GetKind())) || !copy) return nullptr;
    copy->CopyFrom(m_object, TRUE);
    // This comes after CopyFrom because the answer of IsDataField should reflect the copied
    // content, not the freshly created object.
    if (copy->DrawObject() && copy->DrawObject()->IsDataField()) copy->DrawObject()->RegisterField();
    return copy;
}

// Objects of the same kind are copied whole. Between different kinds just the attributes held by
// the core component are carried over, one group at a time, and this object stays what it is.
void CVlxObjBaseEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    if (!m_object || !source || !Core() || !source->Core()) return;
    if (IsSameObjectKind(m_object, source)) {
        m_object->CopyFrom(source, TRUE);
        return;
    }
    IObjComponent* from = source->Core();
    IObjComponent* to = Core();
    // SetCoreData below writes the source's block, whose fields include the kind. The own kind is
    // therefore saved first and put back right afterwards.
    const LONG ownKind = to->GetKind();
    to->SetLayer(from->GetLayer());
    ObjectCoreBlock block;
    // Gives each field a defined value, so that nothing uninitialised reaches SetCoreData if
    // GetCoreData leaves a field alone.
    InitObjDefaults(&block);
    from->GetCoreData(&block);
    to->SetCoreData(&block);
    to->SetKind(ownKind);
    // The core block has length fields for title, description and prompt but not their characters,
    // so the three texts are passed separately.
    to->SetTitle(from->GetTitle());
    to->SetDescription(from->GetDescription());
    to->SetPrompt(from->GetPrompt());
    to->SetParentTableId(from->GetParentTableId());
    to->SetPrintable(from->GetPrintable());
    to->SetFillable(from->GetFillable());
    to->SetVisible(from->GetVisible());
    to->SetShowPrompt(from->GetShowPrompt());
    to->SetLocked(from->GetLocked());
    to->SetRepeatRule(from->GetRepeatRule());
    // A source without a binding makes no call here. Otherwise the block is copied to a local
    // first, so the setter is not handed the source's own storage.
    if (const void* binding = from->GetDataBinding()) {
        DataBindingBlock copy;
        std::memcpy(&copy, binding, sizeof copy);
        to->SetDataBinding(&copy);
    }
}

// Needs room for a whole ObjectCoreBlock at block68; null is ignored. The block is built in a
// local and copied as bytes, so the destination need not be a typed or aligned object.
void CVlxObjBaseEx::InitObjDefaults(void* block68)
{
    if (!block68) return;
    ObjectCoreBlock block;
    block.kind = 0;
    block.left = 0;
    block.top = 0;
    // Right and bottom are 1 with left and top 0, so a new object starts one unit wide and high,
    // not empty.
    block.right = 1;
    block.bottom = 1;
    block.id = 0;
    block.flags = 0x11;
    // Reserved and padding fields are cleared too, since the final memcpy copies them along with
    // the rest.
    std::memset(block.reserved28, 0, sizeof block.reserved28);
    block.shadowStyle = 0;
    block.shadowWidthIndex = 4;
    block.titleLength = block.descriptionLength = block.promptLength = 0;
    block.padding54 = 0;
    block.repeatRule = 7;
    block.reserved60 = 0;
    block.padding62 = 0;
    block.dataVersion = 0;
    std::memcpy(block68, &block, sizeof block);
}

// Accepts the common page of group 0 and refuses a null entry. Whether one or several objects are
// selected makes no difference here.
BOOL CVlxObjBaseEx::UsesPageSet(const VlxPageEntry* entry, BOOL)
{
    return entry && entry->group == 0 && entry->page == kPageCommon ? TRUE : FALSE;
}

LONG CVlxObjBaseEx::ApplyPages(CVlxPropertySheet* sheet, BOOL)
{
    ApplyCommonAttrPage(sheet, m_object);
    return 1;
}
