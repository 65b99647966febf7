/*
 * Keeps a straight line as one block, m_data, with two end points and a style, and answers,
 * stores, measures and draws from it. The setters, loading and CopyFrom write that block and then
 * report changed bounds to the document. Draw, PrintContent and Print share DrawSegment and differ
 * in the shift and style they hand it. The shadow is a second segment of the same line, drawn by
 * PrintContent, which Print runs before the line itself.
 */
#include "objects/CVlxLineObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/ObjectPainters.h"
#include "common/ColorLightening.h"
#include "objects/DrawingPlane.h"
#include "objects/ShapeDrawing.h"
#include "platform/archive/Archive.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cstring>

// The casts matter: each interface base has its own address inside the object, and a void pointer
// cannot be adjusted afterwards. Other identifiers go on to the core.
void* CVlxLineObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_ILineShape) return static_cast<ILineShape*>(this);
    if (iid == IID_ILineStyle) return static_cast<ILineStyle*>(this);
    return CVlxObjComponent::FindInterface(iid);
}

// ---- ILineShape, ILineStyle ---------------------------------------------------------------

HRESULT CVlxLineObjCo::GetLineData(void* out32)
{
    if (!out32) return E_FAIL;
    std::memcpy(out32, &m_data, sizeof(m_data));
    return S_OK;
}

HRESULT CVlxLineObjCo::SetLineData(const void* in32)
{
    if (!in32) return E_FAIL;
    std::memcpy(&m_data, in32, sizeof(m_data));
    // End points and line width both feed GetBoundingRect, so the document has to hear of the
    // write.
    NoteBoundsChanged();
    return S_OK;
}

// Copies the two end points, whatever the name suggests; the style stays out.
HRESULT CVlxLineObjCo::GetArrow(LONG* out4)
{
    if (!out4) return E_FAIL;
    std::memcpy(out4, &m_data.points, sizeof(m_data.points));
    return S_OK;
}

HRESULT CVlxLineObjCo::SetArrow(const LONG* in4)
{
    if (!in4) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_data.points), in4, sizeof(m_data.points));
    NoteBoundsChanged();
    return S_OK;
}

HRESULT CVlxLineObjCo::GetLineStyle(LONG* out4)
{
    if (!out4) return E_FAIL;
    std::memcpy(out4, &m_data.style, sizeof(m_data.style));
    return S_OK;
}

HRESULT CVlxLineObjCo::SetLineStyle(const LONG* in4)
{
    if (!in4) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_data.style), in4, sizeof(m_data.style));
    NoteBoundsChanged();
    return S_OK;
}

// ---- record and copying -------------------------------------------------------------------

void CVlxLineObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxObjComponent::SerializeRecord(ar);
    if (ar.IsStoring()) {
        // Points before style: the loading branch reads the blocks in the same order, so a change
        // to one side alone would misread the record.
        WriteArchiveBlock(&ar, &m_data.points, sizeof(m_data.points));
        WriteArchiveBlock(&ar, &m_data.style, sizeof(m_data.style));
        return;
    }
    // Both blocks land in a copy first, so a record cut short changes nothing.
    LineShapeData loaded = m_data;
    ReadArchiveBlock(&ar, &loaded.points, sizeof(loaded.points));
    ReadArchiveBlock(&ar, &loaded.style, sizeof(loaded.style));
    m_data = loaded;
    NoteBoundsChanged();
}

HRESULT CVlxLineObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxObjComponent::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<ILineShape> line;
    if (FAILED(source->QueryInterface(IID_ILineShape, line.PutVoid())) || !line) return E_FAIL;
    LineShapeData data;
    if (FAILED(line->GetLineData(&data))) return E_FAIL;
    // Going through the setter also sends the bounds note for the copied points.
    return SetLineData(&data);
}

// ---- bounds and drawing -------------------------------------------------------------------

HRESULT CVlxLineObjCo::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    // The end points may run in either direction, so the box is normalised before it grows. In
    // fill-in mode, without a shadow, points (100, 50) and (20, 90) with width 10 give (20, 50,
    // 100, 90), then (10, 40, 110, 100).
    plat::Rect bounds{m_data.points.x1, m_data.points.y1, m_data.points.x2, m_data.points.y2};
    bounds.Normalize();
    // In design mode a thin line still gets a margin of at least kShapeDesignMargin.
    const LONG grow = WorkingMode() == 0 ? std::max(m_data.style.width, kShapeDesignMargin) : m_data.style.width;
    bounds.Inflate(grow, grow);
    InflateRectForShadow(bounds);
    *out = bounds;
    return S_OK;
}

void CVlxLineObjCo::DrawSegment(plat::DeviceContext* dc, LONG dx, LONG dy, const LineStyleBlock& style)
{
    DrawStyledLine(dc, {m_data.points.x1 + dx, m_data.points.y1 + dy}, {m_data.points.x2 + dx, m_data.points.y2 + dy},
                   style);
}

HRESULT CVlxLineObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const ShapeDrawMode mode = ShapeDrawMode::Of(dc, Document(), WorkingMode());
    if (mode.fillOutPrint) return E_FAIL;
    if (!MeetsClip(clip ? *clip : kWholePlane, dx, dy)) return E_FAIL;

    DrawSegment(dc, dx, dy, ShapeLineLook(m_data.style, mode, WorkingMode()));
    return S_OK;
}

HRESULT CVlxLineObjCo::PrintContent(plat::DeviceContext* dc, const plat::Rect*, LONG dx, LONG dy)
{
    const int16_t shadow = GetShadowStyle();
    // A shadow style outside the known range counts as no shadow and ends in E_FAIL.
    if (!dc || shadow <= kShadowNone || shadow > kShadowUpperRight) return E_FAIL;
    const ShapeDrawMode mode = ShapeDrawMode::Of(dc, Document(), WorkingMode());
    if (mode.quickView || mode.fillOutPrint) return E_FAIL;

    const LONG w = ShadowStepLogical(dc, GetShadowOffset());
    const plat::Point move = ShadowDirection(shadow, {w, w});
    // A copy, because the shadow keeps the line's width but takes another colour, and m_data must
    // not change.
    LineStyleBlock style = m_data.style;
    style.colour = mode.fillOutScreen ? LightenColor(kShapeShadowColour) : kShapeShadowColour;
    DrawSegment(dc, dx + move.x, dy + move.y, style);
    return S_OK;
}

HRESULT CVlxLineObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    // The result is ignored: a line without a shadow gets E_FAIL here and must still print. The
    // shadow goes first so that the line covers it where they overlap.
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    if (!MeetsClip(clip ? *clip : kWholePlane, dx, dy)) return E_FAIL;
    DrawSegment(dc, dx, dy, m_data.style);
    return S_OK;
}
