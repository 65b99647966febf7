// The Export Templates dialog offscreen: its tabs and their images follow the checks, the
// buttons follow the selection, "&Export" writes the chosen templates, and the preview
// paints the button face, an empty frame or a page.
#include "document/tests/ComponentTestSupport.h"
#include "document/tests/FormFileTestSupport.h"

#include "common/CTempl.h"
#include "document/CExportTemplatesDlg.h"
#include "document/CTemplLegendWnd.h"
#include "document/CTemplPreviewWnd.h"
#include "document/TemplateTabImages.h"
#include "platform/core/DialogHook.h"
#include "platform/registry/Registry.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/SystemInfo.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh folder with three groups, in tab order: the folder itself with two
// templates, "empty" with none and "s" with one. The library is scanned before the dialog gets it;
// each test then creates the window itself.
class ExportTemplatesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = vlxtest::MakeTempDir();
        // Each file contains its own relative path, so "s/t.VLT" is 7 bytes long, which the export
        // test relies on. The extension is written in both cases because the scan must accept
        // either.
        for (const char* path : {"a.VLT", "b.vlt", "s/t.VLT"}) {
            fs::create_directories(fs::path(folder + "/" + path).parent_path());
            std::ofstream(folder + "/" + path) << path;
        }
        fs::create_directories(folder + "/empty");
        library.ScanFolder(folder);
        dialog.m_templ = &library;
        dialog.m_folder = folder;
    }

    // Returns a null image for a tab without an icon. Otherwise the icon is brought to one fixed
    // size and format, so that it can be compared pixel by pixel with the state images.
    QImage TabIcon(int tab) const
    {
        const QIcon icon = dialog.Tabs()->tabIcon(tab);
        if (icon.isNull()) return {};
        return icon.pixmap(QSize(kTemplImageWidth, kTemplImageWidth)).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    // The dialog names each button after its control id in decimal, which is how it is found here;
    // a button without such a name gives null.
    QPushButton* Button(QDialog& window, int id) const { return window.findChild<QPushButton*>(QString::number(id)); }

    std::string folder;
    CTempl library;
    // Declared after the library, so it is destroyed first: it holds a plain pointer to the
    // library.
    CExportTemplatesDlg dialog;
};

TEST_F(ExportTemplatesDialog, TabsImagesAndButtonsFollowTheChecks)
{
    const auto window = dialog.CreateWindow(nullptr);
    ASSERT_EQ(dialog.Tabs()->count(), 3);
    EXPECT_EQ(dialog.Tabs()->tabText(1), "empty");
    EXPECT_EQ(TabIcon(0), TemplateStateImage(kTemplImageNone));
    EXPECT_TRUE(TabIcon(1).isNull()); // an empty group shows no image
    EXPECT_EQ(dialog.List()->count(), 2);
    EXPECT_EQ(dialog.List()->currentRow(), 0);
    // The OK button starts the export, so it stays disabled while no template is chosen in any
    // group.
    EXPECT_FALSE(Button(*window, plat::IDOK)->isEnabled());

    dialog.List()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(TabIcon(0), TemplateStateImage(kTemplImageSome));
    // A check goes straight into the library's record, not only into the list widget. The export
    // and the other tabs work from these records.
    EXPECT_EQ(library.Groups()[0]->Items()[1]->Record().selected, 1);
    EXPECT_TRUE(Button(*window, plat::IDOK)->isEnabled());
    dialog.List()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(TabIcon(0), TemplateStateImage(kTemplImageAll));
    EXPECT_TRUE(Button(*window, CExportTemplatesDlg::kSelectAllId)->isEnabled()); // "s" is not chosen

    Button(*window, CExportTemplatesDlg::kClearId)->click();
    EXPECT_EQ(TabIcon(0), TemplateStateImage(kTemplImageNone));
    EXPECT_FALSE(Button(*window, plat::IDOK)->isEnabled());
    Button(*window, CExportTemplatesDlg::kSelectAllId)->click();
    EXPECT_TRUE(Button(*window, plat::IDOK)->isEnabled());
    EXPECT_FALSE(Button(*window, CExportTemplatesDlg::kSelectAllId)->isEnabled());
    EXPECT_EQ(TabIcon(2), TemplateStateImage(kTemplImageAll));
    // The list is filled again for the new tab. Its check mark was set by "select all" while
    // another tab was showing, so it must come from the record.
    dialog.Tabs()->setCurrentIndex(2);
    ASSERT_EQ(dialog.List()->count(), 1);
    EXPECT_EQ(dialog.List()->item(0)->checkState(), Qt::Checked);
}

