// Copy, cut, paste, delete, undo and redo of the view, through the program's clip buffer.
#include "designer/view/tests/EditTestFixture.h"

#include "common/VlxPageBase.h"
#include "designer/view/ViewMessages.h"
#include "platform/ui/Messages.h"
#include "resources/panelry/api/CommandIds.h"

#include <algorithm>

namespace {

// Returns the smallest rectangle around the objects, or a default rectangle for an empty list. The
// first object sets the start value, since growing from a rectangle at zero would pull the left
// and top edges to 0. For (3000, 3000, 4000, 3500) and (5000, 4000, 6000, 5000) it gives (3000,
// 3000, 6000, 5000).
plat::Rect UnionOf(const std::deque<CVlxObjectBase*>& objects)
{
    plat::Rect all;
    bool first = true;
    for (CVlxObjectBase* object : objects) {
        plat::Rect r;
        object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        all = first ? r
                    : plat::Rect(std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                                 std::max(all.bottom, r.bottom));
        first = false;
    }
    return all;
}

} // namespace

TEST_F(EditFixture, PasteLandsAtThePageCornerAndOneUndoRemovesIt)
{
    CVlxObjectBase* a = Make(kKindRect, {3000, 3000, 4000, 3500});
    CVlxObjectBase* b = Make(kKindEllipse, {5000, 4000, 6000, 5000});
    a->Core()->SetLocked(TRUE);
    Select({a, b});
    m_view->EditCopy();
    ASSERT_EQ(GetClipBuffer().Objects().size(), 2u);
    // Another tool is chosen on purpose, so finding the select tool afterwards proves that the
    // paste switched it.
    m_view->SetCurrentTool(kToolRect);

    m_view->EditPaste();
    // The page's corner shows in an unscrolled view: the group goes to document point (0, 0).
    ASSERT_EQ(Sel().GetCount(), 2);
    // The group moves as one: its corner (3000, 3000) goes to (0, 0) while the size of 3000 by
    // 2000, and with it the distance between the objects, stays.
    EXPECT_EQ(UnionOf(Sel().Objects()), plat::Rect(0, 0, 3000, 2000));
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    for (CVlxObjectBase* pasted : Sel().Objects()) {
        EXPECT_FALSE(pasted->Core()->GetLocked()) << "a locked original pastes unlocked";
        EXPECT_EQ(pasted->Core()->GetLayer(), Layer());
        EXPECT_NE(Id(pasted), Id(a));
        EXPECT_NE(Id(pasted), Id(b));
    }
    EXPECT_EQ(Position(a), plat::Rect(3000, 3000, 4000, 3500)) << "the originals stay";
    const auto pastes = Records(kUndoPaste);
    ASSERT_EQ(pastes.size(), 1u);
    // Two pasted objects share one record, which is why a single undo can take them away together.
    EXPECT_EQ(pastes[0].ids.size(), 2u);
    EXPECT_EQ(m_frame.Count(OBM_ADDITEM), 2u);

    // A second paste puts a second set on the same spot.
    // The copies take the form's next identifiers in turn, as one-by-one creation would.
    std::vector<LONG> firstSet = SelectedIds();
    // Sorting removes the selection order from the comparison, so just the identifiers handed out
    // are checked.
    std::sort(firstSet.begin(), firstSet.end());
    EXPECT_EQ(firstSet, (std::vector<LONG>{Id(b) + 1, Id(b) + 2}));
    m_view->EditPaste();
    EXPECT_EQ(UnionOf(Sel().Objects()), plat::Rect(0, 0, 3000, 2000));
    std::vector<LONG> secondSet = SelectedIds();
    std::sort(secondSet.begin(), secondSet.end());
    EXPECT_EQ(secondSet, (std::vector<LONG>{Id(b) + 3, Id(b) + 4}));
    // Two originals and two pasted sets of two make six. The undo below takes off the latest set,
    // leaving four, and the redo brings it back.
    EXPECT_EQ(Layer()->GetObjectList()->size(), 6u);

    m_view->EditUndo();
    EXPECT_EQ(Layer()->GetObjectList()->size(), 4u);
    m_view->EditRedo();
    EXPECT_EQ(Layer()->GetObjectList()->size(), 6u);
}

