/*
 * Finds a column's header by geometry: it takes the rectangle of the field's cell and walks the
 * label cells until one has the same left and right edges. A missing document, table, format or
 * field cell gives an empty string, while a label cell without a rectangle is just passed over.
 */
#include "formula/TableColumnHeader.h"

#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "platform/com/ComPtr.h"

#include <QString>

namespace formula {

namespace {

// Gives an empty pointer when the object, its core or the interface is absent, so callers need to
// test only the result.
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
    // Trims the ends as well: " Unit\n price " becomes "Unit price".
    return QString::fromStdString(value).simplified().toStdString();
}

} // namespace

std::string TableColumnHeader(IFileComponent* document, int32_t key1, int32_t key2)
{
    if (!document || key2 <= 0) return {};
    const auto table = ObjectInterface<ITableObject>(document->FindObject(key1, 0), IID_ITableObject);
    if (!table) return {};
    TableFormatBlock format;
    if (FAILED(table->GetTableFormat(&format)) || !format.labelRowShown) return {};
    CVlxTableCell* field = table->FindCellOfObject(table->GetCellObjectById(key2));
    plat::Rect column;
    if (!field || FAILED(table->GetCellRect(field, &column))) return {};
    CVlxTableCell* label = table->GetLabelRoot();
    // A root that has a child cell is stepped past, so its own rectangle is not compared; a root
    // without one is itself a candidate.
    if (label && table->GetChildCell(label, 0)) label = table->GetNextLabelCell(label, TRUE);
    for (; label; label = table->GetNextLabelCell(label, TRUE)) {
        plat::Rect rect;
        // Both edges must agree: a label spanning 0 to 100 does not name a column spanning 0 to
        // 50.
        if (SUCCEEDED(table->GetCellRect(label, &rect)) && rect.left == column.left && rect.right == column.right)
            return LabelText(table->GetCellObject(label));
    }
    return {};
}

} // namespace formula
