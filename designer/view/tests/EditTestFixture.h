#pragma once
// The view fixture for the edit and arrangement commands: the clip buffer is emptied after
// each test (its copies hold the form's component), and modal hooks are taken down.

#include "designer/view/edit/ClipBuffer.h"
#include "designer/view/tests/ViewFixture.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "designer/view/undo/UndoTypes.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <vector>

class EditFixture : public ViewFixture {
protected:
    void TearDown() override
    {
        plat::SetModalHook({});
        GetClipBuffer().RemoveAll();
        ViewFixture::TearDown();
    }

    std::vector<LONG> Ids(const VlxObjectList& objects) const
    {
        std::vector<LONG> ids;
        for (CVlxObjectBase* object : objects) ids.push_back(object->Core()->GetId());
        return ids;
    }
    std::vector<LONG> SelectedIds() const { return Ids(VlxObjectList(Sel().Objects().begin(), Sel().Objects().end())); }
    LONG Id(CVlxObjectBase* object) const { return object->Core()->GetId(); }
    // The undo records the view was given, by type.
    std::vector<UndoCall> Records(LONG type) const
    {
        std::vector<UndoCall> found;
        for (const UndoCall& call : ViewDoubles().undo)
            if (call.type == type) found.push_back(call);
        return found;
    }
    void Select(std::initializer_list<CVlxObjectBase*> objects)
    {
        for (CVlxObjectBase* object : objects) Sel().Add(object, TRUE);
    }
    // A second layer on the current page, appended after the first.
    CVlxLayerBase* AddLayer()
    {
        CVlxLayerBase* layer = nullptr;
        VlxLayerList* layers = nullptr;
        if (FAILED(Doc()->CreateLayer(&layer)) || !layer || FAILED(Doc()->GetLayerList(&layers, -1))) return nullptr;
        layer->GetRecord()->visible = 1;
        layers->push_back(layer);
        return layer;
    }
    CUndoRedoBuffer& Undo() { return m_view->UndoBuffer(); }
};
