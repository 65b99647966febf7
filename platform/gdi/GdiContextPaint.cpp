// The painting plumbing of a raw device context: the painter's life on each target, mix
// modes, pens and brushes made ready for Qt, damage reports, and print jobs.

#include "platform/gdi/GdiInternals.h"

#include <QPagedPaintDevice>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace plat {

QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

COLORREF FromQRgb(QRgb rgb) { return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

namespace {

QColor Inverted(const QColor& c) { return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue()); }

QPainter::CompositionMode RasterMode(int rop2)
{
    switch (rop2) {
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    default: return QPainter::CompositionMode_SourceOver;
    }
}

// On a target without raster operations: whether painting colour under rop2 would leave
// the destination as it is (so the pixel is skipped rather than copied).
bool LeavesDestination(QRgb colour, int rop2)
{
    const QRgb rgb = colour & 0x00FFFFFF;
    switch (rop2) {
    case R2_NOT: return false;
    case R2_XORPEN:
    case R2_MERGEPEN:
    case R2_MASKNOTPEN: return rgb == 0;
    case R2_NOTXORPEN:
    case R2_MASKPEN:
    case R2_MERGENOTPEN: return rgb == 0x00FFFFFF;
    default: return false;
    }
}

bool UsesOnlySource(int rop2)
{
    return rop2 == R2_COPYPEN || rop2 == R2_NOTCOPYPEN || rop2 == R2_BLACK || rop2 == R2_WHITE;
}

// The 8 x 8 hatch patterns: a set bit is a hatch pixel. Rows top first, bit 7 leftmost.
constexpr uint8_t kHatches[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00}, // HS_HORIZONTAL
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10}, // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // HS_FDIAGONAL (\)
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // HS_BDIAGONAL (/)
    {0x10, 0x10, 0x10, 0xFF, 0x10, 0x10, 0x10, 0x10}, // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // HS_DIAGCROSS
};

} // namespace

std::optional<MixedColour> MixColour(COLORREF source, int rop2, bool rasterOps)
{
    const QColor c = ToQColor(source);
    switch (rop2) {
    case R2_NOP: return std::nullopt;
    case R2_BLACK: return MixedColour{QColor(0, 0, 0)};
    case R2_WHITE: return MixedColour{QColor(255, 255, 255)};
    case R2_COPYPEN: return MixedColour{c};
    case R2_NOTCOPYPEN: return MixedColour{Inverted(c)};
    default: break;
    }
    if (rasterOps) return MixedColour{c, RasterMode(rop2)};
    if (rop2 == R2_NOT || LeavesDestination(c.rgb(), rop2)) return std::nullopt;
    return MixedColour{c};
}

QPainter::CompositionMode MixImage(QImage* pattern, int rop2, bool rasterOps)
{
    if (pattern->format() != QImage::Format_ARGB32) *pattern = pattern->convertToFormat(QImage::Format_ARGB32);
    if (UsesOnlySource(rop2) || !rasterOps) {
        for (int y = 0; y < pattern->height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(pattern->scanLine(y));
            for (int x = 0; x < pattern->width(); ++x) {
                if (qAlpha(row[x]) == 0) continue;
                switch (rop2) {
                case R2_BLACK: row[x] = 0xFF000000; break;
                case R2_WHITE: row[x] = 0xFFFFFFFF; break;
                case R2_NOTCOPYPEN: row[x] = 0xFF000000 | (~row[x] & 0x00FFFFFF); break;
                case R2_COPYPEN: break;
                default:
                    if (rop2 == R2_NOT || LeavesDestination(row[x], rop2)) row[x] = 0;
                    break;
                }
            }
        }
        return QPainter::CompositionMode_SourceOver;
    }
    return RasterMode(rop2);
}

// ---- the painter ---------------------------------------------------------------------------

