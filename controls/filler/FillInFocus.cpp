/*
 * Captures which fill-in window is open, with its table row and text selection, and opens the same
 * window again later. Reading asks the document for its edit window and focus field, then takes
 * the row from the table and the selection from the text box. Restoring finds the object on the
 * page by its id, opens its window directly or through its table, and only then sets keyboard
 * focus and selection, because the text box is looked up in the open window. The text form carries
 * the same five numbers in a fixed order.
 */
#include "controls/filler/FillInFocus.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <charconv>

namespace filler {

namespace {

// The object of the page shown whose own identifier is id.
CVlxObjectBase* ObjectOnPage(IFileComponent* document, LONG id)
{
    VlxLayerList* layers = nullptr;
    if (id == 0 || FAILED(document->GetLayerList(&layers, -1)) || !layers) return nullptr;
    for (CVlxLayerBase* layer : *layers)
        for (CVlxObjectBase* object : *layer->GetObjectList())
            if (object && object->Core() && object->Core()->GetId() == id) return object;
    return nullptr;
}

plat::ComPtr<ITableObject> TableOf(CVlxObjectBase* object)
{
    // Stays empty for a null object or one without the table interface, so callers test the
    // pointer.
    plat::ComPtr<ITableObject> table;
    if (object && object->Core()) object->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
    return table;
}

// The window inside edit (or edit itself) that has the keyboard; null when the keyboard is
// elsewhere.
plat::HWND FocusInside(plat::HWND edit)
{
    const plat::HWND focus = plat::GetFocus();
    for (plat::HWND window = focus; window; window = plat::GetParent(window))
        if (window == edit) return focus;
    return nullptr;
}

plat::RichEditCtrl* RichEditOf(plat::HWND window)
{
    return dynamic_cast<plat::RichEditCtrl*>(plat::Window::FromHandle(window));
}

// The text box of a fill-in window: the rich edit that has the keyboard inside it, else the
// window itself or the first rich edit shown in it; null for a window without text (a check
// box, a picture).
plat::RichEditCtrl* TextBoxOf(plat::HWND edit)
{
    // Climbs from the focused window towards edit and stops there, so that a rich edit further out
    // is never taken for the field's own.
    for (plat::HWND window = FocusInside(edit); window; window = plat::GetParent(window)) {
        if (plat::RichEditCtrl* box = RichEditOf(window)) return box;
        if (window == edit) break;
    }
    if (plat::RichEditCtrl* box = RichEditOf(edit)) return box;
    QWidget* widget = plat::WidgetFromHandle(edit);
    if (!widget) return nullptr;
    // isVisibleTo asks whether the child would show once widget does, so the search also works
    // while widget itself is still hidden.
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->isVisibleTo(widget))
            if (plat::RichEditCtrl* box = RichEditOf(plat::HandleFromWidget(child))) return box;
    return nullptr;
}

// Opens the fill-in window of a cell's field in a row of its table, as a click on the cell
// does.
bool OpenCell(CVlxObjectBase* tableObject, LONG cell, LONG row)
{
    const plat::ComPtr<ITableObject> table = TableOf(tableObject);
    TableFormatBlock format;
    // A table that reports no rows counts as having one, so row 0 can still be opened.
    if (!table || row < 0 || FAILED(table->GetTableFormat(&format)) || row >= std::max<LONG>(format.rows, 1))
        return false;
    CVlxObjectBase* object = table->GetCellObjectById(cell);
    if (!object || !object->Core() || !object->HasFillWindow()) return false;
    // Row and offset are set before the window is created, so that they are in place when it
    // opens. Row 3 with a row height of 20 gives an offset of 60; a height below 1 counts as 1.
    object->Core()->SetCellRow(row);
    object->Core()->SetRowOffset(row * std::max<LONG>(format.rowHeight, 1));
    if (!object->CreateFillWindow()) return false;
    // ReadFillInFocus takes the row from this value, so it changes only once the window has
    // opened.
    table->SetCurrentCell(row);
    return true;
}

} // namespace

std::string FormatFillInFocus(const FillInFocus& focus)
{
    std::string text;
    // ParseFillInFocus reads the numbers in this order. Field 12 outside a table and without a
    // selection gives "12 0 -1 -1 -1".
    for (const long value : {static_cast<long>(focus.field), static_cast<long>(focus.cell),
                             static_cast<long>(focus.row), focus.start, focus.end}) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value);
    }
    return text;
}

std::optional<FillInFocus> ParseFillInFocus(std::string_view text)
{
    std::array<long, 5> values{};
    size_t at = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            if (at >= text.size() || text[at] != ' ') return std::nullopt;
            ++at;
        }
        // After the last number find returns npos, which min turns into the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        const auto [stop, error] = std::from_chars(text.data() + at, text.data() + end, values[i]);
        if (end == at || error != std::errc() || stop != text.data() + end) return std::nullopt;
        at = end;
    }
    // Text left after the fifth number is refused. Row and selection are not checked here:
    // OpenCell checks the row, and RestoreFillInFocus skips a negative start.
    if (at != text.size() || values[0] <= 0 || values[1] < 0) return std::nullopt;
    return FillInFocus{static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[2]),
                       values[3], values[4]};
}

std::optional<FillInFocus> ReadFillInFocus(IFileComponent* document)
{
    plat::HWND edit = nullptr;
    if (!document || FAILED(document->GetEditWindow(&edit)) || !edit || !plat::IsWindow(edit)) return std::nullopt;
    FillInFocus focus;
    if (FAILED(document->GetFocusField(&focus.field, &focus.cell)) || focus.field == 0) return std::nullopt;
    if (focus.cell != 0) {
        const plat::ComPtr<ITableObject> table = TableOf(ObjectOnPage(document, focus.field));
        if (!table) return std::nullopt;
        focus.row = table->GetCurrentCell();
    }
    // Without a text box, start and end keep their -1.
    if (const plat::RichEditCtrl* box = TextBoxOf(edit)) box->GetSel(focus.start, focus.end);
    return focus;
}

bool RestoreFillInFocus(IFileComponent* document, const FillInFocus& focus)
{
    CVlxObjectBase* object = document ? ObjectOnPage(document, focus.field) : nullptr;
    if (!object) return false;
    const bool opened = focus.cell != 0 ? OpenCell(object, focus.cell, focus.row)
                                        : object->HasFillWindow() && object->CreateFillWindow();
    plat::HWND edit = nullptr;
    if (!opened || FAILED(document->GetEditWindow(&edit)) || !edit || !plat::IsWindow(edit)) return false;
    document->EnsureEditVisible();
    // When the keyboard is already inside the window, moving it to edit would take it from the
    // inner text box that TextBoxOf looks for next.
    if (!FocusInside(edit)) plat::SetFocus(edit);
    if (plat::RichEditCtrl* box = TextBoxOf(edit); box && focus.start >= 0) {
        const long count = box->GetCharacterCount();
        // Both ends are held to the present text, and end is never before start: 5 to 9 in a text
        // of 7 characters selects 5 to 7, and an end of -1 leaves a caret at 5.
        box->SetSel(std::min(focus.start, count), std::min(std::max(focus.end, focus.start), count));
    }
    return true;
}

} // namespace filler
