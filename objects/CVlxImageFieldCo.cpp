/*
 * Keeps an image field's settings in its record, its value in a database column, and paints the
 * picture that value names or holds. Serialize, CopyFrom and the get and set pair move the 16-byte
 * block beside the base rectangle's own data. On screen, Draw asks the document for the record's
 * value, parses it, loads it into the one image component the object creates on first use, and
 * paints it between the rectangle's body and its frame. An address that has not arrived yet leaves
 * the component empty, and the downloader's callback later posts a repaint that brings Draw round
 * again.
 */
#include "objects/CVlxImageFieldCo.h"

#include "common/ArchiveBlocks.h"
#include "common/ComponentCreation.h"
#include "common/QorClipRect.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "objects/DrawingPlane.h"
#include "objects/ImageDownloader.h"
#include "objects/ImageFieldFillWindow.h"
#include "objects/ImageFieldValue.h"
#include "platform/archive/Archive.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Window.h"
#include "services/image/api/IQorImage.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QUrl>

#include <cstring>

namespace {

constexpr LONG kByteColumn = 1;
constexpr LONG kLegacyDataVersion = 0x10000;
constexpr COLORREF kOpaqueWhite = 0xFFFFFF;

// Repaints the view once a picture has arrived; runs on the downloader's thread, so the
// repaint is posted to the thread the windows live on.
std::function<void()> RepaintViewLater(IFileComponent* document)
{
    // The window handle is captured, not the pointer, because the view may be gone by the time the
    // posted call runs; it is looked up again there. With no document or view the result is an
    // empty function.
    plat::Window* view = nullptr;
    if (!document || FAILED(document->GetViewWindow(&view)) || !view) return {};
    plat::HWND handle = view->GetSafeHwnd();
    return [handle] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        QMetaObject::invokeMethod(
            app,
            [handle] {
                if (plat::Window* window = plat::Window::FromHandle(handle)) window->Invalidate(false);
            },
            Qt::QueuedConnection);
    };
}

} // namespace

CVlxImageFieldCo::CVlxImageFieldCo()
{
    // Starts from the base class's current data so that only the sides and the background change;
    // the binding is edited the same way, as a copy written back whole.
    RectData data = Data();
    data.rect.sides = kSideBottom;
    data.fill.background = kNoBackground;
    SetRectData(&data);
    DataBindingBlock binding;
    std::memcpy(&binding, GetDataBinding(), sizeof(binding));
    // GetFillWindow reads this flag back, so a new field counts as a fill-in field and takes part
    // in highlighting.
    binding.fillIn = 1;
    SetDataBinding(&binding);
    SetDataVersion(kDataVersion);
}

// The window has to go here and not with the members: m_working is declared after m_window, so it
// would already be destroyed when the closing window composes its value from it. The column is
// removed second, since that write still needs it.
CVlxImageFieldCo::~CVlxImageFieldCo()
{
    // A window still open writes its value back first.
    m_window.reset();
    // The field's column goes with the last reference to it (in design mode).
    UnregisterField();
}

void* CVlxImageFieldCo::FindInterface(REFIID iid)
{
    if (iid == IID_IImageFieldObject) return static_cast<IImageFieldObject*>(this);
    return CVlxRectObjCo::FindInterface(iid);
}

// ---- IImageFieldObject ----------------------------------------------------------------------

HRESULT CVlxImageFieldCo::GetImageFieldData(LONG* out4)
{
    if (!out4) return E_FAIL;
    // The caller's buffer must hold 16 bytes, the four 32-bit fields of ImageFieldBlock in their
    // declared order.
    std::memset(out4, 0, sizeof(m_block));
    std::memcpy(out4, &m_block, sizeof(m_block));
    return S_OK;
}

HRESULT CVlxImageFieldCo::SetImageFieldData(const LONG* in4)
{
    if (!in4) return E_FAIL;
    std::memcpy(static_cast<void*>(&m_block), in4, sizeof(m_block));
    return S_OK;
}

// ---- record ---------------------------------------------------------------------------------

