// Creation, capabilities, saved states, mapping, selected objects and attributes of a raw
// device context.

#include "platform/gdi/GdiInternals.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPicture>
#include <QScreen>

#include <cmath>

namespace plat {

// The map is created on first use and returned by reference, so writers change the one shared
// copy. Contexts that take it copy it into their target when they are created.
std::map<int, int>& ScreenCapOverrides()
{
    static std::map<int, int> overrides;
    return overrides;
}

namespace {

int DpiOfImage(const QImage& image, bool horizontal)
{
    // Images store dots per metre: 3780 x 0.0254 rounds to 96 dpi and 11811 to 300. An image with
    // no resolution set counts as 96.
    const int dpm = horizontal ? image.dotsPerMeterX() : image.dotsPerMeterY();
    return dpm > 0 ? static_cast<int>(std::lround(dpm * 0.0254)) : 96;
}

// Fills a target from a page layout: width and height are the printable area, the physical size is
// the whole sheet, and the offsets run from the sheet's corner to the printable area. A dpi of 0
// or less becomes 300. A sheet 210 mm wide at 300 dpi gives 210 x 300 / 25.4 = 2480 pixels.
void SetPagedMetrics(GdiContext::Target& target, const QPageLayout& layout, int dpi)
{
    // From millimetres, so the sizes do not pick up the rounding of points.
    const double perMm = (dpi > 0 ? dpi : 300) / 25.4;
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    auto px = [perMm](double mm) { return static_cast<int>(std::lround(mm * perMm)); };
    target.width = std::max(1, px(paint.width()));
    target.height = std::max(1, px(paint.height()));
    target.dpiX = target.dpiY = dpi > 0 ? dpi : 300;
    target.bitsPixel = 24;
    target.physicalWidth = px(full.width());
    target.physicalHeight = px(full.height());
    target.offsetX = px(paint.left() - full.left());
    target.offsetY = px(paint.top() - full.top());
}

void SetScreenMetrics(GdiContext::Target& target)
{
    // These values stand when there is no GUI application or no primary screen, so a context can
    // still be made and measured in a console program.
    target.dpiX = target.dpiY = 96;
    target.width = 1024;
    target.height = 768;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            target.dpiX = std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchX())));
            target.dpiY = std::max(1, static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
            target.width = std::max(1, screen->geometry().width());
            target.height = std::max(1, screen->geometry().height());
        }
    }
    target.bitsPixel = 32;
    // A snapshot: overrides set later do not reach this target.
    target.capOverrides = ScreenCapOverrides();
}

} // namespace

// ---- creation -----------------------------------------------------------------------------

GdiContext::GdiContext(std::unique_ptr<Target> target)
    : m_target(std::move(target)), m_state(std::make_unique<GdiState>())
{
    // The font record is copied as well as the handle, because text is described by the record
    // while the handle is what a later selection hands back.
    m_state->font = static_cast<Font*>(GetStockObject(SYSTEM_FONT))->GetLogFont();
    m_state->fontHandle = static_cast<Font*>(GetStockObject(SYSTEM_FONT));
    m_state->penHandle = static_cast<Pen*>(GetStockObject(BLACK_PEN));
    m_state->brushHandle = static_cast<Brush*>(GetStockObject(WHITE_BRUSH));
    m_state->paletteHandle = static_cast<Palette*>(GetStockObject(DEFAULT_PALETTE));
    // This comes last because the device metrics are read from the finished target, overrides
    // included.
    RefreshMapping();
}

GdiContext::~GdiContext() { EndPainting(); }

// Draws into the caller's image without copying it. Only the pointer is kept, so the image must
// outlive the context; a null or empty image gives no context.
std::unique_ptr<GdiContext> GdiContext::ForImage(QImage* image)
{
    if (!image || image->isNull()) return nullptr;
    auto target = std::make_unique<Target>();
    target->kind = Target::Kind::Image;
    target->image = image;
    target->width = image->width();
    target->height = image->height();
    target->dpiX = DpiOfImage(*image, true);
    target->dpiY = DpiOfImage(*image, false);
    target->bitsPixel = image->depth();
    target->capOverrides = ScreenCapOverrides();
    return std::unique_ptr<GdiContext>(new GdiContext(std::move(target)));
}

