// The current tool (shared by every view), hit testing for the tools, and the commands
// that choose a tool; the fill-in tool's tip.
#include "designer/view/CVellumixView.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/AddInTool.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QToolTip>
#include <QWidget>

#include <cstring>

namespace {

// One state serves every view. designTool starts null although currentId is already the select
// tool, so a first SetCurrentTool(kToolSelect) still gets past the unchanged-id test and looks the
// tool up.
struct SharedToolState {
    LONG currentId = kToolSelect;
    CDesignTool* designTool = nullptr;
    CDesignTool* fillInTool = nullptr;
    bool toolLock = false;
};

SharedToolState& Shared()
{
    static SharedToolState state;
    return state;
}

// Handle squares reach this far beyond an object.
constexpr LONG kObjectHandleReach = 40;

bool IsLayerVisible(CVlxLayerBase* layer) { return layer && layer->GetRecord()->visible != 0; }

} // namespace

LONG CVellumixView::CurrentToolId() { return Shared().currentId; }
CDesignTool* CVellumixView::CurrentDesignTool() { return Shared().designTool; }
CDesignTool* CVellumixView::FillInTool() { return Shared().fillInTool; }
void CVellumixView::SetFillInTool(CDesignTool* tool) { Shared().fillInTool = tool; }
bool CVellumixView::ToolLock() { return Shared().toolLock; }
void CVellumixView::SetToolLock(bool on) { Shared().toolLock = on; }

// Changes the tool for all views, but the selection and badges of this view only. In-place editing
// ends even when the id is unchanged, because that test comes after it.
void CVellumixView::SetCurrentTool(LONG id)
{
    if (GetSafeHwnd()) EndEditing();
    SharedToolState& shared = Shared();
    if (shared.designTool && id == shared.currentId) return;
    const LONG old = shared.currentId;
    shared.currentId = id;
    shared.designTool = CDesignTool::FindTool(id);
    // This relies on the numeric order of the tool ids: those from kToolRotate to kToolHand keep
    // the rotate mode, the others end it.
    if (id < kToolRotate || id > kToolHand) m_selection->SetRotateMode(false);
    if (id == kToolSelect) {
        shared.toolLock = false;
        if (old == kToolRotate) {
            // Erase the rotation handles and show the sizing handles instead.
            const std::vector<CVlxObjectBase*> objects(m_selection->Objects().rbegin(), m_selection->Objects().rend());
            // RemoveAll has to run in rotate mode to erase the rotation handles, so the mode is
            // switched back on for it and off again before Add draws the sizing handles. The
            // objects are copied beforehand because RemoveAll empties the selection.
            m_selection->SetRotateMode(true);
            m_selection->RemoveAll(TRUE);
            m_selection->SetRotateMode(false);
            for (CVlxObjectBase* object : objects) m_selection->Add(object, TRUE);
        }
    }
    // PaintView draws the badges only while the fill order tool is current, so leaving that tool
    // needs a repaint to remove them.
    if (old == kToolFillOrder && id != kToolFillOrder) {
        m_fillOrder.clear();
        Invalidate(true);
    }
}

// Takes client coordinates and returns the object hit, or null with code left untouched. Layers
// and objects are walked from last to first, so of two overlapping objects the later one wins.
// Results of the handle test from 0 up and -3 count as hits; other negative ones do not.
CVlxObjectBase* CVellumixView::HitTestObject(LONG x, LONG y, LONG* code)
{
    if (!m_component) return nullptr;
    m_component->ClientToDoc(&x, &y);
    VlxLayerList* layers = nullptr;
    if (FAILED(m_component->GetLayerList(&layers, -1)) || !layers) return nullptr;
    for (auto layer = layers->rbegin(); layer != layers->rend(); ++layer) {
        if (!IsLayerVisible(*layer)) continue;
        VlxObjectList* objects = (*layer)->GetObjectList();
        for (auto it = objects->rbegin(); it != objects->rend(); ++it) {
            CVlxObjectBase* object = *it;
            if (object->IsTableCellField() || !object->GetExtension()) continue;
            // Nothing of an object lies outside its repaint area and handles.
            plat::Rect reach;
            object->GetInvalidateRect(&reach);
            // The margin is in document units, like x and y after ClientToDoc. Without it, a click
            // on a handle outside the repaint area would miss the object.
            reach.Inflate(kObjectHandleReach, kObjectHandleReach);
            if (!reach.PtInRect({x, y})) continue;
            const LONG hit = object->GetExtension()->HitTestHandles(x, y);
            if (hit >= 0 || hit == -3) {
                if (code) *code = hit;
                return object;
            }
        }
    }
    return nullptr;
}

