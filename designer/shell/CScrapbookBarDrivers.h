#pragma once
// The scrapbook bar's late-bound calls on the scrapbook component: the collection, one
// scrapbook and one scrap, each through its dispatch driver. A failed call gives the
// type's default (0, an empty string, a null dispatch pointer).

#include "platform/com/Dispatch.h"

#include <string>

namespace scrapdisp {

bool Init(plat::DispatchDriver& collection, const std::string& root);
LONG LibCount(plat::DispatchDriver& collection);
// The scrapbook at index (an empty driver when there is none).
plat::DispatchDriver LibAt(plat::DispatchDriver& collection, LONG index);
// Name of a scrapbook or of a scrap (both are dispatch member 1).
std::string Name(plat::DispatchDriver& item);
LONG ItemCount(plat::DispatchDriver& scrapbook);
// The scrap at index (an empty driver when there is none).
plat::DispatchDriver ScrapAt(plat::DispatchDriver& scrapbook, LONG index);
// Draws the scrap into (x, y, width, height) of the raw device context.
bool Draw(plat::DispatchDriver& scrap, intptr_t hdc, LONG x, LONG y, LONG width, LONG height);

} // namespace scrapdisp
