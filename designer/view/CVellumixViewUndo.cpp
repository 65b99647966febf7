// The view's undo and redo buffer, the requests that reach it, and the view's own answer to
// what undo, redo and creation need of it.
#include "designer/view/CVellumixView.h"

#include "common/VlxObjectBase.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/PropertySheetRun.h"
#include "designer/view/CSelection.h"
#include "designer/view/ViewDocument.h"
#include "designer/view/ViewMessages.h"
#include "designer/view/creation/CreationTarget.h"
#include "designer/view/edit/EditCommandIds.h"
#include "designer/view/print/DesignerResources.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "objects/api/IObjComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/Region.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace {

// The view's own editing target: its selection, the shared tools and its frame. The
// add-in tool's end is the commands' to answer.
class ViewEditingTarget : public CreationTarget {
public:
    explicit ViewEditingTarget(CVellumixView& view) : m_view(view) {}

    IFileComponent* UndoDocument() override { return m_view.Component(); }
    // The message is sent, not posted, so the frame has dealt with it when the call returns. For a
    // view without a parent window it is dropped.
    void NotifyFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (const plat::HWND frame = plat::GetParent(m_view.GetSafeHwnd()))
            plat::SendMessage(frame, message, wParam, lParam);
    }
    void NotifyFrameEach(UINT message, const std::vector<LONG>& ids, plat::LPARAM lParam) override
    {
        if (ids.empty()) return;
        if (const plat::HWND frame = plat::GetParent(m_view.GetSafeHwnd()))
            plat::SendMessageEach(frame, message, ids, lParam);
    }
    void InvalidateView(const plat::Region* region) override
    {
        if (!region) {
            m_view.Invalidate(true);
            return;
        }
        // Going through InvalidateArea lets an open batch collect the rectangles, so that many of
        // them end in one invalidation.
        for (const plat::Rect& r : region->Rectangles()) m_view.InvalidateArea(r);
    }
    LONG CurrentToolCode() override { return CVellumixView::CurrentToolId(); }
    void SelectTool(LONG code) override { m_view.SetCurrentTool(code); }
    std::string ResourceString(UINT id) override { return DesignerResources().String(id); }
    VlxObjectList SelectedObjects() override
    {
        const auto& objects = m_view.Selection().Objects();
        return VlxObjectList(objects.begin(), objects.end());
    }
    // Adds to ids without clearing it. The reserve counts what is already there: 3 ids and 5
    // selected objects reserve room for 8.
    void AppendSelectedIds(std::vector<LONG>& ids) override
    {
        const auto& objects = m_view.Selection().Objects();
        ids.reserve(ids.size() + objects.size());
        for (CVlxObjectBase* object : objects) ids.push_back(object->Core()->GetId());
    }
    bool SelectedIdsAre(const std::vector<LONG>& ids) override { return m_view.Selection().IdsAre(ids); }
    bool SelectionEmpty() override { return m_view.Selection().IsEmpty() != FALSE; }
    bool SelectionRotateMode() override { return m_view.Selection().RotateMode(); }
    void SetSelectionRotateMode(bool on) override { m_view.Selection().SetRotateMode(on); }
    void ClearSelection() override { m_view.ClearSelection(); }
    void AddToSelection(CVlxObjectBase* object, bool redraw) override { m_view.Selection().Add(object, redraw); }
    // Undo and redo ask for the restored selection's repaint area right after.
    void AddAllToSelection(const VlxObjectList& objects) override { m_view.Selection().AddAll(objects, true); }
    void AddAllToSelectionWith(const VlxObjectList& objects, const SelectionFacts& facts) override
    {
        m_view.Selection().AddAll(objects, true, &facts);
    }

    bool ToolLocked() override { return CVellumixView::ToolLock(); }
    void SetModified() override { m_view.Document().SetModifiedFlag(true); }
    void ShowMessage(UINT id) override
    {
        plat::MessageBox(m_view.GetSafeHwnd(), ResourceString(id), "Vellumix", plat::MB_OK);
    }
    void UpdateView() override { m_view.UpdateWindow(); }
    // The main frame releases the add-in bar's type button.
    void ToolFinished() override { plat::PostMessage(plat::GetMainWindow(), MFM_TOOLFINISHED, 0, 0); }
    // The sheet opens on the page the creation names (the image page, where the user
    // chooses the picture), through the properties command and its enabling rule.
    void ShowProperties(LONG page) override
    {
        // Page 0, or a page without a shared instance, leaves the last property page as it was.
        // The page has to be stored before the command goes out, since SendMessage runs the
        // command before it returns.
        if (CFormObjectAttrPage* shared = page != 0 ? CFormObjectAttrPage::SharedPage(page) : nullptr)
            LastPropertyPage() = shared;
        plat::SendMessage(m_view.GetSafeHwnd(), plat::WM_COMMAND, kCommandProperties, 0);
    }
    IAnnexlib* AddInLibrary() override { return GetDesignerHost() ? GetDesignerHost()->AddInLibrary() : nullptr; }

