// Filling the combo box's drop-down list on a click: from the field's own items, from an
// auto-fill definition's table, query or database file, then sizing it within the screen.
#include "objects/ComboFieldWnd.h"

#include "common/AutoFillBase.h"
#include "common/ComponentCreation.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"
#include "services/query/api/IQueryComponent.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The list's columns and where the value column falls among them.
struct ChosenColumns {
    std::vector<LONG> sources; // query field indexes or database columns, in list order
    // Stays -1 when none of the shown fields is the combo box's own; ListedValues then offers no
    // values.
    int valueColumn = -1;
};

// For every shown field record in order, the source columns `find` yields for it; the
// value column is the first collected for the field whose key pair is the field's own.
template <class Find>
ChosenColumns ChooseColumns(const CAutoFillBase& definition, const LONG* fieldKey, Find find)
{
    ChosenColumns chosen;
    for (const AutoFillField& field : definition.Fields()) {
        // A field that is not linked adds no source and so takes up no list position; the columns
        // after it close up.
        if (!field.linked) continue;
        // The position is read before find appends, so it is the index the field's first source
        // will get. With one source already collected for an earlier field, the own field's value
        // column is 1. The test for a negative value keeps the first match when a key pair occurs
        // twice.
        if (chosen.valueColumn < 0 && field.key1 == fieldKey[0] && field.key2 == fieldKey[1])
            chosen.valueColumn = static_cast<int>(chosen.sources.size());
        find(field, chosen.sources);
    }
    return chosen;
}

} // namespace

// Works as a toggle: a click on a dropped list only closes it, and a click on a closed one reads
// the source again before dropping, so changes to the source show at the next opening.
void CComboFieldWnd::ComboWndFillList()
{
    SetFocus();
    if (m_list.GetDroppedState()) {
        m_list.ShowDropDown(false);
        return;
    }
    FillList();
    DropList();
}

// Picks the source from the owner's data binding. With no owner, no binding or another kind of
// source, nothing is called and the table keeps what it held.
void CComboFieldWnd::FillList()
{
    plat::ComPtr<IObjComponent> core;
    if (m_owner) m_owner->QueryInterface(IID_IObjComponent, core.PutVoid());
    const auto* binding = core ? static_cast<const DataBindingBlock*>(core->GetDataBinding()) : nullptr;
    if (binding && binding->source == kBindAutoFill) FillFromAutoFill();
    else if (binding && binding->source == kBindTyped) FillFromItems();
}

std::vector<std::string> CComboFieldWnd::ListedValues()
{
    // The rows are read afresh, as a click would list them, and not kept: the window may
    // be closing.
    m_list.Table().RemoveAll();
    // The table is emptied before this call because a fill that gives up early leaves it
    // untouched, and rows from an earlier click would then be returned as current.
    FillList();
    std::vector<std::string> values;
    const CAutoFillTable& table = m_list.Table();
    const int column = m_list.ValueColumn();
    // Guards against a value column of -1 and against one past the table's columns. Null cells are
    // skipped, so the result can be shorter than the row count and its indexes need not be row
    // numbers.
    if (column >= 0 && column < table.GetColumnCount())
        for (int row = 0; row < table.GetRowCount(); ++row)
            if (const char* cell = table.GetCell(row, column)) values.emplace_back(cell);
    m_list.Table().RemoveAll();
    return values;
}

void CComboFieldWnd::FillFromItems()
{
    plat::ComPtr<IComboObject> combo;
    ComboItemList* items = nullptr;
    if (!m_owner || FAILED(m_owner->QueryInterface(IID_IComboObject, combo.PutVoid())) ||
        FAILED(combo->GetItemList(&items)) || !items)
        return;
    // One column, with a row for each item. The table must have its size before SetCell is called,
    // and the fill stops if it can't get it.
    if (!m_list.InitTable(static_cast<LONG>(items->size()), 1)) return;
    m_list.SetValueColumn(0);
    for (size_t row = 0; row < items->size(); ++row) {
        m_list.Table().SetCell(static_cast<int>(row), 0, (*items)[row]);
        // Every text placed in the table is also passed to FitColumnWidth, as in the other fills;
        // DropList adds up the resulting column widths.
        m_list.FitColumnWidth(0, (*items)[row]);
    }
}

