/*
 * Stores and draws a rectangle with a border, a pattern fill and a shadow, and answers for its
 * bounds, movement and region. The state behind it is one block, m_data: setters, record loading
 * and copying write it, and drawing, moving and AddToRegion read it. Draw and Print paint the fill
 * first and the border over it, while PrintContent paints the shadow as the same shape, shifted
 * and recoloured. RepaintReach feeds both GetBoundingRect and the culling in Draw, so the two
 * agree on the area.
 */
#include "objects/CVlxRectObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "objects/ShapeDrawing.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

#include <algorithm>
#include <cstring>

namespace {

// Design mode keeps at least this margin around a free object's repaint area.
constexpr LONG kDesignRepaintMargin = 80;

} // namespace

CVlxRectObjCo::CVlxRectObjCo() = default;

void* CVlxRectObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IRectStyle) return static_cast<IRectStyle*>(this);
    if (iid == IID_ILineFill) return static_cast<ILineFill*>(this);
    if (iid == IID_ILineStyle) return static_cast<ILineStyle*>(this);
    if (iid == IID_IRectMove) return static_cast<IRectMove*>(this);
    return CVlxObjComponent::FindInterface(iid);
}

// ---- IRectStyle, ILineFill, ILineStyle ---------------------------------------------------

HRESULT CVlxRectObjCo::GetRectData(void* out84)
{
    if (!out84) return E_FAIL;
    std::memcpy(out84, &m_data, sizeof(m_data));
    return S_OK;
}

HRESULT CVlxRectObjCo::SetRectData(const void* in84)
{
    if (!in84) return E_FAIL;
    std::memcpy(&m_data, in84, sizeof(m_data));
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxRectObjCo::GetRectBlock(void* out56)
{
    if (!out56) return E_FAIL;
    std::memcpy(out56, &m_data.rect, sizeof(m_data.rect));
    return S_OK;
}

HRESULT CVlxRectObjCo::SetRectBlock(const void* in56)
{
    if (!in56) return E_FAIL;
    std::memcpy(&m_data.rect, in56, sizeof(m_data.rect));
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxRectObjCo::GetRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = {m_data.rect.left, m_data.rect.top, m_data.rect.right, m_data.rect.bottom};
    return S_OK;
}

HRESULT CVlxRectObjCo::SetRect(const plat::Rect* in)
{
    if (!in) return E_FAIL;
    m_data.rect.left = in->left;
    m_data.rect.top = in->top;
    m_data.rect.right = in->right;
    m_data.rect.bottom = in->bottom;
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxRectObjCo::GetLineStyle(LONG* out4)
{
    if (!out4) return E_FAIL;
    std::memcpy(out4, &m_data.line, sizeof(m_data.line));
    return S_OK;
}

HRESULT CVlxRectObjCo::SetLineStyle(const LONG* in4)
{
    if (!in4) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_data.line), in4, sizeof(m_data.line));
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxRectObjCo::GetFill(LONG* out3)
{
    if (!out3) return E_FAIL;
    std::memcpy(out3, &m_data.fill, sizeof(m_data.fill));
    return S_OK;
}

// No bounds notice is needed here: the repaint area is built from the edges, the line width and
// the shadow, and the fill changes none of them.
HRESULT CVlxRectObjCo::SetFill(const LONG* in3)
{
    if (!in3) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_data.fill), in3, sizeof(m_data.fill));
    return S_OK;
}

// ---- record -------------------------------------------------------------------------------

