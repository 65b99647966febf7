/*
 * Holds a picture as its original file bytes, m_bytes, together with a settings block, and paints
 * it inside a rectangle object. The bytes are the lasting copy: they go into the record and across
 * to copies of the object, while the image component is a decoded view that EnsurePicture can fill
 * from them again. SetImageInfo, SetImageBytes and loading a record replace the bytes and must
 * refresh the component in the same step, or the old picture stays on show. Drawing, printing and
 * the covered-region calculation ask EnsurePicture first and fall back or stop when there is
 * nothing to show.
 */
#include "objects/CVlxImageObjCo.h"

#include "common/ArchiveBlocks.h"
#include "common/ComponentCreation.h"
#include "common/ObjectPainters.h"
#include "common/QorClipRect.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "platform/archive/Archive.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/LengthUnits.h"
#include "platform/core/RegularFile.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"
#include "services/image/api/IQorImage.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// The settings block is stored as two archive blocks, split after this many bytes. Changing the
// split or the struct's layout changes the file format.
constexpr size_t kFirstBlockBytes = 276;
constexpr size_t kSecondBlockBytes = sizeof(ImageBlock) - kFirstBlockBytes;

// The path may fill its array with no closing zero, so the length is bounded by the array.
std::string PathOf(const ImageBlock& block) { return std::string(block.path, strnlen(block.path, sizeof(block.path))); }

} // namespace

CVlxImageObjCo::CVlxImageObjCo()
{
    RectData data;
    GetRectData(&data);
    // A new picture has neither border lines nor a filled background.
    data.rect.sides = 0;
    data.fill.background = kNoBackground;
    SetRectData(&data);
    // Creation can fail and leave m_image null, which is why the other methods test it.
    CreateImageComponent(m_image.Put());
    if (m_image) m_image->SetTransparent(m_block.transparent, m_block.transparentColour);
}

CVlxImageObjCo::~CVlxImageObjCo() = default;

