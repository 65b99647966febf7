/*
 * Keeps what undo and redo records share and puts it back after a step: the drawing order as
 * identifiers per layer, and the selection as one list of identifiers. SaveSelection comes first;
 * LendSelectedObjects may then hand the live selected objects to the record about to act, whose
 * step reaches them through StepObjects. RestoreSelection ends the round and uses up the saved
 * selection together with anything lent or indexed. Identifiers are stored instead of pointers
 * because a step may delete an object and place another with the same identifier.
 */
#include "designer/view/undo/CUndoRedoObject.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxTableObject.h"
#include "designer/view/undo/PageObjects.h"
#include "designer/view/undo/UndoTarget.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/CodePage.h"

#include <algorithm>
#include <utility>
#include <unordered_map>

namespace {
// The description holds 68 bytes with its terminator.
constexpr size_t kDescriptionBytes = 67;
// Tools the rotate mode switches between.
constexpr LONG kRestoreSelectTool = 0;
constexpr LONG kRestoreRotateTool = 1;
} // namespace

CUndoRedoObject::CUndoRedoObject(LONG type, UndoTarget& target) : m_target(target), m_type(type) {}

void CUndoRedoObject::SetDescription(const std::string& text)
{
    m_description = plat::TruncateUtf8(text, kDescriptionBytes);
}

void CUndoRedoObject::SaveObjectOrder()
{
    // Emptied before the document is asked for its layers, so a page without layers leaves an
    // empty order, with which RestoreObjectOrder moves nothing.
    m_orderIds.clear();
    m_layerCounts.clear();
    VlxLayerList* layers = undo::PageLayers(m_target.UndoDocument());
    if (!layers) return;
    for (CVlxLayerBase* layer : *layers) {
        const VlxObjectList& objects = *layer->GetObjectList();
        // The counts cut the flat identifier list back into layers: counts 2 and 3 with five
        // identifiers give the first two to layer 0 and the next three to layer 1.
        m_layerCounts.push_back(static_cast<LONG>(objects.size()));
        for (CVlxObjectBase* object : objects) m_orderIds.push_back(object->Core()->GetId());
    }
}

void CUndoRedoObject::RestoreObjectOrder()
{
    VlxLayerList* layers = undo::PageLayers(m_target.UndoDocument());
    if (!layers) return;
    // Runs on across the layers, so each layer starts where the one before it ended.
    size_t next = 0;
    // Layers are matched by position. Layers added since the save lie past the saved counts and
    // stay untouched.
    for (size_t l = 0; l < m_layerCounts.size() && l < layers->size(); ++l) {
        VlxObjectList& objects = *(*layers)[l]->GetObjectList();
        std::unordered_map<LONG, CVlxObjectBase*> waiting;
        for (CVlxObjectBase* object : objects) waiting.emplace(object->Core()->GetId(), object);
        VlxObjectList restored;
        restored.reserve(objects.size());
        // With next at 2 and a count of 3, the layer takes identifiers 2 to 4 and end is 5; the
        // minimum keeps the walk inside the list.
        const size_t end = std::min(next + static_cast<size_t>(m_layerCounts[l]), m_orderIds.size());
        for (; next < end; ++next) {
            const auto found = waiting.find(m_orderIds[next]);
            // An object no longer in this layer is passed over, but its identifier is still
            // consumed, which keeps the following layers aligned.
            if (found == waiting.end()) continue;
            restored.push_back(found->second);
            waiting.erase(found);
        }
        // What is still waiting was not named by the saved order. With A B C D in the layer and C
        // A saved, the result is C A B D.
        for (CVlxObjectBase* object : objects)
            if (waiting.count(object->Core()->GetId())) restored.push_back(object);
        objects.swap(restored);
    }
    // Sent once, after the last layer is in order, so the frame does not see a half-sorted page.
    m_target.NotifyFrame(OBM_RESORT, 0, 0);
}

void UndoTarget::AppendSelectedIds(std::vector<LONG>& ids)
{
    // Adds to the end without clearing, so the caller decides what ids starts with.
    for (CVlxObjectBase* object : SelectedObjects()) ids.push_back(object->Core()->GetId());
}

bool UndoTarget::SelectedIdsAre(const std::vector<LONG>& ids)
{
    std::vector<LONG> selected;
    AppendSelectedIds(selected);
    // Order counts: 3, 5 does not match 5, 3. LendSelectedObjects relies on this when it pairs
    // objects with identifiers by position.
    return selected == ids;
}

void CUndoRedoObject::SaveSelection()
{
    // Dropped first, so that an empty selection leaves null here, which RestoreSelection takes as
    // nothing to select.
    m_selection.reset();
    m_cells = false;
    // Identifiers the record keeps that are the selection's are shared without reading the
    // selection into a copy first. A single object may be a table with selected cells, which
    // the saved selection lists too: that case takes the way below.
    std::shared_ptr<const std::vector<LONG>> kept = KeptIds();
    if (kept && kept->size() > 1 && m_target.SelectedIdsAre(*kept)) {
        m_rotateMode = m_target.SelectionRotateMode();
        m_selection = std::move(kept);
        return;
    }
    std::vector<LONG> ids;
    m_target.AppendSelectedIds(ids);
    if (ids.empty()) return;
    m_rotateMode = m_target.SelectionRotateMode();
    if (ids.size() == 1) {
        CVlxObjectBase* only = m_target.SelectedObjects().front();
        if (only->Core()->GetKind() == kKindTable && !only->SelectedCells().empty()) {
            m_cells = true;
            // The table's identifier stays in front and its cells follow: table 7 with cells 12
            // and 13 is saved as 7, 12, 13. RestoreSelection depends on that layout when m_cells
            // is set.
            for (CVlxObjectBase* cell : only->SelectedCells()) ids.push_back(cell->Core()->GetId());
        }
    }
    // Sharing is more than a saving of memory: LendSelectedObjects and RestoreSelection compare
    // the pointers, so an equal list held as a separate copy would not count as the same
    // identifiers.
    if (kept && *kept == ids) m_selection = std::move(kept);
    else m_selection = std::make_shared<const std::vector<LONG>>(std::move(ids));
}