std::unique_ptr<GdiContext> GdiContext::ForPaintDevice(QPaintDevice* device)
{
    if (!device) return nullptr;
    auto target = std::make_unique<Target>();
    target->kind = Target::Kind::PaintDevice;
    target->device = device;
    target->picture = device->devType() == QInternal::Picture;
    target->width = std::max(1, device->width());
    target->height = std::max(1, device->height());
    target->dpiX = std::max(1, device->logicalDpiX());
    target->dpiY = std::max(1, device->logicalDpiY());
    // A picture records commands and has no pixels of its own, so it is given a depth of 32.
    target->bitsPixel = target->picture ? 32 : std::max(1, device->depth());
    target->capOverrides = ScreenCapOverrides();
    return std::unique_ptr<GdiContext>(new GdiContext(std::move(target)));
}

// Borrows a painter that is already active and keeps its state with save(), noting in the target
// that a matching restore is owed. The painter must stay valid while the context uses it. A
// painter with no device leaves the target's default size and resolution in place.
std::unique_ptr<GdiContext> GdiContext::ForPainter(QPainter* painter)
{
    if (!painter || !painter->isActive()) return nullptr;
    auto target = std::make_unique<Target>();
    target->kind = Target::Kind::Painter;
    target->external = painter;
    QPaintDevice* device = painter->device();
    target->device = device;
    if (device) {
        target->width = std::max(1, device->width());
        target->height = std::max(1, device->height());
        target->dpiX = std::max(1, device->logicalDpiX());
        target->dpiY = std::max(1, device->logicalDpiY());
        target->bitsPixel = std::max(1, device->depth());
        // The device type is checked before the cast; with the image known, a painter context can
        // do raster operations.
        if (device->devType() == QInternal::Image) target->image = static_cast<QImage*>(device);
        target->picture = device->devType() == QInternal::Picture;
    }
    target->capOverrides = ScreenCapOverrides();
    painter->save();
    target->externalSaved = true;
    // The caller's own transform is remembered so that the context's drawing can be placed on top
    // of it.
    target->baseTransform = painter->worldTransform();
    return std::unique_ptr<GdiContext>(new GdiContext(std::move(target)));
}

std::unique_ptr<GdiContext> GdiContext::ForPagedDevice(QPagedPaintDevice* device, PrintJobControl job)
{
    if (!device) return nullptr;
    auto target = std::make_unique<Target>();
    target->kind = Target::Kind::Paged;
    target->device = device;
    target->paged = device;
    target->job = std::move(job);
    // This must run before the two assignments below, which replace the width and height worked
    // out from the layout. The resolution, sheet size and offsets it sets are kept.
    SetPagedMetrics(*target, device->pageLayout(), device->logicalDpiX());
    // Drawing coordinates are the device's own pixels.
    target->width = std::max(1, device->width());
    target->height = std::max(1, device->height());
    return std::unique_ptr<GdiContext>(new GdiContext(std::move(target)));
}

// Makes a context for questions only: with a layout it answers as a printer page, without one as
// the screen, and dotsPerInch is then ignored.
std::unique_ptr<GdiContext> GdiContext::ForInformation(const QPageLayout* layout, int dotsPerInch)
{
    auto target = std::make_unique<Target>();
    target->kind = Target::Kind::Information;
    if (layout) SetPagedMetrics(*target, *layout, dotsPerInch);
    else SetScreenMetrics(*target);
    return std::unique_ptr<GdiContext>(new GdiContext(std::move(target)));
}

std::unique_ptr<GdiContext> GdiContext::ForScreen() { return ForInformation(nullptr, 0); }

// Takes only resolution, depth and overrides from the reference, not its size or its selected
// objects. Without a reference the screen supplies these values.
std::unique_ptr<GdiContext> GdiContext::CreateCompatible(const GdiContext* reference)
{
    auto target = std::make_unique<Target>();
    if (reference) {
        const Target& ref = *reference->m_target;
        target->dpiX = ref.dpiX;
        target->dpiY = ref.dpiY;
        target->bitsPixel = ref.bitsPixel;
        target->capOverrides = ref.capOverrides;
    } else {
        SetScreenMetrics(*target);
    }
    // The kind must be set before the default bitmap is selected, since SelectBitmap refuses a
    // context of another kind.
    target->kind = Target::Kind::Memory;
    auto dc = std::unique_ptr<GdiContext>(new GdiContext(std::move(target)));
    dc->SelectBitmap(GetDefaultBitmap());
    return dc;
}

