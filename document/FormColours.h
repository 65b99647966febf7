#pragma once
// Colours the objects ask the document for: the washed-out fill-out appearance, the
// colour of fill-in areas and the shadow colour, the last two by the screen's depth.

#include "platform/gdi/GdiTypes.h"

namespace form_colours {

// Each channel three quarters of the way to white.
COLORREF Lightened(COLORREF colour);
// The inverted mix of a fill-in area's colour (grey on palette screens).
COLORREF FillArea(COLORREF colour);
COLORREF Shadow();

} // namespace form_colours