const std::vector<LONG>& CUndoRedoObject::SavedSelection() const
{
    // Gives callers a reference that stays valid when no selection was saved.
    static const std::vector<LONG> none;
    return m_selection ? *m_selection : none;
}

void CUndoRedoObject::LendSelectedObjects(CUndoRedoObject& step)
{
    // Cleared before the tests, so a refused loan leaves step with no objects from an earlier one
    // and StepObjects falls back to the page.
    step.m_stepObjects.clear();
    step.m_stepFacts.reset();
    // Cells rule the loan out because the saved list then names them as well, while
    // SelectedObjects gives only the table.
    if (!m_selection || m_cells || m_selection != step.KeptIds()) return;
    VlxObjectList objects = m_target.SelectedObjects();
    if (objects.size() != m_selection->size()) return;
    step.m_stepObjects = std::move(objects);
    // Created only together with lent objects, which is how StepFacts tells a step whether to
    // gather anything.
    step.m_stepFacts.emplace();
}

undo::ObjectsOfIds CUndoRedoObject::StepObjects()
{
    if (!m_stepObjects.empty()) return undo::ObjectsOfIds(m_stepObjects);
    // The index is stored in the record, not just returned, so RestoreSelection can use it again
    // instead of indexing the page a second time.
    return undo::ObjectsOfIds(m_keptPage.emplace(m_target.UndoDocument()));
}

void CUndoRedoObject::RestoreSelection()
{
    // All four members are taken out at once, so every way out of the method leaves no object
    // pointers behind that a later step could make stale. A second call without a new save finds
    // no selection and only picks the select tool.
    std::optional<undo::PageIndex> kept = std::exchange(m_keptPage, std::nullopt);
    const VlxObjectList lent = std::exchange(m_stepObjects, {});
    const std::optional<SelectionFacts> facts = std::exchange(m_stepFacts, std::nullopt);
    const std::shared_ptr<const std::vector<LONG>> saved = std::exchange(m_selection, nullptr);
    if (!saved || saved->empty()) {
        m_target.SelectTool(kRestoreSelectTool);
        return;
    }
    // If something is already selected, it stays as it is and the saved selection is discarded.
    if (m_target.SelectionEmpty()) {
        m_target.SetSelectionRotateMode(m_rotateMode);
        // Only the select and rotate tools are exchanged, to agree with the saved mode; with any
        // other tool active, the tool is left alone.
        const LONG tool = m_target.CurrentToolCode();
        if (m_rotateMode && tool == kRestoreSelectTool) m_target.SelectTool(kRestoreRotateTool);
        else if (!m_rotateMode && tool == kRestoreRotateTool) m_target.SelectTool(kRestoreSelectTool);

        IFileComponent* document = m_target.UndoDocument();
        const std::vector<LONG>& selection = *saved;
        if (m_cells) {
            CVlxObjectBase* table = undo::FindOnPage(document, selection.front());
            const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
            if (table && cells) {
                m_target.AddToSelection(table, false);
                m_target.NotifyFrame(OBM_SELECTITEM, static_cast<plat::WPARAM>(selection.front()), 0);
                // Emptied first, or cells the table still lists would stay selected beside the
                // saved ones.
                table->SelectedCells().clear();
                for (size_t i = 1; i < selection.size(); ++i) {
                    CVlxObjectBase* cell = cells->GetCellObjectById(selection[i]);
                    // A cell the table no longer has is skipped, and the others are still
                    // selected.
                    if (!cell) continue;
                    table->SelectedCells().push_back(cell);
                    m_target.NotifyFrame(OBM_SELECTITEM, static_cast<plat::WPARAM>(selection[i]), 1);
                }
                CVlxTableObject::MarkCellSelectionOf(table);
            }
        } else if (!lent.empty() && saved == KeptIds()) {
            // The step went over the objects of exactly these identifiers, which stay on the
            // page: added back the earliest first, the frame hears of them in that order.
            const VlxObjectList found(lent.rbegin(), lent.rend());
            // Both lists are reversed alike, so position i in each still means the same object: 3,
            // 5, 8 becomes 8, 5, 3.
            const std::vector<LONG> foundIds(selection.rbegin(), selection.rend());
            if (facts) m_target.AddAllToSelectionWith(found, *facts);
            else m_target.AddAllToSelection(found);
            m_target.NotifyFrameEach(OBM_SELECTITEM, foundIds, 0);
        } else {
            // Added back the earliest first; the frame hears of the identifiers found, in
            // that order.
            const undo::PageIndex& page = kept ? *kept : kept.emplace(document);
            // Identifiers no longer on the page are left out of both lists, so the frame is not
            // told of objects that were not selected.
            VlxObjectList found;
            found.reserve(selection.size());
            std::vector<LONG> foundIds;
            foundIds.reserve(selection.size());
            for (auto id = selection.rbegin(); id != selection.rend(); ++id) {
                if (CVlxObjectBase* object = page.Find(*id)) {
                    found.push_back(object);
                    foundIds.push_back(*id);
                }
            }
            m_target.AddAllToSelection(found);
            m_target.NotifyFrameEach(OBM_SELECTITEM, foundIds, 0);
        }
    }
    m_cells = false;
    m_rotateMode = false;
}
