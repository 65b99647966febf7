#include "designer/view/undo/CUndoRedoObject.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxTableObject.h"
#include "designer/shell/ShellCommands.h"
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
    m_orderIds.clear();
    m_layerCounts.clear();
    VlxLayerList* layers = undo::PageLayers(m_target.UndoDocument());
    if (!layers) return;
    for (CVlxLayerBase* layer : *layers) {
        const VlxObjectList& objects = *layer->GetObjectList();
        m_layerCounts.push_back(static_cast<LONG>(objects.size()));
        for (CVlxObjectBase* object : objects) m_orderIds.push_back(object->Core()->GetId());
    }
}

void CUndoRedoObject::RestoreObjectOrder()
{
    VlxLayerList* layers = undo::PageLayers(m_target.UndoDocument());
    if (!layers) return;
    size_t next = 0;
    for (size_t l = 0; l < m_layerCounts.size() && l < layers->size(); ++l) {
        VlxObjectList& objects = *(*layers)[l]->GetObjectList();
        std::unordered_map<LONG, CVlxObjectBase*> waiting;
        for (CVlxObjectBase* object : objects) waiting.emplace(object->Core()->GetId(), object);
        VlxObjectList restored;
        restored.reserve(objects.size());
        const size_t end = std::min(next + static_cast<size_t>(m_layerCounts[l]), m_orderIds.size());
        for (; next < end; ++next) {
            const auto found = waiting.find(m_orderIds[next]);
            if (found == waiting.end()) continue;
            restored.push_back(found->second);
            waiting.erase(found);
        }
        for (CVlxObjectBase* object : objects)
            if (waiting.count(object->Core()->GetId())) restored.push_back(object);
        objects.swap(restored);
    }
    m_target.NotifyFrame(OBM_RESORT, 0, 0);
}

void UndoTarget::AppendSelectedIds(std::vector<LONG>& ids)
{
    for (CVlxObjectBase* object : SelectedObjects()) ids.push_back(object->Core()->GetId());
}

void CUndoRedoObject::SaveSelection()
{
    m_selection.clear();
    m_cells = false;
    m_target.AppendSelectedIds(m_selection);
    if (m_selection.empty()) return;
    m_rotateMode = m_target.SelectionRotateMode();
    if (m_selection.size() != 1) return;
    CVlxObjectBase* only = m_target.SelectedObjects().front();
    if (only->Core()->GetKind() != kKindTable || only->SelectedCells().empty()) return;
    m_cells = true;
    for (CVlxObjectBase* cell : only->SelectedCells()) m_selection.push_back(cell->Core()->GetId());
}

const undo::PageIndex& CUndoRedoObject::KeepPageIndex() { return m_keptPage.emplace(m_target.UndoDocument()); }

void CUndoRedoObject::RestoreSelection()
{
    std::optional<undo::PageIndex> kept = std::exchange(m_keptPage, std::nullopt);
    if (m_selection.empty()) {
        m_target.SelectTool(kRestoreSelectTool);
        return;
    }
    if (m_target.SelectionEmpty()) {
        m_target.SetSelectionRotateMode(m_rotateMode);
        const LONG tool = m_target.CurrentToolCode();
        if (m_rotateMode && tool == kRestoreSelectTool) m_target.SelectTool(kRestoreRotateTool);
        else if (!m_rotateMode && tool == kRestoreRotateTool) m_target.SelectTool(kRestoreSelectTool);

        IFileComponent* document = m_target.UndoDocument();
        if (m_cells) {
            CVlxObjectBase* table = undo::FindOnPage(document, m_selection.front());
            const auto cells = QueryObjectInterface<ITableObject>(table, IID_ITableObject);
            if (table && cells) {
                m_target.AddToSelection(table, false);
                m_target.NotifyFrame(OBM_SELECTITEM, static_cast<plat::WPARAM>(m_selection.front()), 0);
                table->SelectedCells().clear();
                for (size_t i = 1; i < m_selection.size(); ++i) {
                    CVlxObjectBase* cell = cells->GetCellObjectById(m_selection[i]);
                    if (!cell) continue;
                    table->SelectedCells().push_back(cell);
                    m_target.NotifyFrame(OBM_SELECTITEM, static_cast<plat::WPARAM>(m_selection[i]), 1);
                }
                CVlxTableObject::MarkCellSelectionOf(table);
            }
        } else {
            // Added back the earliest first; the saved list, emptied below anyway, is turned
            // into the identifiers found, in that order.
            const undo::PageIndex& page = kept ? *kept : kept.emplace(document);
            VlxObjectList found;
            found.reserve(m_selection.size());
            std::reverse(m_selection.begin(), m_selection.end());
            size_t kept = 0;
            for (const LONG id : m_selection) {
                if (CVlxObjectBase* object = page.Find(id)) {
                    found.push_back(object);
                    m_selection[kept++] = id;
                }
            }
            m_selection.resize(kept);
            m_target.AddAllToSelection(found);
            m_target.NotifyFrameEach(OBM_SELECTITEM, m_selection, 0);
        }
    }
    m_selection.clear();
    m_cells = false;
    m_rotateMode = false;
}
