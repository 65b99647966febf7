/*
 * Tests built on EditingFixture create objects through the view, which puts them into the document
 * and adds steps to its undo buffer. What the view reports on the way lands in the public fields
 * of RecordingTarget, which a test reads, presets or clears between steps. SetUp connects
 * document, view and target in that order, and TearDown disconnects the target again. The lookups
 * read the current layer's live list on each call, so they stay right after an undo has replaced
 * objects, while pointers kept by a test may not.
 */
#pragma once
// A form view over a real designer document (the form document component with the
// designer's objects), whose editing target is a recording double: it keeps a selection
// and a current tool of its own and records what the view tells its frame and asks of it.

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/creation/CreationTarget.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "designer/view/undo/MoveObjectsRecords.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageArea.h"
#include "platform/gdi/Region.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// Comparison covers all three fields, so a test can check a whole sequence of messages against an
// expected list.
struct FrameMessage {
    UINT message = 0;
    plat::WPARAM wParam = 0;
    plat::LPARAM lParam = 0;
    friend bool operator==(const FrameMessage&, const FrameMessage&) = default;
};

class RecordingTarget : public CreationTarget {
public:
    IFileComponent* UndoDocument() override { return document; }
    void NotifyFrame(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        frame.push_back({message, wParam, lParam});
    }
    void InvalidateView(const plat::Region* region) override
    {
        ++invalidations;
        // Without a region the call is only counted. The test on invalidated therefore sees just
        // the areas that were named.
        if (region) invalidated |= region->Pixels();
    }
    LONG CurrentToolCode() override { return tool; }
    void SelectTool(LONG code) override
    {
        tool = code;
        toolsSelected.push_back(code);
    }
    std::string ResourceString(UINT id) override
    {
        // The library is shared by all targets and loaded at the first request. If loading fails,
        // the next call tries again.
        static PanelryLibrary resources;
        if (!resources.IsLoaded()) resources.Load();
        return resources.String(id);
    }
    // The caller gets a copy, so it may change the selection while it goes through the list.
    VlxObjectList SelectedObjects() override { return selection; }
    bool SelectionRotateMode() override { return rotateMode; }
    void SetSelectionRotateMode(bool on) override { rotateMode = on; }
    // Only the current selection is emptied; added keeps the history of everything selected so
    // far.
    void ClearSelection() override { selection.clear(); }
    void AddToSelection(CVlxObjectBase* object, bool) override
    {
        // Nothing checks for duplicates: an object added twice is listed twice, which lets a test
        // notice a missing clear.
        selection.push_back(object);
        // The identifier is kept beside the pointer because it can still be compared after the
        // object has been freed.
        added.push_back(object->Core()->GetId());
    }
    bool ToolLocked() override { return toolLock; }
    void SetModified() override { ++modified; }
    void ShowMessage(UINT id) override { messages.push_back(id); }
    void UpdateView() override { ++updates; }
    void ToolFinished() override { ++toolsFinished; }
    void ShowProperties(LONG page) override { propertyPages.push_back(page); }
    IAnnexlib* AddInLibrary() override { return addIns; }

    // Filters the recorded messages by number and keeps the order in which they were sent, so
    // back() on the result is the latest one.
    std::vector<FrameMessage> Of(UINT message) const
    {
        std::vector<FrameMessage> found;
        std::copy_if(frame.begin(), frame.end(), std::back_inserter(found),
                     [message](const FrameMessage& m) { return m.message == message; });
        return found;
    }

    IFileComponent* document = nullptr;
    IAnnexlib* addIns = nullptr;
    std::vector<FrameMessage> frame;
    int invalidations = 0;
    QRegion invalidated; // client pixels
    LONG tool = 7;
    std::vector<LONG> toolsSelected;
    VlxObjectList selection;
    std::vector<LONG> added;
    bool rotateMode = false;
    bool toolLock = false;
    int modified = 0;
    std::vector<UINT> messages;
    int updates = 0;
    int toolsFinished = 0;
    std::vector<LONG> propertyPages;
};

class EditingFixture : public testing::Test {
protected:
    void SetUp() override
    {
        parent.resize(1200, 900);
        // A failed assertion here ends SetUp, and the test body is then not run, so tests can rely
        // on the document, the view and the layer being there.
        ASSERT_NE(doc.Component(), nullptr);
        ASSERT_TRUE(view.CreateView(&parent, nullptr));
        // The document is set before the view gets the target, so the view never meets a target
        // that answers UndoDocument with null.
        target.document = doc.Component();
        view.SetEditingTarget(&target);
        // Moves stay on the page, as the view lays it out.
        LONG width = 0, height = 0;
        doc.Component()->GetPageSize(&width, &height);
        SetPageArea({0, 0, width, height});
        ASSERT_NE(Layer(), nullptr);
    }
    // Members are destroyed in reverse order, the target before the view. Without this the view
    // would still point to a destroyed target while it is being taken down.
    void TearDown() override { view.SetEditingTarget(nullptr); }

    IFileComponent* Document() { return doc.Component(); }
    CUndoRedoBuffer& Buffer() { return view.UndoBuffer(); }
    CVlxLayerBase* Layer()
    {
        CVlxLayerBase* layer = nullptr;
        Document()->GetCurrentLayer(&layer, -1);
        return layer;
    }
    // This is the layer's own list, not a copy: tests erase, insert and reorder through it
    // directly.
    VlxObjectList& Objects() { return *Layer()->GetObjectList(); }
    CVlxObjectBase* Last() { return Objects().empty() ? nullptr : Objects().back(); }
    std::vector<LONG> Ids()
    {
        std::vector<LONG> ids;
        for (CVlxObjectBase* object : Objects()) ids.push_back(object->Core()->GetId());
        return ids;
    }
    static plat::Rect RectOf(CVlxObjectBase* object)
    {
        plat::Rect r;
        // An object without IRectStyle leaves the rectangle unfilled, so this suits rectangles
        // only; other kinds need their core position.
        if (const auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle)) style->GetRect(&r);
        return r;
    }
    // A rectangle made through the view, recorded as one new-object step.
    CVlxObjectBase* AddRect(plat::Rect r)
    {
        view.CreateRectObject(r.left, r.top, r.right, r.bottom);
        // A new object goes to the end of the current layer's list, so the last one is the
        // rectangle just made.
        return Last();
    }
    void UndoSteps(int n)
    {
        Buffer().Undo(n);
        // Undo carries the steps out and this takes them off the undo list. Both need the same n,
        // or the list no longer matches the page.
        Buffer().RemoveLastUndo(n);
    }
    void RedoSteps(int n)
    {
        Buffer().Redo(n);
        Buffer().RemoveLastRedo(n);
    }

    QWidget parent;
    CVellumixDoc doc;
    // The view is built on the document, so doc has to stay declared before it.
    CVellumixView view{doc};
    RecordingTarget target;
};