// ---- capabilities -------------------------------------------------------------------------

void GdiContext::SetDeviceCapOverride(int index, int value)
{
    m_target->capOverrides[index] = value;
    // The mapping holds its own copy of size and resolution, so an override of one of them has no
    // effect on coordinates until it is passed on here.
    RefreshMapping();
}

// Affects contexts created afterwards; existing ones keep the copy they took.
void GdiContext::SetScreenCapOverride(int index, int value) { ScreenCapOverrides()[index] = value; }
void GdiContext::ClearScreenCapOverrides() { ScreenCapOverrides().clear(); }

// An override wins over everything else, and an index not handled here gives 0. Derived values ask
// for their inputs through this same method, so overriding LOGPIXELSX also changes HORZSIZE.
int GdiContext::GetDeviceCaps(int index) const
{
    const Target& t = *m_target;
    if (auto it = t.capOverrides.find(index); it != t.capOverrides.end()) return it->second;
    auto cap = [this](int i) { return GetDeviceCaps(i); };
    // A positive sheet width marks an information context made from a page layout, which must
    // answer like the printer it stands for.
    const bool printer = t.kind == Target::Kind::Paged || t.physicalWidth > 0;
    switch (index) {
    case DRIVERVERSION: return 0x400;
    case TECHNOLOGY: return printer ? DT_RASPRINTER : (t.picture ? DT_METAFILE : DT_RASDISPLAY);
    // Millimetres from pixels: 1024 pixels at 96 dpi give 270.9, reported as 271. The lower bound
    // of 1 guards the division against an override of 0.
    case HORZSIZE: return static_cast<int>(std::lround(cap(HORZRES) * 25.4 / std::max(1, cap(LOGPIXELSX))));
    case VERTSIZE: return static_cast<int>(std::lround(cap(VERTRES) * 25.4 / std::max(1, cap(LOGPIXELSY))));
    // A memory context takes its size from the current target image, so the answer follows the
    // selected bitmap and not the stored width.
    case HORZRES: return t.kind == Target::Kind::Memory && t.image ? t.image->width() : t.width;
    case VERTRES: return t.kind == Target::Kind::Memory && t.image ? t.image->height() : t.height;
    case BITSPIXEL: return t.bitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    // Depths up to 8 bits are treated as palette devices here and in the palette entries below;
    // deeper ones report -1.
    case NUMCOLORS: return cap(BITSPIXEL) <= 8 ? 20 : -1;
    case RASTERCAPS: {
        int caps = RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_STRETCHDIB;
        if (printer) caps |= RC_SCALING;
        if (cap(BITSPIXEL) <= 8) caps |= RC_PALETTE;
        return caps;
    }
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    // The diagonal of the two aspects above: the square root of 36² + 36² is 50.9, rounded to 51.
    case ASPECTXY: return 51;
    case LOGPIXELSX: return t.dpiX;
    case LOGPIXELSY: return t.dpiY;
    case SIZEPALETTE: return cap(BITSPIXEL) <= 8 ? 256 : 0;
    case NUMRESERVED: return cap(BITSPIXEL) <= 8 ? 20 : 0;
    case COLORRES: return cap(BITSPIXEL) <= 8 ? 18 : 24;
    case PHYSICALWIDTH: return t.physicalWidth;
    case PHYSICALHEIGHT: return t.physicalHeight;
    case PHYSICALOFFSETX: return t.offsetX;
    case PHYSICALOFFSETY: return t.offsetY;
    default: return 0;
    }
}

bool GdiContext::IsInformationOnly() const { return m_target->kind == Target::Kind::Information; }

// Raster operations need pixels that can be read back, so only image-backed targets qualify; a
// painter does when its device is a QImage, while pages and information contexts do not.
bool GdiContext::SupportsRasterOps() const
{
    switch (m_target->kind) {
    case Target::Kind::Image:
    case Target::Kind::Memory: return true;
    case Target::Kind::Painter: return m_target->image != nullptr;
    case Target::Kind::PaintDevice: return m_target->device && m_target->device->devType() == QInternal::Image;
    default: return false;
    }
}

QImage* GdiContext::TargetImage() const { return m_target->image; }

void GdiContext::SetDamageCallback(std::function<void(const Rect&)> callback)
{
    // Kept in the target and not in the drawing state, so SaveDC and RestoreDC leave it alone. A
    // new callback replaces the previous one.
    m_target->damage = std::move(callback);
}