TEST_F(EditFixture, PasteInAScrolledViewLandsAtTheVisibleTopLeft)
{
    CVlxObjectBase* a = Make(kKindRect, {3000, 3000, 4000, 3500});
    Select({a});
    m_view->EditCopy();
    m_view->SetZoom(0, 2.0);
    plat::Point anchor(300, 300);
    m_view->PanBy(&anchor, {100, 120});
    plat::Point corner(0, 0);
    // Turns the client area's top left into document units. This is the spot where the paste
    // should land.
    Doc()->ClientToDoc(&corner.x, &corner.y);
    // If the corner were still at 0, the pan would have had no effect and the test would merely
    // repeat the unscrolled case.
    ASSERT_GT(corner.x, 0);
    ASSERT_GT(corner.y, 0);
    m_view->EditPaste();
    ASSERT_EQ(Sel().GetCount(), 1);
    EXPECT_EQ(UnionOf(Sel().Objects()), plat::Rect(corner.x, corner.y, corner.x + 1000, corner.y + 500));
}

TEST_F(EditFixture, CopyWithNothingSelectedKeepsTheBuffer)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    Select({a});
    m_view->EditCopy();
    Sel().RemoveAll(TRUE);
    // Copying an empty selection must leave the earlier copy in the buffer, so the paste below
    // still has one object to add.
    m_view->EditCopy();
    ASSERT_EQ(GetClipBuffer().Objects().size(), 1u);
    m_view->EditPaste();
    EXPECT_EQ(Layer()->GetObjectList()->size(), 2u);
}

TEST_F(EditFixture, CutStoresLayerByLayerBackToFrontAndUndoRestores)
{
    CVlxLayerBase* second = AddLayer();
    ASSERT_TRUE(second);
    CVlxObjectBase* back = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* top = Make(kKindRect, {3000, 1000, 4000, 2000}, second);
    CVlxObjectBase* front = Make(kKindEllipse, {5000, 1000, 6000, 2000});
    // Layers come first, then the order inside each layer's list: back and front lie on the first
    // layer, top on the second. The creation order and the selection order both differ from this,
    // so neither can produce the expected list by chance.
    const std::vector<LONG> expected{Id(back), Id(front), Id(top)};
    Select({top, front, back});

    m_view->EditCut();
    const auto cuts = Records(kUndoCut);
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_EQ(cuts[0].ids, expected);
    std::vector<LONG> buffered;
    // Buffered copies keep the identifiers of their originals, which allows a direct comparison
    // with the undo record.
    for (const auto& copy : GetClipBuffer().Objects()) buffered.push_back(copy->Core()->GetId());
    EXPECT_EQ(buffered, expected);
    EXPECT_TRUE(Layer()->GetObjectList()->empty());
    EXPECT_TRUE(second->GetObjectList()->empty());
    EXPECT_TRUE(m_doc.IsModified());

    m_view->EditUndo();
    EXPECT_EQ(Layer()->GetObjectList()->size(), 2u);
    EXPECT_EQ(second->GetObjectList()->size(), 1u);
}

TEST_F(EditFixture, PasteGoesToTheCurrentLayerAfterTheSourceFormClosed)
{
    {
        // The document, its view and the object live just inside this block. By the time of the
        // paste they are destroyed, so the clip buffer must hold copies that do not depend on the
        // source form.
        CVellumixDoc source;
        ASSERT_TRUE(source.OnNewDocument());
        RecordingView view(source);
        ASSERT_TRUE(view.CreateView(m_frame.GetWidget(), nullptr));
        CVlxLayerBase* layer = nullptr;
        source.Component()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = nullptr;
        ASSERT_TRUE(SUCCEEDED(source.Component()->CreateObjectWithId(&object, kKindRect)) && object);
        const plat::Rect r(2000, 2000, 2600, 2400);
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&r);
        object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        view.Selection().Add(object, FALSE);
        view.EditCopy();
        view.Selection().RemoveAll(FALSE);
    }
    // The page's current layer is stored as an index, so writing 1 below makes this second layer
    // current. The paste must follow it although the source object lay on another form's layer.
    CVlxLayerBase* second = AddLayer();
    *Doc()->GetCurrentPageObject()->GetCurrentLayerIndexPtr() = 1;
    ASSERT_EQ(m_view->Component(), Doc());
    m_view->EditPaste();
    ASSERT_EQ(Sel().GetCount(), 1);
    EXPECT_EQ(Sel().Head()->Core()->GetLayer(), second);
    // The source rectangle is 600 by 400, and its corner (2000, 2000) moves to the origin.
    EXPECT_EQ(Position(Sel().Head()), plat::Rect(0, 0, 600, 400));
}