void CVlxRectObjCo::SerializeRecord(plat::Archive& ar)
{
    // The core record comes first, then rectangle, line and fill. Loading reads in this same
    // order, so a change to one branch must be matched in the other or saved records are misread.
    CVlxObjComponent::SerializeRecord(ar);
    if (ar.IsStoring()) {
        WriteArchiveBlock(&ar, &m_data.rect, sizeof(m_data.rect));
        WriteArchiveBlock(&ar, &m_data.line, sizeof(m_data.line));
        WriteArchiveBlock(&ar, &m_data.fill, sizeof(m_data.fill));
        return;
    }
    ReadArchiveBlock(&ar, &m_data.rect, sizeof(m_data.rect));
    ReadArchiveBlock(&ar, &m_data.line, sizeof(m_data.line));
    ReadArchiveBlock(&ar, &m_data.fill, sizeof(m_data.fill));
    // Records of old files have no frame flag: they had no side borders, corners or fill.
    if (m_data.rect.frameFlag == 0) {
        m_data.rect.frameFlag = 1;
        m_data.rect.sides = 0;
        m_data.rect.corners = 0;
        m_data.fill.background = kNoBackground;
        m_data.fill.pattern = kPlainPattern;
    }
    NoteBoundsChanged();
}

std::function<void()> CVlxRectObjCo::CaptureRecordState()
{
    // The returned function holds copies of the base state and of m_data but only a plain pointer
    // to this object, so it must run while the object still exists. The base part is put back
    // first, and the bounds notice follows once both are in place.
    return [this, restoreCore = CVlxObjComponent::CaptureRecordState(), data = m_data] {
        restoreCore();
        m_data = data;
        NoteBoundsChanged();
    };
}

HRESULT CVlxRectObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxObjComponent::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IRectStyle> style;
    if (FAILED(source->QueryInterface(IID_IRectStyle, style.PutVoid())) || !style) return E_FAIL;
    RectData data;
    if (FAILED(style->GetRectData(&data))) return E_FAIL;
    return SetRectData(&data);
}

// ---- drawing ------------------------------------------------------------------------------

bool CVlxRectObjCo::InFillOutScreenMode(plat::DeviceContext* dc)
{
    // A null dc answers false in this test and in the print one, and so does an object without a
    // document or in a working mode other than 1. The two differ only in whether dc is printing,
    // so at most one of them holds.
    return dc && !dc->IsPrinting() && Document() && Document()->GetFillOutMode() && WorkingMode() == 1;
}

bool CVlxRectObjCo::InFillOutPrintMode(plat::DeviceContext* dc)
{
    return dc && dc->IsPrinting() && Document() && Document()->GetFillOutMode() && WorkingMode() == 1;
}

void CVlxRectObjCo::PaintFill(plat::DeviceContext* dc, const plat::Rect& area, COLORREF foreground, int32_t background,
                              const plat::Rect& clip)
{
    IUnknown* painter = Document() ? Document()->GetImageComponent() : nullptr;
    const FillBlock fill{foreground, background, m_data.fill.pattern};
    FillRoundRectArea(dc, area, m_data.rect, fill, clip, painter, 0);
}

void CVlxRectObjCo::PaintBorder(plat::DeviceContext* dc, const plat::Rect& area, COLORREF colour)
{
    // Works on a copy, so a shadow colour or a lightened one does not reach the stored line style.
    LineStyleBlock line = m_data.line;
    line.colour = colour;
    DrawObjectBorder(dc, area, m_data.rect, line);
}

void CVlxRectObjCo::DrawRectBody(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& clip)
{
    if (!dc || InFillOutPrintMode(dc) || m_data.fill.FillsNothing()) return;
    const plat::Rect area = ShapeRect(dx, dy);
    COLORREF foreground = m_data.fill.foreground;
    int32_t background = m_data.fill.background;
    if (InFillOutScreenMode(dc)) {
        foreground = LightenColor(foreground);
        background = static_cast<int32_t>(LightenColor(static_cast<COLORREF>(background)));
    }
    PaintFill(dc, area, foreground, background, clip);
}

void CVlxRectObjCo::DrawRectFrame(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect&)
{
    if (!dc || InFillOutPrintMode(dc)) return;
    const plat::Rect area = ShapeRect(dx, dy);
    COLORREF colour = m_data.line.colour;
    if (InFillOutScreenMode(dc)) colour = LightenColor(colour);
    PaintBorder(dc, area, colour);
}

