/*
 * Builds a new document, its view and the bar in one frame window for each test, and supplies
 * helpers that add objects, fill the bar and read its rows. Make puts objects straight into the
 * document's layers; Fill then hands the layers to the bar, and only after that can Row find an
 * object's row by its id. Tests drive the bar through Send or through the list's selection model,
 * and check the outcome in the objects, the view's undo list or the messages kept by the frame.
 */
#pragma once
// The object list bar beside a real form view over a new form, both children of a frame
// window that records what the bar and the view send it (the child frame's relays are not
// needed).

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class ObjectBarFrame : public plat::Window {
public:
    struct Message {
        UINT message;
        plat::WPARAM wParam;
        plat::LPARAM lParam;
    };
    std::vector<Message> messages;

    // Copies of the recorded messages with this number, in order of arrival; empty when none came.
    std::vector<Message> Of(UINT message) const
    {
        std::vector<Message> found;
        for (const Message& m : messages)
            if (m.message == message) found.push_back(m);
        return found;
    }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        // Messages below WM_USER get the default handling and are not recorded, apart from
        // WM_COMMAND, which lies below it but carries the commands tests look for. Whatever is
        // recorded is answered with 0, so a sender that expects a result gets 0.
        if (message < plat::WM_USER && message != plat::WM_COMMAND) return DefWindowProc(message, wParam, lParam);
        messages.push_back({message, wParam, lParam});
        return 0;
    }
};

class ObjectBarFixture : public testing::Test {
protected:
    static constexpr int kBarHeight = 600;

    void SetUp() override
    {
        // The order matters: the view is built on the document, and the view and the bar need the
        // frame's window as their parent.
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_frame.Create("frame", plat::WS_VISIBLE, plat::Rect(0, 0, 1100, kBarHeight), nullptr));
        m_view = std::make_unique<CVellumixView>(m_doc);
        ASSERT_TRUE(m_view->CreateView(m_frame.GetWidget(), nullptr));
        // The view takes x 0 to 800 and the bar 800 to 1060, so the two lie side by side inside
        // the frame's 1100 pixels.
        plat::MoveWindow(m_view->GetSafeHwnd(), 0, 0, 800, kBarHeight, FALSE);
        m_view->SetZoom(0, 1.0);
        m_view->OnInitialUpdate();
        ASSERT_TRUE(m_bar.Create("Objects", plat::WS_CHILD | plat::WS_VISIBLE, plat::Rect(800, 0, 1060, kBarHeight),
                                 m_frame.GetSafeHwnd(), 1003));
        plat::MoveWindow(m_bar.GetSafeHwnd(), 800, 0, 260, kBarHeight, TRUE);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The selection is emptied while the view and its objects still exist. The bar and the
        // view then go before the frame, which is the parent of both.
        m_view->Selection().RemoveAll(FALSE);
        m_bar.DestroyWindow();
        m_view.reset();
        m_frame.DestroyWindow();
    }

    IFileComponent* Doc() const { return m_doc.Component(); }
    VlxLayerList* Layers() const
    {
        VlxLayerList* layers = nullptr;
        Doc()->GetLayerList(&layers, -1);
        return layers;
    }
    // The new layer is appended here by hand, so it becomes the last one in the document's list.
    CVlxLayerBase* AddLayer()
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->CreateLayer(&layer);
        Layers()->push_back(layer);
        return layer;
    }
    // An object of the kind titled title, on layer (the first when null).
    CVlxObjectBase* Make(LONG kind, const char* title, CVlxLayerBase* layer = nullptr)
    {
        // Without a layer argument the document must already have one, since front on an empty
        // list is undefined.
        layer = layer ? layer : Layers()->front();
        CVlxObjectBase* object = nullptr;
        // Null is returned when the component fails or yields no object; nothing has been added to
        // a layer by then.
        if (FAILED(Doc()->CreateObjectWithId(&object, kind)) || !object) return nullptr;
        const plat::Rect r(100, 100, 1000, 600);
        plat::ComPtr<IRectStyle> style;
        // Only kinds that offer IRectStyle get the rectangle as their shape; the others just get
        // the position set below.
        if (SUCCEEDED(object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid())) && style) style->SetRect(&r);
        object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
        object->Core()->SetLayer(layer);
        object->Core()->SetTitle(title);
        // The link has two sides: SetLayer tells the object its layer, and this entry lets the
        // layer list the object. No undo step is recorded, so UndoCount counts only what the test
        // does.
        layer->GetObjectList()->push_back(object);
        return object;
    }
    static LONG Id(CVlxObjectBase* object) { return object->Core()->GetId(); }
    // The bar's layers as the child frame sets them, which fills the object list.
    void Fill()
    {
        CVlxPageBase* page = Doc()->GetCurrentPageObject();
        // The bar gets a pointer to the page's current layer index rather than a copy of its
        // value.
        m_bar.SetLayers(Layers(), page->GetCurrentLayerIndexPtr());
    }
    QTreeWidget* Objects() { return m_bar.ObjectList().List(); }
    QTreeWidget* Cells() { return m_bar.CellList().List(); }
    // Searches the object list's rows by id; null when the object has no row, for instance before
    // Fill.
    QTreeWidgetItem* Row(LONG id)
    {
        for (int i = 0; i < Objects()->topLevelItemCount(); ++i)
            if (m_bar.ObjectList().IdOfRow(i) == id) return Objects()->topLevelItem(i);
        return nullptr;
    }
    // Selects or deselects a row as a click does, through the list's selection model.
    static void Pick(QTreeWidgetItem* row, bool on)
    {
        QTreeWidget* list = row->treeWidget();
        // Select without a clearing flag adds to the rows already selected, so several calls build
        // up a multiple selection.
        list->selectionModel()->select(
            list->indexFromItem(row),
            (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    }
    // Works for top-level rows only, as the empty parent index stands for the root of the list.
    static bool Picked(QTreeWidgetItem* row)
    {
        QTreeWidget* list = row->treeWidget();
        return list->selectionModel()->isRowSelected(list->indexOfTopLevelItem(row), {});
    }
    size_t UndoCount() { return m_view->UndoBuffer().UndoList().size(); }
    plat::LRESULT Send(UINT message, plat::WPARAM wParam = 0, plat::LPARAM lParam = 0)
    {
        return m_bar.SendMessage(message, wParam, lParam);
    }

    // The document is declared first and so destroyed last, after the view that was built on it.
    CVellumixDoc m_doc;
    ObjectBarFrame m_frame;
    std::unique_ptr<CVellumixView> m_view;
    CFormObjectBar m_bar;
};
