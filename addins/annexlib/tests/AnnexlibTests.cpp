// The add-in library component: what it loads from the add-in folder, what it refuses and
// why, and that every answer is the loaded server's own.
#include "addins/annexlib/CVlxAnnexlib.h"
#include "objects/api/testing/ExternalObjectTestSupport.h"
#include "objects/api/testing/TestAddInKinds.h"

#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failure
// the pointer comes back as it was left.
plat::ComPtr<IAnnexlib> NewAnnexlib()
{
    plat::ComPtr<IAnnexlib> annexlib;
    EXPECT_EQ(plat::com::CreateObject<CVlxAnnexlib>(CLSID_VlxAnnexlib, IID_IAnnexlib, annexlib.PutVoid()), S_OK);
    return annexlib;
}

// Reaches the error text as a client would, by asking the component for IErrorSource. The message
// is task memory, so it is copied and then freed.
std::string LastError(IAnnexlib* annexlib)
{
    plat::ComPtr<IErrorSource> source;
    if (FAILED(annexlib->QueryInterface(IID_IErrorSource, source.PutVoid())) || !source) return "no error source";
    char* message = nullptr;
    source->GetLastErrorInfo(&message, nullptr);
    std::string text = message ? message : "";
    plat::TaskMemFree(message);
    return text;
}

// Takes a task-memory string; "<null>" when none came back.
std::string Take(char* text)
{
    std::string result = text ? text : "<null>";
    plat::TaskMemFree(text);
    return result;
}

// count starts at -1, so a call that never writes it cannot pass for one that loaded nothing. S_OK
// is expected even when every file is refused.
LONG Load(IAnnexlib* annexlib, const std::string& folder)
{
    LONG count = -1;
    EXPECT_EQ(annexlib->LoadLibraries((folder + "/*.so").c_str(), &count), S_OK);
    return count;
}

