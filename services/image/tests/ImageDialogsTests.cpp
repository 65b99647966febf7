/*
 * Runs the scanning and file dialogs without a user: a modal hook receives each dialog, works it
 * through its own methods and returns the button that closes it. Scans come from SANE's test
 * backend, which a test switches on or off by rewriting one configuration file before it asks for
 * a scanner. The tests then check what the component hands back, such as the path, the picture
 * memory and who owns it, the transparency values and the messages shown.
 */
#include "services/image/CImagePreviewButton.h"
#include "services/image/CQorImageComponent.h"
#include "services/image/CSelectImageFileDialog.h"
#include "services/image/CTwainDialog.h"
#include "services/image/SaneScanner.h"
#include "services/image/api/IQorScannerInfo.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QImage>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

// SANE's test backend now and then loses its reader's buffer when a scan ends. The leak
// is the backend's; keeping the backend loaded lets the report name it, and this skips it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libsane-test.so\n"; }

namespace {

// SANE's own "test" backend, enabled for this process only (or no backend at all). SANE
// keeps the configuration folder it first saw for the whole process, so every test
// rewrites the list in one folder.
void UseSaneBackends(bool testBackend)
{
    // Opened once in the process; with RTLD_NODELETE the library stays mapped even after SANE
    // closes its own handle.
    static void* const keepLoaded = dlopen(SANE_TEST_BACKEND, RTLD_NOW | RTLD_NODELETE);
    EXPECT_NE(keepLoaded, nullptr) << SANE_TEST_BACKEND;
    static const std::string dir = vlxtest::MakeTempDir();
    // Opening the stream cuts off the earlier list, and the temporary stream closes at the end of
    // the statement, so the file is complete before SANE reads it.
    std::ofstream(dir + "/dll.conf") << (testBackend ? "test\n" : "");
    setenv("SANE_CONFIG_DIR", dir.c_str(), 1);
}

class ImageDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VlxServerModule().RegisterInProcess();
        ASSERT_EQ(plat::com::CreateInstanceByProgId("Karvatek.ImageComponent", IID_IQorImageAcquire, acquire.PutVoid()),
                  S_OK);
        dir = vlxtest::MakeTempDir();
    }
    // The hooks capture locals of a test by reference. One left in place would reach into a
    // finished test's stack when the next dialog opens.
    void TearDown() override { plat::SetModalHook({}); }

    plat::ComPtr<IQorImageAcquire> acquire;
    std::string dir;
};

TEST_F(ImageDialogsTest, ScansFromTheTestBackendAtItsSize)
{
    UseSaneBackends(true);
    SaneScanner scanner;
    const std::vector<std::string> devices = scanner.Devices();
    ASSERT_FALSE(devices.empty());
    // Finding the prefix at position 0 means that the name starts with it; SANE puts the backend's
    // name before the colon.
    EXPECT_EQ(devices.front().rfind("test:", 0), 0u);
    const QImage image = scanner.Scan(devices.front());
    ASSERT_FALSE(image.isNull());
    // The test backend's default area is 80 x 100 mm; a device without a usable
    // resolution is scanned at 150 dpi.
    EXPECT_NEAR(image.width(), 80 / 25.4 * 150, 1.5);
    // 100 mm at 150 dpi are 590.6 pixels, and the 80 mm above are 472.4. The tolerance allows for
    // rounding to whole pixels.
    EXPECT_NEAR(image.height(), 100 / 25.4 * 150, 1.5);
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 150, 0.5);
}

TEST_F(ImageDialogsTest, ScanSavedToTheFileTheUserNames)
{
    UseSaneBackends(true);
    const std::string target = dir + "/scan";
    // One hook serves all the dialogs and is entered again from within itself: while it handles
    // the scanner dialog, OnImport and OnSave open further dialogs that arrive here under other
    // kinds.
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind == "file-save") {
            auto* save = static_cast<QFileDialog*>(request.dialog);
            // The second filter is the JPEG one. The file name is given without an extension, and
            // the checks below expect .jpg to have been added.
            save->selectNameFilter(save->nameFilters().at(1));
            save->selectFile(QString::fromStdString(target));
            return plat::IDOK;
        }
        if (request.kind == "scanner-source") return plat::IDOK; // the first of test:0 and test:1
        if (request.kind != "scanner") return plat::IDCANCEL;
        auto* scanner = static_cast<CTwainDialog*>(request.dialog);
        // Nothing has been scanned yet and no picture was passed in, so there is nothing to save
        // until OnImport has run.
        EXPECT_FALSE(scanner->CanSave());
        scanner->OnImport();
        EXPECT_TRUE(scanner->CanSave());
        scanner->OnSave();
        // The dialog's own result is passed on, so the way OnSave closed it decides what the
        // caller gets.
        return scanner->result();
    });
    char path[QOR_PATH_BUFFER] = "";
    long transparent = 1;
    long color = 0x00FF00;
    ASSERT_EQ(acquire->AcquireImageToFile(path, &transparent, &color, nullptr, 1), S_OK);
    EXPECT_EQ(std::string(path), target + ".jpg");
    // The hook changes neither transparency value, so both must come back as they went in.
    EXPECT_EQ(transparent, 1);
    EXPECT_EQ(color, 0x00FF00);
    QImage saved(QString::fromStdString(target + ".jpg"), "JPEG");
    ASSERT_FALSE(saved.isNull());
    EXPECT_NEAR(saved.width(), 472, 1);
}

