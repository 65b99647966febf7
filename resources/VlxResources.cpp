// The exported entry points of the resource library; the only symbols it exports.
#include "resources/BitmapTable.h"
#include "resources/CZoomDlg.h"
#include "resources/CursorTable.h"
#include "resources/StringTable.h"
#include "resources/api/VlxResources.h"

#include "platform/core/DialogHook.h"

#define VLX_RESOURCE_EXPORT extern "C" __attribute__((visibility("default")))

VLX_RESOURCE_EXPORT int VlxLoadString(unsigned id, char* buffer, unsigned size)
{
    const std::string_view text = vlxres::FindString(id);
    // The length leaves out the terminator: "Layer" gives 5 and needs a buffer of 6.
    if (!buffer) return static_cast<int>(text.size());
    // An unknown id still leaves a valid empty string in the buffer, provided there is room for
    // the terminator.
    if (text.empty()) {
        if (size > 0) buffer[0] = '\0';
        return 0;
    }
    return static_cast<int>(vlxres::CopyWholeCharacters(text, buffer, size));
}

VLX_RESOURCE_EXPORT int VlxGetBitmap(unsigned id, int* width, int* height, const uint32_t** pixels)
{
    const vlxres::Bitmap* bitmap = vlxres::FindBitmap(id);
    // All output pointers are checked before the first write, so a failed call leaves the caller's
    // variables untouched.
    if (!bitmap || !width || !height || !pixels) return 0;
    *width = bitmap->width;
    *height = bitmap->height;
    *pixels = bitmap->pixels.data();
    return 1;
}

VLX_RESOURCE_EXPORT int VlxGetCursor(unsigned id, int* width, int* height, int* hotX, int* hotY,
                                     const uint32_t** pixels)
{
    // The cursors are function-local statics, drawn on the first lookup; the pixel pointer handed
    // out below refers to that storage and must not be freed.
    const vlxres::Cursor* cursor = vlxres::FindCursor(id);
    if (!cursor || !width || !height || !hotX || !hotY || !pixels) return 0;
    *width = cursor->width;
    *height = cursor->height;
    *hotX = cursor->hotX;
    *hotY = cursor->hotY;
    *pixels = cursor->pixels.data();
    return 1;
}

VLX_RESOURCE_EXPORT int VlxZoomDialog(void* owner, unsigned* percent)
{
    // The percent is input and output at once: it seeds the dialog and is overwritten only after
    // IDOK, so a cancelled dialog leaves the caller's value as it was.
    if (!percent) return 0;
    CZoomDlg dialog(*percent);
    if (dialog.DoModal(owner) != plat::IDOK) return 0;
    *percent = dialog.percent;
    return 1;
}
