// Moving the fill-in through the table: label fields first, then the data row's fields
// row by row (Tab), or back (Shift+Tab); leaving the last (first) field ends the table's
// turn with current row -1.

#include "objects/CVlxTableObjCo.h"

#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/WindowApi.h"

namespace {

bool Fillable(const CVlxObjectBase* object) { return object && const_cast<CVlxObjectBase*>(object)->HasFillWindow(); }

} // namespace

CVlxTableCell* CVlxTableObjCo::FirstFillable(bool forward)
{
    const bool shown = m_format.labelRowShown != 0;
    CVlxTableCell* first = forward ? (shown ? m_labelRoot.get() : nullptr) : m_fieldRoot.get();
    CVlxTableCell* second = forward ? m_fieldRoot.get() : (shown ? m_labelRoot.get() : nullptr);
    for (CVlxTableCell* root : {first, second}) {
        if (!root) continue;
        for (CVlxTableCell* cell = forward ? root : root->LastDescendant(); cell;
             cell = forward ? cell->NextInWalk() : cell->NextInMirroredWalk())
            if (cell->IsLeaf() && Fillable(cell->Object())) return cell;
    }
    return nullptr;
}

LONG CVlxTableObjCo::CurrentRecordSet()
{
    IDBRecordSet* records = nullptr;
    if (!Document() || FAILED(Document()->GetDBRecordSet(&records)) || !records) return -1;
    return records->GetCurrentRecordSet();
}

LONG CVlxTableObjCo::OpenCellField(CVlxTableCell* cell)
{
    if (!cell || !cell->Object()) return 0;
    m_rowRecordSet = CurrentRecordSet();
    CVlxObjectBase* object = cell->Object();
    if (IObjComponent* core = object->Core()) {
        core->SetCellRow(m_currentRow);
        core->SetRowOffset(m_currentRow * m_format.rowHeight);
    }
    const LONG opened = object->CreateFillWindow();
    if (opened && Document()) Document()->EnsureEditVisible();
    return opened;
}

CVlxTableObjCo::FocusedLeaf CVlxTableObjCo::FindFocusedLeaf()
{
    // A cell field records the focus as (table id, its own id): the second names the cell.
    LONG table = 0;
    LONG focus = 0;
    Document()->GetFocusField(&table, &focus);
    FocusedLeaf leaf;
    leaf.inLabels = m_format.labelRowShown != 0 && m_labelRoot && m_labelRoot->LeafNumberOfId(focus) != -1;
    leaf.layer = leaf.inLabels ? m_labelRoot.get() : m_fieldRoot.get();
    leaf.number = leaf.layer ? leaf.layer->LeafNumberOfId(focus) : -1;
    return leaf;
}

bool CVlxTableObjCo::FieldTogglesWithin(const FocusedLeaf& leaf, BOOL forward)
{
    CVlxObjectBase* current = leaf.layer->ObjectOfLeafNumber(leaf.number);
    if (!current || !current->DrawObject() || !current->DrawObject()->ToggleFillIn(forward)) return false;
    Document()->EnsureEditVisible();
    return true;
}

HRESULT CVlxTableObjCo::ToggleFillIn(BOOL forward) { return forward ? ToggleForward() : ToggleBackward(); }

LONG CVlxTableObjCo::ToggleForward()
{
    if (!Document()) return 0;
    plat::HWND edit = nullptr;
    Document()->GetEditWindow(&edit);
    if (!edit || plat::GetDlgCtrlID(edit) != GetId()) {
        // The row the user left is remembered within its record set only: the table of a
        // record set moved to, a new one above all, starts at its first row.
        if (m_currentRow < 0 || m_rowRecordSet != CurrentRecordSet()) m_currentRow = 0;
        return OpenCellField(FirstFillable(true));
    }
    FocusedLeaf leaf = FindFocusedLeaf();
    if (leaf.number == -1) return 0;
    if (FieldTogglesWithin(leaf, TRUE)) return 1;
    CVlxTableCell* layer = leaf.layer;
    LONG number = leaf.number;
    bool inLabels = leaf.inLabels;
    // The next leaf; a whole row without a fillable field ends the search instead of
    // running through every remaining row.
    bool wholeRow = false;
    for (;;) {
        CVlxObjectBase* next = layer->ObjectOfLeafNumber(++number);
        if (!next) {
            if (inLabels) inLabels = false;
            else if (wholeRow || ++m_currentRow >= RowCount()) {
                m_currentRow = -1;
                return 0;
            }
            layer = m_fieldRoot.get();
            number = -1;
            wholeRow = true;
            if (!layer) return 0;
            continue;
        }
        if (!Fillable(next)) continue;
        const LONG id = next->Core() ? next->Core()->GetId() : 0;
        return OpenCellField(layer->FindByObjectId(id));
    }
}

LONG CVlxTableObjCo::ToggleBackward()
{
    if (!Document()) return 0;
    plat::HWND edit = nullptr;
    Document()->GetEditWindow(&edit);
    if (!edit || plat::GetDlgCtrlID(edit) != GetId()) {
        m_currentRow = RowCount() - 1;
        return OpenCellField(FirstFillable(false));
    }
    FocusedLeaf leaf = FindFocusedLeaf();
    if (leaf.number == -1) return 0;
    if (FieldTogglesWithin(leaf, FALSE)) return 1;
    CVlxTableCell* layer = leaf.layer;
    LONG number = leaf.number;
    bool inLabels = leaf.inLabels;
    LONG lastField = -1;
    if (m_fieldRoot) {
        LONG counter = 0;
        m_fieldRoot->NumberLeaves(&counter);
        lastField = counter - 1;
    }
    for (;;) {
        if (--number < 0) {
            if (inLabels) return 0;
            if (m_currentRow > 0) {
                --m_currentRow;
                number = lastField;
            } else {
                m_currentRow = -1;
                return 0;
            }
            if (number < 0) return 0;
        }
        CVlxObjectBase* previous = layer->ObjectOfLeafNumber(number);
        if (!Fillable(previous)) continue;
        const LONG id = previous->Core() ? previous->Core()->GetId() : 0;
        return OpenCellField(layer->FindByObjectId(id));
    }
}
