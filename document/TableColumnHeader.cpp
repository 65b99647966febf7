/*
 * Finds the label text above a table column by geometry: the data cell holding the field gives a
 * left and a right edge, and the label row is walked for a cell with exactly those edges.
 * Interfaces are reached through an object's core, and a missing object yields an empty pointer
 * that later checks handle.
 */
#include "document/TableColumnHeader.h"

#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "platform/com/ComPtr.h"

#include <QString>

namespace {

template <class Interface>
plat::ComPtr<Interface> ObjectInterface(CVlxObjectBase* object, REFIID iid)
{
    plat::ComPtr<Interface> found;
    if (object && object->Core()) object->Core()->QueryInterface(iid, found.PutVoid());
    return found;
}

std::string LabelText(CVlxObjectBase* label)
{
    const auto text = ObjectInterface<ITextObject>(label, IID_ITextObject);
    std::string value;
    if (!text || FAILED(text->GetText(&value))) return {};
    // Line breaks and runs of white space inside a label become single blanks and the ends are
    // trimmed, so a label of blanks only counts as empty.
    return QString::fromStdString(value).simplified().toStdString();
}

} // namespace

HRESULT ReadTableColumnHeader(IFileComponent& document, LONG table, LONG field, std::string* text)
{
    if (!text) return E_POINTER;
    text->clear();
    const auto cells =
        ObjectInterface<ITableObject>(field > 0 ? document.FindObject(table, 0) : nullptr, IID_ITableObject);
    CVlxTableCell* fieldCell = cells ? cells->FindCellOfObject(cells->GetCellObjectById(field)) : nullptr;
    plat::Rect column;
    if (!fieldCell || FAILED(cells->GetCellRect(fieldCell, &column))) return E_FAIL;
    TableFormatBlock format;
    if (FAILED(cells->GetTableFormat(&format)) || !format.labelRowShown) return S_FALSE;
    // The label row is split as the data row is: the header is the leaf spanning the same width.
    CVlxTableCell* label = cells->GetLabelRoot();
    // An undivided root is itself tested as the only header; a root with children is passed over
    // before the walk begins.
    if (label && cells->GetChildCell(label, 0)) label = cells->GetNextLabelCell(label, TRUE);
    for (; label; label = cells->GetNextLabelCell(label, TRUE)) {
        plat::Rect rect;
        if (SUCCEEDED(cells->GetCellRect(label, &rect)) && rect.left == column.left && rect.right == column.right) {
            *text = LabelText(cells->GetCellObject(label));
            break;
        }
    }
    // No matching cell, a match without a text object and a blank label all end as S_FALSE, while
    // a field not found in the table has already returned E_FAIL.
    return text->empty() ? S_FALSE : S_OK;
}