void CComboFieldWnd::FillFromAutoFill()
{
    // Uses m_owner, core and the binding without testing them. FillList has already checked all
    // three, so call this only from there.
    plat::ComPtr<IObjComponent> core;
    m_owner->QueryInterface(IID_IObjComponent, core.PutVoid());
    LONG fieldKey[2] = {};
    core->GetFieldKey(fieldKey);
    const auto* binding = static_cast<const DataBindingBlock*>(core->GetDataBinding());
    IFileComponent* document = Document();
    const CAutoFillBase* definition = document ? document->FindAutoFill(binding->autoFillId) : nullptr;
    if (!definition) return;
    // A definition in any other mode leaves the list as it is.
    switch (definition->Header().mode) {
    case kAutoFillTable: FillFromTable(*definition, fieldKey); break;
    case kAutoFillQueryFile: FillFromQuery(*definition, fieldKey); break;
    case kAutoFillDatabaseFile: FillFromDatabase(*definition, fieldKey); break;
    default: break;
    }
}

void CComboFieldWnd::FillFromTable(const CAutoFillBase& definition, const LONG* fieldKey)
{
    const CAutoFillTable& source = definition.Table();
    const int rows = source.GetRowCount();
    const int columns = source.GetColumnCount();
    if (!m_list.InitTable(rows, columns)) return;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // A null cell becomes an empty text, so each row still fills all its columns.
            const char* cell = source.GetCell(row, column);
            const std::string text = cell ? cell : "";
            m_list.Table().SetCell(row, column, text);
            m_list.FitColumnWidth(column, text);
        }
    }
    // The columns are copied one for one, whether their fields are linked or not, so the
    // definition's own field index is also the list column. The query and database fills drop
    // columns and have to work the position out in ChooseColumns.
    m_list.SetValueColumn(definition.FindFieldIndex(fieldKey[0], fieldKey[1]));
}

void CComboFieldWnd::FillFromQuery(const CAutoFillBase& definition, const LONG* fieldKey)
{
    plat::ComPtr<IQueryComponent> query;
    if (FAILED(CreateQueryComponent(reinterpret_cast<IUnknown**>(query.Put()))) || !query) return;
    if (query->OpenQueryFile(definition.Header().queryPath) != 0) return;
    query->RunQuery(0, 1);
    const QueryFieldInfo* info = query->GetFieldInfo();
    const LONG fieldCount = query->GetFieldCount();
    const LONG rowCount = query->GetRecordCount();
    const ChosenColumns chosen =
        ChooseColumns(definition, fieldKey, [&](const AutoFillField& field, std::vector<LONG>& sources) {
            // Adds every query column that carries the field's id, so one field can give several
            // list columns. Without field information no column is chosen and the table is not set
            // up.
            for (LONG index = 0; info && index < fieldCount; ++index)
                if (info[index].fieldKey == field.queryFieldId) sources.push_back(index);
        });
    const LONG columns = static_cast<LONG>(chosen.sources.size());
    // A failure here skips the rows but still reaches the two closing calls below; an early return
    // would leave the query open.
    if (columns > 0 && m_list.InitTable(rowCount, columns)) {
        m_list.SetValueColumn(chosen.valueColumn);
        LONG row = 0;
        // The cursor ends the loop when a move answers non-zero, which also covers an empty
        // result. The test against rowCount keeps the rows inside the table, which was sized from
        // the record count beforehand.
        for (LONG moved = query->MoveFirst(); moved == 0 && row < rowCount; moved = query->MoveNext(), ++row) {
            for (LONG column = 0; column < columns; ++column) {
                const char* cell = query->GetFieldText(chosen.sources[static_cast<size_t>(column)]);
                const std::string text = cell ? cell : "";
                m_list.Table().SetCell(row, column, text);
                m_list.FitColumnWidth(column, text);
            }
        }
    }
    query->CloseResult();
    query->CloseQuery();
}

