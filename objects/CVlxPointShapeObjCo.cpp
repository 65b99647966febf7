/*
 * Stores, copies, measures and draws shapes made of a list of points. ShapeFill decides the
 * variant throughout: when it returns a block the shape is closed, can be filled and has that
 * block in its record; when it returns null the shape is an open line. Draw, PrintContent and
 * Print each settle the colours and the shift in a Look and hand it to Paint, which does the
 * actual filling and stroking. Draw leaves the shadow to a separate PrintContent call, while Print
 * makes that call itself before painting the shape.
 */
#include "objects/CVlxPointShapeObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/DeviceUnitsScope.h"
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

// Documents up to this version store no frame after the points.
constexpr LONG kLastVersionWithoutFrame = 0x20000;

} // namespace

// Each cast selects the base subobject whose methods the caller will use. The result travels as a
// void pointer, so returning plain this would give the wrong address for these interfaces.
void* CVlxPointShapeObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IPointList) return static_cast<IPointList*>(this);
    if (iid == IID_ILineStyle) return static_cast<ILineStyle*>(this);
    return CVlxObjComponent::FindInterface(iid);
}

// ---- IPointList, ILineStyle ---------------------------------------------------------------

HRESULT CVlxPointShapeObjCo::GetPoints(void* outBlock)
{
    if (!outBlock) return E_FAIL;
    *static_cast<PointListBlock*>(outBlock) = m_points.Lend();
    return S_OK;
}

HRESULT CVlxPointShapeObjCo::SetPoints(const void* inBlock)
{
    if (!inBlock) return E_FAIL;
    return m_points.Adopt(*static_cast<const PointListBlock*>(inBlock)) ? S_OK : E_FAIL;
}

HRESULT CVlxPointShapeObjCo::GetLineStyle(LONG* out4)
{
    if (!out4) return E_FAIL;
    // The whole block is copied, so the caller's buffer must hold sizeof(LineStyleBlock) bytes:
    // width, dash style, colour and width index, in that order.
    std::memcpy(out4, &m_line, sizeof(m_line));
    return S_OK;
}

HRESULT CVlxPointShapeObjCo::SetLineStyle(const LONG* in4)
{
    if (!in4) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_line), in4, sizeof(m_line));
    return S_OK;
}

// ---- record and copying -------------------------------------------------------------------

void CVlxPointShapeObjCo::SerializeRecord(plat::Archive& ar)
{
    // The base part comes first in the record and loads straight into the members. If a later read
    // throws, Serialize puts the core, texts and binding back.
    CVlxObjComponent::SerializeRecord(ar);
    FillBlock* fill = ShapeFill();
    if (ar.IsStoring()) {
        WriteArchiveBlock(&ar, &m_reserved, sizeof(m_reserved));
        WriteArchiveBlock(&ar, &m_line, sizeof(m_line));
        // An open line writes no fill block and the loading side skips it by the same test. The
        // two must agree, or the points would be read from the wrong place.
        if (fill) WriteArchiveBlock(&ar, fill, sizeof(*fill));
        m_points.Store(ar);
        return;
    }
    // Everything lands in copies first, so a record cut short changes nothing.
    int32_t reserved = m_reserved;
    LineStyleBlock line = m_line;
    FillBlock loadedFill = fill ? *fill : FillBlock{};
    ReadArchiveBlock(&ar, &reserved, sizeof(reserved));
    ReadArchiveBlock(&ar, &line, sizeof(line));
    if (fill) ReadArchiveBlock(&ar, &loadedFill, sizeof(loadedFill));
    // Without a document the record is taken to be of the current format, which is what
    // storing writes.
    const bool withFrame = !Document() || Document()->GetDocVersion() > kLastVersionWithoutFrame;
    // A document of version 0x20000 is loaded without a frame, one of 0x20001 with it.
    ShapePointList points;
    points.Load(ar, withFrame);
    m_reserved = reserved;
    m_line = line;
    if (fill) *fill = loadedFill;
    m_points = std::move(points);
}

HRESULT CVlxPointShapeObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    // The base call refuses a null source, so source can be used below without another test.
    if (FAILED(CVlxObjComponent::CopyFrom(source, copyId))) return E_FAIL;
    if (FAILED(CopyStyleFrom(source))) return E_FAIL;
    plat::ComPtr<IPointList> list;
    if (FAILED(source->QueryInterface(IID_IPointList, list.PutVoid())) || !list) return E_FAIL;
    PointListBlock block;
    if (FAILED(list->GetPoints(&block))) return E_FAIL;
    // A copy of the array: the source keeps its own.
    return m_points.CopyOf(block) ? S_OK : E_FAIL;
}

// ---- bounds and drawing -------------------------------------------------------------------

