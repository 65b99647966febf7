/*
 * Drives an image field through fill-in sessions and compares the bytes it leaves in its document
 * with the expected value. FillDocument keeps that value in memory, ChooserImage answers for the
 * file chooser, and a modal hook gives the user's answer to the dialog. A session runs from
 * BeginFillIn through the choice to EndFillIn, and the value is checked after that. The last test
 * uses a fill window instead, where opening reads the value and destroying the window writes it.
 */
#include "objects/CVlxImageFieldCo.h"
#include "objects/FillImageDialog.h"
#include "objects/ImageFieldFillWindow.h"
#include "objects/ImageFieldValue.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/com/Object.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Window.h"
#include "services/image/api/IQorImage.h"
#include "services/image/api/IQorImageAcquire.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

namespace {

// A document keeping one field value, with a view window and the view's pixels equal to
// document units.
class FillDocument : public TestDocument {
public:
    // Hands out a fresh copy in task memory on each call, so freeing that block does not touch the
    // kept value.
    HRESULT GetFieldBinary(IUnknown*, LONG, void** data, LONG* size) override
    {
        *data = nullptr;
        *size = 0;
        // An unset value is a success with null and size 0, not an error.
        if (value.empty()) return S_OK;
        *data = plat::TaskMemAlloc(value.size());
        std::memcpy(*data, value.data(), value.size());
        *size = static_cast<LONG>(value.size());
        return S_OK;
    }
    HRESULT SetFieldBinary(IUnknown*, LONG, const void* data, LONG size) override
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Replaces the whole value instead of appending to it. The counter lets a test tell when
        // the write happened, which the bytes alone would not show.
        value.assign(bytes, bytes + size);
        ++writes;
        return S_OK;
    }
    HRESULT GetViewWindow(plat::Window** out) override
    {
        *out = view;
        return view ? S_OK : E_FAIL;
    }
    // Leaves both coordinates untouched, so a field rectangle keeps its numbers when it becomes a
    // window rectangle.
    HRESULT DocToClient(LONG*, LONG*) override { return S_OK; }
    HRESULT SetEditWindow(plat::HWND window) override
    {
        editWindow = window;
        return S_OK;
    }
    HRESULT SetFocusField(LONG, LONG) override { return S_OK; }

    std::vector<uint8_t> value;
    int writes = 0;
    plat::Window* view = nullptr;
    plat::HWND editWindow = nullptr;
};

// An image component whose file chooser answers with a set path and transparency.
class ChooserImage : public plat::com::ObjectBase, public IQorImage, public IQorImageAcquire {
public:
    VLX_IUNKNOWN_METHODS
    std::string chosenPath;
    long chosenTransparent = 1;
    long chosenColour = 0x00FF00;
    std::string startPath;

    // The path buffer is input and output at once, so the start path is saved before the chosen
    // one overwrites it. An empty chosenPath plays a cancelled chooser and leaves path,
    // transparency and colour as they were.
    HRESULT SelectImageFile(char* path, long* transparent, long* color, plat::HWND, BOOL) override
    {
        startPath = path;
        if (chosenPath.empty()) return E_FAIL;
        // strncpy fills the rest of its range with zeros, so nothing of a longer start path
        // remains behind a shorter chosen one.
        std::strncpy(path, chosenPath.c_str(), QOR_PATH_BUFFER - 1);
        *transparent = chosenTransparent;
        *color = chosenColour;
        return S_OK;
    }
    plat::HGLOBAL AcquireImageToMemory(plat::HGLOBAL, long*, long*, plat::HWND, BOOL) override { return nullptr; }
    HRESULT AcquireImageToFile(char*, long*, long*, plat::HWND, BOOL) override { return E_FAIL; }