namespace {

// The commands that make a drawing tool current, and their tools.
struct ToolCommand {
    unsigned command;
    LONG tool;
};
constexpr ToolCommand kToolCommands[] = {
    {ID_INSERT_SELECT, kToolSelect},          {ID_INSERT_LINE, kToolLine},          {ID_INSERT_POLYLINE, kToolPolyLine},
    {ID_INSERT_RECTANGLE, kToolRect},         {ID_INSERT_POLYGON, kToolPolygon},    {ID_INSERT_ELLIPSE, kToolEllipse},
    {ID_INSERT_STATIC_TEXT, kToolStaticText}, {ID_INSERT_EDIT_FIELD, kToolEdit},    {ID_INSERT_IMAGE, kToolImage},
    {ID_INSERT_IMAGE_FIELD, kToolImageField}, {ID_INSERT_CHECK_BOX, kToolCheckBox}, {ID_INSERT_TABLE, kToolTable},
    {kCommandComboBoxTool, kToolComboBox},
};

const ToolCommand* ToolCommandOf(unsigned command)
{
    for (const ToolCommand& entry : kToolCommands)
        if (entry.command == command) return &entry;
    return nullptr;
}

} // namespace

// Covers the same commands and groups that OnViewCommand dispatches; the two have to stay in step.
bool CVellumixView::IsViewCommand(unsigned command)
{
    return ToolCommandOf(command) || command == kCommandToolLock || command == kCommandRotateTool ||
           command == kCommandFillOrder || IsZoomPrintCommand(command) || IsEditingCommand(command) ||
           IsConvertCommand(command) || IsModePageCommand(command) || IsViewOptionCommand(command);
}

// Each command group answers for itself. The drawing tools, the tool lock and the fill order are
// left to the last line and need working mode 0 and the designing state. A command the view does
// not know gets that same answer, so IsViewCommand has to be asked first.
bool CVellumixView::IsViewCommandEnabled(unsigned command) const
{
    if (IsZoomPrintCommand(command)) return IsZoomPrintCommandEnabled(command);
    if (IsModePageCommand(command)) return IsModePageCommandEnabled(command);
    if (IsViewOptionCommand(command)) return IsViewOptionCommandEnabled(command);
    const bool designing = m_workingMode == 0 && m_viewState == kViewDesigning;
    if (IsEditingCommand(command)) return IsEditingCommandEnabled(command);
    if (IsConvertCommand(command)) return IsConvertCommandEnabled(command);
    if (command == kCommandRotateTool) return designing && !m_selection->IsEmpty() && m_selection->CanRotate();
    return designing;
}

// Editing and convert commands have no check mark of their own and end in the default case.
bool CVellumixView::IsViewCommandChecked(unsigned command) const
{
    if (const ToolCommand* entry = ToolCommandOf(command)) return CurrentToolId() == entry->tool;
    if (IsZoomPrintCommand(command)) return IsZoomPrintCommandChecked(command);
    if (IsModePageCommand(command)) return IsModePageCommandChecked(command);
    if (IsViewOptionCommand(command)) return IsViewOptionCommandChecked(command);
    switch (command) {
    case kCommandToolLock: return ToolLock();
    case kCommandRotateTool: return CurrentToolId() == kToolRotate;
    case kCommandFillOrder: return CurrentToolId() == kToolFillOrder;
    default: return false;
    }
}

void CVellumixView::OnViewCommand(unsigned command)
{
    if (IsZoomPrintCommand(command)) return OnZoomPrintCommand(command);
    if (IsModePageCommand(command)) return OnModePageCommand(command);
    if (IsViewOptionCommand(command)) return OnViewOptionCommand(command);
    if (const ToolCommand* entry = ToolCommandOf(command)) {
        OnToolCommand(entry->tool);
        return;
    }
    if (IsEditingCommand(command)) return OnEditingCommand(command);
    if (IsConvertCommand(command)) return OnConvertCommand(command);
    switch (command) {
    case kCommandToolLock:
        EndEditing();
        SetToolLock(!ToolLock());
        break;
    case kCommandRotateTool: OnRotateTool(); break;
    case kCommandFillOrder: OnFillOrder(); break;
    default: break;
    }
}

