#pragma once
// Filling a closed outline (logical units) with a pattern of the document's utility
// component, the pattern's origin at the outline's smallest x and y.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"

#include <vector>

struct IFileComponent;
namespace plat {
class DeviceContext;
}

// Nothing when the document has no utility component or it paints no patterns.
void FillOutline(plat::DeviceContext* dc, IFileComponent* document, const std::vector<plat::Point>& outline,
                 int32_t pattern, COLORREF foreground, int32_t background);