private:
    CVellumixView& m_view;
};

} // namespace

// The order of the members counts: own is built before target and buffer, which refer to it, and
// buffer is destroyed before own. target is borrowed, and points to own until SetEditingTarget
// changes it.
struct CVellumixView::EditingState {
    explicit EditingState(CVellumixView& view) : own(view), target(&own), buffer(std::make_unique<CUndoRedoBuffer>(own))
    {
    }
    ViewEditingTarget own;
    CreationTarget* target;
    std::unique_ptr<CUndoRedoBuffer> buffer;
};

// Defined after EditingState because delete needs the complete type to run its destructor.
void CVellumixView::EditingStateDeleter::operator()(EditingState* state) const { delete state; }

// The state is made at first use, so a view that nobody edits or asks for its target has none.
CVellumixView::EditingState& CVellumixView::Editing()
{
    if (!m_editing) m_editing.reset(new EditingState(*this));
    return *m_editing;
}

// The reference ends with the next SetEditingTarget, which replaces the buffer, so callers should
// fetch it anew rather than keep it.
CUndoRedoBuffer& CVellumixView::UndoBuffer() { return *Editing().buffer; }

CreationTarget& CVellumixView::EditingTarget() { return *Editing().target; }

bool CVellumixView::EditsThroughItself() { return Editing().target == &Editing().own; }

// Null returns to the view's own target. Another target is borrowed and has to stay alive as long
// as the view edits through it. Each call replaces the buffer, even for the same target, so the
// undo and redo records made before it are gone.
void CVellumixView::SetEditingTarget(CreationTarget* target)
{
    EditingState& state = Editing();
    state.target = target ? target : &state.own;
    // Records keep the target they were made with.
    state.buffer = std::make_unique<CUndoRedoBuffer>(*state.target);
}

CUndoObject* CVellumixView::AddUndoRecord(LONG type, const void* data, BOOL pending)
{
    return UndoBuffer().AddRecord(type, data, pending);
}

void CVellumixView::CommitUndoRecord() { UndoBuffer().CommitPending(); }

// wParam packs two values: the record type in the low 16 bits and, in the next 16, a pending flag
// that has to be exactly 1. So 0x00010005 gives type 5, pending, and 0x00020005 gives type 5, not
// pending. lParam carries the address of the record's data, which has to be valid in this process
// during the call. The answer is 1 when AddUndoRecord returned a record.
plat::LRESULT CVellumixView::OnAddUndo(plat::WPARAM wParam, plat::LPARAM lParam)
{
    const LONG type = static_cast<LONG>(wParam & 0xFFFF);
    const BOOL pending = ((wParam >> 16) & 0xFFFF) == 1;
    return AddUndoRecord(type, reinterpret_cast<const void*>(lParam), pending) ? 1 : 0;
}
