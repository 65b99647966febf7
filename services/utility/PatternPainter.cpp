/*
 * Paints 8 x 8 patterns by turning table rows into monochrome brushes and letting the context's
 * text and background colours tint them. The rectangle fill builds a brush, uses it and drops it,
 * while the region fill takes brushes from a cache indexed like the pattern table. Both put the
 * context's colours and brush origin back, the region fill through SaveDC and RestoreDC.
 */
#include "services/utility/PatternPainter.h"

#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "services/utility/PatternTable.h"

namespace {

// Restores the colours of a context when a fill is done.
class ColorsGuard {
public:
    // The setters return the previous colours, which the destructor puts back. The context must
    // not be null.
    ColorsGuard(plat::DeviceContext* dc, COLORREF text, COLORREF back)
        : m_dc(dc), m_oldText(dc->SetTextColor(text)), m_oldBack(dc->SetBkColor(back))
    {
    }
    ~ColorsGuard()
    {
        m_dc->SetTextColor(m_oldText);
        m_dc->SetBkColor(m_oldBack);
    }
    ColorsGuard(const ColorsGuard&) = delete;
    ColorsGuard& operator=(const ColorsGuard&) = delete;

private:
    plat::DeviceContext* m_dc;
    COLORREF m_oldText;
    COLORREF m_oldBack;
};

// Fills with the selected brush under a raster operation, restoring the old one.
void FillWithRop(plat::DeviceContext* dc, plat::Region* region, plat::Brush* brush, int rop)
{
    const int oldRop = dc->SetROP2(rop);
    dc->FillRgn(region, brush);
    dc->SetROP2(oldRop);
}

} // namespace

std::unique_ptr<plat::Brush> MakePatternBrush(int index)
{
    if (index < 0 || index >= pattern::Count) return nullptr;
    // One byte of pixels per row, padded to 16 bits.
    uint8_t bits[16] = {};
    const auto& rows = pattern::Table()[static_cast<size_t>(index)].rows;
    // Row 3 goes to bits[6] and bits[7] stays 0, because each row of the bitmap takes a whole
    // 16-bit word.
    for (size_t row = 0; row < rows.size(); ++row) bits[row * 2] = rows[row];
    plat::Bitmap bitmap;
    if (!bitmap.CreateBitmap(8, 8, 1, 1, bits)) return nullptr;
    auto brush = std::make_unique<plat::Brush>();
    if (!brush->CreatePatternBrush(bitmap)) return nullptr;
    return brush;
}

void PatternBrushCache::Load()
{
    if (IsLoaded()) return;
    m_brushes.reserve(pattern::Count);
    // A brush that cannot be made is stored as null, so the later ones keep the index of their
    // table entry.
    for (int i = 0; i < pattern::Count; ++i) m_brushes.push_back(MakePatternBrush(i));
}

plat::Brush* PatternBrushCache::At(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_brushes.size()) return nullptr;
    return m_brushes[static_cast<size_t>(index)].get();
}

HRESULT FillRectWithPattern(long key, plat::DeviceContext* dc, const plat::Rect& rect, COLORREF foreground,
                            COLORREF background)
{
    if (key == pattern::KeyClear) return S_OK;
    const int index = pattern::IndexOfKey(key);
    if (index < 0 || !dc) return E_FAIL;
    const std::unique_ptr<plat::Brush> brush = MakePatternBrush(index);
    if (!brush) return E_FAIL;

    ColorsGuard colors(dc, foreground, background);
    // Unrealizing comes before the new origin and the fill, the GDI order that makes a brush take
    // up a changed origin.
    brush->UnrealizeObject();
    const plat::Point oldOrigin =
        dc->SetBrushOrg(pattern::TruncatedOrigin(rect.left), pattern::TruncatedOrigin(rect.top));
    dc->FillRect(rect, brush.get());
    dc->SetBrushOrg(oldOrigin.x, oldOrigin.y);
    return S_OK;
}

HRESULT FillRgnWithPattern(plat::DeviceContext* dc, plat::Region* region, long key, COLORREF foreground,
                           COLORREF background, long originX, long originY, PatternBrushCache& brushes)
{
    if (key == pattern::KeyClear && background == pattern::NoFill) return S_OK;
    if (!dc || !region) return S_OK;
    // The clear key gets -1 as well, so the next test checks the key too, to tell it from an
    // unknown one.
    const int index = key == pattern::KeyClear ? -1 : pattern::IndexOfKey(key);
    if (key != pattern::KeyClear && index < 0) return S_OK;

    // The region is in device pixels: draw one to one.
    const int saved = dc->SaveDC();
    // These changes and the brush origin set later last until RestoreDC, so every path after
    // SaveDC must reach the end.
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetWindowOrg(0, 0);
    dc->SetViewportOrg(0, 0);

    if (key == pattern::KeyClear) {
        plat::Brush solid(background | plat::PALETTERGB_FLAG);
        dc->FillRgn(region, &solid);
    } else {
        // Callers make the cache right after creating the component; a caller that did
        // not still gets its fill.
        brushes.Load();
        plat::Brush* brush = brushes.At(index);
        if (brush) {
            brush->UnrealizeObject();
            dc->SetBrushOrg(pattern::ReduceOrigin(originX), pattern::ReduceOrigin(originY));
            const CQorSelectObject selectBrush(dc, brush);
            if (background == pattern::NoFill) {
                // Blacken the foreground pixels, then merge the foreground colour into
                // them; the background pixels keep what was there.
                {
                    // Over a pixel 0x123456 with foreground 0x0000FF, a foreground pixel becomes 0
                    // here and 0x0000FF in the merge. A background pixel is ANDed with 0xFFFFFF,
                    // then ORed with 0, and stays 0x123456.
                    ColorsGuard mask(dc, 0x000000, 0xFFFFFF);
                    FillWithRop(dc, region, brush, plat::R2_MASKPEN);
                }
                ColorsGuard merge(dc, foreground | plat::PALETTERGB_FLAG, 0x000000);
                FillWithRop(dc, region, brush, plat::R2_MERGEPEN);
            } else {
                ColorsGuard colors(dc, foreground | plat::PALETTERGB_FLAG, background | plat::PALETTERGB_FLAG);
                dc->FillRgn(region, brush);
            }
        }
    }

    // SaveDC returns 0 when it fails, and then there is no saved state to restore.
    if (saved > 0) dc->RestoreDC(saved);
    return S_OK;
}
