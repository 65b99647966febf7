/*
 * Implements the image component around one current picture. The load calls replace it, the change
 * calls edit it in place, and the draw calls place it in a rectangle and paint it with the stored
 * transparency. Load failures are kept as the last error for GetLastErrorInfo. Most methods need a
 * loaded picture and report E_FAIL without one, while drawing returns S_OK even when there is
 * nothing to paint.
 */
#include "services/image/CQorImageComponent.h"

#include "platform/gdi/DeviceContext.h"
#include "services/image/ImagePainter.h"
#include "services/image/ImagePlacement.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>

#include <set>

namespace {

Q_LOGGING_CATEGORY(lcPictura, "vellumix.pictura")

// Washing out lowers the contrast and raises the brightness by this much.
constexpr long WashContrast = -700;
// DrawImageWashed applies these two to the pixels and to the transparent colour alike.
constexpr long WashBrightness = 700;
constexpr int MaxPaletteEntries = 256;

HRESULT Result(bool ok) { return ok ? S_OK : E_FAIL; }

// The handle is a pointer in integer form. Zero, another kind of object or an invalid bitmap gives
// null, but any other value must point to a live GdiObject, because its type is read first.
plat::Bitmap* BitmapFromHandle(intptr_t handle)
{
    auto* object = reinterpret_cast<plat::GdiObject*>(handle);
    if (!object || object->Type() != plat::GdiObjectType::Bitmap) return nullptr;
    auto* bitmap = static_cast<plat::Bitmap*>(object);
    return bitmap->IsValid() ? bitmap : nullptr;
}

} // namespace

CQorImageComponent::~CQorImageComponent() = default;

void* CQorImageComponent::FindInterface(REFIID iid)
{
    // Each interface is a base with its own address, so the cast has to name the one asked for.
    // IUnknown goes through IQorImage every time, since COM compares objects by that pointer.
    if (iid == IID_IUnknown || iid == IID_IQorImage) return static_cast<IQorImage*>(this);
    if (iid == IID_IQorImageAcquire) return static_cast<IQorImageAcquire*>(this);
    if (iid == IID_IQorScannerInfo) return static_cast<IQorScannerInfo*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    return nullptr;
}

HRESULT CQorImageComponent::GetLastErrorInfo(char** message, int64_t* offset)
{
    return m_lastError.Get(message, offset);
}

// Turns the outcome of a load into a result code and the last error. Success clears the error, so
// the same failure is logged again if it returns after a good load.
HRESULT CQorImageComponent::LoadResult(bool loaded, const std::string& why)
{
    // A field repaints often; the same failure again is not logged again.
    if (loaded) m_lastError.Clear();
    else if (m_lastError.Message() != why) m_lastError.Set(lcPictura(), why);
    return Result(loaded);
}

HRESULT CQorImageComponent::LoadImageFile(const char* path)
{
    if (!path || !*path) {
        // Callers pass no path (or an object without a picture an empty one) to show no
        // picture; that is not a failed load.
        m_picture.Clear();
        m_lastError.Clear();
        return E_FAIL;
    }
    std::string why;
    // The reason is filled in by the load and must be read after it, hence the separate variable.
    const bool loaded = m_picture.LoadFile(path, &why);
    return LoadResult(loaded, std::string("picture file ") + path + ": " + why);
}

HRESULT CQorImageComponent::LoadImageMemory(const void* data, long size)
{
    std::string why;
    const bool loaded = m_picture.LoadMemory(data, size, &why);
    return LoadResult(loaded, "picture bytes: " + why);
}

