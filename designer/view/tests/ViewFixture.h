/*
 * Builds the setting in which a designer test drives a form view and looks at the result. SetUp
 * clears the shared creation and undo log, opens a document, creates the frame and then the view
 * inside it, and fixes size, zoom and tool. It drops the start-up messages last, so a test sees
 * only what it causes itself. Tests place objects with Make, act through Mouse and Key, and read
 * the document, the frame's messages or the log.
 */
#pragma once
// A form view over a new form of the real form document component, in a frame window that
// records what the view reports to it; the objects are the designer's own.

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"
#include "designer/view/tests/ViewDoubles.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class RecordingFrame : public plat::Window {
public:
    struct Message {
        UINT message;
        plat::WPARAM wParam;
        plat::LPARAM lParam;
        RulerExtentRecord extent;
    };
    std::vector<Message> messages;

    size_t Count(UINT message) const
    {
        size_t n = 0;
        for (const Message& m : messages) n += m.message == message;
        return n;
    }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (message < 0x400) return DefWindowProc(message, wParam, lParam);
        Message m{message, wParam, lParam, {}};
        // The record belongs to the sender and may be gone once the call returns, so it is copied
        // now; for other messages extent keeps its default value.
        if (message == RBM_SHOWEXTENT && lParam) m.extent = *reinterpret_cast<const RulerExtentRecord*>(lParam);
        messages.push_back(m);
        return 0;
    }
};

class ViewFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ViewDoubles() = {};
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_frame.Create("frame", 0, plat::Rect(0, 0, 800, 600), nullptr));
        m_view = std::make_unique<RecordingView>(m_doc);
        ASSERT_TRUE(m_view->CreateView(m_frame.GetWidget(), nullptr));
        plat::MoveWindow(m_view->GetSafeHwnd(), 0, 0, 800, 600, FALSE);
        m_view->SetZoom(0, 1.0);
        m_view->OnInitialUpdate();
        m_view->SetCurrentTool(kToolSelect);
        // Queued events run before the messages are cleared; otherwise reports still pending from
        // the start-up would be counted in the test.
        QApplication::processEvents();
        m_frame.messages.clear();
    }
    void TearDown() override
    {
        m_view->Selection().RemoveAll(FALSE);
        m_view.reset();
        m_frame.DestroyWindow();
    }

    IFileComponent* Doc() const { return m_doc.Component(); }
    CSelection& Sel() const { return m_view->Selection(); }
    CVlxLayerBase* Layer() const
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        return layer;
    }

    // A designer object of the kind on the current layer (or on layer) at r, document units.
    CVlxObjectBase* Make(LONG kind, plat::Rect r, CVlxLayerBase* layer = nullptr)
    {
        layer = layer ? layer : Layer();
        CVlxObjectBase* object = nullptr;
        if (FAILED(Doc()->CreateObjectWithId(&object, kind)) || !object) return nullptr;
        // The rectangle is stored in two places, the style and the core's position. An object
        // without IRectStyle gets only the position.
        plat::ComPtr<IRectStyle> style;
        if (SUCCEEDED(object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid())) && style) style->SetRect(&r);
        object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        return object;
    }
    plat::Rect Position(CVlxObjectBase* object) const
    {
        plat::Rect r;
        object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
        return r;
    }
    // Client pixels of a document point.
    plat::Point Client(plat::Point doc) const
    {
        Doc()->DocToClient(&doc.x, &doc.y);
        return doc;
    }
    plat::LRESULT Mouse(UINT message, plat::Point client, UINT flags = 0)
    {
        // A negative coordinate keeps its low 16 bits, -5 becoming 0xFFFB, as in the packed lParam
        // of a mouse message.
        return m_view->SendMessage(message, flags,
                                   plat::MAKELPARAM(static_cast<uint16_t>(client.x), static_cast<uint16_t>(client.y)));
    }

    // Presses or releases a modifier key as the keyboard state sees it.
    void Key(Qt::Key key, bool down)
    {
        const Qt::KeyboardModifier modifier = key == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier;
        // A release carries no modifier at all, so letting go of one of two held keys reports
        // neither as held.
        QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, key, down ? modifier : Qt::NoModifier);
        QApplication::sendEvent(m_view->GetWidget(), &event);
    }
    void SnapOff() { Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE); }

    // Members are destroyed in reverse order, so the view goes before the frame and the document
    // it was built on.
    CVellumixDoc m_doc;
    RecordingFrame m_frame;
    std::unique_ptr<CVellumixView> m_view;
};