namespace {

// Image and memory targets are painted through a view of the image's pixels (a QImage over
// the same buffer) rather than through the image itself. The painter then stays active from
// one drawing call to the next, yet the caller's image is never "being painted": it can be
// read, copied, written, painted by others or replaced between calls. Before each use the
// view is checked against the image and made again when the image no longer holds the
// buffer it views.
QImage ViewOf(QImage& image)
{
    QImage view(image.bits(), image.width(), image.height(), image.bytesPerLine(), image.format());
    if (image.colorCount() > 0) view.setColorTable(image.colorTable());
    view.setDotsPerMeterX(image.dotsPerMeterX());
    view.setDotsPerMeterY(image.dotsPerMeterY());
    view.setDevicePixelRatio(image.devicePixelRatio());
    return view;
}

// The part of QImage::cacheKey that names the image data (the rest counts detaches).
qint64 DataSerial(const QImage& image) { return image.cacheKey() >> 32; }

bool Views(const QImage& view, qint64 serial, const QImage& image)
{
    return !view.isNull() && DataSerial(image) == serial && image.constBits() == view.constBits() &&
           image.size() == view.size() && image.format() == view.format() &&
           image.bytesPerLine() == view.bytesPerLine();
}

// Whether a clip (none: no clipping) shows all of reach, a device rectangle.
bool ShowsWhole(const std::optional<QRegion>& clip, const QRectF& reach)
{
    return !clip || (clip->rectCount() == 1 && QRectF(clip->boundingRect()).contains(reach));
}

} // namespace

QPainter* GdiContext::BeginPainting(const QRectF* reach)
{
    Target& t = *m_target;
    if (!t.Drawable()) return nullptr;
    const bool ownImage = t.kind == Target::Kind::Image || t.kind == Target::Kind::Memory;
    if (ownImage) {
        if (!t.image || t.image->isNull()) return nullptr;
        // A copy shares the pixels: it keeps them as they are, what follows goes elsewhere.
        if (!t.image->isDetached()) t.image->detach();
        if (t.own && !Views(t.surface, t.surfaceSerial, *t.image)) EndPainting();
    }
    QPainter* painter = t.Active();
    if (t.kind != Target::Kind::Painter && (!painter || !painter->isActive())) {
        QPaintDevice* device = t.device;
        if (ownImage) {
            t.surface = ViewOf(*t.image);
            t.surfaceSerial = DataSerial(*t.image);
            device = &t.surface;
        }
        if (!device) return nullptr;
        if (t.kind == Target::Kind::Paged && !t.docStarted) {
            t.docStarted = true;
            t.pageOpen = true;
        }
        t.own = std::make_unique<QPainter>();
        t.prepared = false;
        if (!t.own->begin(device)) {
            t.own.reset();
            return nullptr;
        }
        painter = t.own.get();
    }
    if (!painter) return nullptr;
    PreparePainter(painter, reach);
    return painter;
}

void GdiContext::PreparePainter(QPainter* painter, const QRectF* reach)
{
    // A painter of our own keeps what the last call left: only what may have changed since
    // (the transform after text, the clip) is set again.
    Target& t = *m_target;
    if (t.kind == Target::Kind::Painter) painter->setWorldTransform(t.baseTransform);
    else if (!t.prepared || painter->transform().type() != QTransform::TxNone) painter->resetTransform();
    if (!t.prepared) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->setOpacity(1.0);
        painter->setBackgroundMode(Qt::TransparentMode);
    }
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // A page description writes every clip change out, the clip's outline and the whole
    // graphics state after it. A drawing that the context's clip shows whole looks the same
    // under any clip that shows it whole: the painter keeps the one it holds, or none.
    if (reach && t.kind == Target::Kind::Paged && t.prepared && ShowsWhole(m_state->clip, *reach)) {
        if (!t.clipKnown || !ShowsWhole(t.appliedClip, *reach)) {
            painter->setClipping(false);
            t.appliedClip.reset();
            t.clipKnown = true;
        }
    } else if (!t.prepared || !t.clipKnown || t.appliedClip != m_state->clip) {
        if (m_state->clip) painter->setClipRegion(*m_state->clip);
        else painter->setClipping(false);
        t.appliedClip = m_state->clip;
        t.clipKnown = true;
    }
    t.prepared = t.kind != Target::Kind::Painter;
}

