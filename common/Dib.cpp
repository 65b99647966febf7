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

bool& MapFileMessages()
{
    static bool show = true;
    return show;
}

void Tell(const char* text) { plat::MessageBox(nullptr, text, "", plat::MB_OK); }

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
    const uint64_t row =
        (static_cast<uint64_t>(std::abs(static_cast<int64_t>(h.biWidth))) * h.biBitCount + 31) / 32 * 4;
    return row * static_cast<uint64_t>(std::abs(static_cast<int64_t>(h.biHeight)));
}

int EntriesFor(const plat::BitmapInfoHeader& h)
{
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
    const size_t bytes = kInfoHeaderSize + 4 * static_cast<size_t>(m_nColorTableEntries);
    auto* block = new uint8_t[bytes]();
    m_lpBMIH = reinterpret_cast<plat::BitmapInfoHeader*>(block);
    m_nBmihAlloc = crtAlloc;
    *m_lpBMIH = plat::BitmapInfoHeader{};
    m_lpBMIH->biWidth = size.cx;
    m_lpBMIH->biHeight = size.cy;
    m_lpBMIH->biBitCount = static_cast<uint16_t>(bitCount);
    m_lpBMIH->biClrUsed = static_cast<DWORD>(m_nColorTableEntries);
    m_lpBMIH->biClrImportant = static_cast<DWORD>(m_nColorTableEntries);
    m_lpvColorTable = reinterpret_cast<plat::RgbQuad*>(block + kInfoHeaderSize);
}

CDib::~CDib() { Empty(); }

plat::Size CDib::GetDimensions() const
{
    return m_lpBMIH ? plat::Size(m_lpBMIH->biWidth, m_lpBMIH->biHeight) : plat::Size();
}

void CDib::ComputePaletteSize(int bitCount)
{
    if (m_lpBMIH && m_lpBMIH->biClrUsed != 0) {
        m_nColorTableEntries = EntriesFor(*m_lpBMIH);
        return;
    }
    switch (bitCount) {
    case 1: m_nColorTableEntries = 2; break;
    case 4: m_nColorTableEntries = 16; break;
    case 8: m_nColorTableEntries = 256; break;
    case 16:
    case 24:
    case 32: m_nColorTableEntries = 0; break;
    default: break;
    }
}

void CDib::ComputeMetrics()
{
    if (!m_lpBMIH) return;
    m_dwSizeImage = static_cast<DWORD>(std::min<uint64_t>(ImpliedImageSize(*m_lpBMIH), UINT32_MAX));
    m_lpvColorTable = m_nColorTableEntries > 0
                          ? reinterpret_cast<plat::RgbQuad*>(reinterpret_cast<uint8_t*>(m_lpBMIH) + kInfoHeaderSize)
                          : nullptr;
}

// ---- attaching -------------------------------------------------------------------------------

BOOL CDib::AttachMemory(void* packedDib, BOOL mustDelete, plat::HGLOBAL block)
{
    Empty();
    if (!packedDib) return FALSE;
    m_hGlobal = block;
    m_nBmihAlloc = !mustDelete ? noAlloc : (block ? heapAlloc : crtAlloc);
    m_lpBMIH = static_cast<plat::BitmapInfoHeader*>(packedDib);
    ComputePaletteSize(m_lpBMIH->biBitCount);
    ComputeMetrics();
    m_lpImage = reinterpret_cast<uint8_t*>(m_lpBMIH) + kInfoHeaderSize + 4 * static_cast<size_t>(m_nColorTableEntries);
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
    const size_t headerBytes = kInfoHeaderSize + 4 * static_cast<size_t>(EntriesFor(header));
    auto* block = new uint8_t[headerBytes];
    std::memcpy(block, view + kFileHeaderSize, headerBytes);
    m_lpBMIH = reinterpret_cast<plat::BitmapInfoHeader*>(block);
    m_nBmihAlloc = crtAlloc;
    ComputePaletteSize(m_lpBMIH->biBitCount);
    ComputeMetrics();
    m_lpImage = view + kFileHeaderSize + headerBytes;
    MakePalette();
}

void CDib::DetachMapFile()
{
    if (!m_file) return;
    if (m_lpvFile) m_file->unmap(m_lpvFile);
    m_file->close();
    m_file.reset();
    m_lpvFile = nullptr;
}