// Goes through GetDeviceCaps instead of reading the target, so that overrides reach the mapping as
// well.
DeviceMetrics GdiContext::Metrics() const
{
    return {GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES), GetDeviceCaps(LOGPIXELSX), GetDeviceCaps(LOGPIXELSY)};
}

void GdiContext::RefreshMapping() { m_state->mapping.SetDevice(Metrics()); }

// ---- saved states -----------------------------------------------------------------------------

int GdiContext::SaveDC()
{
    // The whole state is copied and the current one stays in use. The returned level counts from 1
    // and is the number RestoreDC accepts.
    m_saved.push_back(std::make_unique<GdiState>(*m_state));
    return static_cast<int>(m_saved.size());
}

// A positive level is absolute and a negative one counts back from the latest save. With three
// saved, -1 and 3 both pick the last, while 1 picks the first and drops the other two. Level 0 or
// one out of range fails and changes nothing.
bool GdiContext::RestoreDC(int level)
{
    const int count = static_cast<int>(m_saved.size());
    const int index = level < 0 ? count + level : level - 1;
    if (level == 0 || index < 0 || index >= count) return false;
    Bitmap* previousBitmap = m_state->bitmapHandle;
    // Held by shared pointer because replacing the state may release the last other reference, and
    // the image is still compared below.
    const std::shared_ptr<QImage> previousImage = m_state->bitmapImage;
    m_state = std::move(m_saved[static_cast<size_t>(index)]);
    // Drops the slot just emptied by the move together with every state saved after it.
    m_saved.resize(static_cast<size_t>(index));
    // A memory context draws into its selected bitmap, so a restored state with another bitmap, or
    // another image under the same handle, has to redirect the target.
    if (m_target->kind == Target::Kind::Memory &&
        (m_state->bitmapHandle != previousBitmap || m_state->bitmapImage != previousImage))
        RetargetToSelectedBitmap();
    return true;
}

int GdiContext::SaveLevel() const { return static_cast<int>(m_saved.size()); }

// ---- mapping ------------------------------------------------------------------------------------

int GdiContext::SetMapMode(int mode)
{
    // The size may have changed since the last refresh, for instance through another bitmap, and
    // the new mode should be set up from current metrics.
    RefreshMapping();
    return m_state->mapping.SetMode(mode);
}

int GdiContext::GetMapMode() const { return m_state->mapping.Mode(); }

Point GdiContext::SetWindowOrg(int x, int y)
{
    const Point old = m_state->mapping.WindowOrg();
    m_state->mapping.SetWindowOrg({x, y});
    return old;
}

Point GdiContext::OffsetWindowOrg(int dx, int dy)
{
    const Point old = m_state->mapping.WindowOrg();
    m_state->mapping.SetWindowOrg({old.x + dx, old.y + dy});
    return old;
}

Point GdiContext::GetWindowOrg() const { return m_state->mapping.WindowOrg(); }

Point GdiContext::SetViewportOrg(int x, int y)
{
    const Point old = m_state->mapping.ViewportOrg();
    m_state->mapping.SetViewportOrg({x, y});
    return old;
}

Point GdiContext::OffsetViewportOrg(int dx, int dy)
{
    const Point old = m_state->mapping.ViewportOrg();
    m_state->mapping.SetViewportOrg({old.x + dx, old.y + dy});
    return old;
}

Point GdiContext::GetViewportOrg() const { return m_state->mapping.ViewportOrg(); }

// The previous extent is returned whether or not the mapping takes the new one, so only ok tells a
// refusal apart; it may be null.
Size GdiContext::SetWindowExt(int cx, int cy, bool* ok)
{
    const Size old = m_state->mapping.WindowExt();
    const bool done = m_state->mapping.SetWindowExt({cx, cy});
    if (ok) *ok = done;
    return old;
}

Size GdiContext::SetViewportExt(int cx, int cy, bool* ok)
{
    const Size old = m_state->mapping.ViewportExt();
    const bool done = m_state->mapping.SetViewportExt({cx, cy});
    if (ok) *ok = done;
    return old;
}

// Reports like SetWindowExt: the old extent as the result, acceptance through ok.
Size GdiContext::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom, bool* ok)
{
    const Size old = m_state->mapping.WindowExt();
    const bool done = m_state->mapping.ScaleWindowExt(xNum, xDenom, yNum, yDenom);
    if (ok) *ok = done;
    return old;
}

