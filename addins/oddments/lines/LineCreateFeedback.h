#pragma once
// What the line kinds' creation trackers tell the designer: the state word of the feedback
// and the point the creation has reached, and the snapping of the view points they take.

#include "addins/api/IAddInLibrary.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

struct IFileComponent;

// The state of a creation that goes on after this click or move.
inline constexpr uint32_t kLineCreationGoesOn = 3;
// Creation trackers snap to this angle step about the previous point while Shift is held.
inline constexpr int kLineCreationSnapKey = 0x10;
inline constexpr UINT kLineCreationSnapStep = 15;

// The state word is the low half of the flags; the high half keeps the click count.
void SetCreationState(CreationFeedback* feedback, uint32_t state);
// The creation goes on at p.
void ReportCreationPoint(CreationFeedback* feedback, plat::Point p);
// A view point in document units, snapped to the angle steps about `about` while Shift is
// held, else by the document's snapping.
plat::Point SnappedCreationPoint(IFileComponent& document, LONG x, LONG y, const plat::Point* about);
