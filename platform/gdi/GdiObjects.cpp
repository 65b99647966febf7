/*
 * Builds and fills the drawing objects that device contexts select, and hands out the shared stock
 * ones. Constructors and Create calls write into the same members, so an object can be given new
 * contents later; a Create call that returns false leaves the previous contents in place. Pixels
 * of bitmaps and patterns sit behind shared pointers, which a new Create call replaces rather than
 * redraws, so other holders of the old image keep it. Stock objects are made on first request and
 * flagged, and DeleteObject relies on that flag to refuse them.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/core/CodePage.h"
#include "platform/gdi/GdiContext.h"

#include <QImage>

#include <array>
#include <cstdlib>

namespace plat {

// ---- Pen --------------------------------------------------------------------------------

Pen::Pen(int style, int width, COLORREF color) : GdiObject(GdiObjectType::Pen) { CreatePen(style, width, color); }

// Only the brush's style and colour count here: a null brush turns the pen into a null pen, and a
// brush of another style gives just its colour. m_pen gets the dash style alone, while m_fullStyle
// keeps the cap, join and type bits too.
Pen::Pen(int style, int width, const LogBrush& brush) : GdiObject(GdiObjectType::Pen)
{
    m_fullStyle = static_cast<UINT>(style);
    const UINT dash = m_fullStyle & PS_STYLE_MASK;
    m_pen = {dash, width < 0 ? 0 : width, brush.lbStyle == BS_NULL ? 0 : brush.lbColor};
    if (brush.lbStyle == BS_NULL) {
        // IsNull reads m_fullStyle and GetLogPen returns m_pen, so both must change together. Only
        // the dash bits are replaced: PS_GEOMETRIC | PS_DASH, 0x00010001, becomes 0x00010005.
        m_fullStyle = (m_fullStyle & ~static_cast<UINT>(PS_STYLE_MASK)) | PS_NULL;
        m_pen.lopnStyle = PS_NULL;
    }
}

// Cannot fail. A negative width is stored as 0, which means one device pixel.
bool Pen::CreatePen(int style, int width, COLORREF color)
{
    m_fullStyle = static_cast<UINT>(style);
    m_pen = {m_fullStyle & PS_STYLE_MASK, width < 0 ? 0 : width, color};
    return true;
}

bool Pen::CreatePenIndirect(const LogPen& pen)
{
    return CreatePen(static_cast<int>(pen.lopnStyle), pen.lopnWidth, pen.lopnColor);
}

// ---- Brush -------------------------------------------------------------------------------

Brush::Brush() : GdiObject(GdiObjectType::Brush) {}
Brush::~Brush() = default;
Brush::Brush(const Brush& other) = default;
// Copies share one pattern image. That works because the image is const and the Create calls swap
// the pointer instead of changing the pixels.
Brush& Brush::operator=(const Brush& other) = default;

Brush::Brush(COLORREF color) : GdiObject(GdiObjectType::Brush) { CreateSolidBrush(color); }
// The result of the call is dropped, so a hatch style out of range leaves the default solid white
// brush from the member initialisers.
Brush::Brush(int hatchStyle, COLORREF color) : GdiObject(GdiObjectType::Brush) { CreateHatchBrush(hatchStyle, color); }
Brush::Brush(const Bitmap& pattern) : GdiObject(GdiObjectType::Brush) { CreatePatternBrush(pattern); }

bool Brush::CreateSolidBrush(COLORREF color)
{
    m_brush = {BS_SOLID, color, 0};
    // A brush that had a pattern must lose it here, since PatternImage promises null for other
    // kinds of brush.
    m_pattern.reset();
    m_monochrome = false;
    return true;
}

bool Brush::CreateHatchBrush(int style, COLORREF color)
{
    if (style < HS_HORIZONTAL || style > HS_DIAGCROSS) return false;
    m_brush = {BS_HATCHED, color, style};
    m_pattern.reset();
    m_monochrome = false;
    return true;
}

// An empty bitmap is refused before anything changes, which also keeps Image() from being
// dereferenced when null.
bool Brush::CreatePatternBrush(const Bitmap& pattern)
{
    if (!pattern.IsValid()) return false;
    m_brush = {BS_PATTERN, 0, 0};
    // A deep copy, so that later drawing into the bitmap does not alter the brush.
    m_pattern = std::make_shared<const QImage>(pattern.Image()->copy());
    // The copied pixels are 32-bit even for a 1-bit bitmap, so this flag is the only record that
    // they stand for text and background colours.
    m_monochrome = pattern.IsMonochrome();
    return true;
}

// A LogBrush has no bitmap to copy from, so pattern styles end in the default case and the brush
// stays as it was.
bool Brush::CreateBrushIndirect(const LogBrush& brush)
{
    switch (brush.lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush.lbColor);
    case BS_NULL: CreateNullBrush(); return true;
    case BS_HATCHED: return CreateHatchBrush(brush.lbHatch, brush.lbColor);
    default: return false;
    }
}

void Brush::CreateNullBrush()
{
    m_brush = {BS_NULL, 0, 0};
    m_pattern.reset();
    m_monochrome = false;
}

// ---- Font --------------------------------------------------------------------------------

bool Font::CreateFontIndirect(const LogFont& lf)
{
    m_lf = lf;
    // The caller's record may fill all 32 bytes of the name; the last one is overwritten so that
    // the name always ends.
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return true;
}

bool Font::CreateFont(int height, int width, int escapement, int orientation, int weight, uint8_t italic,
                      uint8_t underline, uint8_t strikeOut, uint8_t charSet, uint8_t outPrecision,
                      uint8_t clipPrecision, uint8_t quality, uint8_t pitchAndFamily, const char* face)
{
    LogFont lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    if (face) CopyUtf8(lf.lfFaceName, LF_FACESIZE, face);
    return CreateFontIndirect(lf);
}

bool Font::CreatePointFont(int pointTenths, const char* face, GdiContext* dc)
{
    // Owns the temporary screen context until the function returns, because dc is only a borrowed
    // pointer to it.
    std::unique_ptr<GdiContext> screen;
    if (!dc) {
        screen = GdiContext::ForScreen();
        dc = screen.get();
    }
    // The height in device pixels, then in the context's logical units.
    Point pts[2] = {{0, 0}, {0, MulDiv(dc->GetDeviceCaps(LOGPIXELSY), pointTenths, 720)}};
    // Two points are converted and subtracted so that the origin of the mapping cancels out. At 96
    // dots per inch, 120 tenths of a point give 96 * 120 / 720 = 16 pixels.
    dc->DPtoLP(pts, 2);
    LogFont lf;
    // The absolute value covers mapping modes whose y axis points up; the minus sign then asks for
    // a character height, not a cell height. The 16 pixels above give -16 in MM_TEXT.
    lf.lfHeight = -std::abs(pts[1].y - pts[0].y);
    if (face) CopyUtf8(lf.lfFaceName, LF_FACESIZE, face);
    return CreateFontIndirect(lf);
}

// ---- Bitmap ------------------------------------------------------------------------------

Bitmap::Bitmap() : GdiObject(GdiObjectType::Bitmap) {}
Bitmap::~Bitmap() = default;

namespace {
// Image sizes beyond this are refused rather than attempted.
constexpr int64_t kMaxBitmapPixels = int64_t{1} << 28;

// The product is taken in 64 bits because two large ints could overflow before the comparison. A
// 16384 x 16384 image is exactly the limit and still passes.
bool SizeAcceptable(int width, int height)
{
    return width > 0 && height > 0 && static_cast<int64_t>(width) * height <= kMaxBitmapPixels;
}
} // namespace

bool Bitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (!SizeAcceptable(width, height) || planes != 1) return false;
    if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 24 &&
        bitsPerPixel != 32)
        return false;
    // Storage is 32-bit whatever depth was asked for; only m_monochrome remembers a 1-bit request.
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull()) return false;
    const auto* src = static_cast<const uint8_t*>(bits);
    // Rows are padded to 16 bits.
    const int stride = ((width * static_cast<int>(bitsPerPixel) + 15) / 16) * 2;
    if (src) {
        for (int y = 0; y < height; ++y) {
            // For example, 17 pixels at 1 bit take (17 + 15) / 16 * 2 = 4 bytes a row, and 3
            // pixels at 24 bits take (72 + 15) / 16 * 2 = 10.
            const uint8_t* row = src + static_cast<size_t>(y) * stride;
            auto* out = reinterpret_cast<QRgb*>(image->scanLine(y));
            for (int x = 0; x < width; ++x) {
                switch (bitsPerPixel) {
                // The leftmost pixel is the highest bit of its byte: x = 10 tests bit 0x20 of
                // row[1].
                case 1: out[x] = (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFF : 0xFF000000; break;
                // Source bytes run blue, green, red, so they are picked in reverse for qRgb.
                case 24: out[x] = qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]); break;
                case 32: out[x] = qRgb(row[x * 4 + 2], row[x * 4 + 1], row[x * 4]); break;
                default: out[x] = 0xFF000000; break;
                }
            }
        }
    } else {
        image->fill(QColor(0, 0, 0));
    }
    // Replaced only once the new image is complete. A context that shares the old image goes on
    // holding that one.
    m_image = std::move(image);
    m_monochrome = bitsPerPixel == 1;
    return true;
}

bool Bitmap::CreateCompatibleBitmap(GdiContext* /*dc*/, int width, int height)
{
    // Always a colour bitmap: every device here is true colour.
    if (!SizeAcceptable(width, height)) return false;
    auto image = std::make_shared<QImage>(width, height, QImage::Format_RGB32);
    if (image->isNull()) return false;
    image->fill(QColor(0, 0, 0));
    m_image = std::move(image);
    m_monochrome = false;
    return true;
}

