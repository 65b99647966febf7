#pragma once
// A device-independent bitmap in memory, in a memory-mapped ".bmp" file or in a packed
// block: reading and writing bitmap files, drawing with its own palette, making device
// bitmaps, and run-length compression of 4- and 8-bit bitmaps.
//
// Readers check every size in a file against the bytes it holds: a file shorter than its
// header says, or whose bits would start inside the headers, is refused with a message.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"

#include <memory>
#include <vector>

class QFile;

namespace plat {
class Archive;
class Bitmap;
class ByteStream;
class DeviceContext;
class Palette;
} // namespace plat

class CDib {
public:
    // vectorAlloc: the image is m_ownedImage's bytes.
    enum Alloc { noAlloc = 0, crtAlloc = 1, heapAlloc = 2, vectorAlloc = 3 };

    CDib();
    // A new header of that size and bit count with a zeroed colour table; no pixels yet
    // (see CreateSection).
    CDib(plat::Size size, int bitCount);
    ~CDib();
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    // Whether AttachMapFile reports its failures in a message box (each library that
    // builds this class decides for itself; the PDF filter turns it off).
    static void SetMapFileMessages(bool show);

    plat::Size GetDimensions() const;
    BOOL AttachMapFile(const char* path, BOOL share);
    BOOL CopyToMapFile(const char* path);
    // Takes a packed bitmap (header, colour table, bits) in place. With mustDelete the
    // object frees it: through the global block when one is given, else with delete[].
    // The block must hold the whole bitmap.
    BOOL AttachMemory(void* packedDib, BOOL mustDelete = FALSE, plat::HGLOBAL block = nullptr);
    UINT UsePalette(plat::DeviceContext* dc, BOOL background = FALSE);
    BOOL Draw(plat::DeviceContext* dc, int x, int y, int width, int height, DWORD rop = plat::SRCCOPY);
    BOOL Draw(plat::DeviceContext* dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
              int srcHeight, DWORD rop = plat::SRCCOPY);
    // Gives a 32-bit uncompressed bitmap pixel memory (zeroed, rows top first: the header's
    // height becomes negative) shared with the device bitmap returned: a write through the
    // bits or on the bitmap shows in both. Null for other depths, whose pixels no device
    // bitmap here could share.
    plat::Bitmap* CreateSection(plat::DeviceContext* dc);
    BOOL MakePalette();
    BOOL SetSystemPalette(plat::DeviceContext* dc);
    // A device bitmap of the pixels (the caller deletes it); null without pixels.
    plat::Bitmap* CreateBitmap(plat::DeviceContext* dc);
    BOOL Compress(plat::DeviceContext* dc, BOOL compress = TRUE);
    BOOL Read(plat::ByteStream* file);
    BOOL Write(plat::ByteStream* file);
    void Serialize(plat::Archive& ar);
    void Empty();
    void DetachMapFile();

    // Accessors.
    const plat::BitmapInfoHeader* GetHeader() const { return m_infoHeader; }
    const uint8_t* GetImage() const { return m_image; }
    // The pixels to write to; a section's are its bitmap's.
    uint8_t* GetBits() { return m_image; }
    DWORD GetImageSize() const { return m_imageSize; }
    int GetColorTableEntries() const { return m_colorTableEntries; }
    plat::Palette* GetPalette() const { return m_palette; }

private:
    void AttachView(uint8_t* view);
    // The file header, info header, colour table and bits; throws FileException.
    void WriteFile(plat::ByteStream& file) const;
    void ComputeMetrics();
    void ComputePaletteSize(int bitCount);
    const plat::BitmapInfo* Info() const { return reinterpret_cast<const plat::BitmapInfo*>(m_infoHeader); }

    plat::RgbQuad* m_lpvColorTable = nullptr;
    plat::Bitmap* m_bitmap = nullptr; // the DIB section
    uint8_t* m_image = nullptr;
    std::vector<uint8_t> m_ownedImage;                     // the bits when the object made them (vectorAlloc)
    std::shared_ptr<std::vector<uint8_t>> m_sectionPixels; // a section's bits, shared with its bitmap
    plat::BitmapInfoHeader* m_infoHeader = nullptr;
    plat::HGLOBAL m_global = nullptr;
    Alloc m_infoHeaderAlloc = noAlloc;
    Alloc m_imageAlloc = noAlloc;
    DWORD m_imageSize = 0;
    int m_colorTableEntries = 0;
    std::unique_ptr<QFile> m_file; // the mapped file
    uint8_t* m_lpvFile = nullptr;  // its view
    plat::Palette* m_palette = nullptr;
};