TEST_F(ImageDialogsTest, SaveBeforeScanningCancelsTheFileScan)
{
    UseSaneBackends(true);
    plat::SetModalHook([](const plat::ModalRequest& request) -> int {
        // Other dialogs are accepted, so the failure below cannot come from one of them being
        // cancelled.
        if (request.kind != "scanner") return plat::IDOK;
        auto* scanner = static_cast<CTwainDialog*>(request.dialog);
        // Saving with no scan made must end the dialog as a failure and leave the caller's path
        // buffer alone.
        scanner->OnSave();
        return scanner->result();
    });
    char path[QOR_PATH_BUFFER] = "unchanged";
    EXPECT_EQ(acquire->AcquireImageToFile(path, nullptr, nullptr, nullptr, 0), E_FAIL);
    EXPECT_STREQ(path, "unchanged");
}

TEST_F(ImageDialogsTest, MemoryScanBelongsToTheCallerEvenWhenCancelled)
{
    UseSaneBackends(true);
    // Four bytes are enough to stand for an existing picture: this test only cares which handle
    // comes back, not what is in it.
    plat::HGLOBAL initial = plat::GlobalAlloc(plat::GMEM_MOVEABLE, 4);

    plat::SetModalHook([](const plat::ModalRequest& request) -> int {
        auto* scanner = static_cast<CTwainDialog*>(request.dialog);
        EXPECT_TRUE(scanner->CanSave()); // there is picture memory
        scanner->OnCancel();
        return scanner->result();
    });
    // After a cancel without a scan the caller gets its own handle back, still valid, and the next
    // call uses it again.
    EXPECT_EQ(acquire->AcquireImageToMemory(initial, nullptr, nullptr, nullptr, 0), initial);

    plat::SetModalHook([](const plat::ModalRequest& request) -> int {
        if (request.kind == "scanner-source") return plat::IDOK;
        auto* scanner = static_cast<CTwainDialog*>(request.dialog);
        scanner->OnImport();
        // The cancel comes after the import, when the new scan has already taken the place of the
        // old memory.
        scanner->OnCancel();
        return scanner->result();
    });
    // The caller must go on with the returned handle only. Keeping the one passed in would leave
    // it with freed memory.
    plat::HGLOBAL scanned = acquire->AcquireImageToMemory(initial, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(scanned, nullptr);
    ASSERT_NE(scanned, initial); // the old picture was freed when the new one came
    // Both interfaces belong to one component, so the scan can be loaded by the object that made
    // it.
    plat::ComPtr<IQorImage> image = acquire.As<IQorImage>(IID_IQorImage);
    const auto* bytes = static_cast<const char*>(plat::GlobalLock(scanned));
    ASSERT_EQ(image->LoadImageMemory(bytes, static_cast<long>(plat::GlobalSize(scanned))), S_OK);
    plat::GlobalUnlock(scanned);
    EXPECT_EQ(std::string(bytes, 2), "BM");
    plat::Size size;
    image->GetImageSize(&size);
    EXPECT_NEAR(size.cx, 472, 1);
    // The scan belongs to the caller, cancelled or not, and is freed here.
    plat::GlobalFree(scanned);
}

TEST_F(ImageDialogsTest, WithoutAScannerNothingIsAcquired)
{
    UseSaneBackends(false);
    bool shown = false;
    // The hook only notes that some dialog was opened; without a scanner none may be.
    plat::SetModalHook([&](const plat::ModalRequest&) {
        shown = true;
        return plat::IDOK;
    });
    char path[QOR_PATH_BUFFER] = "";
    EXPECT_EQ(acquire->AcquireImageToFile(path, nullptr, nullptr, nullptr, 0), E_FAIL);
    plat::HGLOBAL initial = plat::GlobalAlloc(plat::GMEM_MOVEABLE, 4);
    EXPECT_EQ(acquire->AcquireImageToMemory(initial, nullptr, nullptr, nullptr, 0), initial);
    // No scan replaced the memory, so the original handle is still the caller's to free.
    plat::GlobalFree(initial);
    EXPECT_FALSE(shown);
    // The dialog is built directly and never run, which is enough to ask whether importing is
    // offered.
    CTwainDialog dialog(false, nullptr, false, 0xFFFFFF);
    EXPECT_FALSE(dialog.CanImport());
}

TEST_F(ImageDialogsTest, FileDialogStartsAtThePathAndGivesTheChoiceBack)
{
    const std::string pictures = dir + "/Pictures";
    std::filesystem::create_directory(pictures);
    QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(pictures + "/logo.bmp"), "BMP");
    // Choosing a file must not move the process to another folder, so the current one is compared
    // after the call.
    const QString folderBefore = QDir::currentPath();

    std::string startFolder;
    std::string previewPath;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        EXPECT_EQ(request.kind, "file-open");
        auto* dialog = static_cast<CSelectImageFileDialog*>(request.dialog);
        // The dialog is looked at while the hook runs, and the values are copied out for the
        // checks after the call.
        startFolder = dialog->directory().absolutePath().toStdString();
        EXPECT_TRUE(dialog->Preview().HasImageComponent());
        dialog->OnSelectionChanged(QString::fromStdString(pictures + "/logo.bmp"));
        previewPath = dialog->Preview().Path();
        // Switching the preview off empties its path but not the selection: switching it on again
        // brings the same file back without a new selection.
        dialog->SetPreviewChecked(false);
        EXPECT_EQ(dialog->Preview().Path(), "");
        dialog->SetPreviewChecked(true);
        EXPECT_EQ(dialog->Preview().Path(), pictures + "/logo.bmp");
        dialog->selectFile(QString::fromStdString(pictures + "/logo.bmp"));
        return plat::IDOK;
    });
    char path[QOR_PATH_BUFFER];
    // The buffer works both ways: its path sets the folder the dialog starts in, and the chosen
    // file is written back into it.
    std::strcpy(path, (pictures + "/logo.bmp").c_str());
    // Neither 7 nor 9 is set anywhere else in the test, so a stray write to either value would
    // show.
    long transparent = 7;
    long color = 9;
    ASSERT_EQ(acquire->SelectImageFile(path, &transparent, &color, nullptr, 0), S_OK);
    EXPECT_EQ(startFolder, pictures);
    EXPECT_EQ(previewPath, pictures + "/logo.bmp");
    EXPECT_EQ(std::string(path), pictures + "/logo.bmp");
    // Without "with transparency" the two values are neither read nor written.
    EXPECT_EQ(transparent, 7);
    EXPECT_EQ(color, 9);
    EXPECT_EQ(QDir::currentPath(), folderBefore);

    plat::SetModalHook([](const plat::ModalRequest&) { return plat::IDCANCEL; });
    std::strcpy(path, "keep");
    // A cancelled dialog leaves the path alone, also when the last argument asks for transparency.
    EXPECT_EQ(acquire->SelectImageFile(path, &transparent, &color, nullptr, 1), E_FAIL);
    EXPECT_STREQ(path, "keep");
}

} // namespace