void CVellumixView::OnToolCommand(LONG tool)
{
    // Every tool but the select tool starts from an empty selection; the edit field tool
    // ends in-place editing first.
    if (tool == kToolEdit) EndEditing();
    if (tool != kToolSelect) {
        ClearSelection();
        plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    }
    // Tested before SetCurrentTool, which overwrites the current id. The message is posted, so it
    // does not hold up the change of tool.
    if (CurrentToolId() == kToolAddIn) plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0);
    SetCurrentTool(tool);
}

void CVellumixView::OnRotateTool()
{
    if (m_selection->IsEmpty() || !m_selection->CanRotate()) return;
    // The sizing handles go before the rotation handles are shown.
    const std::vector<CVlxObjectBase*> objects(m_selection->Objects().rbegin(), m_selection->Objects().rend());
    m_selection->RemoveAll(TRUE);
    m_selection->SetRotateMode(true);
    for (CVlxObjectBase* object : objects) m_selection->Add(object, TRUE);
    // kToolRotate lies in the id range for which SetCurrentTool keeps the rotate mode, so the mode
    // set above survives this call.
    SetCurrentTool(kToolRotate);
    Invalidate(true);
    m_selection->UpdateAttributeBars();
}

// The record is two GUIDs back to back, library then kind. Each takes 16 bytes, so the second is
// read at offset 16 and 32 bytes have to be readable. Copying with memcpy puts no alignment demand
// on the pointer. The add-in tool learns its kind before it becomes current.
void CVellumixView::OnSetExternalType(const void* record)
{
    if (!record) return;
    ClearSelection();
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    GUID library{};
    GUID kind{};
    std::memcpy(&library, record, sizeof library);
    std::memcpy(&kind, static_cast<const char*>(record) + sizeof library, sizeof kind);
    if (auto* tool = static_cast<CAddInTool*>(CDesignTool::FindTool(kToolAddIn))) tool->SetKind(library, kind);
    SetCurrentTool(kToolAddIn);
}

// The area and text are stored even when no tip is shown. QToolTip takes the area in widget
// coordinates and hides the tip once the pointer leaves it.
void CVellumixView::ShowFieldTip(const plat::Rect& area, const std::string& text, plat::Point point)
{
    m_fieldTipArea = area;
    m_fieldTipText = text;
    QWidget* widget = GetWidget();
    if (!widget || text.empty() || !area.PtInRect(point)) return;
    QToolTip::showText(widget->mapToGlobal(QPoint(point.x, point.y)), QString::fromUtf8(text.c_str()), widget,
                       QRect(area.left, area.top, area.Width(), area.Height()));
}

// The corners may come in any order, as from a drag up or to the left, hence the normalizing.
// Objects found are added to what is already selected.
void CVellumixView::SelectObjectsInRect(LONG left, LONG top, LONG right, LONG bottom)
{
    if (!m_component) return;
    m_component->ClientToDoc(&left, &top);
    m_component->ClientToDoc(&right, &bottom);
    const plat::Rect area = plat::Rect(left, top, right, bottom).Normalized();
    SelectVisibleObjects([&area](CVlxObjectBase* object) { return object->GetExtension()->IsInsideRect(area); });
}

// Unlike the selection by rectangle, this starts from an empty selection. The frame is told of
// that with SendMessage, ahead of the OBM_SELECTITEM messages, which are posted.
void CVellumixView::SelectAllObjects()
{
    if (!m_component) return;
    EndEditing();
    m_selection->RemoveAll(TRUE);
    plat::SendMessage(FrameHandle(), OBM_SYNCSELECTION, 0, 0);
    SelectVisibleObjects([](CVlxObjectBase*) { return true; });
    m_selection->UpdateAttributeBars();
}

// Expects m_component to be set, which both callers check. Matches are collected first and added
// with one AddAll; then their ids are posted to the frame one by one. take is called only for
// objects that have an extension, so it may use GetExtension() without a test.
void CVellumixView::SelectVisibleObjects(const std::function<bool(CVlxObjectBase*)>& take)
{
    m_selection->DrawMultiFrame();
    std::vector<CVlxObjectBase*> inside;
    VlxLayerList* layers = nullptr;
    if (SUCCEEDED(m_component->GetLayerList(&layers, -1)) && layers) {
        for (CVlxLayerBase* layer : *layers) {
            if (!IsLayerVisible(layer)) continue;
            for (CVlxObjectBase* object : *layer->GetObjectList()) {
                if (object->IsRepeated() || !object->GetExtension()) continue;
                if (take(object)) inside.push_back(object);
            }
        }
    }
    m_selection->AddAll(inside);
    for (CVlxObjectBase* object : inside)
        plat::PostMessage(FrameHandle(), OBM_SELECTITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
    m_selection->DrawMultiFrame();
}
