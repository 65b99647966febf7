#pragma once
// The order in which selected objects reach the clip buffer and the undo records: layer by
// layer in the page's layer order, back to front within each layer.

#include "common/api/VlxLists.h"

#include <deque>

struct IFileComponent;

// The objects sorted by the copy order of the current page of document. Objects whose
// layer is not on that page keep their relative order after the others.
VlxObjectList SortByCopyOrder(IFileComponent* document, const std::deque<CVlxObjectBase*>& objects);