// Stored edges may be swapped, so drawing and clipping go through this normalised form: left 50
// and right 10 with dx 5 give 15 to 55.
plat::Rect CVlxRectObjCo::ShapeRect(LONG dx, LONG dy) const
{
    const RectBlock& r = m_data.rect;
    return plat::Rect{r.left, r.top, r.right, r.bottom}.Normalized().Offsetted(dx, dy);
}

CQorClipRect CVlxRectObjCo::ClipToShape(plat::DeviceContext* dc, LONG dx, LONG dy) const
{
    const RectBlock& r = m_data.rect;
    const plat::Rect area = ShapeRect(dx, dy);
    return CQorClipRect(dc, area.left, area.top, area.right, area.bottom, r.sides, r.corners, r.rounding, r.radiusX,
                        r.radiusY);
}

CQorClipRect CVlxRectObjCo::ClipToShapeAround(plat::DeviceContext* dc, LONG dx, LONG dy, const plat::Rect& drawn) const
{
    const RectBlock& r = m_data.rect;
    const plat::Rect area = ShapeRect(dx, dy);
    bool needed = true;
    // One context on the screen clips to the shape's device rectangle and its far row and
    // column (a print preview clips two contexts at their own scales).
    if (dc && dc->m_hAttribDC && !dc->IsPrinting() && dc->m_hDC == dc->m_hAttribDC &&
        (!r.rounding || (r.corners & 0x0F) == 0)) {
        plat::Point corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
        dc->m_hAttribDC->LPtoDP(corners, 2);
        plat::Rect shape(corners[0], corners[1]);
        shape.Normalize();
        // The extra unit takes in the far row and column: device corners (10,10) and (50,40) give
        // a shape of (10,10) to (51,41). A drawn area of (12,12) to (51,41) lies wholly inside, so
        // the intersection equals it and needed becomes false.
        shape.right += 1;
        shape.bottom += 1;
        needed = plat::Rect::Intersect(shape, drawn) != drawn;
    }
    return CQorClipRect(dc, area.left, area.top, area.right, area.bottom, r.sides, r.corners, r.rounding, r.radiusX,
                        r.radiusY, needed);
}

HRESULT CVlxRectObjCo::PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    const int16_t style = GetShadowStyle();
    // E_FAIL here means that no shadow is painted, which is an ordinary outcome for an object
    // without one. Style values above kShadowUpperRight are turned away as well.
    if (!dc || style == kShadowNone || style > kShadowUpperRight || InFillOutPrintMode(dc)) return E_FAIL;
    if (Document() && Document()->GetQuickView()) return E_FAIL;

    const plat::Point move = ShadowDirection(style, ShadowStepPerAxis(dc, GetShadowOffset()));
    const plat::Rect area = ShapeRect(dx + move.x, dy + move.y);

    COLORREF shade = kShapeShadowColour;
    // A see-through background stays see-through in the shadow, while any other takes the shadow
    // colour. Foreground and background are then equal, and the pattern merges into one solid
    // tone.
    int32_t background =
        m_data.fill.background == kNoBackground ? kNoBackground : static_cast<int32_t>(kShapeShadowColour);
    if (InFillOutScreenMode(dc)) {
        shade = LightenColor(shade);
        background = static_cast<int32_t>(LightenColor(static_cast<COLORREF>(background)));
    }
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!m_data.fill.FillsNothing()) PaintFill(dc, area, shade, background, clipArea);
    PaintBorder(dc, area, shade);
    return S_OK;
}

HRESULT CVlxRectObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    const int16_t mode = WorkingMode();
    if (!PassesDrawingGate(dc, mode)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!RepaintAreaMeets(clipArea, dx, dy, mode)) return E_FAIL;
    // Quick view paints the design outline and still answers E_FAIL, so that result does not mean
    // the context is untouched.
    if (Document() && Document()->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}