void GdiContext::EndPainting()
{
    Target& t = *m_target;
    if (t.own && t.own->isActive()) t.own->end();
    t.own.reset();
    t.surface = QImage();
    t.prepared = false;
    t.clipKnown = false;
    if (t.kind == Target::Kind::Painter && t.externalSaved && t.external && t.external->isActive()) {
        t.external->restore();
        t.externalSaved = false;
    }
}

void GdiContext::Flush()
{
    if (m_target->kind != Target::Kind::Painter && m_target->kind != Target::Kind::Paged) EndPainting();
}

QPainter* GdiContext::NativePainter()
{
    // Image targets hand out a fresh painter. A printer's painter lives on through the job,
    // and resetting what it already holds would make a page description repeat its clip and
    // transform: the prepared painter is handed out as it is, and only the transform and the
    // clip, which the caller may change, are looked at again at the next call.
    Target& t = *m_target;
    if (t.kind == Target::Kind::Image || t.kind == Target::Kind::Memory) EndPainting();
    QPainter* painter = BeginPainting();
    if (!painter) return nullptr;
    t.clipKnown = false;
    ReportDamage(QRectF(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES)));
    return painter;
}

QPainter* GdiContext::NativePainter(const QTransform& units, const QRectF& clip, const QRectF* content)
{
    // On a page description every clip change writes the whole clip again: the context's
    // clip and the caller's go out as one rectangle instead of one after the other. Pixel
    // targets keep the two steps, whose rounding to pixels is their own.
    Target& t = *m_target;
    const std::optional<QRegion>& own = m_state->clip;
    if (content && t.kind == Target::Kind::Paged && t.prepared) {
        const QRectF reach = units.mapRect(*content);
        if (ShowsWhole(own, reach)) {
            // No clip is needed: the painter keeps one that shows all the caller draws, or
            // none, and the clip stays known.
            QPainter* painter = BeginPainting(&reach);
            if (!painter) return nullptr;
            ReportDamage(reach);
            painter->setPen(Qt::NoPen);
            painter->setWorldTransform(units);
            return painter;
        }
    }
    const bool oneRect = t.kind == Target::Kind::Paged && t.prepared && (!own || own->rectCount() == 1) &&
                         units.type() <= QTransform::TxScale;
    if (oneRect) {
        // The clip is set below in place of the context's own.
        t.appliedClip = own;
        t.clipKnown = true;
    }
    QPainter* painter = NativePainter();
    if (!painter) return nullptr;
    // A page description writes the painter's pen again with every clip and transform; the
    // caller draws with pens of its own, so none is left for those to write.
    if (t.kind == Target::Kind::Paged) painter->setPen(Qt::NoPen);
    if (oneRect) {
        QRectF area = units.mapRect(clip);
        if (own) area &= QRectF(own->boundingRect());
        painter->setClipRect(area);
        painter->setWorldTransform(units);
    } else {
        painter->setWorldTransform(units * painter->worldTransform());
        painter->setClipRect(clip, Qt::IntersectClip);
    }
    return painter;
}

void GdiContext::RetargetToSelectedBitmap()
{
    EndPainting();
    m_target->image = m_state->bitmapImage.get();
    RefreshMapping();
}

void GdiContext::ReportDamage(const QRectF& deviceBounds)
{
    if (!m_target->damage || deviceBounds.isEmpty()) return;
    const QRect r = deviceBounds.toAlignedRect().adjusted(-1, -1, 1, 1);
    m_target->damage(Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()));
}