BOOL CDib::CopyToMapFile(const char* path)
{
    if (!m_lpBMIH || !path || !*path) return FALSE;
    // Written through a private temporary file beside the target that takes the target's
    // permissions and replaces it only once every byte is on disk; a full disk or any other
    // write error leaves the old file as it was. (Writing through a mapping would turn a
    // full disk into a crash.)
    try {
        auto out = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
        WriteFile(*out);
        out->Commit();
    } catch (const plat::FileException&) {
        return FALSE;
    }
    const DWORD imageSize = m_dwSizeImage;
    Empty();
    auto file = std::make_unique<QFile>(QString::fromUtf8(path));
    const qint64 size = file->open(QIODevice::ReadWrite) ? file->size() : 0;
    uint8_t* view = size > 0 ? file->map(0, size) : nullptr;
    if (!view) return FALSE;
    m_file = std::move(file);
    m_lpvFile = view;
    AttachView(view);
    m_dwSizeImage = imageSize;
    return TRUE;
}

// ---- drawing ---------------------------------------------------------------------------------

UINT CDib::UsePalette(plat::DeviceContext* dc, BOOL background)
{
    if (!m_hPalette || !dc) return 0;
    dc->SelectPalette(m_hPalette, background != FALSE);
    return dc->RealizePalette();
}

BOOL CDib::Draw(plat::DeviceContext* dc, int x, int y, int width, int height, DWORD rop)
{
    if (!m_lpBMIH) return FALSE;
    return Draw(dc, x, y, width, height, 0, 0, m_lpBMIH->biWidth, std::abs(m_lpBMIH->biHeight), rop);
}

