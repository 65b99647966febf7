#pragma once
// The attribute pages every property sheet of the designer shares: created once at start-up
// in this table's order and kept for the run; a sheet finds each page by its page-set number.
// Each comes from its creation function; until a page is built it is a plain page with its
// template id and caption, so the sheets and the page-set list already have their final shape.

#include "platform/ui/PropertyPage.h"

#include <memory>
#include <span>

struct SharedPageEntry {
    const char* className;
    UINT templateId;
    const char* caption;
    std::unique_ptr<plat::CPropertyPage> (*create)(const SharedPageEntry& entry);
};

// The 18 entries in creation order.
std::span<const SharedPageEntry> SharedPageTable();
