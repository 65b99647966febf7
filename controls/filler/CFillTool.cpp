/*
 * Turns the mouse messages of the fill view into actions on the form. Each handler asks the view
 * which object lies under the point and then talks to that object in document coordinates, so
 * points are converted with ClientToDoc first. A left press either goes to a field or starts a
 * drag of the page; the drag lives in m_dragging and m_last from press to release and depends on
 * the mouse capture. Moves without a drag drive the description tip, whose text m_tip remembers.
 */
#include "controls/filler/CFillTool.h"

#include "common/VlxObjectBase.h"
#include "controls/filler/CFillView.h"
#include "controls/filler/FillerCursors.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "platform/com/ComPtr.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Capture.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>

#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>

using namespace plat;

namespace {

// Qt sets the input method attribute on widgets that accept typed text, so it serves as the mark
// of a text box whatever the widget's class.
bool TakesText(const QWidget* widget)
{
    return widget->isVisible() && widget->testAttribute(Qt::WA_InputMethodEnabled);
}

// The text box of a field's window: the one under the point, else the first one shown.
QWidget* TextBoxOf(QWidget* editor, QPoint inEditor)
{
    // childAt gives the deepest child, which may be just a part of a text box, so the walk goes up
    // through the parents until one takes text or the editor itself is reached.
    for (QWidget* widget = editor->childAt(inEditor); widget && widget != editor; widget = widget->parentWidget())
        if (TakesText(widget)) return widget;
    if (TakesText(editor)) return editor;
    const QList<QWidget*> children = editor->findChildren<QWidget*>();
    const auto box = std::find_if(children.begin(), children.end(), TakesText);
    return box != children.end() ? *box : nullptr;
}

// The field's window opens under the pointer. When it holds a text box, the click goes on
// into the box at its nearest point (a single line may sit at the field's baseline, well
// below the click), so that the caret lands at the character clicked instead of before the
// text. Any other window gets nothing: the field has acted on this click already (an image
// field ran its picture choice), and one click is one action.
void PassClickToEditor(CFillView& view, IFileComponent* document, Point point)
{
    HWND edit = nullptr;
    document->GetEditWindow(&edit);
    QWidget* widget = view.GetWidget();
    QWidget* editor = edit ? WidgetFromHandle(edit) : nullptr;
    if (!widget || !editor) return;
    const QPoint global = widget->mapToGlobal(QPoint(point.x, point.y));
    const QPoint inEditor = editor->mapFromGlobal(global);
    // A window that does not lie under the click gets nothing, even if it holds a text box.
    QWidget* box = editor->rect().contains(inEditor) ? TextBoxOf(editor, inEditor) : nullptr;
    if (!box) return;
    const QPoint inBox = box->mapFromGlobal(global);
    // A click at y = 35 in a box 20 pixels high is moved to y = 19. The inner max keeps the upper
    // bound from falling below 0 for a box without size, which std::clamp does not allow.
    const QPoint nearest(std::clamp(inBox.x(), 0, std::max(0, box->width() - 1)),
                         std::clamp(inBox.y(), 0, std::max(0, box->height() - 1)));
    // A scrolling text box lays its text out in its viewport, the child under the point.
    QWidget* target = box->childAt(nearest);
    if (!target) target = box;
    const QPointF at(target->mapFrom(box, nearest));
    QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The release completes the click; without it the box would go on as if the button were held
    // and select text on later moves. No button is listed as down, since the left one has just
    // gone up.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace

// The field has the first say: a 0 from OnFillClick means it acted, and the click ends there. Any
// other result, a miss, or a form that can't be filled falls through to dragging the page.
void CFillTool::OnLButtonDown(CFillView& view, IFileComponent* document, Point point, bool canFill)
{
    if (canFill) {
        LONG code = -1;
        // Codes from 0 up are hits on the object itself; -3 is a hit on a table that answers for a
        // field in one of its cells.
        if (CVlxObjectBase* object = view.HitTest(point, &code); object && (code >= 0 || code == -3)) {
            LONG x = point.x, y = point.y;
            document->ClientToDoc(&x, &y);
            if (object->OnFillClick(x, y) == 0) return PassClickToEditor(view, document, point);
        }
    }
    // In fit mode 1 the page is not dragged at all.
    if (view.FitMode() == 1) return;
    Rect page;
    document->GetPageRect(&page);
    if (!page.PtInRect(point)) return;
    // With the capture, moves and the release still arrive when the pointer leaves the view during
    // the drag.
    SetCapture(view.GetSafeHwnd());
    m_dragging = true;
    m_last = point;
    SetCursor(filler::FillerCursor(filler::kGrabCursor));
}

void CFillTool::OnLButtonUp(CFillView& view)
{
    // Either sign is enough, so a drag whose capture has already gone still gets its flag cleared.
    if (GetCapture() == view.GetSafeHwnd() || m_dragging) {
        ReleaseCapture();
        m_dragging = false;
    }
}

void CFillTool::OnMouseMove(CFillView& view, IFileComponent* document, Point point)
{
    if (m_dragging) {
        // Something else took the capture, so the release may never come here. The drag ends
        // without scrolling.
        if (GetCapture() != view.GetSafeHwnd()) {
            m_dragging = false;
            return;
        }
        view.ScrollToPoint(m_last, point);
        // Each move scrolls by the distance since the last one, not since the press.
        m_last = point;
        return;
    }
    LONG code = -1;
    CVlxObjectBase* object = view.HitTest(point, &code);
    IObjComponent* core = object ? object->Core() : nullptr;
    QWidget* widget = view.GetWidget();
    Rect place;
    if (core && widget && core->IsVisibleOnCurrentRepeat()) {
        LONG x = point.x, y = point.y;
        document->ClientToDoc(&x, &y);
        // Only code 0 counts for the tip, while a click accepts every code from 0 up. In each case
        // that shows no tip, core is set to null.
        if (code == 0 && core->GetFillable()) {
            core->GetPosition(&place.left, &place.top, &place.right, &place.bottom);
        } else if (code == -3) {
            core = CellFieldAt(core, {x, y}, &place);
        } else {
            core = nullptr;
        }
    } else {
        core = nullptr;
    }
    const char* description = core ? core->GetDescription() : nullptr;
    // A description implies a non-null core, and core is kept only when widget is set too, so the
    // code below can use widget unchecked.
    if (!description || !*description) {
        m_tip.clear();
        return QToolTip::hideText();
    }
    m_tip = description;
    document->DocToClient(&place.left, &place.top);
    document->DocToClient(&place.right, &place.bottom);
    const QRect rect(place.left, place.top, place.Width(), place.Height());
    // Qt hides the tip by itself once the pointer leaves the rectangle passed here, so the tip
    // lasts as long as the pointer stays on the field.
    QToolTip::showText(widget->mapToGlobal(rect.bottomLeft()), QString::fromUtf8(description), widget, rect);
}

void CFillTool::PopTip()
{
    // QToolTip is shared by the whole application; without this check a tip shown by another
    // widget would be hidden.
    if (m_tip.empty()) return;
    m_tip.clear();
    QToolTip::hideText();
}

// Checks the point against each data cell's column and works out the row by division. *place is
// written only when a field is returned.
IObjComponent* CFillTool::CellFieldAt(IObjComponent* tableCore, Point point, Rect* place)
{
    ComPtr<ITableObject> table;
    if (FAILED(tableCore->QueryInterface(IID_ITableObject, table.PutVoid())) || !table) return nullptr;
    TableFormatBlock format;
    table->GetTableFormat(&format);
    VlxObjectList* cells = table->GetCellObjectList();
    // The conditional yields a copy of the list, or an empty list when the table has none, so the
    // loop needs no null check.
    for (CVlxObjectBase* cellObject : cells ? *cells : VlxObjectList{}) {
        IObjComponent* field = cellObject ? cellObject->Core() : nullptr;
        IDrawObject* draw = cellObject ? cellObject->DrawObject() : nullptr;
        Rect rect;
        // Label cells hold no data and repeat in no row.
        if (!field || !draw || !draw->IsDataField() || !field->GetFillable() ||
            FAILED(table->GetCellRect(table->FindCellOfObject(cellObject), &rect)))
            continue;
        const LONG height = rect.Height();
        // The lower edge is not tested, because a point below the cell may lie in a later row. A
        // height of 0 would make the division below fail.
        if (height <= 0 || point.x < rect.left || point.x >= rect.right || point.y < rect.top) continue;
        // The cells of the first data row stand for every row: the row under the pointer.
        const LONG row = (point.y - rect.top) / height;
        // With a cell from 100 to 120 and the point at 145, row is 45 / 20 = 2, the third row, and
        // the place becomes 140 to 160. Rows are counted from 0, so row must stay below
        // format.rows.
        if (row >= format.rows) continue;
        *place = Rect{rect.left, rect.top + row * height, rect.right, rect.bottom + row * height};
        return field;
    }
    return nullptr;
}

void CFillTool::OnRButtonDown(CFillView& view, IFileComponent* document, Point point)
{
    // A right press during a page drag is ignored.
    if (GetCapture() == view.GetSafeHwnd()) return;
    LONG code = -1;
    CVlxObjectBase* object = view.HitTest(point, &code);
    // Unlike the left click, this leaves out -3, so fields in table cells get no right click from
    // here.
    if (!object || code < 0) return;
    LONG x = point.x, y = point.y;
    document->ClientToDoc(&x, &y);
    object->OnFillRightClick(x, y);
}

bool CFillTool::OnSetCursor(CFillView& view, IFileComponent* document, Point point, bool canFill)
{
    if (canFill) {
        LONG code = -1;
        CVlxObjectBase* object = view.HitTest(point, &code);
        IObjComponent* core = object ? object->Core() : nullptr;
        IDrawObject* draw = object ? object->DrawObject() : nullptr;
        // A table shows the arrow only over a fillable cell, code -3; a hit on the table itself
        // counts as page. Other objects need a fill window.
        const bool field = core && draw && core->IsVisibleOnCurrentRepeat() &&
                           ((code >= 0 && draw->GetFillWindow() != 0 && core->GetKind() != kKindTable) || code == -3);
        if (field) {
            SetCursor(LoadStandardCursor(IDC_ARROW));
            return true;
        }
    }
    Rect page;
    document->GetPageRect(&page);
    SetCursor(page.PtInRect(point) ? filler::FillerCursor(filler::kHandCursor) : LoadStandardCursor(IDC_ARROW));
    return true;
}
