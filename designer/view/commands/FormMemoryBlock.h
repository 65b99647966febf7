#pragma once
// The whole form, as its file would hold it (the working database's values merged in), in
// a movable global memory block for the filler control to open.

#include "platform/core/GlobalMemory.h"

class ViewDocument;

// The block belongs to the caller, who frees it; null when the form cannot be stored.
plat::HGLOBAL StoreFormInGlobalMemory(ViewDocument& document);
