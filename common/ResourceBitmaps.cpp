/*
 * Copies bitmaps out of the resource library into QImages, and separately swaps chosen colours in
 * an image. The library entry is looked up under a lock and cached on success, so later calls skip
 * the loading. Both functions convert colours through RgbOf.
 */
#include "common/ResourceBitmaps.h"

#include "common/ResourceStrings.h"
#include "resources/api/VlxResources.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// The library stays loaded once found, as for its strings.
VlxGetBitmapFn GetBitmapEntry()
{
    static std::mutex mutex;
    static VlxGetBitmapFn entry = nullptr;
    const std::lock_guard lock(mutex);
    if (entry) return entry;
    const std::string path = ResourceLibraryPath();
    void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    entry = reinterpret_cast<VlxGetBitmapFn>(dlsym(handle, VLX_ENTRY_GET_BITMAP));
    if (!entry) dlclose(handle);
    return entry;
}

QRgb RgbOf(COLORREF colour)
{
    // COLORREF holds red in its low byte: 0x000000FF becomes the opaque QRgb 0xFFFF0000.
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

QImage LoadVlxBitmap(UINT id)
{
    const VlxGetBitmapFn getBitmap = GetBitmapEntry();
    int width = 0, height = 0;
    const uint32_t* pixels = nullptr;
    if (!getBitmap || !getBitmap(id, &width, &height, &pixels) || width <= 0 || height <= 0) return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, RgbOf(pixels[static_cast<size_t>(y * width + x)]));
    return image;
}

QImage MapBitmapColors(const QImage& source, std::initializer_list<ColorMapping> map)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            for (const ColorMapping& mapping : map) {
                // Alpha is masked off on both sides, so only the colour decides a match.
                if ((line[x] & 0xFFFFFF) == (RgbOf(mapping.from) & 0xFFFFFF)) {
                    line[x] = mapping.to.rgba();
                    // The first matching pair wins and the new colour is not looked up again, so
                    // mapping A to B and B to A swaps them.
                    break;
                }
            }
        }
    }
    return image;
}
