#pragma once
// The attribute pages every property sheet of the designer shares: created once at start-up,
// kept for the run, numbered 1 to 18 in the order the page-set records name them. Each comes
// from its creation function; until a page is built it is a plain page with its template id
// and caption, so the sheets and the page-set list already have their final shape.

#include "platform/ui/PropertyPage.h"

#include <memory>
#include <span>

struct SharedPageEntry {
    const char* className;
    UINT templateId;
    const char* caption;
    std::unique_ptr<plat::CPropertyPage> (*create)(const SharedPageEntry& entry);
};

// The 18 entries in page-number order (entry i is page i + 1).
std::span<const SharedPageEntry> SharedPageTable();