HRESULT CVlxPointShapeObjCo::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    LONG left = 0, top = 0, right = 0, bottom = 0;
    GetPosition(&left, &top, &right, &bottom);
    plat::Rect bounds{left, top, right, bottom};
    // In working mode 0 the frame corners count as well, and the growth is at least
    // kShapeDesignMargin even for a thin line. With a position left of 100 and a corner at x 80,
    // left becomes 80 before growing. In other modes a line width of 20 takes left from 100 to 80.
    if (WorkingMode() == 0) {
        for (const ShapePoint& corner : m_points.Frame().corners) {
            bounds.left = std::min(bounds.left, corner.x);
            bounds.top = std::min(bounds.top, corner.y);
            bounds.right = std::max(bounds.right, corner.x);
            bounds.bottom = std::max(bounds.bottom, corner.y);
        }
        const LONG grow = std::max(m_line.width, kShapeDesignMargin);
        bounds.Inflate(grow, grow);
    } else {
        bounds.Inflate(m_line.width, m_line.width);
    }
    InflateRectForShadow(bounds);
    *out = bounds;
    return S_OK;
}

void CVlxPointShapeObjCo::Paint(plat::DeviceContext* dc, const plat::Rect& clip, LONG dx, LONG dy, const Look& look)
{
    std::vector<plat::Point> points = m_points.Points(dx, dy);
    if (points.empty()) return;
    // The points become device units first, because the shadow's shift is given in device units
    // and the region and path below are built from these same points.
    dc->LPtoDP(points.data(), static_cast<int>(points.size()));
    for (plat::Point& p : points) p = {p.x + look.deviceShift.x, p.y + look.deviceShift.y};
    const bool closed = ShapeFill() != nullptr;

    if (closed && look.filled && !look.fill.FillsNothing()) {
        plat::Region area;
        // ALTERNATE fills by the even-odd rule, so where the outline crosses itself an area
        // enclosed twice stays empty, like the centre of a five-pointed star drawn in one stroke.
        area.CreatePolygonRgn(points.data(), static_cast<int>(points.size()), plat::ALTERNATE);
        IUnknown* painter = Document() ? Document()->GetImageComponent() : nullptr;
        FillShapeRegion(dc, area, clip, painter, look.fill, points.front());
    }
    // The width is converted before DeviceUnitsScope begins, while the dc still has its logical
    // mapping. The stroke comes after the fill so that the outline lies on top of it.
    const int width = DeviceWidth(dc, look.line.width);
    DeviceUnitsScope deviceUnits(dc);
    StrokeShapePath(dc, points, closed, look.line.dashStyle, width, look.line.colour);
}

HRESULT CVlxPointShapeObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const ShapeDrawMode mode = ShapeDrawMode::Of(dc, Document(), WorkingMode());
    if (mode.fillOutPrint) return E_FAIL;
    const plat::Rect area = clip ? *clip : kWholePlane;
    // MeetsClip uses this class's GetBoundingRect, so a shape whose line or shadow alone reaches
    // into the clip is still drawn.
    if (!MeetsClip(area, dx, dy)) return E_FAIL;

    Look look;
    look.line = ShapeLineLook(m_line, mode, WorkingMode());
    if (const FillBlock* fill = ShapeFill()) {
        // Nothing filled stays nothing filled, whatever the mode does to the colours.
        look.filled = !fill->FillsNothing();
        look.fill = ShapeFillLook(*fill, mode);
    }
    Paint(dc, area, dx, dy, look);
    return S_OK;
}

HRESULT CVlxPointShapeObjCo::PrintContent(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    const int16_t shadow = GetShadowStyle();
    // Only styles above kShadowNone and up to kShadowUpperRight cast a shadow; others answer
    // E_FAIL with nothing painted.
    if (!dc || shadow <= kShadowNone || shadow > kShadowUpperRight) return E_FAIL;
    const ShapeDrawMode mode = ShapeDrawMode::Of(dc, Document(), WorkingMode());
    if (mode.quickView || mode.fillOutPrint) return E_FAIL;

    const COLORREF shade = mode.fillOutScreen ? LightenColor(kShapeShadowColour) : kShapeShadowColour;
    Look look;
    look.deviceShift = ShadowDirection(shadow, ShadowStepDevice(dc, GetShadowOffset()));
    // The shadow keeps the line's width but is stroked solid, whatever the dash style of the
    // shape.
    look.line = {m_line.width, kDashSolid, shade, m_line.widthIndex};
    if (const FillBlock* fill = ShapeFill()) {
        look.filled = !fill->FillsNothing();
        // A fill without background keeps its gaps, so just the pattern is shaded. With a
        // background both colours become the shade, and the area comes out uniform whatever the
        // pattern.
        const bool clear = fill->background == kNoBackground;
        look.fill = {shade, clear ? kNoBackground : static_cast<int32_t>(shade), fill->pattern};
    }
    Paint(dc, clip ? *clip : kWholePlane, dx, dy, look);
    return S_OK;
}

HRESULT CVlxPointShapeObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    // The result is ignored because a shape without a shadow answers E_FAIL and must still be
    // printed. Going first puts the shadow beneath the shape.
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect area = clip ? *clip : kWholePlane;
    if (!MeetsClip(area, dx, dy)) return E_FAIL;
    Look look;
    look.line = m_line;
    if (const FillBlock* fill = ShapeFill()) {
        // Setting this without a test is enough, since Paint checks FillsNothing itself. Line and
        // fill are used as stored, with no adjustment for the mode as in Draw.
        look.filled = true;
        look.fill = *fill;
    }
    Paint(dc, area, dx, dy, look);
    return S_OK;
}