QRect GdiContext::DeviceBounds() const
{
    // A recording grows with what is drawn into it: it has no edges to clip against.
    if (m_target->picture) return QRect(-(1 << 29), -(1 << 29), 1 << 30, 1 << 30);
    return QRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
}

QRegion GdiContext::VisibleRegion() const
{
    return m_state->clip ? (*m_state->clip & DeviceBounds()) : QRegion(DeviceBounds());
}

// ---- coordinates --------------------------------------------------------------------------------

QPointF GdiContext::ToDevice(double x, double y) const
{
    const Mapping& m = m_state->mapping;
    return QPointF(std::round(m.ToDeviceX(x)), std::round(m.ToDeviceY(y)));
}

QPointF GdiContext::ToDevice(Point p) const { return ToDevice(p.x, p.y); }

double GdiContext::DevicePenWidth() const
{
    const int width = m_state->pen.GetLogPen().lopnWidth;
    if (width <= 0) return 0;
    const double device = std::fabs(width * m_state->mapping.ScaleX());
    return device < 1.5 ? 0 : std::round(device);
}

// ---- brushes and pens ---------------------------------------------------------------------------

void GdiContext::FillWithBrush(QPainter* painter, const QPainterPath& devicePath, const Brush& brush, int rop2)
{
    const LogBrush& lb = brush.GetLogBrush();
    if (lb.lbStyle == BS_NULL || devicePath.isEmpty()) return;
    const bool raster = SupportsRasterOps();
    QBrush qbrush;
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    if (lb.lbStyle == BS_SOLID) {
        const auto mixed = MixColour(PlainColor(lb.lbColor), rop2, raster);
        if (!mixed) return;
        qbrush = QBrush(mixed->colour);
        mode = mixed->mode;
    } else {
        if (rop2 == R2_NOP) return;
        QImage pattern;
        if (lb.lbStyle == BS_HATCHED) {
            pattern = QImage(8, 8, QImage::Format_ARGB32);
            const QRgb ink = ToQColor(PlainColor(lb.lbColor)).rgb();
            const QRgb paper = m_state->bkMode == OPAQUE ? ToQColor(PlainColor(m_state->bkColor)).rgb() : 0;
            const uint8_t* rows = kHatches[std::clamp(lb.lbHatch, 0, 5)];
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) pattern.setPixel(x, y, (rows[y] & (0x80 >> x)) ? ink : paper);
        } else if (const QImage* image = brush.PatternImage()) {
            pattern = image->convertToFormat(QImage::Format_ARGB32);
            if (brush.IsMonochromePattern()) {
                // 0 bits take the text colour, 1 bits the background colour.
                const QRgb ink = ToQColor(PlainColor(m_state->textColor)).rgb();
                const QRgb paper = ToQColor(PlainColor(m_state->bkColor)).rgb();
                for (int y = 0; y < pattern.height(); ++y) {
                    auto* row = reinterpret_cast<QRgb*>(pattern.scanLine(y));
                    for (int x = 0; x < pattern.width(); ++x)
                        row[x] = (row[x] & 0x00FFFFFF) == 0x00FFFFFF ? paper : ink;
                }
            }
        } else {
            return;
        }
        mode = MixImage(&pattern, rop2, raster);
        qbrush = QBrush(pattern);
        qbrush.setTransform(QTransform::fromTranslate(m_state->brushOrg.x, m_state->brushOrg.y));
    }
    painter->setCompositionMode(mode);
    // On paper a rectangle goes out as one rectangle operator, not as a path of four lines:
    // bar codes fill dozens of them on every page of a merge.
    if (m_target->kind == Target::Kind::Paged && devicePath.elementCount() == 5) {
        const QRectF box = devicePath.boundingRect();
        QPainterPath rectangle;
        rectangle.addRect(box);
        if (rectangle == devicePath) {
            painter->fillRect(box, qbrush);
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            return;
        }
    }
    QPainterPath path = devicePath;
    path.setFillRule(devicePath.fillRule());
    painter->fillPath(path, qbrush);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

