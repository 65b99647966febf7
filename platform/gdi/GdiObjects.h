#pragma once
// Drawing objects: pens, brushes, fonts, bitmaps and palettes. Each object is its own
// handle (HPEN is a Pen*, ...), created with new or on the stack and living in the shared
// platform library, so a handle passed from one component to another stays valid.
//
// A device context keeps a copy of what it needs from a selected object, so destroying an
// object that is still selected never leaves the context drawing with freed memory.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <vector>

class QImage;

namespace plat {

enum class GdiObjectType { Pen = 1, Brush = 2, Palette = 5, Font = 6, Bitmap = 7, Region = 8 };

class GdiObject {
public:
    virtual ~GdiObject() = default;
    GdiObjectType Type() const { return m_type; }
    // Stock objects belong to the platform and are never deleted.
    bool IsStock() const { return m_stock; }

protected:
    explicit GdiObject(GdiObjectType type) : m_type(type) {}
    GdiObject(const GdiObject&) = default;
    GdiObject& operator=(const GdiObject&) = default;

private:
    friend GdiObject* GetStockObject(int index);
    friend class Bitmap* GetDefaultBitmap();
    GdiObjectType m_type;
    bool m_stock = false;
};

class Pen : public GdiObject {
public:
    Pen() : GdiObject(GdiObjectType::Pen) {}
    Pen(int style, int width, COLORREF color);
    // A geometric or cosmetic pen with end cap and join bits in style (the extended form).
    Pen(int style, int width, const LogBrush& brush);
    bool CreatePen(int style, int width, COLORREF color);
    bool CreatePenIndirect(const LogPen& pen);
    const LogPen& GetLogPen() const { return m_pen; }
    // The full style word: dash style, end cap, join and type bits.
    UINT FullStyle() const { return m_fullStyle; }
    bool IsNull() const { return (m_fullStyle & PS_STYLE_MASK) == PS_NULL; }

private:
    LogPen m_pen{PS_SOLID, 0, 0};
    UINT m_fullStyle = PS_SOLID;
};

class Bitmap;

class Brush : public GdiObject {
public:
    Brush();
    explicit Brush(COLORREF color);        // solid
    Brush(int hatchStyle, COLORREF color); // hatched
    explicit Brush(const Bitmap& pattern); // pattern (copied; the bitmap may go afterwards)
    ~Brush() override;
    Brush(const Brush& other);
    Brush& operator=(const Brush& other);

    bool CreateSolidBrush(COLORREF color);
    bool CreateHatchBrush(int style, COLORREF color);
    bool CreatePatternBrush(const Bitmap& pattern);
    bool CreateBrushIndirect(const LogBrush& brush);
    // The null brush (nothing filled).
    void CreateNullBrush();
    const LogBrush& GetLogBrush() const { return m_brush; }
    bool IsNull() const { return m_brush.lbStyle == BS_NULL; }
    // The pattern of a pattern brush; null otherwise.
    const QImage* PatternImage() const { return m_pattern.get(); }
    // A 1-bit pattern is drawn in the context's text colour (0 bits) and background
    // colour (1 bits) at the time of use.
    bool IsMonochromePattern() const { return m_monochrome; }
    // Kept for the classic call; brush origins are applied when the brush is used.
    bool UnrealizeObject() { return true; }

private:
    LogBrush m_brush{BS_SOLID, 0xFFFFFF, 0};
    std::shared_ptr<const QImage> m_pattern;
    bool m_monochrome = false;
};

class Font : public GdiObject {
public:
    Font() : GdiObject(GdiObjectType::Font) {}
    explicit Font(const LogFont& lf) : GdiObject(GdiObjectType::Font), m_lf(lf) {}
    bool CreateFontIndirect(const LogFont& lf);
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, uint8_t italic,
                    uint8_t underline, uint8_t strikeOut, uint8_t charSet, uint8_t outPrecision, uint8_t clipPrecision,
                    uint8_t quality, uint8_t pitchAndFamily, const char* face);
    // A font of the given size in tenths of a point, for the given context (or the screen).
    bool CreatePointFont(int pointTenths, const char* face, class GdiContext* dc = nullptr);
    const LogFont& GetLogFont() const { return m_lf; }

private:
    LogFont m_lf;
};

// A bitmap: pixels in a QImage shared with any device context it is selected into.
// Monochrome bitmaps hold one bit per pixel (0 black, 1 white).
class Bitmap : public GdiObject {
public:
    Bitmap();
    ~Bitmap() override;
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // width x height with 1, 4, 8, 16, 24 or 32 bits per pixel; bits (optional) are
    // rows top-down, each padded to 16 bits as the classic call expects.
    bool CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    // A colour bitmap for the context (monochrome for a fresh memory context).
    bool CreateCompatibleBitmap(class GdiContext* dc, int width, int height);
    // Takes a copy of an image.
    bool CreateFromImage(const QImage& image);
    bool IsValid() const;
    Size GetSize() const;
    bool IsMonochrome() const;
    int BitsPerPixel() const;
    // The pixels; null for an empty bitmap. Shared with contexts it is selected into.
    QImage* Image() const { return m_image.get(); }
    std::shared_ptr<QImage> SharedImage() const { return m_image; }
    void SetBitmapDimension(Size size) { m_dimension = size; }
    Size GetBitmapDimension() const { return m_dimension; }

private:
    std::shared_ptr<QImage> m_image;
    Size m_dimension;
    bool m_monochrome = false;
};

// Palettes are kept for the calls that make and select them; on the true-colour devices
// of this platform selecting and realising one changes no colour.
class Palette : public GdiObject {
public:
    Palette() : GdiObject(GdiObjectType::Palette) {}
    bool CreatePalette(const std::vector<PaletteEntry>& entries);
    bool CreateHalftonePalette();
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    UINT GetPaletteEntries(UINT start, UINT count, PaletteEntry* out) const;
    UINT SetPaletteEntries(UINT start, UINT count, const PaletteEntry* in);
    UINT GetNearestPaletteIndex(COLORREF color) const;
    const std::vector<PaletteEntry>& Entries() const { return m_entries; }

private:
    std::vector<PaletteEntry> m_entries;
};

using HPEN = Pen*;
using HBRUSH = Brush*;
using HFONT = Font*;
using HBITMAP = Bitmap*;
using HPALETTE = Palette*;
using HGDIOBJ = GdiObject*;

// A stock object (WHITE_BRUSH, NULL_PEN, SYSTEM_FONT, DEFAULT_PALETTE...); null for an
// unknown index. Stock objects live as long as the process.
GdiObject* GetStockObject(int index);
// The 1 x 1 monochrome bitmap a fresh memory context holds (a stock object).
Bitmap* GetDefaultBitmap();
// Deletes an object made with new; stock objects and null are ignored. Returns false for
// those.
bool DeleteObject(GdiObject* object);

// Maps the palette-relative flag and the other high bits away: the plain RGB.
constexpr COLORREF PlainColor(COLORREF color) { return color & 0x00FFFFFF; }

} // namespace plat