BOOL CDib::Draw(plat::DeviceContext* dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    if (!m_lpBMIH || !dc || !m_lpImage) return FALSE;
    if (m_hPalette) dc->SelectPalette(m_hPalette, true);
    return dc->StretchDIBits(x, y, width, height, xSrc, ySrc, srcWidth, srcHeight, m_lpImage, Info(),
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
    if (!m_lpBMIH || m_lpImage) return nullptr;
    ComputeMetrics();
    if (m_dwSizeImage == 0) return nullptr;
    m_lpImage = new uint8_t[m_dwSizeImage]();
    m_nImageAlloc = crtAlloc;
    auto* bitmap = new plat::Bitmap;
    const QImage image = DecodeOwn(m_lpBMIH, m_lpvColorTable, m_nColorTableEntries, m_lpImage, m_dwSizeImage);
    if (image.isNull() || !bitmap->CreateFromImage(image)) {
        delete bitmap;
        return nullptr;
    }
    m_hBitmap = bitmap;
    return m_hBitmap;
}

BOOL CDib::MakePalette()
{
    if (m_nColorTableEntries == 0 || !m_lpvColorTable) return FALSE;
    delete m_hPalette;
    m_hPalette = nullptr;
    std::vector<plat::PaletteEntry> entries;
    for (int i = 0; i < m_nColorTableEntries; ++i)
        entries.push_back({m_lpvColorTable[i].rgbRed, m_lpvColorTable[i].rgbGreen, m_lpvColorTable[i].rgbBlue, 0});
    m_hPalette = new plat::Palette;
    m_hPalette->CreatePalette(entries);
    return TRUE;
}

BOOL CDib::SetSystemPalette(plat::DeviceContext* dc)
{
    if (m_nColorTableEntries != 0 || !dc || !(dc->GetDeviceCaps(plat::RASTERCAPS) & plat::RC_PALETTE)) return FALSE;
    int count = dc->GetDeviceCaps(plat::SIZEPALETTE);
    if (count == 0) count = dc->GetDeviceCaps(plat::NUMCOLORS);
    if (count <= 0) return FALSE;
    plat::Palette system;
    system.CreateHalftonePalette();
    std::vector<plat::PaletteEntry> entries(static_cast<size_t>(count));
    system.GetPaletteEntries(0, static_cast<UINT>(count), entries.data());
    delete m_hPalette;
    m_hPalette = new plat::Palette;
    m_hPalette->CreatePalette(entries);
    return TRUE;
}

plat::Bitmap* CDib::CreateBitmap(plat::DeviceContext* /*dc*/)
{
    if (m_dwSizeImage == 0 || !m_lpImage) return nullptr;
    const QImage image = DecodeOwn(m_lpBMIH, m_lpvColorTable, m_nColorTableEntries, m_lpImage, m_dwSizeImage);
    if (image.isNull()) return nullptr;
    auto* bitmap = new plat::Bitmap;
    if (!bitmap->CreateFromImage(image)) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

BOOL CDib::Compress(plat::DeviceContext* /*dc*/, BOOL compress)
{
    if (!m_lpBMIH || m_hBitmap || !m_lpImage) return FALSE;
    const int bitCount = m_lpBMIH->biBitCount;
    if (bitCount != 4 && bitCount != 8) return FALSE;
    const int width = m_lpBMIH->biWidth;
    const int height = std::abs(m_lpBMIH->biHeight);

    // The plain rows first (decoding when the bits are compressed already).
    std::vector<uint8_t> rows;
    if (m_lpBMIH->biCompression == plat::BI_RGB) {
        rows.assign(m_lpImage, m_lpImage + m_dwSizeImage);
    } else {
        auto decoded = plat::DecodeRle(m_lpImage, m_dwSizeImage, width, height, bitCount);
        if (!decoded) {
            Tell("Unable to compress this DIB");
            return FALSE;
        }
        rows = std::move(*decoded);
    }
    std::vector<uint8_t> bits;
    if (compress) {
        bits = plat::EncodeRle(rows.data(), rows.size(), width, height, bitCount);
        if (bits.empty()) {
            Tell("Driver can't do compression");
            return FALSE;
        }
    } else {
        bits = std::move(rows);
    }
    const size_t headerBytes = kInfoHeaderSize + 4 * static_cast<size_t>(m_nColorTableEntries);
    auto* header = new uint8_t[headerBytes];
    std::memcpy(header, m_lpBMIH, headerBytes);
    auto* h = reinterpret_cast<plat::BitmapInfoHeader*>(header);
    h->biCompression = compress ? (bitCount == 4 ? plat::BI_RLE4 : plat::BI_RLE8) : plat::BI_RGB;
    h->biSizeImage = static_cast<DWORD>(bits.size());
    auto* image = new uint8_t[bits.size()];
    std::memcpy(image, bits.data(), bits.size());

    Empty();
    m_lpBMIH = h;
    m_nBmihAlloc = crtAlloc;
    m_lpImage = image;
    m_nImageAlloc = crtAlloc;
    ComputePaletteSize(h->biBitCount);
    ComputeMetrics();
    MakePalette();
    return TRUE;
}

// ---- files -------------------------------------------------------------------------------------

BOOL CDib::Read(plat::ByteStream* file)
{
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
        if (imageSize > left - headerBytes) {
            Tell("Read error 1");
            return FALSE;
        }
        const bool runLength = h->biCompression == plat::BI_RLE8 || h->biCompression == plat::BI_RLE4;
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
        m_lpBMIH = reinterpret_cast<plat::BitmapInfoHeader*>(header.release());
        m_nBmihAlloc = crtAlloc;
        m_lpImage = image.release();
        m_nImageAlloc = crtAlloc;
        ComputePaletteSize(m_lpBMIH->biBitCount);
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
    if (!file || !m_lpBMIH) return FALSE;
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
    const uint32_t table = 4 * static_cast<uint32_t>(m_nColorTableEntries);
    uint8_t fileHeader[kFileHeaderSize] = {};
    PutU16(fileHeader, kBitmapType);
    PutU32(fileHeader + 2, m_dwSizeImage + table + kFileHeaderSize + kInfoHeaderSize);
    PutU32(fileHeader + 10, table + kFileHeaderSize + kInfoHeaderSize);
    file.Write(fileHeader, sizeof fileHeader);
    file.Write(m_lpBMIH, kInfoHeaderSize + table);
    if (m_lpImage && m_dwSizeImage) file.Write(m_lpImage, m_dwSizeImage);
}

void CDib::Serialize(plat::Archive& ar)
{
    ar.Flush();
    if (ar.IsStoring()) Write(&ar.Stream());
    else Read(&ar.Stream());
}

void CDib::Empty()
{
    DetachMapFile();
    if (m_nBmihAlloc == crtAlloc) {
        delete[] reinterpret_cast<uint8_t*>(m_lpBMIH);
    } else if (m_nBmihAlloc == heapAlloc && m_hGlobal) {
        plat::GlobalUnlock(m_hGlobal);
        plat::GlobalFree(m_hGlobal);
    }
    if (m_nImageAlloc == crtAlloc) delete[] m_lpImage;
    delete m_hPalette;
    delete m_hBitmap;
    m_lpvColorTable = nullptr;
    m_hBitmap = nullptr;
    m_lpImage = nullptr;
    m_lpBMIH = nullptr;
    m_hGlobal = nullptr;
    m_nBmihAlloc = noAlloc;
    m_nImageAlloc = noAlloc;
    m_dwSizeImage = 0;
    m_nColorTableEntries = 0;
    m_hPalette = nullptr;
}
