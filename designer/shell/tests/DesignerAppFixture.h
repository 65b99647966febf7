// One started designer for a whole test suite and a fresh, empty form for each test.
#pragma once

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CSplashWnd.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ITableObject.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/Geometry.h"
#include "platform/print/PrintDialog.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DesignerAppFixture : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vlxtest::IsolateUserSettings();
        StartApp();
    }
    // Suites that change settings before the start call this after their changes.
    static void StartApp()
    {
        s_app = new CVellumixApp;
        ASSERT_TRUE(s_app->InitInstance());
    }
    static void TearDownTestSuite()
    {
        s_app->ExitInstance();
        delete s_app;
        s_app = nullptr;
    }
    void SetUp() override
    {
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
    }
    // Closes every form without asking to save it; dialogs are answered as by default again.
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }
    // Keys typed from here on reach the active form: the start's splash, which takes the
    // first key while it is up, is gone and the main window is active.
    static void ReadyForKeys()
    {
        CSplashWnd::HideSplashScreen();
        Main()->activateWindow();
        Settle();
    }
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    // The text of the field editor that has the focus, if one has it.
    static std::string FocusText()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (auto* editor = dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window)))
                return editor->GetText();
        return "<no field editor>";
    }
    // A key and typed text go to whatever has the focus, as a user's keyboard does.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
        Settle();
    }
    static void Type(const char* text)
    {
        QWidget* focus = Focus();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
        Settle();
    }
    // Types text of any script, one character a key, as an input method hands it over.
    static void TypeAny(const char* text)
    {
        for (const QChar c : QString::fromUtf8(text)) {
            ASSERT_NE(Focus(), nullptr);
            QTest::sendKeyEvent(QTest::Click, Focus(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        Settle();
    }
    static CMainFrame* Main() { return s_app->MainFrame(); }
    CVellumixView* View() const { return m_child->View(); }
    IFileComponent* Doc() const { return View()->Component(); }
    // The first object of kind on the current layer, or null.
    CVlxObjectBase* FirstOfKind(LONG kind) const
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        if (!layer) return nullptr;
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object->Core() && object->Core()->GetKind() == kind) return object;
        return nullptr;
    }

    // Exports the form under the typed path with the export list at filterIndex; the name's
    // extension decides what is written.
    static void ExportAs(const std::string& path, int filterIndex)
    {
        plat::SetModalHook([path, filterIndex](const plat::ModalRequest& request) -> int {
            if (request.kind != "file-save") return plat::IDCANCEL;
            auto* dialog = static_cast<plat::FileDialog*>(request.dialog);
            dialog->path = path;
            dialog->filterIndex = filterIndex;
            return plat::IDOK;
        });
        Main()->RouteCommand(ID_FILE_EXPORT);
        Settle();
    }
    // Prints the form through the print dialog into a PDF file at path, which answers every
    // file dialog the print asks too.
    static void PrintToFile(const std::string& path)
    {
        plat::SetModalHook([path](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                dialog->flags |= plat::PD_PRINTTOFILE;
                dialog->outputFile = path;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                static_cast<plat::FileDialog*>(request.dialog)->path = path;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
        Main()->RouteCommand(ID_FILE_PRINT);
        Settle();
    }
    // Loads the formulas of a formula stream, as a form file holds it, and attaches the
    // formula formulaId to the field (key1, key2).
    void AttachFormulaStream(std::vector<uint8_t> bytes, LONG key1, LONG key2, uint32_t formulaId) const
    {
        CFormulaDriver formulas(Doc()->GetFormulaDispatch());
        ASSERT_TRUE(formulas);
        plat::MemoryStream stream(std::move(bytes));
        plat::Archive in(stream, plat::Archive::Mode::Load);
        ASSERT_EQ(formulas.Serialize(reinterpret_cast<intptr_t>(&in)), S_OK);
        IDBRecordSet* records = nullptr;
        Doc()->GetDBRecordSet(&records);
        BOOL initialised = FALSE;
        ASSERT_EQ(formulas.InitFormula(records, &initialised), S_OK);
        LONG attached = 0;
        ASSERT_EQ(formulas.AttachFormula(key1, key2, LONG(formulaId), &attached), S_OK);
        ASSERT_EQ(attached, 1);
    }
    // The objects of a table's field cells from left to right, whatever order the walk takes.
    static std::vector<CVlxObjectBase*> FieldCellObjects(CVlxObjectBase* table)
    {
        std::vector<std::pair<LONG, CVlxObjectBase*>> placed;
        if (const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject)) {
            for (CVlxTableCell* cell = cells->GetNextFieldCell(cells->GetFieldRoot(), TRUE); cell;
                 cell = cells->GetNextFieldCell(cell, TRUE)) {
                plat::Rect rect;
                cells->GetCellRect(cell, &rect);
                placed.emplace_back(rect.left, cells->GetCellObject(cell));
            }
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<CVlxObjectBase*> objects;
        for (const auto& [left, object] : placed) objects.push_back(object);
        return objects;
    }
    // Opens the form's data with one record set of rows empty rows, for fields to hold values.
    void OpenRecordSetWithRows(LONG rows) const
    {
        IDBRecordSet* records = nullptr;
        Doc()->GetDBRecordSet(&records);
        ASSERT_TRUE(records);
        ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
        ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(records->InsertRows(0, rows), S_OK);
    }
    // A label or a field in its box, and the text it shows.
    struct TextBox {
        bool field;
        plat::Rect box;
        std::string text;
    };
    // Makes the labels and fields, puts the fields' values in one record set and the labels'
    // texts in the labels, and turns the form to its fill-in working mode. A failure is
    // recorded as fatal; the caller returns on HasFatalFailure().
    void MakeTextForm(const std::vector<TextBox>& boxes) const
    {
        for (const TextBox& box : boxes) {
            const plat::Rect& r = box.box;
            if (box.field) View()->CreateEditObject(r.left, r.top, r.right, r.bottom);
            else View()->CreateStaticTextObject(r.left, r.top, r.right, r.bottom);
        }
        Settle();
        OpenRecordSetWithRows(1);
        if (HasFatalFailure()) return;
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->GetObjectList()->size(), boxes.size());
        auto object = layer->GetObjectList()->begin();
        for (const TextBox& box : boxes) {
            CVlxObjectBase* current = *object++;
            if (box.field) ASSERT_EQ(Doc()->SetFieldText(current->Core(), 0, box.text.c_str()), S_OK);
            else QueryObjectInterface<ITextObject>(current, IID_ITextObject)->SetText(box.text.c_str());
        }
        Doc()->SetWorkingMode(1);
    }

    // Every object of the page, layer by layer, in drawing order.
    std::vector<CVlxObjectBase*> PageObjects() const
    {
        std::vector<CVlxObjectBase*> all;
        VlxLayerList* layers = nullptr;
        if (FAILED(Doc()->GetLayerList(&layers, -1)) || !layers) return all;
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList()) all.push_back(object);
        return all;
    }
    // What saving writes of the page's layers and their objects. The saved file itself
    // differs from save to save (its header is scrambled with a new key each time); these
    // bytes are equal for equal forms.
    std::vector<uint8_t> PageBytes() const
    {
        plat::MemoryStream stream;
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        VlxLayerList* layers = nullptr;
        if (SUCCEEDED(Doc()->GetLayerList(&layers, -1)) && layers)
            for (CVlxLayerBase* layer : *layers) layer->Serialize(archive);
        return stream.TakeBytes();
    }
    // A mouse event on the view at a client point, as the window system delivers it.
    void ViewMouse(QEvent::Type type, QPoint at, Qt::MouseButtons held = Qt::LeftButton) const
    {
        QWidget* widget = View()->GetWidget();
        const QPointF local(at);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        Settle();
    }
    // The same at a client point given in the window system's terms.
    void Mouse(QEvent::Type type, plat::Point at, Qt::MouseButtons held = Qt::LeftButton) const
    {
        ViewMouse(type, QPoint(at.x, at.y), held);
    }
    void ViewClick(QPoint at) const
    {
        ViewMouse(QEvent::MouseButtonPress, at);
        ViewMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // A click on the view at a point of the document.
    void DocClick(LONG x, LONG y) const
    {
        Doc()->DocToClient(&x, &y);
        ViewClick(QPoint(static_cast<int>(x), static_cast<int>(y)));
    }
    // The second press of a double click arrives as the double-click event.
    void ViewDoubleClick(QPoint at) const
    {
        ViewClick(at);
        ViewMouse(QEvent::MouseButtonDblClick, at);
        ViewMouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void ViewDrag(QPoint from, QPoint to) const
    {
        ViewMouse(QEvent::MouseButtonPress, from);
        ViewMouse(QEvent::MouseMove, (from + to) / 2);
        ViewMouse(QEvent::MouseMove, to);
        ViewMouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // A client point where the view's hit test finds object, searched from the middle of
    // its rectangle outwards; nullopt when none is.
    std::optional<QPoint> PointOnObject(CVlxObjectBase* object) const
    {
        LONG left = 0, top = 0, right = 0, bottom = 0;
        if (!object || FAILED(object->Core()->GetPosition(&left, &top, &right, &bottom))) return std::nullopt;
        Doc()->DocToClient(&left, &top);
        Doc()->DocToClient(&right, &bottom);
        const QRect box = QRect(QPoint(left, top), QPoint(right, bottom)).normalized();
        const QPoint middle = box.center();
        const int reach = std::max(box.width(), box.height()) / 2 + 1;
        for (int ring = 0; ring <= reach; ++ring)
            for (int dy = -ring; dy <= ring; ++dy)
                for (int dx = -ring; dx <= ring; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
                    LONG code = 0;
                    const QPoint at = middle + QPoint(dx, dy);
                    if (View()->HitTestObject(at.x(), at.y(), &code) == object) return at;
                }
        return std::nullopt;
    }

    static inline CVellumixApp* s_app = nullptr;
    CChildFrame* m_child = nullptr;
};
