// The image field at fill-in time: its window, the working value and the picture choice.
#include "objects/CVlxImageFieldCo.h"

#include "document/api/IFileComponent.h"
#include "objects/FillImageDialog.h"
#include "objects/ImageFieldFillWindow.h"
#include "objects/ShapeDrawing.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/RegularFile.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/WindowApi.h"
#include "services/image/api/IQorImage.h"
#include "services/image/api/IQorImageAcquire.h"
#include "services/image/api/IQorScannerInfo.h"

#include <algorithm>
#include <cstring>

// Runs the filling in of an image field, from opening a child window over it to storing the picked
// picture. Opening the window reads the record's value into m_working; the choice dialog and the
// painting then work on that copy alone. Closing the window composes the copy and writes it to the
// document, so a choice reaches the form data only at that point. The window calls back into this
// object through four callbacks, which therefore must not outlive it.
HRESULT CVlxImageFieldCo::ChooseImage()
{
    if (!OpenFillWindow()) return E_FAIL;
    m_window->ChooseImage();
    return S_OK;
}

BOOL CVlxImageFieldCo::OpenFillWindow()
{
    IFileComponent* document = Document();
    if (!document) return FALSE;
    plat::Window* view = nullptr;
    document->GetViewWindow(&view);
    // Ends a running edit before the new window exists. SendMessage returns only after the view
    // has handled it, so the earlier value is dealt with before this field's is read.
    if (view) view->SendMessage(FVM_ENDEDIT, 0, 0);

    const RectBlock& r = Data().rect;
    plat::Rect area = plat::Rect{r.left, r.top, r.right, r.bottom}.Normalized();
    const LONG tableId = GetParentTableId();
    int controlId = GetId();
    // In a table the field's rectangle is moved down by the row offset, and the window carries the
    // table's id instead of the field's. SetFocusField below then gets both ids; a field outside a
    // table passes its own id and 0.
    if (tableId != 0) {
        area.Offset(0, GetRowOffset());
        controlId = tableId;
    }
    LONG corners[4] = {area.left, area.top, area.right, area.bottom};
    document->DocToClient(&corners[0], &corners[1]);
    document->DocToClient(&corners[2], &corners[3]);
    const plat::Rect pixels = plat::Rect{corners[0], corners[1], corners[2], corners[3]}.Normalized();
    // A field that shrinks to nothing in pixels, as at a very small zoom, gets no window.
    if (pixels.IsEmpty() || !view || !view->GetSafeHwnd()) return FALSE;

    if (!m_window) m_window = std::make_unique<ImageFieldFillWindow>();
    // An open window is destroyed before Prepare installs new callbacks, so the earlier session
    // ends, and writes its value, through its own set.
    if (m_window->GetSafeHwnd()) m_window->DestroyWindow();
    ImageFieldFillWindow::Callbacks callbacks;
    callbacks.created = [this] { BeginFillIn(); };
    callbacks.destroyed = [this] { EndFillIn(); };
    callbacks.choose = [this](IQorImage* image, plat::HWND owner) { ImageFieldChooseImage(image, owner); };
    callbacks.paint = [this](plat::DeviceContext* dc, IQorImage* image, const plat::Rect& client) {
        PaintFillWindow(dc, image, client);
    };
    m_window->Prepare(std::move(callbacks));
    if (!m_window->Create("", plat::WS_CHILD, pixels, view->GetSafeHwnd(), controlId)) return FALSE;
    document->SetEditWindow(m_window->GetSafeHwnd());
    plat::SetWindowPos(m_window->GetSafeHwnd(), plat::HWND_TOP, 0, 0, 0, 0,
                       plat::SWP_NOMOVE | plat::SWP_NOSIZE | plat::SWP_SHOWWINDOW);
    if (tableId != 0) document->SetFocusField(tableId, GetId());
    else document->SetFocusField(controlId, 0);
    return TRUE;
}

void CVlxImageFieldCo::BeginFillIn()
{
    m_working = {};
    // Noted once for the whole session: reading and writing back then use the same form of value,
    // even if the block's flag changes while the window is open.
    m_workingStore = m_block.storePicture != 0;
    // The chooser starts from opaque every time.
    m_block.transparent = 0;
    m_block.transparentColour = kWhiteColour;
    if (IFileComponent* document = Document()) {
        void* value = nullptr;
        LONG size = 0;
        document->GetFieldBinary(static_cast<IObjComponent*>(this), GetRecordIndex(), &value, &size);
        if (value) {
            // A negative size counts as 0, so -1 does not turn into a huge unsigned length.
            m_working = ImageFieldValue::Parse(value, static_cast<size_t>(std::max<LONG>(size, 0)), m_workingStore);
            plat::TaskMemFree(value);
        }
    }
    if (!m_workingStore) m_working.picture.clear();
    ShowPrompt(FALSE);
}