void CComboFieldWnd::FillFromDatabase(const CAutoFillBase& definition, const LONG* fieldKey)
{
    plat::ComPtr<IUnknown> component;
    plat::ComPtr<IDBRecordSet> data;
    if (FAILED(CreateInternalDBComponent(component.Put())) ||
        FAILED(component->QueryInterface(IID_IDBRecordSet, data.PutVoid())))
        return;
    if (FAILED(data->OpenFile(definition.Header().databasePath, TRUE))) return;
    data->Open(TRUE);

    std::vector<LONG> recordSets;
    // An index of zero or more names a single record set; a negative one means all of them, listed
    // one after another.
    if (definition.Header().recordSetIndex >= 0) {
        recordSets.push_back(definition.Header().recordSetIndex);
    } else {
        for (LONG index = 0; index < data->GetRecordSetCount(); ++index) recordSets.push_back(index);
    }
    LONG totalRows = 0;
    // The rows are counted first because the table is sized once for all sets. Sets of 4, 0 and 6
    // rows need 10 list rows. A set that can't be selected adds nothing here and is skipped again
    // in the second pass.
    for (LONG set : recordSets)
        if (SUCCEEDED(data->SetCurrentRecordSet(set))) totalRows += data->GetRowCount();

    const ChosenColumns chosen =
        ChooseColumns(definition, fieldKey, [&](const AutoFillField& field, std::vector<LONG>& sources) {
            const LONG column = data->FindColumnByKey(field.dataKey1, field.dataKey2);
            if (column >= 0) sources.push_back(column);
        });
    const LONG columns = static_cast<LONG>(chosen.sources.size());
    if (columns == 0 || !m_list.InitTable(totalRows, columns)) return;
    m_list.SetValueColumn(chosen.valueColumn);
    // Runs on across the sets, while row starts again at 0 in each. After a first set of 4 rows,
    // the next set's row 0 goes to list row 4.
    LONG listRow = 0;
    for (LONG set : recordSets) {
        if (FAILED(data->SetCurrentRecordSet(set))) continue;
        const LONG rows = data->GetRowCount();
        for (LONG row = 0; row < rows && listRow < totalRows; ++row, ++listRow) {
            for (LONG column = 0; column < columns; ++column) {
                // Declared inside the loop so that each cell starts empty; a read that stores
                // nothing can't repeat the text of the cell before it.
                std::string text;
                data->GetValueText(row, chosen.sources[static_cast<size_t>(column)], &text);
                m_list.Table().SetCell(listRow, column, text);
                m_list.FitColumnWidth(column, text);
            }
        }
    }
}

void CComboFieldWnd::DropList()
{
    int screenLeft = 0;
    int screenRight = 0;
    CColumnComboBox::ScreenSpan(GetSafeHwnd(), &screenLeft, &screenRight);
    int width = 0;
    // A table without columns has no widths to add, so the list keeps its present dropped width.
    if (m_list.Table().GetColumnCount() == 0) width = m_list.GetDroppedWidth();
    else
        for (int column : m_list.ColumnWidths()) width += column;
    // Leaves room for the vertical scroll bar, then caps the width at the screen's. Columns of 80
    // and 120 with a 17-pixel bar give 217.
    width = std::min(width + plat::GetSystemMetrics(plat::SM_CXVSCROLL), screenRight - screenLeft);

    const plat::Rect client = GetClientRect();
    m_list.SetItemHeight(-1, client.Height() - 3);
    plat::Rect screen;
    plat::GetWindowRect(GetSafeHwnd(), &screen);
    // Shifts the rectangle left when the list would pass the right edge. With a screen from 0 to
    // 1920, a left side at 1800 and a width of 217, the list would end at 2017, so it moves by -97
    // to 1703. The cap above ensures that this shift can't push it past the left edge.
    if (screen.left + width > screenRight) screen.Offset(screenRight - (screen.left + width), 0);
    if (screen.left < screenLeft) screen.Offset(screenLeft - screen.left, 0);
    plat::Point corner(screen.left, screen.top);
    // The position was worked out in screen coordinates, but MoveWindow places a child in its
    // parent's client coordinates. In the example above the x becomes negative.
    plat::ScreenToClient(GetSafeHwnd(), &corner);
    plat::MoveWindow(m_list.GetSafeHwnd(), corner.x, corner.y, screen.Width(), m_list.GetClientRect().Height(), FALSE);
    m_list.SetDroppedWidth(width);
    // The items are reset once the table is filled and the width set, and before the list is
    // shown.
    m_list.ResetItems();
    m_list.ShowDropDown(true);
    Invalidate();
}