TEST_F(ExportTemplatesDialog, CheckListRowsAreTheFontHeightAndFourPixels)
{
    const auto window = dialog.CreateWindow(nullptr);
    const int expected = QFontInfo(window->font()).pixelSize() + 4;
    ASSERT_GT(dialog.List()->count(), 1);
    // The window is shown first so that the list has been laid out before its row rectangles are
    // read.
    window->show();
    EXPECT_EQ(dialog.List()->visualItemRect(dialog.List()->item(0)).height(), expected);
    // The second row starts exactly where the first ends, so there is no spacing between rows
    // beyond the four pixels.
    EXPECT_EQ(dialog.List()->visualItemRect(dialog.List()->item(1)).top(), expected);
}

TEST_F(ExportTemplatesDialog, HelpKeyOpensTheDialogsTopic)
{
    vlxtest::HookGuard guard;
    const std::string location = vlxtest::MakeTempDir();
    fs::create_directories(location + "/help");
    std::ofstream(location + "/help/200.html") << "<html></html>";
    auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix");
    ASSERT_TRUE(key);
    // The help page is looked up below this folder, as "help/200.html", so the test needs no
    // installed program.
    key->SetString("AppLocation", location);
    std::vector<std::string> opened;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        // For this kind of request the pointer is the path of the page, not a dialog, so the kind
        // must be checked before the cast.
        if (request.kind == "help-topic") opened.push_back(*static_cast<const std::string*>(request.dialog));
        return int(plat::IDOK);
    });
    const auto window = dialog.CreateWindow(nullptr);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to the list and not to the window, because a child control has the focus in
    // use. Together with the click on the Help button this must open the topic twice.
    QApplication::sendEvent(dialog.List(), &f1);
    Button(*window, 57670)->click();
    // The registry value outlives the test, so it is removed before the ASSERT below, which could
    // leave the function early.
    key->DeleteValue("AppLocation");
    ASSERT_EQ(opened.size(), 2u);
    for (const std::string& page : opened) EXPECT_EQ(fs::path(page).filename(), "200.html");
}

// The application font for a test's duration: controls without a font of their own take it.
class ScopedApplicationFont {
public:
    // The former font is saved in the initialiser, before the body replaces it; in the other order
    // the destructor would restore the wrong one.
    explicit ScopedApplicationFont(const QFont& font) : m_previous(QApplication::font())
    {
        QApplication::setFont(font);
    }
    ~ScopedApplicationFont() { QApplication::setFont(m_previous); }
    ScopedApplicationFont(const ScopedApplicationFont&) = delete;
    ScopedApplicationFont& operator=(const ScopedApplicationFont&) = delete;

private:
    QFont m_previous;
};

TEST_F(ExportTemplatesDialog, PreviewAndLegendMatchTheirGoldenImage)
{
    // The dialog's buttons and tabs, sized by their text, in the font the golden image was
    // drawn with, whatever the desktop's default face is.
    const ScopedApplicationFont font(QFont(QStringLiteral("DejaVu Sans"), 9));
    // A one-page template holding a rectangle, previewed at whole-page zoom.
    formtest::FileDocument form;
    form.AddRect((*form.AddPage()->GetLayerList())[0], {1000, 1000, 6000, 4000});
    const std::vector<uint8_t> bytes = form.Save();
    // Written after the library was scanned, over the short text the fixture put there. The
    // preview reads the file when its row is selected, so it finds the real form.
    std::ofstream(folder + "/a.VLT", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    formtest::Document checker;
    dialog.m_document = checker.Get();
    const auto window = dialog.CreateWindow(nullptr);
    window->setFont(QFont("Arial", 8));
    dialog.Legend()->m_font = QFont("Arial", 8);
    // Row 0 is already current, and Qt signals only a changed row. The detour over row 1 makes the
    // return to row 0 count as a new selection.
    dialog.List()->setCurrentRow(1);
    dialog.List()->setCurrentRow(0);
    ASSERT_TRUE(dialog.Preview()->HasTemplate());
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const std::string path = vlxtest::TestDataPath("templates/export-preview-legend.png");
    // With this variable set the test writes the picture and returns without comparing, so such a
    // run proves nothing about the painting.
    if (std::getenv("VLX_REGENERATE_GOLDENS")) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG")) << path;
        return;
    }
    // Both pictures are brought to the same format, so the comparison does not depend on how the
    // PNG was stored. A missing file gives a null image, which the next check reports.
    const QImage golden = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path;
    // The loops use the size of the new picture, so both must be equally large before pixels are
    // read from the stored one.
    ASSERT_EQ(golden.size(), shot.size());
    // Counts pixels that differ at all, however slightly: a faint change of shade weighs as much
    // as a wrong colour.
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) differing += shot.pixel(x, y) != golden.pixel(x, y);
    // Text edges may fall a shade apart between font builds; shapes may not.
    EXPECT_LE(differing, 60) << differing << " pixels differ";
}