// Shared by the plain and the washed drawing, which differ only in the picture and the colour they
// pass.
void CQorImageComponent::Draw(const Picture& picture, plat::DeviceContext* dc, const plat::Rect* source,
                              const plat::Rect* dest, const plat::Rect* clip, long fit, plat::Rect* placed,
                              bool transparent, COLORREF transparentColor)
{
    if (!dest) return;
    const ImagePlacement placement =
        PlaceImage(*dest, picture.Width(), picture.Height(), picture.DpiX(), picture.DpiY(), fit);
    // The placement is reported before the device and the picture are checked, so a caller can
    // pass no device to learn where the picture would go.
    if (placed) *placed = placement.placed;
    if (!dc || !picture.IsLoaded()) return;

    ImagePaint paint;
    paint.placed = placement.placed;
    paint.visible = placement.visible;
    dc->LPtoDP(&paint.placed);
    dc->LPtoDP(&paint.visible);
    // A mapping whose y axis points up swaps top and bottom, and the intersection below needs them
    // in order.
    paint.visible.Normalize();
    if (clip) {
        // The clip is not converted, so callers must give it in device pixels. Nothing is painted
        // when it misses the picture.
        paint.visible = plat::Rect::Intersect(paint.visible, clip->Normalized());
        if (paint.visible.IsEmpty()) return;
    }
    paint.source = source;
    if (transparent) paint.transparent = transparentColor;

    // The rectangles are device pixels now: paint one to one.
    const int saved = dc->SaveDC();
    // Without this reset the caller's mapping would be applied a second time to rectangles that
    // are already converted. SaveDC comes first so that the caller gets its mapping back.
    dc->SetMapMode(plat::MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    if (QPainter* painter = dc->m_hDC ? dc->m_hDC->NativePainter() : nullptr)
        PaintImage(*painter, picture.Image(), paint);
    if (saved > 0) dc->RestoreDC(saved);
}

HRESULT CQorImageComponent::DrawImage(plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest,
                                      const plat::Rect* clip, long fit, long, plat::Rect* placed)
{
    Draw(m_picture, dc, source, dest, clip, fit, placed, m_transparent, m_transparentColor);
    return S_OK;
}

HRESULT CQorImageComponent::DrawImageWashed(plat::DeviceContext* dc, const plat::Rect* source, const plat::Rect* dest,
                                            const plat::Rect* clip, long fit, long reserved, plat::Rect* placed,
                                            long washed)
{
    // Only the value 1 washes; any other value draws the picture as it is.
    if (washed != 1) return DrawImage(dc, source, dest, clip, fit, reserved, placed);
    // The change is made on a copy, so the loaded picture keeps its colours for the next draw.
    Picture copy = m_picture;
    copy.ChangeContrast(WashContrast);
    copy.ChangeBrightness(WashBrightness);
    // The transparent colour goes through the same change as the pixels, or it would no longer
    // match the background it is meant to hide.
    const COLORREF color = Picture::AdjustColor(m_transparentColor, WashContrast, WashBrightness);
    Draw(copy, dc, source, dest, clip, fit, placed, m_transparent, color);
    return S_OK;
}

HRESULT CQorImageComponent::SetTransparent(BOOL on, COLORREF color)
{
    m_transparent = on != 0;
    // Keeps the three colour bytes and drops the top one. Switching off leaves the last colour
    // stored.
    if (m_transparent) m_transparentColor = color & 0x00FFFFFF;
    return S_OK;
}

plat::HPALETTE CQorImageComponent::CreateImagePalette(plat::DeviceContext*)
{
    if (!m_picture.IsLoaded()) return nullptr;
    QImage indexed = m_picture.Image();
    // A true-colour image has no colour table and reports 0 colours, so it is reduced to an
    // indexed one first.
    if (indexed.colorCount() == 0 || indexed.colorCount() > MaxPaletteEntries)
        indexed = indexed.convertToFormat(QImage::Format_Indexed8);
    std::vector<plat::PaletteEntry> entries;
    std::set<QRgb> seen;
    for (QRgb c : indexed.colorTable()) {
        // Colours are compared without alpha: 0xFF102030 and 0x00102030 make one entry. The first
        // one seen keeps its place in the order.
        if (!seen.insert(c & 0x00FFFFFF).second) continue;
        entries.push_back(
            {static_cast<uint8_t>(qRed(c)), static_cast<uint8_t>(qGreen(c)), static_cast<uint8_t>(qBlue(c)), 0});
    }
    auto palette = std::make_unique<plat::Palette>();
    if (entries.empty() || !palette->CreatePalette(entries)) return nullptr;
    // The caller owns the palette from here on.
    return palette.release();
}

BOOL CQorImageComponent::IsImageLoaded() { return m_picture.IsLoaded(); }

HRESULT CQorImageComponent::GetImageSize(plat::Size* pixels)
{
    if (pixels) *pixels = {m_picture.Width(), m_picture.Height()};
    if (!m_picture.IsLoaded()) {
        if (pixels) *pixels = {0, 0};
        return E_FAIL;
    }
    return S_OK;
}

HRESULT CQorImageComponent::GetImageResolution(plat::Size* dpi)
{
    if (!m_picture.IsLoaded()) {
        // Even on failure the caller gets a usable resolution, so a later division by it does not
        // meet an unset value.
        if (dpi) *dpi = {Picture::DefaultDpi, Picture::DefaultDpi};
        return E_FAIL;
    }
    if (dpi) *dpi = {m_picture.DpiX(), m_picture.DpiY()};
    return S_OK;
}

HRESULT CQorImageComponent::SaveImageFile(const char* path, long format, long bitsPerPixel, long quality)
{
    // A null path fails before Save is called.
    return Result(path && m_picture.Save(path, format, bitsPerPixel, quality));
}

HRESULT CQorImageComponent::PaintWithDefaultPalette(plat::HDC, intptr_t source, plat::HPALETTE palette)
{
    // The old picture goes first, so a handle that is no bitmap leaves the component empty.
    m_picture.Clear();
    if (!palette && !m_defaultPalette) {
        // Palettes change no colour on true-colour devices; the default one is kept for
        // callers that select it afterwards.
        m_defaultPalette = std::make_unique<plat::Palette>();
        m_defaultPalette->CreateHalftonePalette();
    }
    const plat::Bitmap* bitmap = BitmapFromHandle(source);
    if (!bitmap) return E_FAIL;
    // RGB32 has no alpha, so the new picture is opaque throughout.
    QImage image = bitmap->Image()->convertToFormat(QImage::Format_RGB32);
    m_picture.SetImage(std::move(image));
    return Result(m_picture.IsLoaded());
}

// This and the other change calls work on the loaded picture itself, so changes add up until the
// next load.
HRESULT CQorImageComponent::ChangeBrightness(long change) { return Result(m_picture.ChangeBrightness(change)); }

HRESULT CQorImageComponent::ChangeContrast(long change) { return Result(m_picture.ChangeContrast(change)); }

HRESULT CQorImageComponent::ConvertToGrayscale() { return Result(m_picture.ConvertToGrayscale()); }

HRESULT CQorImageComponent::ChangeColorDepth(long bitsPerPixel)
{
    return Result(m_picture.ChangeColorDepth(bitsPerPixel));
}

// The one effect offered is inverting the picture.
HRESULT CQorImageComponent::ApplyEffect() { return Result(m_picture.Invert()); }

HRESULT CQorImageComponent::ConvertToDitheredMonochrome() { return Result(m_picture.ConvertToDitheredMonochrome()); }

HRESULT CQorImageComponent::ApplyWithDevice(intptr_t handle)
{
    if (!m_picture.IsLoaded()) return E_FAIL;
    plat::Bitmap* bitmap = BitmapFromHandle(handle);
    if (!bitmap) return E_FAIL;
    QImage* target = bitmap->Image();
    QPainter painter(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Stretches the picture over the whole bitmap without keeping its proportions: 200 by 100
    // pixels are squeezed into a 50 by 50 target. Where the picture is see-through, the bitmap's
    // old content remains visible.
    painter.drawImage(QRectF(0, 0, target->width(), target->height()), m_picture.Image());
    return S_OK;
}
