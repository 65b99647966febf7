#pragma once
// Where a scrap goes in a thumbnail: scaled uniformly to fit the destination, as large as
// it can, centred along the direction it does not fill.

#include "platform/gdi/Geometry.h"

#include <optional>

struct ScrapPlacement {
    plat::Size windowExt;   // document units shown
    plat::Size viewportExt; // the destination's size in device units
    plat::Point windowOrg;  // the scrap's top-left, in document units
    plat::Point viewportOrg;
};

// nullopt when either rectangle has no area: there is no ratio to keep.
std::optional<ScrapPlacement> PlaceScrap(const plat::Rect& bounds, const plat::Rect& destination);
