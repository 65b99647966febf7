/*
 * Takes a snapshot of the page's objects and answers comparisons from it. The constructor walks
 * the object list of each layer and files kind, layer index and position under the object's id,
 * and Compare then looks up two ids and compares the fields the key asks for. The snapshot does
 * not follow later changes to the page, so a map has to be built after the last change and before
 * the sort.
 */
#include "designer/shell/CFormObjectBarSort.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "objects/api/IObjComponent.h"

namespace {

int ThreeWay(auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); }

} // namespace

ObjectSortMap::ObjectSortMap(const VlxLayerList& layers)
{
    std::unordered_map<const void*, LONG> layerIndex;
    for (size_t i = 0; i < layers.size(); ++i) layerIndex.emplace(layers[i], static_cast<LONG>(i));
    for (CVlxLayerBase* layer : layers) {
        const VlxObjectList& objects = *layer->GetObjectList();
        for (size_t j = 0; j < objects.size(); ++j) {
            IObjComponent* core = objects[j] ? objects[j]->Core() : nullptr;
            if (!core) continue;
            const auto found = layerIndex.find(core->GetLayer());
            Entry entry{static_cast<uint32_t>(core->GetKind()), found == layerIndex.end() ? -1 : found->second,
                        static_cast<LONG>(j)};
            // emplace keeps the first entry when an id turns up again, so a later duplicate does
            // not change the order.
            m_entries.emplace(core->GetId(), entry);
        }
    }
}

int ObjectSortMap::Compare(LONG a, LONG b, ObjectSortKey key) const
{
    const auto first = m_entries.find(a);
    const auto second = m_entries.find(b);
    if (first == m_entries.end() || second == m_entries.end()) return 0;
    const Entry& x = first->second;
    const Entry& y = second->second;
    if (key == ObjectSortKey::Kind) return ThreeWay(x.kind, y.kind);
    if (x.layer < 0 || y.layer < 0) return 0;
    const int byLayer = ThreeWay(x.layer, y.layer);
    if (byLayer != 0 || key == ObjectSortKey::Layer) return byLayer;
    // Reached only within one layer: layer 0, order 5 has already sorted before layer 1, order 2.
    return ThreeWay(x.order, y.order);
}