TEST_F(EditFixture, DeleteRecordsOnlyWhatItDeletes)
{
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 1000, 4000, 2000});
    Select({a, b});

    // While a move track runs nothing is deleted, and no record could bring back anything.
    Sel().BeginTrack(Client({1500, 1500}).x, Client({1500, 1500}).y);
    // The refusals below mean something just while the track is really running, so the test stops
    // here if it did not start.
    ASSERT_TRUE(Sel().IsTracking());
    m_view->EditDelete();
    m_view->EditCut();
    EXPECT_TRUE(Records(kUndoDelete).empty());
    EXPECT_TRUE(Records(kUndoCut).empty());
    EXPECT_EQ(Layer()->GetObjectList()->size(), 2u);
    // The track ends at the point where it began, so the objects have not moved and the selection
    // is ready for the real delete.
    Sel().EndTrack(Client({1500, 1500}).x, Client({1500, 1500}).y, FALSE);

    // This time the command arrives as a window message, which covers the route from the command
    // identifier to the delete as well.
    m_view->SendMessage(plat::WM_COMMAND, ID_EDIT_DELETE, 0);
    EXPECT_EQ(Records(kUndoDelete).size(), 1u);
    EXPECT_TRUE(Layer()->GetObjectList()->empty());
    // Two objects leave in one undo record, but the frame gets a separate message for each.
    EXPECT_EQ(m_frame.Count(OBM_REMOVEITEM), 2u);
    m_view->EditUndo();
    EXPECT_EQ(Layer()->GetObjectList()->size(), 2u);
}

TEST_F(EditFixture, TheObjectEditedInPlaceIsNotDeleted)
{
    CVlxObjectBase* label = Make(kKindStatic, {1000, 1000, 3000, 1500});
    Select({label});
    // A plain window is enough as the editor, because the test needs just a valid handle for the
    // document and the edited object set in the view.
    plat::Window editor;
    ASSERT_TRUE(editor.Create("editor", 0, plat::Rect(0, 0, 10, 10), nullptr));
    Doc()->SetEditWindow(editor.GetSafeHwnd());
    m_view->SetEditedObject(label);
    EXPECT_FALSE(Sel().DeleteSelected());
    // Cut keeps the editor open, so it meets the same refusal and records nothing.
    m_view->EditCut();
    EXPECT_TRUE(Records(kUndoCut).empty());
    EXPECT_EQ(Layer()->GetObjectList()->size(), 1u);
    // The editor window is a local, so the document must let go of its handle, and the view of the
    // label, before the test ends.
    Doc()->SetEditWindow(nullptr);
    m_view->SetEditedObject(nullptr);
}

TEST_F(EditFixture, UndoStepsAndTheFillInMode)
{
    Select({Make(kKindRect, {1000, 1000, 2000, 2000})});
    m_view->EditCopy();
    m_view->EditPaste();
    m_view->EditPaste();
    ASSERT_EQ(Undo().UndoList().size(), 2u);

    // Undo and redo do nothing while the form is filled in.
    m_view->SetWorkingMode(1);
    m_view->EditUndo();
    m_view->EditRedo();
    EXPECT_EQ(Undo().UndoList().size(), 2u);
    EXPECT_EQ(Layer()->GetObjectList()->size(), 3u);
    m_view->SetWorkingMode(0);

    // The first parameter chooses the direction, 1 for undo and 0 for redo, and the second is the
    // number of steps. Undoing two pastes takes the layer from three objects to one, and redoing
    // one step below makes it two.
    EXPECT_EQ(m_view->SendMessage(FVM_UNDOSTEPS, 1, 2), 0);
    EXPECT_EQ(Layer()->GetObjectList()->size(), 1u);
    EXPECT_EQ(Undo().RedoList().size(), 2u);
    EXPECT_TRUE(m_view->IsViewCommandEnabled(ID_EDIT_REDO));
    m_view->SendMessage(FVM_UNDOSTEPS, 0, 1);
    EXPECT_EQ(Layer()->GetObjectList()->size(), 2u);
}

TEST_F(EditFixture, PasteSkipsACopyWhoseKindCannotBeMade)
{
    Select({Make(kKindRect, {1000, 1000, 2000, 2000}), Make(kKindEllipse, {3000, 1000, 4000, 2000})});
    m_view->EditCopy();
    ASSERT_EQ(GetClipBuffer().Objects().size(), 2u);
    // This changes the buffered copy and leaves the original on the layer alone. No object can be
    // created for kind 9999, so this entry must fail without stopping the next one.
    GetClipBuffer().Objects().front()->Core()->SetKind(9999);
    m_view->EditPaste();
    EXPECT_EQ(Sel().GetCount(), 1);
    // Two originals and the one copy that could be made give three.
    EXPECT_EQ(Layer()->GetObjectList()->size(), 3u);
    ASSERT_EQ(Records(kUndoPaste).size(), 1u);
    // The record lists just the object that was really created, so an undo has no identifier
    // without an object behind it.
    EXPECT_EQ(Records(kUndoPaste)[0].ids.size(), 1u);
}
