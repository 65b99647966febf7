/*
 * Builds a cursor from pixels and a hot spot supplied by the resource library. The entry point is
 * found under a lock and kept once found; the pixels then pass through a QImage and a QPixmap into
 * a platform cursor.
 */
#include "common/ResourceCursors.h"

#include "common/ResourceStrings.h"
#include "platform/ui/Cursor.h"
#include "resources/api/VlxResources.h"

#include <QCursor>
#include <QImage>
#include <QPixmap>

#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace {

// The library stays loaded once found, as for its strings and bitmaps.
VlxGetCursorFn GetCursorEntry()
{
    static std::mutex mutex;
    static VlxGetCursorFn entry = nullptr;
    const std::lock_guard lock(mutex);
    if (entry) return entry;
    const std::string path = ResourceLibraryPath();
    void* handle = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    entry = reinterpret_cast<VlxGetCursorFn>(dlsym(handle, VLX_ENTRY_GET_CURSOR));
    // Releases a library that lacks the entry; entry stays null, so the next call starts again
    // from the path.
    if (!entry) dlclose(handle);
    return entry;
}

} // namespace

plat::HCURSOR LoadVlxCursor(UINT id)
{
    const VlxGetCursorFn getCursor = GetCursorEntry();
    int width = 0, height = 0, hotX = 0, hotY = 0;
    const uint32_t* pixels = nullptr;
    if (!getCursor || !getCursor(id, &width, &height, &hotX, &hotY, &pixels) || width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, QImage::Format_ARGB32);
    // Source rows are packed at width pixels, while each target row is located by scanLine. Values
    // are copied unchanged, alpha included.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels + static_cast<size_t>(y) * static_cast<size_t>(width),
                    static_cast<size_t>(width) * sizeof(uint32_t));
    return plat::CreateCursorFrom(QCursor(QPixmap::fromImage(image), hotX, hotY));
}