void CVlxImageFieldCo::EndFillIn()
{
    // The value is written at every close, whether or not a new picture was chosen.
    const std::vector<uint8_t> value = m_working.Compose(m_workingStore);
    if (IFileComponent* document = Document())
        document->SetFieldBinary(static_cast<IObjComponent*>(this), GetRecordIndex(), value.data(),
                                 static_cast<LONG>(value.size()));
    ShowPrompt(TRUE);
    m_working = {};
}

void CVlxImageFieldCo::ImageFieldChooseImage(IQorImage* image, plat::HWND owner)
{
    if (!image) return;
    plat::ComPtr<IQorScannerInfo> scanner;
    const bool canScan =
        SUCCEEDED(image->QueryInterface(IID_IQorScannerInfo, scanner.PutVoid())) && scanner && scanner->HasScanner();
    const int choice = FillImageDialog(owner, canScan).DoModal();
    // Choosing none empties the working value, path and bytes alike. Leaving the dialog any other
    // way without a choice returns below and keeps it.
    if (choice == FillImageDialog::kChooseNone) {
        m_working = {};
        return;
    }
    if (choice != FillImageDialog::kChooseFile && choice != FillImageDialog::kChooseScanner) return;

    plat::ComPtr<IQorImageAcquire> acquire;
    if (FAILED(image->QueryInterface(IID_IQorImageAcquire, acquire.PutVoid())) || !acquire) return;
    // The zeroed buffer hands the current path to the dialog and takes the new one back. At most
    // its size less one is copied, so a longer path is cut and still ends in a zero.
    char path[QOR_PATH_BUFFER] = {};
    const std::string& current = m_working.path;
    std::memcpy(path, current.data(), std::min<size_t>(current.size(), sizeof(path) - 1));
    long transparent = m_block.transparent;
    long colour = m_block.transparentColour;
    const HRESULT hr = choice == FillImageDialog::kChooseFile
                           ? acquire->SelectImageFile(path, &transparent, &colour, owner, TRUE)
                           : acquire->AcquireImageToFile(path, &transparent, &colour, owner, TRUE);
    // A cancelled or failed pick returns before anything is stored, so path, bytes and colour
    // answers stay as they were.
    if (FAILED(hr)) return;
    m_block.transparent = static_cast<int32_t>(transparent);
    m_block.transparentColour = static_cast<int32_t>(colour);
    m_working.path.assign(path, strnlen(path, sizeof(path)));
    m_working.picture.clear();
    // The bytes are read now, so the value no longer depends on the file. If it cannot be read
    // they stay empty, and PaintFillWindow shows no picture.
    if (m_workingStore)
        m_working.picture = plat::ReadRegularFile(m_working.path).bytes.value_or(std::vector<uint8_t>{});
}

void CVlxImageFieldCo::PaintFillWindow(plat::DeviceContext* dc, IQorImage* image, const plat::Rect& client)
{
    IFileComponent* document = Document();
    COLORREF background = kWhiteColour;
    if (document && document->GetHighlightFillAreas()) document->GetHighlightColor(&background);
    // Painted in client pixels, before PrepareZoomDC changes the mapping.
    dc->FillSolidRect(client, background);
    if (!image || !document) return;

    // Nothing chosen shows nothing, not the picture shown before.
    if (m_workingStore && !m_working.picture.empty())
        image->LoadImageMemory(m_working.picture.data(), static_cast<long>(m_working.picture.size()));
    else if (!m_workingStore && !m_working.path.empty()) LoadPathPicture(image, m_working.path);
    else image->LoadImageFile(nullptr);
    image->SetTransparent(FALSE, kWhiteColour);

    DCState saved;
    if (FAILED(document->PrepareZoomDC(dc, &saved))) return;
    // The conversion must follow PrepareZoomDC, since it uses the mapping set there. RestoreZoomDC
    // has to run on each way out after that point.
    plat::Rect logical = client;
    dc->DPtoLP(&logical);
    image->DrawImage(dc, nullptr, &logical, nullptr, m_block.fit & 0xFFFF, 0, nullptr);
    document->RestoreZoomDC(dc, &saved);
}