Size GdiContext::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom, bool* ok)
{
    const Size old = m_state->mapping.ViewportExt();
    const bool done = m_state->mapping.ScaleViewportExt(xNum, xDenom, yNum, yDenom);
    if (ok) *ok = done;
    return old;
}

Size GdiContext::GetWindowExt() const { return m_state->mapping.WindowExt(); }
Size GdiContext::GetViewportExt() const { return m_state->mapping.ViewportExt(); }
const Mapping& GdiContext::GetMapping() const { return m_state->mapping; }

// Replaces the mapping whole, including the device metrics it carries, which stay until the next
// refresh.
void GdiContext::SetMapping(const Mapping& mapping) { m_state->mapping = mapping; }

void GdiContext::LPtoDP(Point* points, int count) const
{
    if (points) m_state->mapping.LPtoDP(points, count);
}

void GdiContext::DPtoLP(Point* points, int count) const
{
    if (!points) return;
    // Points are converted in place, and a count of 0 or less does nothing.
    for (int i = 0; i < count; ++i) points[i] = m_state->mapping.DPtoLP(points[i]);
}

void GdiContext::LPtoDP(Rect* rect) const
{
    if (rect) *rect = m_state->mapping.LPtoDP(*rect);
}

void GdiContext::DPtoLP(Rect* rect) const
{
    if (rect) *rect = m_state->mapping.DPtoLP(*rect);
}

void GdiContext::LPtoDP(Size* size) const
{
    if (size) *size = m_state->mapping.LPtoDP(*size);
}

void GdiContext::DPtoLP(Size* size) const
{
    if (size) *size = m_state->mapping.DPtoLP(*size);
}

// ---- objects -------------------------------------------------------------------------------------

Pen* GdiContext::SelectPen(Pen* pen)
{
    if (!pen) return nullptr;
    Pen* old = m_state->penHandle;
    m_state->pen = *pen;
    m_state->penHandle = pen;
    return old;
}

Brush* GdiContext::SelectBrush(Brush* brush)
{
    if (!brush) return nullptr;
    Brush* old = m_state->brushHandle;
    m_state->brush = *brush;
    m_state->brushHandle = brush;
    return old;
}

Font* GdiContext::SelectFont(Font* font)
{
    if (!font) return nullptr;
    Font* old = m_state->fontHandle;
    // The record is taken at selection, and GetCurrentLogFont answers from this copy without
    // asking the font object again.
    m_state->font = font->GetLogFont();
    m_state->fontHandle = font;
    return old;
}

Bitmap* GdiContext::SelectBitmap(Bitmap* bitmap)
{
    // Only memory contexts can change their bitmap, and a refusal leaves the current one selected.
    if (!bitmap || !bitmap->IsValid() || m_target->kind != Target::Kind::Memory) return nullptr;
    Bitmap* old = m_state->bitmapHandle;
    m_state->bitmapHandle = bitmap;
    // The state shares ownership of the image, so saved states keep their pixels alive as well.
    m_state->bitmapImage = bitmap->SharedImage();
    m_state->bitmapMonochrome = bitmap->IsMonochrome();
    // Must follow the assignments above, because the target is redirected to the bitmap the state
    // now names.
    RetargetToSelectedBitmap();
    return old;
}

// Casts by the object's own type tag and passes it to the matching selection, whose result it
// returns.
GdiObject* GdiContext::SelectObject(GdiObject* object)
{
    if (!object) return nullptr;
    switch (object->Type()) {
    case GdiObjectType::Pen: return SelectPen(static_cast<Pen*>(object));
    case GdiObjectType::Brush: return SelectBrush(static_cast<Brush*>(object));
    case GdiObjectType::Font: return SelectFont(static_cast<Font*>(object));
    case GdiObjectType::Bitmap: return SelectBitmap(static_cast<Bitmap*>(object));
    case GdiObjectType::Palette: return SelectPalette(static_cast<Palette*>(object), false);
    // A region becomes the clip and is not remembered as a selected object, so there is no
    // previous one to return.
    case GdiObjectType::Region: SelectClipRgn(static_cast<Region*>(object)); return nullptr;
    }
    return nullptr;
}

GdiObject* GdiContext::SelectStockObject(int index)
{
    GdiObject* stock = GetStockObject(index);
    // An index with no stock object gives null and selects nothing.
    return stock ? SelectObject(stock) : nullptr;
}

