#include "designer/view/edit/CopyOrder.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

VlxObjectList SortByCopyOrder(IFileComponent* document, const std::deque<CVlxObjectBase*>& objects)
{
    // One pass over the page's lists gives every object on it its (layer, place) key.
    std::unordered_map<const void*, LONG> layerIndex;
    VlxLayerList* layers = nullptr;
    if (document && SUCCEEDED(document->GetLayerList(&layers, -1)) && layers)
        for (size_t i = 0; i < layers->size(); ++i) layerIndex.emplace((*layers)[i], static_cast<LONG>(i));

    using Key = std::pair<LONG, LONG>;
    std::unordered_map<const CVlxLayerBase*, std::unordered_map<const CVlxObjectBase*, LONG>> places;
    std::vector<std::pair<Key, CVlxObjectBase*>> keyed;
    keyed.reserve(objects.size());
    for (CVlxObjectBase* object : objects) {
        auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
        const auto found = layerIndex.find(layer);
        Key key{LONG_MAX, LONG_MAX};
        if (found != layerIndex.end()) {
            auto [entry, added] = places.try_emplace(layer);
            if (added) {
                const VlxObjectList& list = *layer->GetObjectList();
                for (size_t i = 0; i < list.size(); ++i) entry->second.emplace(list[i], static_cast<LONG>(i));
            }
            const auto place = entry->second.find(object);
            key = {found->second, place == entry->second.end() ? LONG_MAX : place->second};
        }
        keyed.emplace_back(key, object);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    VlxObjectList sorted;
    sorted.reserve(keyed.size());
    for (const auto& entry : keyed) sorted.push_back(entry.second);
    return sorted;
}