// COLORREF keeps red in the lowest byte: 0x00FFFF gives red 255, green 255 and blue 0, which is
// yellow.
QRgb Rgb(COLORREF color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

TEST(Annexlib, WithoutAnAddInFolderNothingLoadsAndEveryAnswerIsEmpty)
{
    auto annexlib = NewAnnexlib();
    const std::string elsewhere = vlxtest::MakeTempDir();
    // The folder passed in exists, but the missing add-in folder is checked before the pattern, so
    // that is the reason reported.
    EXPECT_EQ(Load(annexlib.Get(), elsewhere), 0);
    EXPECT_EQ(annexlib->GetLibraryCount(), 0);
    EXPECT_EQ(LastError(annexlib.Get()), "No add-in servers loaded: no add-in folder is set");

    GUID id{};
    char* name = nullptr;
    EXPECT_EQ(annexlib->GetLibraryId(0, &id, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(annexlib->GetObjectTypeCount(CLSID_TestKindsLibrary), 0);
    EXPECT_EQ(annexlib->GetPageCount(CLSID_TestKindsLibrary), 0);
    EXPECT_EQ(annexlib->GetPage(CLSID_TestKindsLibrary, 0), 0);
    EXPECT_EQ(annexlib->GetLibraryName(CLSID_TestKindsLibrary, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);
    // No creation under way: a press completes at once, a move fails, nothing is made.
    TrackInfo info;
    EXPECT_EQ(annexlib->CreateButtonDown(1, 2, &info), 1);
    EXPECT_EQ(annexlib->CreateMouseMove(1, 2, &info), E_FAIL);
    EXPECT_EQ(annexlib->CreateFinish(), nullptr);
    EXPECT_EQ(annexlib->Reserved11(), E_NOTIMPL);
    EXPECT_EQ(annexlib->Reserved23(), E_NOTIMPL);
}

TEST(Annexlib, ThePatternMustNameTheAddInFolder)
{
    const TestAddInFolder folder;
    auto annexlib = NewAnnexlib();
    // A real directory that is not the add-in folder: the pattern is refused as a whole and no
    // file is tried.
    EXPECT_EQ(Load(annexlib.Get(), vlxtest::MakeTempDir()), 0);
    EXPECT_NE(LastError(annexlib.Get()).find("does not name the add-in folder"), std::string::npos);
    // The ".." is resolved before the comparison, so this roundabout spelling still names the
    // add-in folder and its one server loads.
    EXPECT_EQ(Load(annexlib.Get(), folder.Folder() + "/../Objects"), 1);
}

class AnnexlibLoaded : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, so the tests may rely on one loaded server and its
    // identifier in library.
    void SetUp() override
    {
        ASSERT_EQ(Load(annexlib.Get(), folder.Folder()), 1) << LastError(annexlib.Get());
        ASSERT_EQ(annexlib->GetLibraryId(0, &library, nullptr), S_OK);
    }

    // Declared before annexlib, so the component is destroyed first, while the folder object still
    // exists.
    TestAddInFolder folder;
    plat::ComPtr<IAnnexlib> annexlib = NewAnnexlib();
    GUID library{};
};

TEST_F(AnnexlibLoaded, ListsTheServerAndItsKinds)
{
    EXPECT_EQ(annexlib->GetLibraryCount(), 1);
    EXPECT_EQ(LastError(annexlib.Get()), "");
    char* name = nullptr;
    GUID id{};
    EXPECT_EQ(annexlib->GetLibraryId(0, &id, &name), S_OK);
    EXPECT_EQ(id, CLSID_TestKindsLibrary);
    EXPECT_EQ(Take(name), kTestKindsLibraryName);
    EXPECT_EQ(annexlib->GetLibraryName(library, &name), S_OK);
    EXPECT_EQ(Take(name), kTestKindsLibraryName);

    ASSERT_EQ(annexlib->GetObjectTypeCount(library), 3);
    const GUID kinds[] = {IID_TestStampKind, IID_TestMarkerKind, IID_TestRibbonKind};
    const char* names[] = {"Stamp", "Marker", "Ribbon"};
    for (LONG i = 0; i < 3; ++i) {
        GUID kind{};
        EXPECT_EQ(annexlib->GetObjectTypeId(library, i, &kind), S_OK);
        EXPECT_EQ(kind, kinds[i]);
        EXPECT_EQ(annexlib->GetObjectTypeName(library, kind, &name), S_OK);
        EXPECT_EQ(Take(name), names[i]);
    }
    GUID kind{};
    // Three kinds have indexes 0 to 2, so 3 is the first one out of range.
    EXPECT_EQ(annexlib->GetObjectTypeId(library, 3, &kind), E_INVALIDARG);
    // The library's own identifier is no kind. The server answers S_OK and writes no name, and the
    // component passes that on with name cleared to null.
    EXPECT_EQ(annexlib->GetObjectTypeName(library, CLSID_TestKindsLibrary, &name), S_OK);
    EXPECT_EQ(Take(name), "<null>");

    // Loading again adds nothing.
    EXPECT_EQ(Load(annexlib.Get(), folder.Folder()), 0);
    EXPECT_EQ(annexlib->GetLibraryCount(), 1);
}

TEST_F(AnnexlibLoaded, VariantsDefaultsAndPageSetsAreTheServers)
{
    // The marker has three variants; the fourth entry stands for index 3, one past the last, where
    // the call succeeds without a name.
    const char* variants[] = {"Dot", "Cross", "Ring", "<null>"};
    for (LONG v = 0; v < 4; ++v) {
        char* name = nullptr;
        EXPECT_EQ(annexlib->GetVariantName(library, IID_TestMarkerKind, v, &name), S_OK);
        EXPECT_EQ(Take(name), variants[v]) << v;
    }
    char* name = nullptr;
    // The stamp gives no name even for variant 0.
    annexlib->GetVariantName(library, IID_TestStampKind, 0, &name);
    EXPECT_EQ(name, nullptr);

    EXPECT_EQ(annexlib->GetCurrentVariant(library, IID_TestMarkerKind), 0);
    EXPECT_EQ(annexlib->SetCurrentVariant(library, IID_TestMarkerKind, 2), S_OK);
    EXPECT_EQ(annexlib->GetCurrentVariant(library, IID_TestMarkerKind), 2);

    struct Case {
        GUID kind;
        AddInObjectDefaults expected;
    };
    const Case cases[] = {
        {IID_TestStampKind, {1, 0, 1, 0, 0, 0x50, 0x50, 0}},
        {IID_TestMarkerKind, {0, 0, 3, 0, 0, 0x10, 0x10, 0}},
        {IID_TestRibbonKind, {0, 0, 1, 0, 0, 0x80, 0x80, 1}},
        {CLSID_TestKindsLibrary, {0, 0, 1, 0, 0, 0, 0, 0}}, // no kind: the preset stays
    };
    for (const Case& c : cases) {
        // Not filled in by the test: the last case, which is no kind, shows that a new record
        // already holds the preset 0, 0, 1, 0, 0, 0, 0, 0.
        AddInObjectDefaults defaults;
        EXPECT_EQ(annexlib->GetObjectDefaults(library, c.kind, &defaults), S_OK);
        // Compares the whole record byte by byte, so a stray write to a field the kind should
        // leave alone also fails.
        EXPECT_EQ(std::memcmp(&defaults, &c.expected, sizeof defaults), 0) << c.kind.ToString();
    }

    ASSERT_EQ(annexlib->GetPageCount(library), 3);
    EXPECT_EQ(annexlib->GetPage(library, 0), 5);
    // Position 1 is in range and the server itself gives 0 there; position 3 gives 0 because the
    // component finds it out of range.
    EXPECT_EQ(annexlib->GetPage(library, 1), 0);
    EXPECT_EQ(annexlib->GetPage(library, 2), 7);
    EXPECT_EQ(annexlib->GetPage(library, 3), 0);
    EXPECT_EQ(annexlib->AddPageSet(library, 7, nullptr, nullptr), S_OK);
    // 6 is not among the numbers listed above, and the server's refusal comes back unchanged.
    EXPECT_EQ(annexlib->AddPageSet(library, 6, nullptr, nullptr), E_INVALIDARG);
}

TEST_F(AnnexlibLoaded, DrawsKindIconsIntoAnImage)
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the device context before the pixels are read.
        auto dc = plat::DeviceContext::ForImage(&image);
        // 20 - 4 by 17 - 2 is the icon's 16 x 15 size. The next cell starts at x = 20, where this
        // one ends.
        const plat::Rect cell{4, 2, 20, 17};
        annexlib->SetCurrentVariant(library, IID_TestMarkerKind, 1);
        // Variant -1 must pick up the 1 set just before, and 0xFFFFFFFF is the background -1 that
        // asks for the button face.
        EXPECT_EQ(annexlib->DrawObjectIcon(library, IID_TestMarkerKind, dc.get(), &cell, -1, 0xFFFFFFFF), S_OK);
        const plat::Rect next{20, 2, 36, 17};
        EXPECT_EQ(annexlib->DrawObjectIcon(library, IID_TestMarkerKind, dc.get(), &next, 2, 0x00FFFF), S_OK);
        // This identifier belongs to no loaded library, so the call is refused and the cell drawn
        // before stays as it is.
        EXPECT_EQ(annexlib->DrawObjectIcon(CLSID_TestBoxAddIn, IID_TestMarkerKind, dc.get(), &cell, 0, 0),
                  E_INVALIDARG);
    }
    EXPECT_EQ(image.pixel(4, 2), Rgb(kTestIconFace));
    // Five pixels right of and below the cell's corner at (4, 2), inside the marker; (25, 7) is
    // the same spot in the second cell.
    EXPECT_EQ(image.pixel(9, 7), Rgb(kTestMarkerColors[1])); // the current variant
    // Just left of the first cell, so still white. (19, 16) is that cell's last pixel, as the
    // right and bottom edges are exclusive, and (36, 2) lies just past the second cell.
    EXPECT_EQ(image.pixel(3, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(19, 16), Rgb(kTestIconFace));
    EXPECT_EQ(image.pixel(20, 2), Rgb(0x00FFFF)); // the caller's background
    EXPECT_EQ(image.pixel(25, 7), Rgb(kTestMarkerColors[2]));
    EXPECT_EQ(image.pixel(36, 2), qRgb(255, 255, 255));
}

TEST_F(AnnexlibLoaded, CreationIsDrivenByTheServerThatBeganIt)
{
    LONG mode = 0;
    ASSERT_EQ(annexlib->BeginCreate(library, IID_TestRibbonKind, nullptr, &mode), S_OK);
    EXPECT_EQ(mode, 1); // the ribbon is made by two clicks
    TrackInfo info;
    // The first click returns 0 because the ribbon still needs its second point; the second click
    // returns 1.
    EXPECT_EQ(annexlib->CreateButtonDown(10, 20, &info), 0);
    EXPECT_EQ(annexlib->CreateMouseMove(30, 40, &info), S_OK);
    EXPECT_EQ(info.flags, 3u);
    EXPECT_EQ(info.x, 30);
    EXPECT_EQ(annexlib->CreateButtonDown(50, 60, &info), 1);
    plat::HGLOBAL points = annexlib->CreateFinish();
    ASSERT_NE(points, nullptr);
    // Two points of two 32-bit values make 16 bytes: 10, 20 from the first click and 50, 60 from
    // the second. The move to 30, 40 leaves no trace in them.
    ASSERT_EQ(plat::GlobalSize(points), 16u);
    int32_t longs[4];
    std::memcpy(longs, plat::GlobalLock(points), sizeof longs);
    plat::GlobalUnlock(points);
    // CreateFinish hands the block over, so the test frees it once the values are copied out.
    plat::GlobalFree(points);
    EXPECT_EQ(longs[0], 10);
    EXPECT_EQ(longs[3], 60);
    EXPECT_EQ(annexlib->EndCreate(), S_OK);
    // After EndCreate this 1 is the component's own answer for no creation, not the server's.
    EXPECT_EQ(annexlib->CreateButtonDown(1, 1, &info), 1);
    EXPECT_EQ(annexlib->BeginCreate(CLSID_TestBoxAddIn, IID_TestRibbonKind, nullptr, &mode), E_INVALIDARG);
}

// Each way a file in the add-in folder is refused, with the test add-in beside or in its place.
TEST(Annexlib, RefusesUnsafeOrForeignLibraries)
{
    struct Case {
        const char* what;
        std::function<void(const TestAddInFolder&)> spoil;
        // The number of servers that still load: 0 when the test add-in itself is spoiled, 1 when
        // a bad file lies beside it.
        LONG loaded;
        const char* reason;
    };
    const Case cases[] = {
        {"writable by others",
         [](const TestAddInFolder& f) {
             // Adds the one bit to the permissions already there, so nothing but the write bit can
             // cause the refusal.
             QFile::setPermissions(QString::fromStdString(f.Library()),
                                   QFile::permissions(QString::fromStdString(f.Library())) | QFile::WriteOther);
         },
         0, "writable by group or others"},
        {"a link leaving the folder",
         [](const TestAddInFolder& f) {
             // The real library moves out and a link takes its old name. The candidate is still
             // listed under the folder, but its resolved path lies elsewhere.
             const QString outside = QString::fromStdString(vlxtest::MakeTempDir() + "/VlxTestAddIn.so");
             ASSERT_TRUE(QFile::rename(QString::fromStdString(f.Library()), outside));
             ASSERT_TRUE(QFile::link(outside, QString::fromStdString(f.Library())));
         },
         0, "not a file directly in the add-in folder"},
        {"a file that is no library",
         [](const TestAddInFolder& f) {
             // The file object closes at the end of the lambda, so the text is on disk before
             // anything tries to load it.
             QFile junk(QString::fromStdString(f.Folder() + "/junk.so"));
             ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
             junk.write("not a library");
         },
         1, "junk.so skipped: it does not load"},
        {"a copy the class keys do not name",
         [](const TestAddInFolder& f) {
             // The copy loads and reports the same ProgID as the original, so it passes every
             // check up to the class keys, which name the original file.
             ASSERT_TRUE(QFile::copy(QString::fromStdString(f.Library()),
                                     QString::fromStdString(f.Folder() + "/VlxTestAddInCopy.so")));
         },
         1, "VlxTestAddInCopy.so skipped: the class keys of VlxTestAddIn.Kinds name another file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and component for each case, so one case's damage cannot reach the next.
        const TestAddInFolder folder;
        c.spoil(folder);
        auto annexlib = NewAnnexlib();
        EXPECT_EQ(Load(annexlib.Get(), folder.Folder()), c.loaded);
        EXPECT_EQ(annexlib->GetLibraryCount(), c.loaded);
        // Only a part of the message is compared, because the full text contains a temporary path.
        // In the cases that load 1, the error must survive the other file's success.
        EXPECT_NE(LastError(annexlib.Get()).find(c.reason), std::string::npos) << LastError(annexlib.Get());
    }
}

} // namespace