Palette* GdiContext::SelectPalette(Palette* palette, bool /*forceBackground*/)
{
    if (!palette) return nullptr;
    Palette* old = m_state->paletteHandle;
    // Only the handle changes; no colours are mapped here, and the background flag has no effect.
    m_state->paletteHandle = palette;
    return old;
}

UINT GdiContext::RealizePalette() { return 0; }

Pen* GdiContext::GetCurrentPen() const { return m_state->penHandle; }
Brush* GdiContext::GetCurrentBrush() const { return m_state->brushHandle; }
Font* GdiContext::GetCurrentFont() const { return m_state->fontHandle; }
Bitmap* GdiContext::GetCurrentBitmap() const { return m_state->bitmapHandle; }
Palette* GdiContext::GetCurrentPalette() const { return m_state->paletteHandle; }
LogFont GdiContext::GetCurrentLogFont() const { return m_state->font; }

// ---- attributes ---------------------------------------------------------------------------------

COLORREF GdiContext::SetBkColor(COLORREF color) { return std::exchange(m_state->bkColor, color); }
COLORREF GdiContext::GetBkColor() const { return m_state->bkColor; }

int GdiContext::SetBkMode(int mode)
{
    // An unknown mode leaves the state as it is and returns 0, which is not a valid mode, so
    // callers can tell failure from an old value. The other checked mode setters below follow the
    // same rule.
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return std::exchange(m_state->bkMode, mode);
}

int GdiContext::GetBkMode() const { return m_state->bkMode; }
COLORREF GdiContext::SetTextColor(COLORREF color) { return std::exchange(m_state->textColor, color); }
COLORREF GdiContext::GetTextColor() const { return m_state->textColor; }

int GdiContext::SetROP2(int mode)
{
    // The raster operations are consecutive numbers from R2_BLACK to R2_WHITE, so a range test
    // covers them.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return std::exchange(m_state->rop2, mode);
}

int GdiContext::GetROP2() const { return m_state->rop2; }

int GdiContext::SetPolyFillMode(int mode)
{
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return std::exchange(m_state->polyFillMode, mode);
}

int GdiContext::GetPolyFillMode() const { return m_state->polyFillMode; }

int GdiContext::SetStretchBltMode(int mode)
{
    if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
    return std::exchange(m_state->stretchMode, mode);
}

int GdiContext::GetStretchBltMode() const { return m_state->stretchMode; }
// Flags are stored unchecked. The old value may be 0 (left and top), so a 0 returned here does not
// mean failure.
UINT GdiContext::SetTextAlign(UINT align) { return std::exchange(m_state->textAlign, align); }
UINT GdiContext::GetTextAlign() const { return m_state->textAlign; }

bool GdiContext::SetTextJustification(int extra, int breakCount)
{
    // Extra space needs breaks to be shared among: (12, 3) stores both numbers, while (12, 0)
    // stores 0 and 0 and so turns justification off.
    m_state->justifyExtra = breakCount > 0 ? extra : 0;
    m_state->justifyBreaks = breakCount > 0 ? breakCount : 0;
    return true;
}

int GdiContext::SetTextCharacterExtra(int extra) { return std::exchange(m_state->charExtra, extra); }
int GdiContext::GetTextCharacterExtra() const { return m_state->charExtra; }

Point GdiContext::SetBrushOrg(int x, int y) { return std::exchange(m_state->brushOrg, Point{x, y}); }
Point GdiContext::GetBrushOrg() const { return m_state->brushOrg; }

int GdiContext::SetArcDirection(int direction)
{
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
    return std::exchange(m_state->arcDirection, direction);
}

int GdiContext::GetArcDirection() const { return m_state->arcDirection; }

bool GdiContext::SetMiterLimit(float limit, float* old)
{
    // Written as a negated comparison so that NaN is refused along with limits below 1; old is
    // then left unwritten.
    if (!(limit >= 1.0f)) return false;
    if (old) *old = m_state->miterLimit;
    m_state->miterLimit = limit;
    return true;
}

float GdiContext::GetMiterLimit() const { return m_state->miterLimit; }

// The answer depends on the colour alone, not on the target's depth or selected palette.
COLORREF GdiContext::GetNearestColor(COLORREF color) const { return PlainColor(color); }

} // namespace plat
