#pragma once
// Where a window opened over a field in the fill-in view may lie. The lines along the
// field's edges (its frame, or in a table cell every line of its table) are centred on
// them; a window over them would paint them out with its background for as long as it is
// open, and no repaint of the view brings them back, since the window sits above it.

#include "objects/api/RectBlocks.h"
#include "platform/gdi/Geometry.h"

#include <optional>

struct IFileComponent;
class CVlxObjComponent;

// A rectangle in document units as client pixels of the document's view.
plat::Rect ToViewPixels(IFileComponent* document, const plat::Rect& units);

// The view pixels a window over field (whose rectangle and frame are area) may take: the
// field where it is shown (in its table row), less the reach of the lines along its edges;
// none when text, the view pixels the window is placed over, does not lie on the field.
std::optional<plat::Rect> FieldWindowBounds(IFileComponent* document, CVlxObjComponent& field, const RectData& area,
                                            const plat::Rect& text);

// window cut to bounds; a field too small to leave any room between its lines keeps the
// window as placed.
plat::Rect KeptInside(const plat::Rect& window, const std::optional<plat::Rect>& bounds);
