/*
 * Keeps one bitmap as a header with its colour table, a pointer to the bits and a palette, and
 * loads, draws, compresses and saves it. The parts may lie in a caller's block, a file view, a
 * vector or blocks of their own, so allocation marks say how each is freed, and Empty releases
 * them and resets the object. Once the header is set, the loaders count the table entries, then
 * compute the image size and table pointer, then build the palette; each step uses the one before.
 */
#include "common/Dib.h"

#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DibImage.h"
#include "platform/gdi/PictureBudget.h"

#include <QFile>
#include <QImage>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint16_t kBitmapType = 0x4D42; // 'B' 'M'
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// One switch serves all objects. Only AttachMapFile consults it; Read, Write and Compress show
// their messages whatever it says.
bool& MapFileMessages()
{
    static bool show = true;
    return show;
}

void Tell(const char* text) { plat::MessageBox(nullptr, text, "", plat::MB_OK); }

// The top byte is made unsigned before the shift, because 24 places could carry it into the sign
// bit of an int.
uint32_t ReadU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

void PutU16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void PutU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The image size a header implies (before the bits are known to exist).
uint64_t ImpliedImageSize(const plat::BitmapInfoHeader& h)
{
    if (h.biSizeImage != 0) return h.biSizeImage;
    // Rows are padded to four bytes: 10 pixels of 24 bits are 240 bits, which round up to 8 words,
    // or 32 bytes. Widening before abs gives even the lowest 32-bit value a positive counterpart.
    const uint64_t row =
        (static_cast<uint64_t>(std::abs(static_cast<int64_t>(h.biWidth))) * h.biBitCount + 31) / 32 * 4;
    return row * static_cast<uint64_t>(std::abs(static_cast<int64_t>(h.biHeight)));
}