TEST_F(ExportTemplatesDialog, ExportWritesTheChosenTemplatesIntoTheSavedFile)
{
    vlxtest::HookGuard guard;
    const std::string target = folder + "/out";
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "file-save") return int(plat::IDCANCEL);
        // The chosen path has no extension; the dialog adds ".vli" itself, as the checks on the
        // written file show.
        static_cast<plat::FileDialog*>(request.dialog)->path = target;
        return int(plat::IDOK);
    });
    const auto window = dialog.CreateWindow(nullptr);
    dialog.Tabs()->setCurrentIndex(2);
    dialog.List()->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(dialog.OnExport(), plat::IDOK);
    ASSERT_TRUE(fs::exists(target + ".vli"));
    // With one template chosen the parts before the content add up to 496 bytes. The 7 bytes of
    // "s/t.VLT" follow, so the file must be 503 bytes long.
    EXPECT_EQ(fs::file_size(target + ".vli"), 8u + 76 + 76 + 4 + 328 + 4 + std::string("s/t.VLT").size());

    // A target that cannot be created: the reason is shown and the dialog ends apart.
    fs::remove(target + ".vli");
    // A directory now has the name of the target, and the entry inside keeps it from being removed
    // as an empty one, so the file cannot be created.
    fs::create_directories(target + ".vli/block");
    vlxtest::TakeShownMessages();
    EXPECT_EQ(dialog.OnExport(), plat::IDABORT);
    EXPECT_EQ(vlxtest::TakeShownMessages().size(), 1u);
}

TEST_F(ExportTemplatesDialog, TooLittleFreeSpaceShowsTheMessageAndWritesNothing)
{
    vlxtest::HookGuard guard;
    // A sparse template far larger than any free space the test folder has.
    std::error_code error;
    // Only the length is set, to 15 * 2^40 bytes; a file system with sparse files stores no data
    // for it. Where that is refused, the test is skipped.
    fs::resize_file(folder + "/s/t.VLT", uint64_t(15) << 40, error);
    if (error) GTEST_SKIP() << "no sparse file of 15 TB here: " << error.message();
    const std::string target = folder + "/out.vli";
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "file-save") return int(plat::IDCANCEL);
        static_cast<plat::FileDialog*>(request.dialog)->path = target;
        return int(plat::IDOK);
    });
    const auto window = dialog.CreateWindow(nullptr);
    // Chooses the templates of all groups, and with them the huge one, so the space needed exceeds
    // what is free.
    dialog.SetAll(true);
    vlxtest::TakeShownMessages();
    EXPECT_EQ(dialog.OnExport(), 0); // the dialog stays open
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "No enough disk space!");
    EXPECT_EQ(shown[0].caption, "Error");
    // The space must be checked before the target is opened: even an empty file there would fail
    // this line.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(ExportTemplatesDialog, TheSlotRunsTheDialogOverTheTemplateFolder)
{
    vlxtest::HookGuard guard;
    formtest::Document doc;
    doc->SetTemplateLocation(folder.c_str());
    int tabs = -1;
    // Stands in for the user: it builds the window of the dialog being run, counts the tabs and
    // cancels. The window is destroyed before the hook returns.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "CExportTemplatesDlg") return int(plat::IDCANCEL);
        auto* running = static_cast<CExportTemplatesDlg*>(request.dialog);
        const auto window = running->CreateWindow(nullptr);
        tabs = running->Tabs()->count();
        return int(plat::IDCANCEL);
    });
    // The dialog was cancelled, which the slot reports as a failure although nothing went wrong.
    EXPECT_EQ(doc->ExportTemplates(), E_FAIL);
    EXPECT_EQ(tabs, 3);

    doc->SetTemplateLocation((folder + "/missing").c_str());
    EXPECT_EQ(doc->ExportTemplates(), E_FAIL);
    // A missing folder still leads to the dialog, with no tabs. The change from 3 to 0 also shows
    // that the hook ran a second time.
    EXPECT_EQ(tabs, 0);
}