bool Bitmap::CreateFromImage(const QImage& image)
{
    if (image.isNull() || !SizeAcceptable(image.width(), image.height())) return false;
    m_image = std::make_shared<QImage>(image.convertToFormat(QImage::Format_RGB32));
    // Must be read from the source image, as the converted one is always 32 bits deep.
    m_monochrome = image.depth() == 1;
    return true;
}

bool Bitmap::IsValid() const { return m_image && !m_image->isNull(); }

Size Bitmap::GetSize() const { return IsValid() ? Size{m_image->width(), m_image->height()} : Size{}; }

bool Bitmap::IsMonochrome() const { return m_monochrome; }

int Bitmap::BitsPerPixel() const { return IsValid() ? (m_monochrome ? 1 : 32) : 0; }

// ---- Palette -----------------------------------------------------------------------------

bool Palette::CreatePalette(const std::vector<PaletteEntry>& entries)
{
    if (entries.empty()) return false;
    m_entries = entries;
    return true;
}

// Makes a 6 x 6 x 6 colour cube of 216 entries, with levels 51 apart so that the last is 5 * 51 =
// 255. Blue varies fastest: the colour at levels r, g, b has index 36r + 6g + b, so levels 1, 2, 3
// are entry 51.
bool Palette::CreateHalftonePalette()
{
    m_entries.clear();
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                m_entries.push_back(
                    {static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51), 0});
    return true;
}