    HRESULT LoadImageFile(const char*) override { return E_FAIL; }
    HRESULT LoadImageMemory(const void*, long) override { return S_OK; }
    HRESULT DrawImage(plat::DeviceContext*, const plat::Rect*, const plat::Rect*, const plat::Rect*, long, long,
                      plat::Rect*) override
    {
        return S_OK;
    }
    HRESULT SetTransparent(BOOL, COLORREF) override { return S_OK; }
    plat::HPALETTE CreateImagePalette(plat::DeviceContext*) override { return nullptr; }
    BOOL IsImageLoaded() override { return FALSE; }
    HRESULT GetImageSize(plat::Size*) override { return E_FAIL; }
    HRESULT GetImageResolution(plat::Size*) override { return E_FAIL; }
    HRESULT SaveImageFile(const char*, long, long, long) override { return E_FAIL; }
    HRESULT PaintWithDefaultPalette(plat::HDC, intptr_t, plat::HPALETTE) override { return E_FAIL; }
    HRESULT ChangeBrightness(long) override { return E_FAIL; }
    HRESULT ChangeContrast(long) override { return E_FAIL; }
    HRESULT ConvertToGrayscale() override { return E_FAIL; }
    HRESULT ChangeColorDepth(long) override { return E_FAIL; }
    HRESULT ApplyEffect() override { return E_FAIL; }
    HRESULT ConvertToDitheredMonochrome() override { return E_FAIL; }
    HRESULT ApplyWithDevice(intptr_t) override { return E_FAIL; }
    HRESULT DrawImageWashed(plat::DeviceContext*, const plat::Rect*, const plat::Rect*, const plat::Rect*, long, long,
                            plat::Rect*, long) override
    {
        return S_OK;
    }

protected:
    // The two interface bases lie at different addresses, so the cast has to happen before the
    // pointer becomes void*. IUnknown is answered through IQorImage, which gives both requests the
    // same pointer.
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IQorImage) return static_cast<IQorImage*>(this);
        if (iid == IID_IQorImageAcquire) return static_cast<IQorImageAcquire*>(this);
        return nullptr;
    }
};

class ImageFieldFillIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<FillDocument>::Attach(new FillDocument());
        document->workingMode = 1;
        field = NewObject<CVlxImageFieldCo>();
        field->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect area{10, 10, 110, 60};
        field->SetRect(&area);
        chooser = plat::ComPtr<ChooserImage>::Attach(new ChooserImage());
        // A fatal failure in SetUp keeps the test body from running without a folder.
        ASSERT_TRUE(folder.isValid());
        picturePath = folder.filePath("a.png").toStdString();
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before a test reads them. They need not form a real picture, because the tests
        // compare bytes.
        std::ofstream(picturePath, std::ios::binary) << "PNGDATA";
    }
    // The hook is not part of the fixture and would otherwise answer dialogs of later tests.
    void TearDown() override { plat::SetModalHook({}); }

    void SetStorePicture(bool on)
    {
        // The numbers are fit, transparency, transparent colour and store flag. Transparency goes
        // back to 0 and the colour to 0xFFFFFF, so a 1 and 0x00FF00 found after a session came
        // from the chooser.
        const LONG block[4] = {2, 0, 0xFFFFFF, on ? 1 : 0};
        field->SetImageFieldData(block);
    }
    // One fill-in session: open, answer the dialog with choice, close.
    void ChooseAndClose(int choice)
    {
        // Must be installed before the choice opens the dialog. The choice is captured by value
        // because the hook stays installed after this method returns.
        plat::SetModalHook([choice](const plat::ModalRequest& request) {
            EXPECT_EQ(request.kind, FillImageDialog::kModalKind);
            return choice;
        });
        field->BeginFillIn();
        field->ImageFieldChooseImage(chooser.Get(), nullptr);
        field->EndFillIn();
    }
    std::vector<uint8_t> Expected(const std::string& path, const std::string& picture, bool store)
    {
        // Relies on Compose for the expected bytes; the ImageFieldValue tests check Compose itself
        // against bytes written out by hand.
        return ImageFieldValue{path, {picture.begin(), picture.end()}}.Compose(store);
    }

    QTemporaryDir folder;
    std::string picturePath;
    plat::ComPtr<FillDocument> document;
    plat::ComPtr<CVlxImageFieldCo> field;
    plat::ComPtr<ChooserImage> chooser;
};

