#pragma once
// The rubber band of the select and zoom tools: from a press, an exclusive-or rectangle
// follows the mouse in a modal loop until the button is released (accepted) or the
// capture is lost, the right button pressed or Escape typed (cancelled).

#include "platform/gdi/Geometry.h"

class CVellumixView;

// True when the user dragged a rectangle (client pixels, from start to the release point).
bool TrackRubberBand(CVellumixView* view, plat::Point start, plat::Rect* result);