void CVlxImageFieldCo::SerializeRecord(plat::Archive& ar)
{
    // The base record comes first and the block second, both when storing and when loading; this
    // order is the file format.
    CVlxRectObjCo::SerializeRecord(ar);
    if (ar.IsStoring()) WriteArchiveBlock(&ar, &m_block, sizeof(m_block));
    else ReadArchiveBlock(&ar, &m_block, sizeof(m_block));
}

std::function<void()> CVlxImageFieldCo::CaptureRecordState()
{
    // The snapshot holds the base state and the block by value but the object by pointer, so it
    // may only run while the object lives. The loaded picture and the working value are not part
    // of it.
    return [this, restoreRect = CVlxRectObjCo::CaptureRecordState(), block = m_block] {
        restoreRect();
        m_block = block;
    };
}

HRESULT CVlxImageFieldCo::Serialize(plat::Archive* ar)
{
    // RegisterField swaps the old column for a byte column, which is why it runs only after the
    // base load has succeeded and the loaded version is known. Its own result does not change what
    // Serialize returns.
    const HRESULT hr = CVlxRectObjCo::Serialize(ar);
    // Fields of the first layout kept their value in a text column.
    if (SUCCEEDED(hr) && ar->IsLoading() && GetLoadedDataVersion() == kLegacyDataVersion) RegisterField();
    return hr;
}

HRESULT CVlxImageFieldCo::CopyFrom(IUnknown* source, BOOL copyId)
{
    // The base part is already copied when the later checks run, so a source that is not an image
    // field gives E_FAIL with the rectangle data taken over.
    if (FAILED(CVlxRectObjCo::CopyFrom(source, copyId))) return E_FAIL;
    plat::ComPtr<IImageFieldObject> field;
    if (FAILED(source->QueryInterface(IID_IImageFieldObject, field.PutVoid())) || !field) return E_FAIL;
    LONG block[4] = {};
    if (FAILED(field->GetImageFieldData(block))) return E_FAIL;
    return SetImageFieldData(block);
}

// ---- field ----------------------------------------------------------------------------------

LONG CVlxImageFieldCo::GetFillWindow() { return static_cast<const DataBindingBlock*>(GetDataBinding())->fillIn; }

HRESULT CVlxImageFieldCo::RegisterField()
{
    // Columns change only in working mode 0; in other modes, or without a document, this reports
    // success and does nothing.
    if (!Document() || WorkingMode() != 0) return S_OK;
    IDBStructure* database = nullptr;
    Document()->GetDBComponent(&database);
    if (!database) return E_FAIL;
    LONG key[2] = {};
    GetFieldKey(key);
    // Deleting first makes a repeated call replace the column instead of adding a second one under
    // the same key.
    database->DeleteColumn(key[0], key[1]);
    return database->AddColumn(kByteColumn, key[0], key[1], GetTitle());
}

HRESULT CVlxImageFieldCo::UnregisterField()
{
    // A detached object must not delete a column, so it stops before the key is looked up. The
    // destructor relies on this and ignores the result.
    if (GetDetached() || !Document()) return E_FAIL;
    if (WorkingMode() != 0) return S_OK;
    IDBStructure* database = nullptr;
    Document()->GetDBComponent(&database);
    if (database) {
        LONG key[2] = {};
        GetFieldKey(key);
        database->DeleteColumn(key[0], key[1]);
    }
    return S_OK;
}

// ---- drawing --------------------------------------------------------------------------------

IQorImage* CVlxImageFieldCo::Image()
{
    // Created on first need. The result is null if creation failed, so callers test it, and the
    // next call tries again.
    if (!m_image) CreateImageComponent(m_image.Put());
    return m_image.Get();
}

bool CVlxImageFieldCo::LoadValuePicture(const void* value, LONG size)
{
    IQorImage* image = Image();
    if (!image) return false;
    const bool storePicture = m_block.storePicture != 0;
    // The size is cast to unsigned, so callers pass only positive sizes; DrawPicture checks that
    // before calling.
    const ImageFieldValue parsed = ImageFieldValue::Parse(value, static_cast<size_t>(size), storePicture);
    if (storePicture) {
        image->LoadImageMemory(parsed.picture.data(), static_cast<long>(parsed.picture.size()));
        return image->IsImageLoaded() != FALSE;
    }
    // False here can also mean that an address is still being fetched, because LoadPathPicture
    // then empties the component.
    LoadPathPicture(image, parsed.path);
    return image->IsImageLoaded() != FALSE;
}

