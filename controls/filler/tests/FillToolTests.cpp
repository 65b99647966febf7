// The fill view's mouse: fields open on a click unless the record set or the form is
// locked, in which case the click drags the page; Tab and Escape in the control.
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerCursors.h"
#include "controls/filler/tests/FillerHost.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/Capture.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WindowApi.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>
#include <QKeyEvent>

using namespace plat;
using namespace fillertest;

class FillTool : public FillerHostTest {
protected:
    // The client point of the middle of the first field.
    LPARAM FieldPoint()
    {
        LONG x = 3000, y = 700;
        Control().Document()->DocToClient(&x, &y);
        return MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y));
    }
    HWND EditWindow()
    {
        HWND edit = nullptr;
        Control().Document()->GetEditWindow(&edit);
        return edit;
    }
};

TEST_F(FillTool, AClickOpensAFieldUnlessTheRecordSetIsLocked)
{
    FormSpec spec;
    spec.recordSets = {{"a"}, {"b"}};
    ASSERT_TRUE(Open(spec));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0)); // a click outside fields may drag
    const HWND view = Child(CFillView::kChildId);
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(true));
    SendMessage(view, WM_LBUTTONDOWN, 0, FieldPoint());
    EXPECT_EQ(EditWindow(), nullptr);
    EXPECT_EQ(GetCapture(), view);
    SendMessage(view, WM_LBUTTONUP, 0, FieldPoint());
    EXPECT_EQ(GetCapture(), nullptr);

    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(false));
    SendMessage(view, WM_LBUTTONDOWN, 0, FieldPoint());
    EXPECT_NE(EditWindow(), nullptr);
    EXPECT_NE(GetCapture(), view);
    TakeEvents();
    // Ending the edit closes the field's window and reports the data.
    Call(DISPID_FILLER_STOPEDIT);
    EXPECT_EQ(EditWindow(), nullptr);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DataChanged"}));
}

TEST_F(FillTool, TabMovesTheFillInFocusUnlessTheRecordSetIsLocked)
{
    ASSERT_TRUE(Open(FormSpec{}));
    TakeEvents();
    QWidget* view = WidgetFromHandle(Child(CFillView::kChildId));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(view, &tab);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DataChanged"}));
    // Locking ends the editing the Tab opened in the next field, which reports its data.
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(true));
    TakeEvents();
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(view, &backtab);
    Call(DISPID_FILLER_MOVENEXT);
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{});
}

TEST_F(FillTool, EscapeInAFieldEndsItsEditing)
{
    ASSERT_TRUE(Open(FormSpec{}));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0));
    SendMessage(Child(CFillView::kChildId), WM_LBUTTONDOWN, 0, FieldPoint());
    const HWND edit = EditWindow();
    ASSERT_NE(edit, nullptr);
    TakeEvents();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(WidgetFromHandle(edit), &escape);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(EditWindow(), nullptr);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"DataChanged"}));
}

TEST_F(FillTool, HoveringATableRowShowsItsCellsDescription)
{
    FormSpec spec;
    spec.repeatFlags = {true};
    spec.tableRows = 3;
    ASSERT_TRUE(Open(spec));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0));
    IFileComponent* doc = Control().Document();
    VlxLayerList* layers = nullptr;
    doc->GetLayerList(&layers, -1);
    CVlxObjectBase* tableObject = (*(*layers)[0]->GetObjectList())[0];
    ComPtr<ITableObject> table;
    tableObject->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
    for (CVlxObjectBase* cell : *table->GetCellObjectList()) {
        cell->Core()->SetDescription("Amount");
        cell->Core()->SetFillable(TRUE);
    }

    const HWND view = Child(CFillView::kChildId);
    const auto* fillView = static_cast<CFillView*>(Window::FromHandle(view));
    const auto hover = [doc, view, fillView](LONG x, LONG y) {
        doc->DocToClient(&x, &y);
        SendMessage(view, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
        return fillView->Tool().TipText();
    };
    EXPECT_EQ(hover(3000, 1520 + 2 * 250 + 100), "Amount"); // the third row
    EXPECT_EQ(hover(3000, 1520 + 4 * 250 + 100), "");       // below the table
    EXPECT_EQ(hover(9000, 9000), "");
}

TEST_F(FillTool, TheToolsOwnHandsShowOverThePageAndWhileDragging)
{
    FormSpec spec;
    spec.recordSets = {{"a"}};
    ASSERT_TRUE(Open(spec));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0));
    const HWND view = Child(CFillView::kChildId);
    const auto pointAt = [view](LPARAM client) {
        QCursor::setPos(WidgetFromHandle(view)->mapToGlobal(QPoint(GET_X_LPARAM(client), GET_Y_LPARAM(client))));
        SendMessage(view, WM_SETCURSOR, reinterpret_cast<WPARAM>(view), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    const HCURSOR hand = filler::FillerCursor(filler::kHandCursor);
    const HCURSOR grab = filler::FillerCursor(filler::kGrabCursor);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(grab, nullptr);
    EXPECT_NE(hand, grab);
    EXPECT_FALSE(ToQCursor(hand).pixmap().isNull());

    // Over a field of a locked record set the page is dragged: the open hand, then the closed one.
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(true));
    EXPECT_EQ(pointAt(FieldPoint()), hand);
    SendMessage(view, WM_LBUTTONDOWN, 0, FieldPoint());
    EXPECT_EQ(GetCursor(), grab);
    SendMessage(view, WM_LBUTTONUP, 0, FieldPoint());
    // A field that can be filled shows the arrow.
    Put(DISPID_FILLER_RECORDSETLOCKED, Variant::Bool(false));
    EXPECT_EQ(pointAt(FieldPoint()), LoadStandardCursor(IDC_ARROW));
}

TEST_F(FillTool, AClickInAFilledFieldPutsTheCaretWhereItWas)
{
    FormSpec spec;
    spec.recordSets = {{"ab"}};
    ASSERT_TRUE(Open(spec));
    Put(DISPID_FILLER_ZOOMSTATUS, Variant::I2(0));
    // Near the field's right end, past its short text: typing appends.
    LONG x = 5800, y = 700;
    Control().Document()->DocToClient(&x, &y);
    SendMessage(Child(CFillView::kChildId), WM_LBUTTONDOWN, 0,
                MAKELPARAM(static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
    const HWND edit = EditWindow();
    ASSERT_NE(edit, nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "X");
    // The field's window holds the text box that takes the keys.
    QWidget* box = WidgetFromHandle(edit)->findChild<QWidget*>();
    QApplication::sendEvent(box ? box : WidgetFromHandle(edit), &key);
    Call(DISPID_FILLER_STOPEDIT);
    EXPECT_EQ(CurrentText(), "abX");
}
