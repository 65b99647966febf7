#pragma once
// The entry points of the resource library Vlx. Every library that needs one of its
// resources loads Vlx by name, looks the entry up, reads the resource and unloads it again.
// Resources are addressed by id; each kind has an entry of its own.

#include <cstdint>

// The library's file name, found in the folder of the system's libraries.
#define VLX_RESOURCE_LIBRARY_FILE "Vlx.so"

// int VlxLoadString(unsigned id, char* buffer, unsigned size)
// Copies string id into buffer: at most size - 1 bytes, cut at a character boundary, then
// a terminator. Returns the number of bytes copied (terminator excluded); 0 when the id is
// unknown or size is 0. With a null buffer nothing is copied and the full length in bytes
// is returned, so a caller can size its buffer.
#define VLX_ENTRY_LOAD_STRING "VlxLoadString"
using VlxLoadStringFn = int (*)(unsigned id, char* buffer, unsigned size);

// int VlxGetBitmap(unsigned id, int* width, int* height, const uint32_t** pixels)
// The size and pixels of bitmap id (colour values 0x00BBGGRR, rows from the top), owned by
// the library while it is loaded. 1 on success; 0 for an unknown id.
#define VLX_ENTRY_GET_BITMAP "VlxGetBitmap"
using VlxGetBitmapFn = int (*)(unsigned id, int* width, int* height, const uint32_t** pixels);
// int VlxZoomDialog(HWND owner, unsigned* percent)
// Runs the zoom dialog (dialog 193, 10 to 800 percent) owned by owner, starting with
// *percent. Returns 1 with the confirmed percent in *percent, 0 when cancelled.
#define VLX_ENTRY_ZOOM_DIALOG "VlxZoomDialog"
using VlxZoomDialogFn = int (*)(void* owner, unsigned* percent);
// int VlxGetCursor(unsigned id, int* width, int* height, int* hotX, int* hotY, const uint32_t** pixels)
// The size, hot spot and pixels of cursor id (0xAARRGGBB, alpha 0 transparent, rows from the
// top), owned by the library while it is loaded. 1 on success; 0 for an unknown id.
#define VLX_ENTRY_GET_CURSOR "VlxGetCursor"
using VlxGetCursorFn = int (*)(unsigned id, int* width, int* height, int* hotX, int* hotY, const uint32_t** pixels);
