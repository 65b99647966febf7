#pragma once
// The object list bar's sort orders. A sort looks each object up once: the map below is
// built from the page's layers before the sort, so that a comparison is two hash look-ups
// and a sort of n rows costs n log n.

#include "common/api/VlxLists.h"
#include "platform/com/ComBase.h"

#include <cstdint>
#include <unordered_map>

// The sort key of the object list: by layer, by kind, by layer then drawing order.
enum class ObjectSortKey : LONG { Layer = 0, Kind = 1, LayerThenOrder = 2 };

class ObjectSortMap {
public:
    // Every object of every layer: its kind, the index of its own layer in layers (-1 when
    // that layer is not among them) and its index in that layer's object list.
    explicit ObjectSortMap(const VlxLayerList& layers);

    // Negative, zero or positive as object a sorts before, with or after object b
    // (ascending). Pairs with an unknown object, or by layer with a layer outside the
    // page, compare equal.
    int Compare(LONG a, LONG b, ObjectSortKey key) const;
    size_t Size() const { return m_entries.size(); }

private:
    struct Entry {
        uint32_t kind = 0;
        LONG layer = -1;
        LONG order = 0;
    };
    std::unordered_map<LONG, Entry> m_entries;
};
