#pragma once
// What the line kinds' drawing shares: whether and how Draw shows a kind in the document's
// state, the shadow's offset, the clip test, and the looks of drag, track and rotate images
// for the plain line records and for the filled styles (curve, circle).

#include "addins/oddments/lines/LineKindSupport.h"
#include "platform/gdi/DeviceContext.h"

#include <vector>

struct IFileComponent;
struct IObjComponent;

// How Draw shows a kind: Refused (E_FAIL: fill-in printing of a fill-out form leaves the
// form's own printing to the filled-in values), Unpainted (S_OK, nothing drawn), as stored,
// with quick view's plain thin line, or lightened for a fill-out screen.
enum class DrawLook { Refused, Unpainted, AsStored, QuickView, Lightened };
DrawLook DrawLookOf(IFileComponent* document, plat::DeviceContext& dc);
// A shadow lightens like its object on a fill-out screen.
bool ShadowLightened(IFileComponent* document, plat::DeviceContext& dc);
// Quick edit: images drawn as thin grey lines and no repaint areas gathered.
bool QuickEditOn(IFileComponent* document);

// The page area moved by (dx, dy) meets clip (no clip: everything a page can hold).
bool AreaMeetsClip(const plat::Rect& area, const plat::Rect* clip, LONG dx, LONG dy);
// (dx, dy) moved by the host's shadow offset in its shadow direction.
plat::Point ShadowOrigin(IObjComponent& component, LONG dx, LONG dy);
// The points moved by (dx, dy), held within the 32-bit range.
std::vector<plat::Point> OffsetPoints(std::vector<plat::Point> points, LONG dx, LONG dy);
// Four ruler marks at the box's bottom-left, top-right and bottom-right, handed out when
// both are asked for.
void HandOutBoxRulerMarks(const plat::Rect& box, RulerMark** marks, LONG* markCount);

// A record or style with the line fields (lineStyle, lineWidth, lineColour).
template <class Look>
void ApplyLineLook(Look& look, DrawLook how)
{
    if (how == DrawLook::QuickView) {
        look.lineStyle = 0;
        look.lineWidth = 0;
        look.lineColour = 0;
    } else if (how == DrawLook::Lightened) {
        look.lineColour = LightenColour(look.lineColour, kFillOutLightening);
    }
}

// The line of a drag, track or rotate image.
template <class Look>
Look LineImageLook(Look look, plat::DeviceContext* dc, bool quickEdit)
{
    look.lineColour = DragImageColour(dc, look.lineColour);
    if (quickEdit) {
        look.lineWidth = 0;
        look.lineStyle = 0;
        look.lineColour = kDragImageGrey;
    }
    return look;
}

// The filled styles add fillForeground, fillBackground (-2 no fill) and pattern.
template <class Style>
void LightenFilled(Style& style, double k)
{
    style.lineColour = LightenColour(style.lineColour, k);
    style.fillForeground = LightenColour(style.fillForeground, k);
    if (style.fillBackground != -2)
        style.fillBackground = static_cast<int32_t>(LightenColour(static_cast<COLORREF>(style.fillBackground), k));
}

template <class Style>
void ApplyFilledLook(Style& style, DrawLook how)
{
    if (how == DrawLook::Lightened) LightenFilled(style, kFillOutLightening);
    else ApplyLineLook(style, how);
}

// A shadow is black, lightened with its object on a fill-out screen.
template <class Style>
void ShadowFilled(Style& style, bool lightened)
{
    style.lineColour = 0;
    style.fillForeground = 0;
    if (style.fillBackground != -2) style.fillBackground = 0;
    if (lightened) LightenFilled(style, kFillOutLightening);
}

template <class Style>
Style FilledImageStyle(Style style, plat::DeviceContext& dc, bool quickEdit)
{
    style = LineImageLook(style, &dc, quickEdit);
    if (dc.GetDeviceCaps(plat::BITSPIXEL) > 8) {
        style.fillForeground = LightenColour(style.fillForeground, kDragImageLightening) ^ 0xFFFFFF;
        if (style.fillBackground != -2)
            style.fillBackground = static_cast<int32_t>(
                LightenColour(static_cast<COLORREF>(style.fillBackground), kDragImageLightening) ^ 0xFFFFFF);
    } else {
        style.fillForeground = kDragImageGrey;
        style.fillBackground = 0;
    }
    if (quickEdit) style.pattern = -1;
    return style;
}

// Paints a drag image with a clear background, exclusive-or when xorMode.
template <class Paint>
void PaintDragImage(plat::DeviceContext& dc, bool xorMode, Paint paint)
{
    const int oldRop = xorMode ? dc.SetROP2(plat::R2_XORPEN) : 0;
    const COLORREF oldBackground = dc.SetBkColor(0);
    paint();
    dc.SetBkColor(oldBackground);
    if (xorMode) dc.SetROP2(oldRop);
}