namespace {

QVector<qreal> DashPattern(UINT style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT:
    case PS_ALTERNATE: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// A part of a stroke drawn on its own, and the dash offset (pixels) its pattern starts at.
struct StrokePiece {
    QPainterPath path;
    double dashOffset = 0;
};

// Qt's one-pixel stroker walks a segment from its lower to its higher end along the
// major axis and leaves out the higher end, whatever way the segment runs. A segment
// running the other way is moved one pixel along itself, so that, like a forward one, it
// keeps its start pixel and leaves out its end. Each segment is a subpath of its own, so
// that no join handling adds or drops a vertex: a vertex is the start of exactly one
// segment. Qt starts a dash pattern afresh on each subpath; a styled line is therefore
// cut into one piece per segment, each starting where the pattern left off. lines holds
// only moves and straight segments.
std::vector<StrokePiece> OpenLinePieces(const QPainterPath& lines, bool dashed)
{
    std::vector<StrokePiece> pieces(dashed ? 0 : 1);
    double travelled = 0;
    QPointF from;
    for (int i = 0; i < lines.elementCount(); ++i) {
        const QPainterPath::Element element = lines.elementAt(i);
        const QPointF to(element.x, element.y);
        const QPointF d = to - from;
        const double major = std::max(std::fabs(d.x()), std::fabs(d.y()));
        if (element.isLineTo() && major > 0) {
            const bool backwards = std::fabs(d.x()) >= std::fabs(d.y()) ? d.x() < 0 : d.y() < 0;
            const QPointF shift = backwards ? -d / major : QPointF();
            if (dashed) pieces.push_back({QPainterPath(), travelled});
            pieces.back().path.moveTo(from + shift);
            pieces.back().path.lineTo(to + shift);
            travelled += major;
        }
        from = to;
    }
    return pieces;
}

} // namespace

StrokePasses StrokePassesOf(const GdiState& s, double deviceWidth, bool rasterOps)
{
    StrokePasses strokes;
    const UINT dash = s.pen.FullStyle() & PS_STYLE_MASK;
    if (dash == PS_NULL) return strokes;
    const auto mixed = MixColour(PlainColor(s.pen.GetLogPen().lopnColor), s.rop2, rasterOps);
    if (!mixed) return strokes;
    const bool geometric = (s.pen.FullStyle() & PS_TYPE_MASK) == PS_GEOMETRIC;
    QPen pen(mixed->colour, deviceWidth);
    if (deviceWidth == 0) {
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
    } else {
        const UINT cap = s.pen.FullStyle() & PS_ENDCAP_MASK;
        const UINT join = s.pen.FullStyle() & PS_JOIN_MASK;
        pen.setCapStyle(cap == PS_ENDCAP_SQUARE ? Qt::SquareCap : cap == PS_ENDCAP_FLAT ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(join == PS_JOIN_BEVEL ? Qt::BevelJoin : join == PS_JOIN_MITER ? Qt::MiterJoin : Qt::RoundJoin);
        // The limit counts the whole mitre in line widths; Qt counts from the join
        // point, half of it.
        pen.setMiterLimit(s.miterLimit / 2);
    }
    // Styled lines are one pixel wide unless the pen is geometric.
    const QVector<qreal> dashes = (deviceWidth == 0 || geometric) ? DashPattern(dash) : QVector<qreal>{};
    strokes.dashed = !dashes.isEmpty();
    if (strokes.dashed && s.bkMode == OPAQUE) {
        // The gaps of a styled line show the background colour.
        if (const auto gap = MixColour(PlainColor(s.bkColor), s.rop2, rasterOps)) {
            QPen under = pen;
            under.setColor(gap->colour);
            strokes.pass[strokes.count++] = {under, gap->mode};
        }
    }
    if (strokes.dashed) pen.setDashPattern(dashes);
    strokes.pass[strokes.count++] = {pen, mixed->mode};
    return strokes;
}

void GdiContext::PaintShape(const QPainterPath& fillPath, const QPainterPath& strokePath, StrokeRule rule)
{
    GdiState& s = *m_state;
    if (s.pathOpen) {
        s.path.addPath(strokePath.isEmpty() ? fillPath : strokePath);
        return;
    }
    QPainter* painter = BeginPainting();
    if (!painter) return;
    QRectF damage;
    if (!fillPath.isEmpty()) {
        QPainterPath path = fillPath;
        path.setFillRule(s.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        FillWithBrush(painter, path, s.brush, s.rop2);
        damage |= path.boundingRect();
    }
    if (!strokePath.isEmpty()) {
        const double width = DevicePenWidth();
        const StrokePasses strokes = StrokePassesOf(s, width, SupportsRasterOps());
        if (strokes.count > 0) {
            painter->setBrush(Qt::NoBrush);
            const std::vector<StrokePiece> pieces = rule == StrokeRule::OpenLines && width == 0
                                                        ? OpenLinePieces(strokePath, strokes.dashed)
                                                        : std::vector<StrokePiece>{{strokePath}};
            for (int i = 0; i < strokes.count; ++i) {
                QPen qpen = strokes.pass[i].pen;
                painter->setCompositionMode(strokes.pass[i].mode);
                for (const StrokePiece& piece : pieces) {
                    if (qpen.style() == Qt::CustomDashLine) qpen.setDashOffset(piece.dashOffset);
                    // A line on a whole coordinate lies between two rows of pixel centres;
                    // nudged a little it always takes the row below and right of it.
                    painter->strokePath(piece.path.translated(1.0 / 64, 1.0 / 64), qpen);
                }
            }
            painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
            const double grow = std::max(1.0, width);
            damage |= strokePath.boundingRect().adjusted(-grow, -grow, grow, grow);
        }
    }
    ReportDamage(damage);
}

// ---- print jobs -----------------------------------------------------------------------------------

bool GdiContext::IsPagedTarget() const { return m_target->kind == Target::Kind::Paged; }

int GdiContext::StartDoc(const std::string& documentName)
{
    Target& t = *m_target;
    if (t.kind != Target::Kind::Paged) return 1;
    if (t.docStarted) return -1;
    if (t.job.setName) t.job.setName(documentName);
    t.pagesEnded = 0;
    t.pageOpen = false;
    if (!BeginPainting()) return -1;
    t.docStarted = true;
    return 1;
}

int GdiContext::StartPage()
{
    Target& t = *m_target;
    if (t.kind != Target::Kind::Paged) return 1;
    if (!t.docStarted && StartDoc(std::string()) <= 0) return -1;
    if (t.pageOpen) return 1;
    if (t.pagesEnded > 0 && !t.paged->newPage()) return -1;
    t.pageOpen = true;
    return 1;
}

int GdiContext::EndPage()
{
    Target& t = *m_target;
    if (t.kind != Target::Kind::Paged) return 1;
    if (!t.docStarted || !t.pageOpen) return -1;
    t.pageOpen = false;
    ++t.pagesEnded;
    return 1;
}

int GdiContext::EndDoc()
{
    Target& t = *m_target;
    if (t.kind != Target::Kind::Paged) return 1;
    if (!t.docStarted) return -1;
    EndPainting();
    t.docStarted = false;
    t.pageOpen = false;
    return t.job.accepted && !t.job.accepted() ? -1 : 1;
}

int GdiContext::AbortDoc()
{
    Target& t = *m_target;
    if (t.kind != Target::Kind::Paged) return 1;
    if (t.job.abort) t.job.abort();
    EndPainting();
    t.docStarted = false;
    t.pageOpen = false;
    return 1;
}

} // namespace plat