void CVlxImageFieldCo::LoadPathPicture(IQorImage* image, const std::string& path)
{
    if (ImageDownloader::IsFetchableAddress(path)) {
        // The picture shows once it has arrived; until then the field stays empty.
        const ImageDownloader::Result result = ImageDownloader::Shared().Request(path, RepaintViewLater(Document()));
        if (result.status == ImageDownloader::Status::Done)
            image->LoadImageMemory(result.bytes->data(), static_cast<long>(result.bytes->size()));
        else image->LoadImageFile(nullptr);
        return;
    }
    const QUrl url(QString::fromStdString(path));
    if (path.find("://") == std::string::npos) image->LoadImageFile(path.c_str());
    else if (url.isLocalFile()) image->LoadImageFile(url.toLocalFile().toStdString().c_str());
    else image->LoadImageFile(nullptr); // a scheme we do not open
}

void CVlxImageFieldCo::DrawPicture(plat::DeviceContext* dc, LONG dx, LONG dy)
{
    IFileComponent* document = Document();
    void* value = nullptr;
    LONG size = 0;
    // The returned buffer belongs to this method, so it is freed right after loading, before the
    // test that may return. Draw has already made sure that there is a document.
    document->GetFieldBinary(static_cast<IObjComponent*>(this), GetColumnRecordIndex(), &value, &size);
    if (!value) return;
    const bool loaded = size > 0 && LoadValuePicture(value, size);
    plat::TaskMemFree(value);
    if (!loaded) return;

    const RectBlock& r = Data().rect;
    plat::Rect area = plat::Rect{r.left, r.top, r.right, r.bottom}.Normalized();
    area.Offset(dx, dy);
    // The image component takes its clip in device units. The mapping can turn an axis round,
    // hence the second normalizing. A printer gets no such clip.
    plat::Rect deviceClip = area;
    dc->LPtoDP(&deviceClip);
    deviceClip.Normalize();
    // Limits painting to the field's shape, rounded corners included, for as long as the guard
    // lives, which is to the end of this method.
    CQorClipRect guard(dc, area.left, area.top, area.right, area.bottom, r.sides, r.corners, r.rounding, r.radiusX,
                       r.radiusY);
    m_image->DrawImage(dc, nullptr, &area, dc->IsPrinting() ? nullptr : &deviceClip, m_block.fit & 0xFFFF, 0, nullptr);
}

// Paints from back to front: body, highlight, picture, frame. A later step covers an earlier one,
// so moving the highlight down would hide the picture. E_FAIL also stands for "nothing drawn" when
// the field lies outside the clip, and for quick view, where only the outline is painted.
HRESULT CVlxImageFieldCo::Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy)
{
    if (!dc || !PassesDrawingGate(dc)) return E_FAIL;
    const plat::Rect clipArea = clip ? *clip : kWholePlane;
    plat::Rect bounds;
    GetBoundingRect(&bounds);
    if (!Meets(bounds.Offsetted(dx, dy), clipArea)) return E_FAIL;
    IFileComponent* document = Document();
    if (document && document->GetQuickView()) {
        DrawDesignOutline(dc, clipArea, dx, dy);
        return E_FAIL;
    }
    DrawRectBody(dc, dx, dy, clipArea);
    // Highlighted as a fill-in field, by its binding's fill-in flag like every other field kind.
    if (document && GetFillWindow() && document->GetHighlightFillAreas() && !dc->IsPrinting()) {
        const RectBlock& r = Data().rect;
        const plat::Rect area = plat::Rect{r.left, r.top, r.right, r.bottom}.Offsetted(dx, dy);
        document->FillHighlightRect(dc, &area, 0, 0, 0, 0, &clipArea);
    }
    if (document && WorkingMode() == 1) {
        if (IQorImage* image = Image()) {
            // Set before each load and paint, because the component is shared with the export and
            // keeps its last setting.
            image->SetTransparent(FALSE, kOpaqueWhite);
            DrawPicture(dc, dx, dy);
        }
    }
    DrawRectFrame(dc, dx, dy, clipArea);
    return S_OK;
}
