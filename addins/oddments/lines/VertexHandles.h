#pragma once
// The handles of the kinds whose vertices their host keeps (annotation line, curve): a
// handle per vertex, Shift snapping a dragged vertex about its neighbour, and the four
// frame corners that turn the whole around the frame's centre.

#include "addins/oddments/lines/HostPointList.h"
#include "platform/com/ComBase.h"

#include <optional>

struct IFileComponent;

// Handle index + 1 at vertex index; E_FAIL outside the vertices.
HRESULT GetVertexHandle(const std::optional<HostPoints>& points, LONG index, LONG* id, LONG* x, LONG* y,
                        LONG* reserved);
// With Shift held, the point of vertex handle (1-based) snaps to 15-degree steps about the
// vertex before it (the second one for the first); FALSE when nothing snapped.
BOOL SnapVertexTrackPoint(IFileComponent* document, const std::optional<HostPoints>& points, LONG handle,
                          plat::Point* pt);
// Rotate handle index + 1 at frame corner index (0-3).
HRESULT GetFrameCornerHandle(const std::optional<HostPoints>& points, LONG index, LONG* id, LONG* x, LONG* y,
                             LONG* reserved);
HRESULT GetFrameCentre(const std::optional<HostPoints>& points, LONG* x, LONG* y);
// The turn that brings corner handle (1-4) to (x, y) about the frame's centre; none for
// another handle.
std::optional<double> FrameRotationAngle(const HostPoints& points, LONG handle, LONG x, LONG y);
// Turns the vertices (and with withFrame the frame) by the turn that brings corner handle
// (1-4) to (x, y) about the frame's centre; false, leaving points as they were, for another
// handle.
bool TurnByFrameCorner(HostPoints& points, LONG handle, LONG x, LONG y, bool withFrame);
