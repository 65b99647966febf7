#pragma once
// The order in which fill-in moves between the fields of a page: the page's objects in
// layer order, one flat ring. Fields inside table cells are left to their table, objects
// without a fill-in window are passed over, and so are objects of hidden layers.

#include <cstddef>
#include <optional>
#include <vector>

// What the walk needs to know of one object of the page.
struct FillWalkEntry {
    bool layerVisible = true;
    bool inTableCell = false;
    bool fillable = false; // has a fill-in window
};

// Whether fill-in may stop at the entry.
bool IsFillStop(const FillWalkEntry& entry);

// The next (forward) or previous stop after the entry at `from`, going round the ring;
// nullopt when the walk comes back to `from` without finding one.
std::optional<size_t> NextFillStop(const std::vector<FillWalkEntry>& ring, size_t from, bool forward);

// Every stop of the ring in walk order: first to last going forward, last to first going
// backward (the candidates when no field has the focus).
std::vector<size_t> FillStopsInOrder(const std::vector<FillWalkEntry>& ring, bool forward);