void* CVlxImageObjCo::FindInterface(REFIID iid)
{
    if (iid == IID_IImageObject) return static_cast<IImageObject*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

void CVlxImageObjCo::LoadBytesIntoComponent()
{
    if (!m_image) return;
    // Loading null with size 0 unloads the component, so no earlier picture remains once the bytes
    // are gone.
    if (m_bytes.empty()) m_image->LoadImageMemory(nullptr, 0);
    else m_image->LoadImageMemory(m_bytes.data(), static_cast<long>(m_bytes.size()));
}

bool CVlxImageObjCo::EnsurePicture()
{
    if (!m_image) return false;
    // Covers a component that lost its picture or never got it. Bytes it cannot decode give false,
    // and each later call tries them again.
    if (!m_image->IsImageLoaded() && !m_bytes.empty()) LoadBytesIntoComponent();
    return m_image->IsImageLoaded() != FALSE;
}

// ---- IImageObject ---------------------------------------------------------------------------

HRESULT CVlxImageObjCo::GetImageInfo(void* out292)
{
    if (!out292) return E_FAIL;
    // The caller's buffer must hold a whole ImageBlock.
    std::memset(out292, 0, sizeof(m_block));
    std::memcpy(out292, &m_block, sizeof(m_block));
    return S_OK;
}

// Takes the settings over in any case, then treats the picture in one of three ways. A clear
// request wins over loading; with load set the file at the path is read; otherwise the picture
// stays. An E_FAIL for an unreadable file therefore still leaves the new settings in place, with
// the old bytes.
HRESULT CVlxImageObjCo::SetImageInfo(const void* in292, BOOL load)
{
    if (!in292) return E_FAIL;
    std::memcpy(&m_block, in292, sizeof(m_block));
    HRESULT result = S_OK;
    if (m_block.clearRequest) {
        m_bytes.clear();
        if (m_image) m_image->LoadImageMemory(nullptr, 0);
        std::memset(m_block.path, 0, sizeof(m_block.path));
        // A request, not a state: kept, it would remove the next picture whenever a caller
        // hands the block it read back in (a property page changing the fit).
        m_block.clearRequest = 0;
    } else if (load) {
        const QString path = QString::fromStdString(PathOf(m_block));
        // An empty path removes the picture. A path to a file that does not exist falls through
        // both branches: the bytes held so far stay and the result is S_OK.
        if (path.isEmpty()) {
            m_bytes.clear();
            LoadBytesIntoComponent();
        } else if (QFileInfo::exists(path)) {
            plat::RegularFileContent content = plat::ReadRegularFile(path.toStdString());
            if (content.bytes) {
                m_bytes = std::move(*content.bytes);
                LoadBytesIntoComponent();
            } else {
                result = E_FAIL;
            }
        }
    }
    if (m_image) m_image->SetTransparent(FALSE, m_block.transparentColour);
    return result;
}

HRESULT CVlxImageObjCo::GetImageSize(LONG* cx, LONG* cy)
{
    plat::Size pixels(0, 0);
    // With no picture the size is 0 by 0 and the call still succeeds. Either pointer may be null.
    if (EnsurePicture()) m_image->GetImageSize(&pixels);
    if (cx) *cx = pixels.cx;
    if (cy) *cy = pixels.cy;
    return S_OK;
}

HRESULT CVlxImageObjCo::GetImageResolution(LONG* x, LONG* y)
{
    // 96 dpi is the answer when there is no component to ask.
    plat::Size dpi(96, 96);
    if (m_image) {
        EnsurePicture();
        m_image->GetImageResolution(&dpi);
    }
    if (x) *x = dpi.cx;
    if (y) *y = dpi.cy;
    return S_OK;
}

HRESULT CVlxImageObjCo::SetAsPaletteImage()
{
    if (!Document()) return E_FAIL;
    return Document()->SetPaletteImage(m_image.Get());
}

HRESULT CVlxImageObjCo::GetImageBytes(void** data, LONG* size)
{
    // The outputs are cleared before anything can fail, so a caller such as CopyFrom sees null
    // after E_FAIL. On success the caller owns the copy and frees it with TaskMemFree.
    if (!data) return E_FAIL;
    *data = nullptr;
    if (size) *size = 0;
    if (m_bytes.empty()) return E_FAIL;
    void* copy = plat::TaskMemAlloc(m_bytes.size());
    if (!copy) return E_FAIL;
    std::memcpy(copy, m_bytes.data(), m_bytes.size());
    *data = copy;
    if (size) *size = static_cast<LONG>(m_bytes.size());
    return S_OK;
}

HRESULT CVlxImageObjCo::SetImageBytes(const void* data, LONG size)
{
    // Empty input is refused, so this cannot be used to remove a picture; SetImageInfo does that.
    if (!data || size <= 0) return E_FAIL;
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_bytes.assign(bytes, bytes + size);
    LoadBytesIntoComponent();
    return S_OK;
}

HRESULT CVlxImageObjCo::SetImageStyle(int16_t fit)
{
    // Only the low 16 bits are replaced: 0x00030002 with a fit of 1 becomes 0x00030001. The cast
    // to uint16_t keeps a negative fit from spreading its sign into the upper half.
    m_block.fit = static_cast<int32_t>((static_cast<uint32_t>(m_block.fit) & 0xFFFF0000u) | static_cast<uint16_t>(fit));
    return S_OK;
}

HRESULT CVlxImageObjCo::GetImageStyle(int16_t* fit)
{
    if (!fit) return E_FAIL;
    *fit = static_cast<int16_t>(m_block.fit & 0xFFFF);
    return S_OK;
}

// ---- record and copying ---------------------------------------------------------------------

void CVlxImageObjCo::SerializeRecord(plat::Archive& ar)
{
    CVlxRectObjCo::SerializeRecord(ar);
    auto* bytes = reinterpret_cast<uint8_t*>(&m_block);
    if (ar.IsStoring()) {
        WriteArchiveBlock(&ar, bytes, kFirstBlockBytes);
        WriteArchiveBlock(&ar, bytes + kFirstBlockBytes, kSecondBlockBytes);
        // The byte count is written even when it is 0, because loading reads it unconditionally.
        ar << static_cast<uint32_t>(m_bytes.size());
        if (!m_bytes.empty()) ar.Write(m_bytes.data(), m_bytes.size());
        return;
    }
    // Reading goes into local copies, so an archive that breaks off midway leaves this class's own
    // block and bytes untouched.
    ImageBlock block = m_block;
    auto* into = reinterpret_cast<uint8_t*>(&block);
    ReadArchiveBlock(&ar, into, kFirstBlockBytes);
    ReadArchiveBlock(&ar, into + kFirstBlockBytes, kSecondBlockBytes);
    const uint32_t count = ar.ReadUInt32();
    // The count comes from the file, so the archive is asked for that many bytes before a buffer
    // of that size is allocated.
    ar.Require(count);
    std::vector<uint8_t> picture(count);
    if (count != 0) ar.ReadExact(picture.data(), count);

    // Everything is read: only now does the object change.
    m_block = block;
    m_bytes = std::move(picture);
    LoadBytesIntoComponent();
    if (!m_image) return;
    m_image->SetTransparent(FALSE, m_block.transparentColour);
    if (!m_bytes.empty() && Document()) Document()->SetPaletteImage(m_image.Get());
}

std::function<void()> CVlxImageObjCo::CaptureRecordState()
{
    // The picture bytes are not in the snapshot; SerializeRecord puts new ones in place only after
    // its last read.
    return [this, restoreRect = CVlxRectObjCo::CaptureRecordState(), block = m_block] {
        restoreRect();
        m_block = block;
    };
}

HRESULT CVlxImageObjCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (FAILED(CVlxRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IImageObject> other;
    // A source that is no image object still counts as a success: the rectangle part has been
    // copied.
    if (FAILED(source->QueryInterface(IID_IImageObject, other.PutVoid())) || !other) return S_OK;
    ImageBlock block;
    // Passing FALSE copies the path without opening its file. The picture comes from the source's
    // bytes below, so the copy works even if the file has moved.
    if (SUCCEEDED(other->GetImageInfo(&block))) SetImageInfo(&block, FALSE);
    void* bytes = nullptr;
    LONG size = 0;
    if (SUCCEEDED(other->GetImageBytes(&bytes, &size))) SetImageBytes(bytes, size);
    plat::TaskMemFree(bytes);
    return S_OK;
}

// ---- drawing --------------------------------------------------------------------------------

void CVlxImageObjCo::DrawPicture(plat::DeviceContext* dc, LONG dx, LONG dy, bool washed)
{
    // Uses m_image without a test, so callers must have had true from EnsurePicture.
    const RectBlock& r = Data().rect;
    plat::Rect area{r.left, r.top, r.right, r.bottom};
    area.Normalize();
    area.Offset(dx, dy);
    CQorClipRect guard(dc, area.left, area.top, area.right, area.bottom, r.sides, r.corners, r.rounding, r.radiusX,
                       r.radiusY);
    plat::Rect deviceClip;
    const plat::Rect* clip = nullptr;
    // The clip is only a hint for the component, in device units. When printing, or when no clip
    // box can be had, it stays null.
    if (!dc->IsPrinting() && dc->GetClipBox(&deviceClip) != 0) {
        dc->LPtoDP(&deviceClip);
        deviceClip.Normalize();
        clip = &deviceClip;
    }
    const long fit = m_block.fit & 0xFFFF;
    if (washed) m_image->DrawImageWashed(dc, nullptr, &area, clip, fit, 0, nullptr, 1);
    else m_image->DrawImage(dc, nullptr, &area, clip, fit, 0, nullptr);
}

HRESULT CVlxImageObjCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    // Without a picture the plain rectangle is drawn, yet the result is E_FAIL.
    if (!EnsurePicture()) {
        CVlxRectObjCo::Draw(dc, clip, dx, dy);
        return E_FAIL;
    }
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    plat::Rect bounds;
    GetBoundingRect(&bounds);
    if (!Meets(bounds.Offsetted(dx, dy), clipArea)) return E_FAIL;
    if (Document() && Document()->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    // In fill-out printing a zero printInFillOut drops only the picture; body and frame are still
    // painted, so the layout keeps its place.
    const bool skipped = InFillOutPrintMode(dc) && m_block.printInFillOut == 0;
    if (!skipped) DrawPicture(dc, dx, dy, InFillOutScreenMode(dc));
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}

// Unlike Draw, this path has no quick view outline and does not look at printInFillOut, and the
// picture is not washed out. PrintContent runs before the clip test, so it is called even for an
// object outside the clip.
HRESULT CVlxImageObjCo::Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    if (!EnsurePicture()) return CVlxRectObjCo::Print(dc, clip, dx, dy);
    static_cast<IDrawObject*>(this)->PrintContent(dc, clip, dx, dy);
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    plat::Rect bounds;
    GetBoundingRect(&bounds);
    if (!Meets(bounds.Offsetted(dx, dy), clipArea)) return E_FAIL;
    DrawRectBody(dc, dx, dy, clipArea);
    DrawPicture(dc, dx, dy, false);
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}

// Works out which part of the rectangle the picture covers, in document units, for AddToRegion. An
// empty rectangle means that nothing can be said to be covered. The sums are in 64 bits because a
// length times a pixel count can pass the 32-bit range.
plat::Rect CVlxImageObjCo::PictureArea()
{
    const RectBlock& r = Data().rect;
    plat::Rect area{r.left, r.top, r.right, r.bottom};
    area.Normalize();
    if (!EnsurePicture()) return {};
    plat::Size pixels(0, 0);
    plat::Size dpi(0, 0);
    m_image->GetImageSize(&pixels);
    m_image->GetImageResolution(&dpi);
    if (pixels.cx <= 0 || pixels.cy <= 0) return {};

    const int64_t w = area.Width();
    const int64_t h = area.Height();
    switch (m_block.fit & 0xFFFF) {
    case 0: {
        if (dpi.cx <= 0 || dpi.cy <= 0) return {};
        // The picture's natural size, cut to the rectangle and placed at its top left: 300 pixels
        // at 150 dpi take two inches, or the full width if that is less.
        const int64_t cx = std::min<int64_t>(int64_t{pixels.cx} * plat::kUnitsPerInch / dpi.cx, w);
        const int64_t cy = std::min<int64_t>(int64_t{pixels.cy} * plat::kUnitsPerInch / dpi.cy, h);
        return {area.left, area.top, static_cast<LONG>(area.left + cx), static_cast<LONG>(area.top + cy)};
    }
    case 2: {
        if (w == pixels.cx && h == pixels.cy) return area;
        // Compares the proportions by cross-multiplying, which avoids rounding. For a 400 by 100
        // area and 200 by 100 pixels, 40000 >= 20000, so the height decides: the picture is 200
        // wide and starts 100 from the left.
        if (w * pixels.cy >= int64_t{pixels.cx} * h) {
            const int64_t cx = h * pixels.cx / pixels.cy;
            const LONG left = static_cast<LONG>(area.left + (w - cx) / 2);
            return {left, area.top, static_cast<LONG>(left + cx), area.bottom};
        }
        // Here the width decides: a 100 by 100 area with 200 by 100 pixels gives a height of 50,
        // starting 25 below the top.
        const int64_t cy = w * pixels.cy / pixels.cx;
        const LONG top = static_cast<LONG>(area.top + (h - cy) / 2);
        return {area.left, top, area.right, static_cast<LONG>(top + cy)};
    }
    default: return area;
    }
}

HRESULT CVlxImageObjCo::AddToRegion(plat::Region* region)
{
    // If the base class can already add the rectangle, the picture has nothing more to contribute.
    if (SUCCEEDED(CVlxRectObjCo::AddToRegion(region))) return S_OK;
    // A picture marked transparent lets what lies behind show through, so it must not be reported
    // as covering its area. The region is left unchanged on each E_FAIL from here on.
    if (!region || !Document() || m_block.transparent != 0) return E_FAIL;
    const plat::Rect covered = PictureArea();
    if (covered.IsEmpty()) return E_FAIL;

    LONG corners[4] = {covered.left, covered.top, covered.right, covered.bottom};
    Document()->DocToClient(&corners[0], &corners[1]);
    Document()->DocToClient(&corners[2], &corners[3]);
    plat::Rect pixels{corners[0], corners[1], corners[2], corners[3]};
    pixels.Normalize();
    plat::Region area;
    area.CreateRectRgnIndirect(pixels);
    const RectBlock& r = Data().rect;
    // With all four sides present the frame may have rounded corners; the overlap with that shape
    // removes the corner pixels that the picture does not reach.
    if (r.sides == kAllSides) {
        LONG frame[4] = {r.left, r.top, r.right, r.bottom};
        Document()->DocToClient(&frame[0], &frame[1]);
        Document()->DocToClient(&frame[2], &frame[3]);
        plat::Rect framePixels{frame[0], frame[1], frame[2], frame[3]};
        framePixels.Normalize();
        // A radius is a length, while DocToClient maps points. Mapping the origin as well and
        // subtracting removes the scroll offset: an origin at 10 and a radius at 14 give 4 pixels.
        LONG origin[2] = {0, 0};
        LONG radius[2] = {r.radiusX, r.radiusY};
        Document()->DocToClient(&origin[0], &origin[1]);
        Document()->DocToClient(&radius[0], &radius[1]);
        plat::Region rounded;
        CreateRoundCornerRgn(&rounded, framePixels.left, framePixels.top, framePixels.right, framePixels.bottom,
                             r.sides, r.corners, r.rounding, std::abs(radius[0] - origin[0]),
                             std::abs(radius[1] - origin[1]), 0, 0);
        area.CombineRgn(&area, &rounded, plat::RGN_AND);
    }
    // Adds to what the caller has collected so far instead of replacing it.
    region->CombineRgn(region, &area, plat::RGN_OR);
    return S_OK;
}