QImage Grab(plat::Window& window) { return window.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(TemplatePreview, PaintsTheButtonFaceAnEmptyFrameOrAPage)
{
    const QColor face = TemplSystemColour(plat::COLOR_BTNFACE);
    CTemplPreviewWnd small;
    // A window 19 pixels wide is too small for a preview, so it must show the button face
    // throughout, without even a frame.
    ASSERT_TRUE(small.Create("", plat::WS_POPUP, plat::Rect(0, 0, 19, 60), nullptr));
    QImage image = Grab(small);
    // ASSERT stops at the first wrong pixel and names its position, instead of reporting thousands
    // of them.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, y), face) << x << "," << y;

    CTemplPreviewWnd preview;
    ASSERT_TRUE(preview.Create("", plat::WS_POPUP, plat::Rect(0, 0, 120, 160), nullptr));
    image = Grab(preview);
    // Opposite corners stand for the frame: (119, 159) is the last pixel of a window of 120 by
    // 160. The middle keeps the button face while no template is loaded.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(119, 159), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(image.pixelColor(60, 80), face);

    // A template file that is missing previews as the fresh document's empty page.
    ASSERT_TRUE(preview.LoadTemplate("/nonexistent/missing.VLT"));
    EXPECT_TRUE(preview.HasTemplate());
    image = Grab(preview);
    // The same middle point showed the button face before loading, so white here can only come
    // from the page.
    EXPECT_EQ(image.pixelColor(60, 80), QColor(Qt::white));
    preview.FreeTemplate();
    EXPECT_FALSE(preview.HasTemplate());
}

TEST(TemplateLegend, TextsAndImagesFollowEachOtherInOneLine)
{
    CTemplLegendWnd legend;
    // Set before the window is painted, and used again for the metrics below: the expected
    // positions hold only if both use the same font.
    legend.m_font = QFont("Arial", 8);
    ASSERT_TRUE(legend.Create("", plat::WS_POPUP, plat::Rect(0, 0, 640, 24), nullptr));
    const QImage image = Grab(legend);
    // The dark top left and light bottom right corners are those of a sunken edge.
    EXPECT_EQ(image.pixelColor(0, 0), TemplSystemColour(plat::COLOR_BTNSHADOW));
    EXPECT_EQ(image.pixelColor(639, 23), TemplSystemColour(plat::COLOR_BTNHIGHLIGHT));

    // Image 0 directly after "Comment: ", image 1 six pixels after "--- Select None; ".
    const QFontMetrics metrics(legend.m_font);
    // Two pixels lead in and two separate the text from its image: were "Comment: " 50 pixels
    // wide, the image would start at 54.
    const int first = 2 + metrics.horizontalAdvance("Comment: ") + 2;
    const int second = first + kTemplImageWidth + 2 + metrics.horizontalAdvance("--- Select None; ") + 2 + 6;
    const int top = (24 - kTemplImageWidth) / 2;
    // Drawn over the button face, because the grabbed legend has no transparency left and shows
    // that colour behind the images.
    const QImage none = TemplateStateImage(kTemplImageNone, TemplSystemColour(plat::COLOR_BTNFACE));
    const QImage all = TemplateStateImage(kTemplImageAll, TemplSystemColour(plat::COLOR_BTNFACE));
    // Both sides must be in RGB32, since two QImage objects of different formats do not compare
    // equal even when they look the same.
    EXPECT_EQ(image.copy(first, top, kTemplImageWidth, kTemplImageWidth), none.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(image.copy(second, top, kTemplImageWidth, kTemplImageWidth), all.convertToFormat(QImage::Format_RGB32));
}

} // namespace