TEST_F(ImageDialogsTest, AskingToScanWithoutAScannerSaysSo)
{
    UseSaneBackends(false);
    // Messages left over from earlier tests are taken away first, since exactly one is expected
    // below.
    vlxtest::TakeShownMessages();
    char path[QOR_PATH_BUFFER] = "";
    EXPECT_EQ(acquire->AcquireImageToFile(path, nullptr, nullptr, nullptr, 0), E_FAIL);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("No scanner"), std::string::npos) << shown[0].text;

    // With a scanner the scan runs without a word before it.
    UseSaneBackends(true);
    plat::SetModalHook([](const plat::ModalRequest&) { return int{plat::IDCANCEL}; });
    // This failure is the user's cancel, not a missing scanner, and so it comes without a message.
    EXPECT_EQ(acquire->AcquireImageToFile(path, nullptr, nullptr, nullptr, 0), E_FAIL);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(ImageDialogsTest, TheComponentTellsWhetherAScannerIsPresent)
{
    plat::ComPtr<IQorScannerInfo> info;
    ASSERT_EQ(acquire->QueryInterface(IID_IQorScannerInfo, info.PutVoid()), S_OK);
    // The same object is asked while the scanner appears and goes away again, so an answer it kept
    // from before would fail in either direction.
    for (const bool present : {false, true, false}) {
        UseSaneBackends(present);
        EXPECT_EQ(info->HasScanner(), present ? TRUE : FALSE) << present;
    }
}