int EntriesFor(const plat::BitmapInfoHeader& h)
{
    // A count stated in the header wins over the depth. The cap of 65536 entries holds the table
    // to 256 KB, whatever a file claims.
    if (h.biClrUsed != 0) return static_cast<int>(std::min<DWORD>(h.biClrUsed, 1u << 16));
    switch (h.biBitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

} // namespace

void CDib::SetMapFileMessages(bool show) { MapFileMessages() = show; }

CDib::CDib() = default;

CDib::CDib(plat::Size size, int bitCount)
{
    ComputePaletteSize(bitCount);
    // Header and table share one block, 40 + 4 * 256 = 1064 bytes at 8 bits. It is zeroed, so the
    // colours start out black. No bits exist yet; CreateSection can add them.
    const size_t bytes = kInfoHeaderSize + 4 * static_cast<size_t>(m_colorTableEntries);
    auto* block = new uint8_t[bytes]();
    m_infoHeader = reinterpret_cast<plat::BitmapInfoHeader*>(block);
    m_infoHeaderAlloc = crtAlloc;
    *m_infoHeader = plat::BitmapInfoHeader{};
    m_infoHeader->biWidth = size.cx;
    m_infoHeader->biHeight = size.cy;
    m_infoHeader->biBitCount = static_cast<uint16_t>(bitCount);
    m_infoHeader->biClrUsed = static_cast<DWORD>(m_colorTableEntries);
    m_infoHeader->biClrImportant = static_cast<DWORD>(m_colorTableEntries);
    m_lpvColorTable = reinterpret_cast<plat::RgbQuad*>(block + kInfoHeaderSize);
}

CDib::~CDib() { Empty(); }

plat::Size CDib::GetDimensions() const
{
    return m_infoHeader ? plat::Size(m_infoHeader->biWidth, m_infoHeader->biHeight) : plat::Size();
}

void CDib::ComputePaletteSize(int bitCount)
{
    // AttachView sizes its block with EntriesFor, so the count must come from the same rule here,
    // or the table would be read past its end.
    if (m_infoHeader && m_infoHeader->biClrUsed != 0) {
        m_colorTableEntries = EntriesFor(*m_infoHeader);
        return;
    }
    switch (bitCount) {
    case 1: m_colorTableEntries = 2; break;
    case 4: m_colorTableEntries = 16; break;
    case 8: m_colorTableEntries = 256; break;
    case 16:
    case 24:
    case 32: m_colorTableEntries = 0; break;
    default: break;
    }
}

void CDib::ComputeMetrics()
{
    if (!m_infoHeader) return;
    // Needs the entry count from ComputePaletteSize. The table pointer set below leads into the
    // header's block, so this must run again whenever m_infoHeader is replaced.
    m_imageSize = static_cast<DWORD>(std::min<uint64_t>(ImpliedImageSize(*m_infoHeader), UINT32_MAX));
    m_lpvColorTable = m_colorTableEntries > 0
                          ? reinterpret_cast<plat::RgbQuad*>(reinterpret_cast<uint8_t*>(m_infoHeader) + kInfoHeaderSize)
                          : nullptr;
}

// ---- attaching -------------------------------------------------------------------------------

BOOL CDib::AttachMemory(void* packedDib, BOOL mustDelete, plat::HGLOBAL block)
{
    // Emptying comes before the null check, so a refused attach also leaves the object empty.
    Empty();
    if (!packedDib) return FALSE;
    m_global = block;
    // Without mustDelete the caller keeps ownership. With it, Empty unlocks and frees the global
    // block if one was given, and otherwise calls delete[] on the pointer as a byte array, so it
    // must have been allocated that way.
    m_infoHeaderAlloc = !mustDelete ? noAlloc : (block ? heapAlloc : crtAlloc);
    m_infoHeader = static_cast<plat::BitmapInfoHeader*>(packedDib);
    ComputePaletteSize(m_infoHeader->biBitCount);
    ComputeMetrics();
    // The bits belong to the same block as the header, so m_imageAlloc stays noAlloc and they are
    // not freed a second time.
    m_image = reinterpret_cast<uint8_t*>(m_infoHeader) + kInfoHeaderSize + 4 * static_cast<size_t>(m_colorTableEntries);
    MakePalette();
    return TRUE;
}

BOOL CDib::AttachMapFile(const char* path, BOOL share)
{
    (void)share; // mappings here are always read-only and shared for reading
    Empty();
    auto file = std::make_unique<QFile>(QString::fromUtf8(path ? path : ""));
    uint8_t* view = nullptr;
    const qint64 size = file->open(QIODevice::ReadOnly) ? file->size() : 0;
    if (size > 0) view = file->map(0, size);
    // A file that cannot be opened, an empty one and one that cannot be mapped all end here. The
    // local QFile drops any mapping on the early returns.
    if (!view) {
        if (MapFileMessages()) Tell("Empty bitmap file");
        return FALSE;
    }
    if (size < 2 || view[0] != 'B' || view[1] != 'M') {
        if (MapFileMessages()) Tell("Invalid bitmap file");
        return FALSE;
    }
    // The packed bitmap must lie wholly inside the file.
    bool fits = static_cast<uint64_t>(size) >= kFileHeaderSize + kInfoHeaderSize;
    if (fits) {
        plat::BitmapInfoHeader header;
        std::memcpy(&header, view + kFileHeaderSize, sizeof header);
        const uint64_t table = 4 * static_cast<uint64_t>(EntriesFor(header));
        // A 10 by 10 bitmap of 24 bits that states no image size needs 14 + 40 + 320 = 374 bytes.
        fits = header.biSize >= kInfoHeaderSize &&
               kFileHeaderSize + kInfoHeaderSize + table + ImpliedImageSize(header) <= static_cast<uint64_t>(size);
    }
    if (!fits) {
        if (MapFileMessages()) Tell("Invalid bitmap file");
        return FALSE;
    }
    AttachView(view);
    m_file = std::move(file);
    m_lpvFile = view;
    return TRUE;
}

// The headers 14 bytes into a file view are not aligned for their fields, so the object
// keeps an aligned copy of them; the bits stay in the view.
void CDib::AttachView(uint8_t* view)
{
    plat::BitmapInfoHeader header;
    std::memcpy(&header, view + kFileHeaderSize, sizeof header);
    // The view must hold the header and the whole table, since this many bytes are copied from it
    // without a check. AttachMapFile has tested that beforehand, and CopyToMapFile maps what
    // WriteFile laid out.
    const size_t headerBytes = kInfoHeaderSize + 4 * static_cast<size_t>(EntriesFor(header));
    auto* block = new uint8_t[headerBytes];
    std::memcpy(block, view + kFileHeaderSize, headerBytes);
    m_infoHeader = reinterpret_cast<plat::BitmapInfoHeader*>(block);
    m_infoHeaderAlloc = crtAlloc;
    ComputePaletteSize(m_infoHeader->biBitCount);
    ComputeMetrics();
    m_image = view + kFileHeaderSize + headerBytes;
    MakePalette();
}

void CDib::DetachMapFile()
{
    if (!m_file) return;
    // Unmapping needs the open file, so it comes before close. m_image may point into the view and
    // dangles from here until Empty clears it.
    if (m_lpvFile) m_file->unmap(m_lpvFile);
    m_file->close();
    m_file.reset();
    m_lpvFile = nullptr;
}

BOOL CDib::CopyToMapFile(const char* path)
{
    if (!m_infoHeader || !path || !*path) return FALSE;
    // Written through a private temporary file beside the target that takes the target's
    // permissions and replaces it only once every byte is on disk; a full disk or any other
    // write error leaves the old file as it was. (Writing through a mapping would turn a
    // full disk into a crash.)
    try {
        auto out = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        // WriteFile is called directly, not through Write, so that an exception skips Commit and
        // no message is shown.
        WriteFile(*out);
        out->Commit();
    } catch (const plat::FileException&) {
        return FALSE;
    }
    // Empty resets the size and AttachView derives it anew from the header. For an object without
    // bits that would claim bytes the file does not hold, so the size written is put back at the
    // end.
    const DWORD imageSize = m_imageSize;
    // The old bits may go now that they are on disk. If opening or mapping fails after this, the
    // result is FALSE and the object stays empty, though the file has been written.
    Empty();
    auto file = std::make_unique<QFile>(QString::fromUtf8(path));
    const qint64 size = file->open(QIODevice::ReadWrite) ? file->size() : 0;
    uint8_t* view = size > 0 ? file->map(0, size) : nullptr;
    if (!view) return FALSE;
    m_file = std::move(file);
    m_lpvFile = view;
    AttachView(view);
    m_imageSize = imageSize;
    return TRUE;
}

// ---- drawing ---------------------------------------------------------------------------------

UINT CDib::UsePalette(plat::DeviceContext* dc, BOOL background)
{
    if (!m_palette || !dc) return 0;
    dc->SelectPalette(m_palette, background != FALSE);
    return dc->RealizePalette();
}

BOOL CDib::Draw(plat::DeviceContext* dc, int x, int y, int width, int height, DWORD rop)
{
    if (!m_infoHeader) return FALSE;
    // A negative height marks rows stored top first, so its absolute value is the number of source
    // rows.
    return Draw(dc, x, y, width, height, 0, 0, m_infoHeader->biWidth, std::abs(m_infoHeader->biHeight), rop);
}

BOOL CDib::Draw(plat::DeviceContext* dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    if (!m_infoHeader || !dc || !m_image) return FALSE;
    if (m_palette) dc->SelectPalette(m_palette, true);
    return dc->StretchDIBits(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, m_image, Info(),
                             plat::DIB_RGB_COLORS, rop) > 0;
}

namespace {
QImage DecodeOwn(const plat::BitmapInfoHeader* header, const plat::RgbQuad* table, int entries, const uint8_t* bits,
                 DWORD size)
{
    if (!header || !bits) return {};
    return plat::DecodeDib(*header, table, header->biCompression == plat::BI_BITFIELDS ? 3 : entries, bits, size);
}
} // namespace

plat::Bitmap* CDib::CreateSection(plat::DeviceContext* /*dc*/)
{
    // Works only on a header without bits, so a second call returns null and cannot replace the
    // first section.
    if (!m_infoHeader || m_image) return nullptr;
    // Device bitmaps here hold 32-bit pixels, rows top first: only a section of that layout
    // can share its bits with its bitmap, so that a write through either shows in the other.
    if (m_infoHeader->biBitCount != 32 || m_infoHeader->biCompression != plat::BI_RGB) return nullptr;
    const int width = m_infoHeader->biWidth;
    const int height = static_cast<int>(std::abs(static_cast<int64_t>(m_infoHeader->biHeight)));
    if (width <= 0 || height <= 0 || !plat::PictureOverBudget(width, height, 32).empty()) return nullptr;
    // The negative height says that the rows run top first, as the image below lays them out. It
    // is set before the size is computed and the pixels allocated.
    m_infoHeader->biHeight = -height;
    ComputeMetrics();
    // The pixels live as long as the object or the bitmap's picture, whichever goes last: a
    // context may still hold the picture after the object is emptied.
    auto pixels = std::make_shared<std::vector<uint8_t>>(m_imageSize);
    // QImage does not copy this buffer. It carries its own share of the pixels on the heap, and
    // the cleanup function deletes that share when the image data goes.
    const QImage image(
        pixels->data(), width, height, static_cast<qsizetype>(width) * 4, QImage::Format_RGB32,
        [](void* kept) { delete static_cast<std::shared_ptr<std::vector<uint8_t>>*>(kept); },
        new std::shared_ptr<std::vector<uint8_t>>(pixels));
    auto bitmap = std::make_unique<plat::Bitmap>();
    // If the bitmap had copied the pixels, writes through one would not show in the other, so the
    // addresses must match. constBits is used because bits could itself make a copy.
    if (!bitmap->CreateFromImage(image) || bitmap->Image()->constBits() != pixels->data()) return nullptr;
    m_sectionPixels = std::move(pixels);
    m_image = m_sectionPixels->data();
    // The object keeps ownership: Empty deletes this bitmap, so the caller must not.
    m_bitmap = bitmap.release();
    return m_bitmap;
}

BOOL CDib::MakePalette()
{
    if (m_colorTableEntries == 0 || !m_lpvColorTable) return FALSE;
    delete m_palette;
    m_palette = nullptr;
    std::vector<plat::PaletteEntry> entries;
    for (int i = 0; i < m_colorTableEntries; ++i)
        entries.push_back({m_lpvColorTable[i].rgbRed, m_lpvColorTable[i].rgbGreen, m_lpvColorTable[i].rgbBlue, 0});
    m_palette = new plat::Palette;
    m_palette->CreatePalette(entries);
    return TRUE;
}

BOOL CDib::SetSystemPalette(plat::DeviceContext* dc)
{
    if (m_colorTableEntries != 0 || !dc || !(dc->GetDeviceCaps(plat::RASTERCAPS) & plat::RC_PALETTE)) return FALSE;
    int count = dc->GetDeviceCaps(plat::SIZEPALETTE);
    // The colour count stands in when the device reports no palette size; it can be negative on
    // deep displays, hence the test that follows.
    if (count == 0) count = dc->GetDeviceCaps(plat::NUMCOLORS);
    if (count <= 0) return FALSE;
    plat::Palette system;
    system.CreateHalftonePalette();
    std::vector<plat::PaletteEntry> entries(static_cast<size_t>(count));
    system.GetPaletteEntries(0, static_cast<UINT>(count), entries.data());
    delete m_palette;
    m_palette = new plat::Palette;
    m_palette->CreatePalette(entries);
    return TRUE;
}

plat::Bitmap* CDib::CreateBitmap(plat::DeviceContext* /*dc*/)
{
    if (m_imageSize == 0 || !m_image) return nullptr;
    const QImage image = DecodeOwn(m_infoHeader, m_lpvColorTable, m_colorTableEntries, m_image, m_imageSize);
    if (image.isNull()) return nullptr;
    // Unlike a section, this bitmap is not remembered by the object, so the caller has to delete
    // it.
    auto* bitmap = new plat::Bitmap;
    if (!bitmap->CreateFromImage(image)) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

BOOL CDib::Compress(plat::DeviceContext* /*dc*/, BOOL compress)
{
    // A section is refused because its bitmap shares the bits that would be replaced. Up to the
    // call of Empty every failure leaves the object unchanged.
    if (!m_infoHeader || m_bitmap || !m_image) return FALSE;
    const int bitCount = m_infoHeader->biBitCount;
    if (bitCount != 4 && bitCount != 8) return FALSE;
    const int width = m_infoHeader->biWidth;
    const int height = std::abs(m_infoHeader->biHeight);

    // The plain rows: the bits themselves, or decoded when they are compressed already.
    // Only what the new bits need is made, and it becomes them without another copy.
    const bool plain = m_infoHeader->biCompression == plat::BI_RGB;
    std::vector<uint8_t> rows;
    if (!plain) {
        auto decoded = plat::DecodeRle(m_image, m_imageSize, width, height, bitCount);
        if (!decoded) {
            Tell("Unable to compress this DIB");
            return FALSE;
        }
        rows = std::move(*decoded);
    }
    const uint8_t* plainBits = plain ? m_image : rows.data();
    const size_t plainSize = plain ? m_imageSize : rows.size();
    std::vector<uint8_t> bits;
    if (compress) {
        bits = plat::EncodeRle(plainBits, plainSize, width, height, bitCount);
        if (bits.empty()) {
            Tell("Driver can't do compression");
            return FALSE;
        }
    } else {
        bits = plain ? std::vector<uint8_t>(m_image, m_image + m_imageSize) : std::move(rows);
    }
    rows = {};
    const size_t headerBytes = kInfoHeaderSize + 4 * static_cast<size_t>(m_colorTableEntries);
    // The new header is copied before Empty, which may free the old one.
    auto* header = new uint8_t[headerBytes];
    std::memcpy(header, m_infoHeader, headerBytes);
    auto* h = reinterpret_cast<plat::BitmapInfoHeader*>(header);
    h->biCompression = compress ? (bitCount == 4 ? plat::BI_RLE4 : plat::BI_RLE8) : plat::BI_RGB;
    // Run-length data has no size that width and height could give, so the header must state it;
    // ComputeMetrics takes it from there.
    h->biSizeImage = static_cast<DWORD>(bits.size());

    Empty();
    m_infoHeader = h;
    m_infoHeaderAlloc = crtAlloc;
    m_ownedImage = std::move(bits);
    m_image = m_ownedImage.data();
    // The vector owns these bits, and this mark keeps Empty from calling delete[] on them.
    m_imageAlloc = vectorAlloc;
    ComputePaletteSize(h->biBitCount);
    ComputeMetrics();
    MakePalette();
    return TRUE;
}

// ---- files -------------------------------------------------------------------------------------

BOOL CDib::Read(plat::ByteStream* file)
{
    // Header and bits stay in local owners until all checks have passed, so a failed read leaves
    // the object empty.
    Empty();
    if (!file) return FALSE;
    try {
        uint8_t fileHeader[kFileHeaderSize];
        if (file->Read(fileHeader, sizeof fileHeader) != sizeof fileHeader) {
            Tell("read error 1");
            return FALSE;
        }
        if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
            Tell("Invalid bitmap file");
            return FALSE;
        }
        const uint32_t bitsOffset = ReadU32(fileHeader + 10);
        const uint64_t left = file->Length() > file->Position() ? file->Length() - file->Position() : 0;
        // The bits may not start inside the headers, nor the headers end past the file.
        if (bitsOffset < kFileHeaderSize + kInfoHeaderSize) {
            Tell("Invalid bitmap file");
            return FALSE;
        }
        // What lies between the file header and the bits is read as one block: an offset of 1078
        // gives 1064 bytes, a 40-byte header and 256 colours.
        const uint64_t headerBytes = bitsOffset - kFileHeaderSize;
        if (headerBytes > left) {
            Tell("Read error 1");
            return FALSE;
        }
        auto header = std::make_unique<uint8_t[]>(headerBytes);
        if (file->Read(header.get(), headerBytes) != headerBytes) {
            Tell("Read error 1");
            return FALSE;
        }
        auto* h = reinterpret_cast<plat::BitmapInfoHeader*>(header.get());
        const uint64_t table = 4 * static_cast<uint64_t>(EntriesFor(*h));
        if (h->biSize < kInfoHeaderSize || kInfoHeaderSize + table > headerBytes) {
            Tell("Invalid bitmap file");
            return FALSE;
        }
        const uint64_t imageSize = ImpliedImageSize(*h);
        // The subtraction cannot wrap, as headerBytes was found to be at most left.
        if (imageSize > left - headerBytes) {
            Tell("Read error 1");
            return FALSE;
        }
        const bool runLength = h->biCompression == plat::BI_RLE8 || h->biCompression == plat::BI_RLE4;
        // A few run-length bytes can stand for a huge picture, so their size is weighed against
        // the dimensions before memory is taken.
        if (runLength && !plat::RleSizePlausible(imageSize, h->biWidth, std::abs(static_cast<int64_t>(h->biHeight)))) {
            Tell("Invalid bitmap file");
            return FALSE;
        }
        const std::string over =
            plat::PictureOverBudget(h->biWidth, std::abs(static_cast<int64_t>(h->biHeight)), h->biBitCount);
        if (!over.empty()) {
            Tell(over.c_str());
            return FALSE;
        }
        auto image = std::make_unique<uint8_t[]>(imageSize ? imageSize : 1);
        if (imageSize && file->Read(image.get(), imageSize) != imageSize) {
            Tell("Read error 1");
            return FALSE;
        }
        // Ownership passes from the locals to the object. Header and bits are separate blocks
        // here, so both get the mark that makes Empty delete them.
        m_infoHeader = reinterpret_cast<plat::BitmapInfoHeader*>(header.release());
        m_infoHeaderAlloc = crtAlloc;
        m_image = image.release();
        m_imageAlloc = crtAlloc;
        ComputePaletteSize(m_infoHeader->biBitCount);
        ComputeMetrics();
        MakePalette();
        return TRUE;
    } catch (const plat::FileException&) {
        Empty();
        Tell("Read error 1");
        return FALSE;
    }
}

BOOL CDib::Write(plat::ByteStream* file)
{
    if (!file || !m_infoHeader) return FALSE;
    try {
        WriteFile(*file);
    } catch (const plat::FileException&) {
        Tell("write error");
        return FALSE;
    }
    return TRUE;
}

void CDib::WriteFile(plat::ByteStream& file) const
{
    const uint32_t table = 4 * static_cast<uint32_t>(m_colorTableEntries);
    uint8_t fileHeader[kFileHeaderSize] = {};
    PutU16(fileHeader, kBitmapType);
    PutU32(fileHeader + 2, m_imageSize + table + kFileHeaderSize + kInfoHeaderSize);
    // The bits follow the table directly: with 256 colours they start at 14 + 40 + 1024 = 1078.
    PutU32(fileHeader + 10, table + kFileHeaderSize + kInfoHeaderSize);
    file.Write(fileHeader, sizeof fileHeader);
    // Header and table go out in one write, which relies on the table lying right behind the
    // header in memory.
    file.Write(m_infoHeader, kInfoHeaderSize + table);
    if (m_image && m_imageSize) file.Write(m_image, m_imageSize);
}

void CDib::Serialize(plat::Archive& ar)
{
    // The bitmap bypasses the archive and uses its stream, so anything the archive still buffers
    // must go first to keep the order.
    ar.Flush();
    if (ar.IsStoring()) Write(&ar.Stream());
    else Read(&ar.Stream());
}

void CDib::Empty()
{
    DetachMapFile();
    if (m_infoHeaderAlloc == crtAlloc) {
        delete[] reinterpret_cast<uint8_t*>(m_infoHeader);
    } else if (m_infoHeaderAlloc == heapAlloc && m_global) {
        plat::GlobalUnlock(m_global);
        plat::GlobalFree(m_global);
    }
    // Bits in a file view, a packed block, the vector or a section are released with their owner;
    // only a block of their own is deleted here.
    if (m_imageAlloc == crtAlloc) delete[] m_image;
    // Swapping with an empty vector gives the memory back, which clear would not.
    std::vector<uint8_t>().swap(m_ownedImage);
    m_sectionPixels.reset();
    delete m_palette;
    delete m_bitmap;
    m_lpvColorTable = nullptr;
    m_bitmap = nullptr;
    m_image = nullptr;
    m_infoHeader = nullptr;
    m_global = nullptr;
    // Resetting marks and pointers lets Empty run again, as it does in the destructor, without
    // freeing anything twice.
    m_infoHeaderAlloc = noAlloc;
    m_imageAlloc = noAlloc;
    m_imageSize = 0;
    m_colorTableEntries = 0;
    m_palette = nullptr;
}
