/*
 * Treats the page's entries as a ring of indexes and picks those where fill-in may stop, either
 * the nearest one from a position or all of them in order.
 */
#include "document/FillFieldWalk.h"

bool IsFillStop(const FillWalkEntry& entry) { return entry.layerVisible && !entry.inTableCell && entry.fillable; }

std::optional<size_t> NextFillStop(const std::vector<FillWalkEntry>& ring, size_t from, bool forward)
{
    const size_t count = ring.size();
    // This also catches an empty ring, so the modulo below never divides by zero.
    if (from >= count) return std::nullopt;
    for (size_t step = 1; step < count; ++step) {
        // Adding count before subtracting keeps the unsigned index from wrapping: with 5 entries,
        // one step back from 0 gives (0 + 5 - 1) % 5 = 4.
        const size_t index = forward ? (from + step) % count : (from + count - step) % count;
        if (IsFillStop(ring[index])) return index;
    }
    return std::nullopt;
}

std::vector<size_t> FillStopsInOrder(const std::vector<FillWalkEntry>& ring, bool forward)
{
    std::vector<size_t> stops;
    for (size_t step = 0; step < ring.size(); ++step) {
        const size_t index = forward ? step : ring.size() - 1 - step;
        if (IsFillStop(ring[index])) stops.push_back(index);
    }
    return stops;
}