HRESULT CVlxRectObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    // The shadow goes down first so that the shape lies over it. Its result is ignored, since an
    // object without a shadow answers E_FAIL and must still print.
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    if (!MeetsClip(clipArea, dx, dy)) return E_FAIL;
    DrawRectBody(dc, dx, dy, clipArea);
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}

// The base reach is half the line width plus one: a width of 5 gives 5 / 2 + 1 = 3. Outside mode 1
// a free object reaches at least 80, so width 5 gives 80 and width 200 gives 101, while an object
// inside a table gets 0.
LONG CVlxRectObjCo::RepaintReach(int16_t mode)
{
    const LONG half = m_data.line.width / 2 + 1;
    if (mode == 1) return half;
    return GetParentTableId() == 0 ? std::max(half, kDesignRepaintMargin) : 0;
}

HRESULT CVlxRectObjCo::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = RepaintArea(RepaintReach(WorkingMode()));
    return S_OK;
}

HRESULT CVlxRectObjCo::MoveRectWithin(LONG dx, LONG dy, const plat::Rect* area, plat::Rect* before, plat::Rect* after,
                                      plat::Rect* position)
{
    if (!area || !before || !after || !position) return E_FAIL;
    *before = RepaintArea(RepaintReach(WorkingMode()));
    *after = *before;
    // A locked object stays put: before and after are equal, position reports the place stored in
    // the core block, and S_FALSE tells the caller that nothing moved.
    if (GetLocked()) {
        const ObjectCoreBlock& core = CoreBlock();
        *position = {core.left, core.top, core.right, core.bottom};
        return S_FALSE;
    }
    RectBlock& r = m_data.rect;
    plat::Rect rect{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    ShiftRectInside(&rect, *area);
    // The repaint area follows the rectangle: its reach and the shadow do not depend on
    // where the object is.
    after->Offset(rect.left - r.left, rect.top - r.top);
    // The edges are stored only now, because the offset above is measured from the old ones. If a
    // left edge of 100 is asked to move by 50 and ShiftRectInside leaves it at 120, the after area
    // moves by 20.
    r.left = rect.left;
    r.top = rect.top;
    r.right = rect.right;
    r.bottom = rect.bottom;
    *position = PositionOfRect(rect);
    SetPosition(position->left, position->top, position->right, position->bottom);
    return S_OK;
}

HRESULT CVlxRectObjCo::AddToRegion(plat::Region* region)
{
    // A pattern without a background does not cover the whole shape, so it adds no area and
    // answers E_FAIL. The document is required because it converts to client coordinates.
    if (m_data.fill.background == kNoBackground && m_data.fill.pattern != 0) return E_FAIL;
    if (!region || !Document()) return E_FAIL;
    LONG corners[4] = {m_data.rect.left, m_data.rect.top, m_data.rect.right, m_data.rect.bottom};
    Document()->DocToClient(&corners[0], &corners[1]);
    Document()->DocToClient(&corners[2], &corners[3]);
    plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
    pixels.Normalize();
    pixels.Deflate(1, 1);

    // Radii at the current zoom: the client distance of a radius-long step.
    LONG origin[2] = {0, 0};
    LONG radius[2] = {m_data.rect.radiusX, m_data.rect.radiusY};
    // Both points go through the same conversion, and their difference drops any scroll offset: if
    // 0 maps to 15 and a radius of 100 maps to 40, the client radius is 25. The absolute value
    // covers an axis that runs the other way.
    Document()->DocToClient(&origin[0], &origin[1]);
    Document()->DocToClient(&radius[0], &radius[1]);
    plat::Region area;
    CreateRoundCornerRgn(&area, pixels.left, pixels.top, pixels.right, pixels.bottom, m_data.rect.sides,
                         m_data.rect.corners, m_data.rect.rounding, std::abs(radius[0] - origin[0]),
                         std::abs(radius[1] - origin[1]), 0, 0);
    region->CombineRgn(region, &area, plat::RGN_OR);
    return S_OK;
}
