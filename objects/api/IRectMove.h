#pragma once
// Moves of many objects at once (a selection moved by the keys, such a move undone or
// redone): one call moves a rectangle-shaped object and tells what to repaint, where the
// rectangle's read, write and read-back and the repaint areas before and after would take
// six calls through the object's interfaces. Our own interface: add-in objects do not
// answer it, and callers fall back on IRectStyle and IDrawObject.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"

// {17EFFD1F-A4B5-46D0-ADFD-37A98C687F98}
inline const IID IID_IRectMove = {0x17EFFD1F, 0xA4B5, 0x46D0, {0xAD, 0xFD, 0x37, 0xA9, 0x8C, 0x68, 0x7F, 0x98}};

// Shifts rect back inside area where it sticks out; one larger than the area ends on the
// area's left and top edges.
inline void ShiftRectInside(plat::Rect* rect, const plat::Rect& area)
{
    if (rect->right > area.right) rect->Offset(area.right - rect->right, 0);
    if (rect->left < area.left) rect->Offset(area.left - rect->left, 0);
    if (rect->bottom > area.bottom) rect->Offset(0, area.bottom - rect->bottom);
    if (rect->top < area.top) rect->Offset(0, area.top - rect->top);
}

// The position (IObjComponent) a rectangle-shaped object keeps for its rectangle: the
// rectangle, at least one unit wide and high.
inline plat::Rect PositionOfRect(plat::Rect rect)
{
    if (rect.right == rect.left) rect.right = rect.left + 1;
    if (rect.bottom == rect.top) rect.bottom = rect.top + 1;
    return rect;
}

struct IRectMove : IUnknown {
    // Moves the rectangle (IRectStyle::GetRect) by (dx, dy), shifted back inside area
    // (ShiftRectInside), and sets the position to PositionOfRect of it. A locked object
    // (IObjComponent::GetLocked) stays: S_FALSE. before and after: the repaint area
    // (IDrawObject::GetBoundingRect) before and after; position: the position after. Null
    // pointers give E_FAIL and move nothing.
    virtual HRESULT MoveRectWithin(LONG dx, LONG dy, const plat::Rect* area, plat::Rect* before, plat::Rect* after,
                                   plat::Rect* position) = 0;
};