TEST_F(ImageFieldFillIn, ChosenFileIsWrittenInTheLayoutOfTheFlag)
{
    chooser->chosenPath = picturePath;
    SetStorePicture(false);
    ChooseAndClose(FillImageDialog::kChooseFile);
    // With the flag off the value is the path and a closing zero, so none of the file's bytes may
    // appear in it.
    std::vector<uint8_t> plain(picturePath.begin(), picturePath.end());
    plain.push_back(0);
    EXPECT_EQ(document->value, plain);
    EXPECT_EQ(field->Block().transparent, 1);
    EXPECT_EQ(field->Block().transparentColour, 0x00FF00);

    SetStorePicture(true);
    ChooseAndClose(FillImageDialog::kChooseFile);
    const std::vector<uint8_t>& stored = document->value;
    // The tagged layout is ten signature bytes, the path length at index 10, the path and then the
    // picture. The size check keeps the reads below inside the vector.
    ASSERT_GT(stored.size(), 11u);
    EXPECT_EQ(std::memcmp(stored.data(), ImageFieldValue::kSignature.data(), 10), 0);
    EXPECT_EQ(stored[10], picturePath.size());
    EXPECT_EQ(stored, Expected(picturePath, "PNGDATA", true));
    // The next choice starts from the path the value holds.
    ChooseAndClose(FillImageDialog::kChooseFile);
    EXPECT_EQ(chooser->startPath, picturePath);
    EXPECT_EQ(document->value, Expected(picturePath, "PNGDATA", true));
}

TEST_F(ImageFieldFillIn, NoneCancelAndUnreadableFiles)
{
    struct Case {
        bool store;
        int choice;
        std::string chosen;
        std::vector<uint8_t> before;
        std::vector<uint8_t> after;
    };
    const std::vector<uint8_t> tagged = Expected("old.png", "OLD", true);
    const std::string missing = folder.filePath("missing.png").toStdString();
    // Choosing none with the flag off leaves one zero byte, the end of an empty path. A missing
    // file still replaces the path but gives no picture bytes. In the last row even a cancelled
    // dialog changes the value: RAW carries no signature, so it is taken as the picture and
    // closing rewrites it as 10 + 1 + 0 + 3 = 14 bytes.
    const Case cases[] = {
        {false, FillImageDialog::kChooseNone, "", Expected("old.png", "", false), {0}},
        {true, FillImageDialog::kChooseNone, "", tagged, Expected("", "", true)},
        {true, plat::IDCANCEL, "", tagged, tagged},
        {true, FillImageDialog::kChooseFile, "", tagged, tagged}, // the chooser was cancelled
        {true, FillImageDialog::kChooseFile, missing, tagged, Expected(missing, "", true)},
        // A plain value read with the flag set is the picture itself.
        {true, plat::IDCANCEL, "", {'R', 'A', 'W'}, Expected("", "RAW", true)},
    };
    for (const Case& c : cases) {
        SetStorePicture(c.store);
        chooser->chosenPath = c.chosen;
        // The value has to be in place before the session starts, since the session works on what
        // it read from the document.
        document->value = c.before;
        ChooseAndClose(c.choice);
        EXPECT_EQ(document->value, c.after) << "choice " << c.choice;
    }
}

TEST_F(ImageFieldFillIn, WindowReadsTheValueWhenOpenedAndWritesItWhenClosed)
{
    plat::Window view;
    ASSERT_TRUE(view.Create("view", 0, plat::Rect{0, 0, 400, 400}, nullptr));
    document->view = &view;
    SetStorePicture(false);
    document->value = Expected("old.png", "", false);

    ASSERT_TRUE(field->OpenFillWindow());
    ImageFieldFillWindow* window = field->FillWindow();
    ASSERT_TRUE(window && window->GetSafeHwnd());
    EXPECT_EQ(document->editWindow, window->GetSafeHwnd());
    // The field spans 10 to 110 and 10 to 60, which gives a client area of 100 by 50.
    EXPECT_EQ(window->GetClientRect(), (plat::Rect{0, 0, 100, 50}));
    EXPECT_EQ(field->WorkingValue().path, "old.png");
    EXPECT_EQ(document->writes, 0);

    plat::SetModalHook([](const plat::ModalRequest&) { return FillImageDialog::kChooseNone; });
    // 32 is the space key, which brings up the dialog; the hook answers it with none.
    window->SendMessage(plat::WM_KEYDOWN, 32, 0);
    EXPECT_EQ(field->WorkingValue().path, "");
    EXPECT_EQ(document->writes, 0) << "only closing the window writes the value";
    window->DestroyWindow();
    EXPECT_EQ(document->writes, 1);
    // The braces make a vector of one byte with value 0, not an empty one.
    EXPECT_EQ(document->value, std::vector<uint8_t>{0});
    view.DestroyWindow();
}

} // namespace