UINT Palette::GetPaletteEntries(UINT start, UINT count, PaletteEntry* out) const
{
    if (!out || start >= m_entries.size()) return 0;
    // The check on start above keeps this subtraction from wrapping. With 20 entries, start 18 and
    // count 5 give n = 2.
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_entries.size()) - start);
    std::copy_n(m_entries.begin() + start, n, out);
    return n;
}

// Overwrites existing entries only and never lengthens the palette; the return value tells how
// many were taken.
UINT Palette::SetPaletteEntries(UINT start, UINT count, const PaletteEntry* in)
{
    if (!in || start >= m_entries.size()) return 0;
    const UINT n = std::min<UINT>(count, static_cast<UINT>(m_entries.size()) - start);
    std::copy_n(in, n, m_entries.begin() + start);
    return n;
}

// Compares squared distances in RGB over the whole table. An empty palette gives 0, the same as a
// match on the first entry, so callers that care must check the entry count.
UINT Palette::GetNearestPaletteIndex(COLORREF color) const
{
    UINT best = 0;
    long bestDistance = -1;
    for (UINT i = 0; i < m_entries.size(); ++i) {
        const long dr = long(m_entries[i].peRed) - GetRValue(color);
        const long dg = long(m_entries[i].peGreen) - GetGValue(color);
        const long db = long(m_entries[i].peBlue) - GetBValue(color);
        const long d = dr * dr + dg * dg + db * db;
        // A negative bestDistance means nothing has been compared yet. The strict comparison keeps
        // the lowest index when several entries are equally near.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// ---- stock objects -----------------------------------------------------------------------

namespace {

LogFont StockLogFont(int height, int weight, uint8_t pitchAndFamily, const char* face)
{
    LogFont lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfPitchAndFamily = pitchAndFamily;
    CopyUtf8(lf.lfFaceName, LF_FACESIZE, face);
    return lf;
}

// Owns the stock objects, indexed by their constants. Index 9 has no constant and its slot stays
// null.
struct StockTable {
    std::array<std::unique_ptr<GdiObject>, STOCK_LAST + 1> objects;

    StockTable()
    {
        objects[WHITE_BRUSH] = std::make_unique<Brush>(RGB(255, 255, 255));
        objects[LTGRAY_BRUSH] = std::make_unique<Brush>(RGB(192, 192, 192));
        objects[GRAY_BRUSH] = std::make_unique<Brush>(RGB(128, 128, 128));
        objects[DKGRAY_BRUSH] = std::make_unique<Brush>(RGB(64, 64, 64));
        objects[BLACK_BRUSH] = std::make_unique<Brush>(RGB(0, 0, 0));
        auto nullBrush = std::make_unique<Brush>();
        nullBrush->CreateNullBrush();
        objects[NULL_BRUSH] = std::move(nullBrush);
        objects[WHITE_PEN] = std::make_unique<Pen>(PS_SOLID, 0, RGB(255, 255, 255));
        objects[BLACK_PEN] = std::make_unique<Pen>(PS_SOLID, 0, RGB(0, 0, 0));
        objects[NULL_PEN] = std::make_unique<Pen>(PS_NULL, 0, 0);
        objects[OEM_FIXED_FONT] =
            std::make_unique<Font>(StockLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New"));
        objects[ANSI_FIXED_FONT] =
            std::make_unique<Font>(StockLogFont(12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New"));
        objects[ANSI_VAR_FONT] =
            std::make_unique<Font>(StockLogFont(12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "Arial"));
        objects[SYSTEM_FONT] = std::make_unique<Font>(StockLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
        objects[DEVICE_DEFAULT_FONT] =
            std::make_unique<Font>(StockLogFont(16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"));
        objects[SYSTEM_FIXED_FONT] =
            std::make_unique<Font>(StockLogFont(16, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier New"));
        // A negative height is a character height, unlike the positive cell heights of the other
        // stock fonts.
        objects[DEFAULT_GUI_FONT] =
            std::make_unique<Font>(StockLogFont(-11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"));
        auto palette = std::make_unique<Palette>();
        static const uint8_t kSystemColours[20][3] = {
            {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
        std::vector<PaletteEntry> entries;
        for (const auto& c : kSystemColours) entries.push_back({c[0], c[1], c[2], 0});
        palette->CreatePalette(entries);
        objects[DEFAULT_PALETTE] = std::move(palette);
    }
};

} // namespace

// The table is built on the first call and shared from then on. Null comes back for an index
// outside the range and for an empty slot.
GdiObject* GetStockObject(int index)
{
    static StockTable table;
    if (index < 0 || index > STOCK_LAST) return nullptr;
    GdiObject* object = table.objects[static_cast<size_t>(index)].get();
    // The flag is set here because GdiObject grants this function access to it, not StockTable. No
    // object leaves the table without it.
    if (object) object->m_stock = true;
    return object;
}

// Allocated once and never freed, so contexts can hold the pointer for the life of the process.
// Null bits make its one pixel black.
Bitmap* GetDefaultBitmap()
{
    static Bitmap* bitmap = [] {
        auto* b = new Bitmap;
        b->CreateBitmap(1, 1, 1, 1, nullptr);
        b->m_stock = true;
        return b;
    }();
    return bitmap;
}

// The object must come from new, since it goes to delete; one on the stack must not be passed. The
// virtual destructor lets the base pointer free any kind of object.
bool DeleteObject(GdiObject* object)
{
    if (!object || object->IsStock()) return false;
    delete object;
    return true;
}

} // namespace plat
