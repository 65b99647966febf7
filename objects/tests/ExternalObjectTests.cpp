// The external object host: its add-in created only from the add-in folder, the add-in's
// counted bytes read through an archive of their own, and the missing add-in's placeholder
// that keeps the bytes, follows moves and is reported once per server.
#include "objects/CVlxExternalObjCo.h"
#include "objects/api/testing/ExternalObjectTestSupport.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "objects/tests/TestDocument.h"

#include "document/api/IFileComponent.h"
#include "export/api/IExportPDF.h"
#include "platform/com/ClassLibrary.h"
#include "platform/core/DialogHook.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// These tests drive a CVlxExternalObjCo through stored records. HostRecord lets a real host write
// one and then swaps its empty data count for chosen bytes, LoadedHost reads it back beside a
// recording document, and the tests compare the add-in's box, the kept bytes and the bytes stored
// again. Whether an add-in can be created depends on process-wide settings, the add-in folder and
// the class keys, so the order of the lines matters. Most records are built before a
// TestAddInFolder comes into scope, and placing that folder before or after a load decides which
// path the host takes.
const GUID kUnknownServer = GuidFromString("{0BADC0DE-0000-4000-8000-000000000001}");

// Stands in for the document and notes each missing add-in report without merging repeats, so a
// test can count how often the host reports. A null name becomes an empty string, because a
// std::string can't be built from null.
class RecordingDocument : public ShapeTestDocument {
public:
    HRESULT AddMissingAddIn(GUID id, const char* name) override
    {
        missing.push_back({id, name ? name : ""});
        return S_OK;
    }
    std::vector<std::pair<GUID, std::string>> missing;
};

// Builds the data of the test add-in: a tag, then the four edges, in the order the add-in reads
// them. Passing another tag gives data of the right length that the add-in turns down.
std::vector<uint8_t> BoxBytes(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t tag = kTestBoxTag)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    ar << tag << left << top << right << bottom;
    return stream.Bytes();
}

void Append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes)
{
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Fills the extra bytes with a fixed mark, exactly eight characters without a terminator. Since
// whole records are compared, a host that lost these bytes while loading would no longer store the
// record it read.
AddInIdentityBlock Identity(const GUID& server, const IID& kind)
{
    AddInIdentityBlock identity;
    identity.server = server;
    identity.kind = kind;
    std::memcpy(identity.extra, "KEEPME!!", 8);
    return identity;
}

// A host record naming server and kind whose add-in data is addInBytes (counted), with a
// pending offset of (dx, dy). Made while no add-in folder is set, so nothing is created.
std::vector<uint8_t> HostRecord(const GUID& server, const IID& kind, const std::vector<uint8_t>& addInBytes,
                                LONG dx = 0, LONG dy = 0)
{
    auto host = NewObject<CVlxExternalObjCo>();
    const AddInIdentityBlock identity = Identity(server, kind);
    host->SetAddInIdentity(&identity);
    host->SetLibraryName(kTestAddInLibraryName);
    // The start is shifted back by the offset so that the move ends at the same place for every
    // record. With (7, 9) the host starts at (93, 191, 293, 251) and MoveBy brings it to (100,
    // 200, 300, 260), leaving 7 and 9 pending.
    host->SetPosition(100 - dx, 200 - dy, 300 - dx, 260 - dy);
    host->MoveBy(dx, dy);
    std::vector<uint8_t> record = StoreRecord(static_cast<IDrawObject*>(host.Get()));
    record.resize(record.size() - 4); // the empty count of a host without data
    // The count is exactly four bytes, copied in the machine's own byte order, and takes the place
    // of the four just cut off. The data must follow it directly.
    const uint32_t count = static_cast<uint32_t>(addInBytes.size());
    record.insert(record.end(), reinterpret_cast<const uint8_t*>(&count), reinterpret_cast<const uint8_t*>(&count) + 4);
    Append(record, addInBytes);
    return record;
}

// Bytes put after each record that LoadedHost reads. A host that reads too far runs into them
// instead of the end of the stream, which shows as an end position beyond the record's size.
const std::vector<uint8_t> kTrailer = {'N', 'E', 'X', 'T'};

// Loads one record into a new host. The document is set before the load, because a missing add-in
// is reported to it while the record is read. The constructor lets a load error through, so a
// record that must fail is loaded without this type.
struct LoadedHost {
    plat::ComPtr<CVlxExternalObjCo> host = NewObject<CVlxExternalObjCo>();
    plat::ComPtr<RecordingDocument> document = plat::ComPtr<RecordingDocument>::Attach(new RecordingDocument);
    uint64_t end = 0;

    explicit LoadedHost(const std::vector<uint8_t>& record)
    {
        host->SetDocument(document.Get());
        std::vector<uint8_t> bytes = record;
        Append(bytes, kTrailer);
        end = LoadRecord(static_cast<IDrawObject*>(host.Get()), bytes);
    }
    // The casts are unchecked: they hold only when the add-in is the test box. A null add-in stays
    // null through both, so tests assert on the result before using it.
    ITestBoxAddIn* Box() const { return static_cast<ITestBoxAddIn*>(static_cast<IAddInObject*>(host->AddIn())); }
    // Copies the bytes the host holds for an add-in it could not create, so the result outlives
    // later changes to the host. A null pointer from the host gives an empty vector, which is what
    // a host with a live add-in is expected to return.
    std::vector<uint8_t> Kept()
    {
        LONG count = 0;
        const auto* data = static_cast<const uint8_t*>(host->GetAddInInfo(&count));
        return data ? std::vector<uint8_t>(data, data + count) : std::vector<uint8_t>{};
    }
    std::vector<uint8_t> Store() { return StoreRecord(static_cast<IDrawObject*>(host.Get())); }
};

// Needs a live add-in, as the pointer is used unchecked.
plat::Rect BoxOf(ITestBoxAddIn* box)
{
    plat::Rect r;
    box->GetBox(&r);
    return r;
}

} // namespace

TEST(ExternalObject, AddInFromTheFolderIsCreatedByClsidAndReadsExactlyItsCountedBytes)
{
    const std::vector<uint8_t> exact = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, BoxBytes(10, 20, 30, 40));
    std::vector<uint8_t> padded = BoxBytes(10, 20, 30, 40);
    Append(padded, {0xEE, 0xEE, 0xEE}); // more than the add-in reads: the document goes on after them
    // The count here covers the three extra bytes too, so the host has to continue after the
    // counted data and not where the add-in stopped reading.
    const std::vector<uint8_t> longer = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, padded);

    const TestAddInFolder folder;
    for (const std::vector<uint8_t>* record : {&exact, &longer}) {
        LoadedHost loaded(*record);
        ASSERT_NE(loaded.Box(), nullptr);
        // For the longer record this holds only if the host skips the three bytes the add-in left
        // unread, while the next check shows that the add-in itself read no more than its own
        // record.
        EXPECT_EQ(loaded.end, record->size());
        EXPECT_EQ(loaded.Box()->BytesRead(), static_cast<LONG>(kTestBoxRecordSize));
        EXPECT_EQ(BoxOf(loaded.Box()), (plat::Rect{10, 20, 30, 40}));
        EXPECT_TRUE(loaded.document->missing.empty());
        EXPECT_EQ(loaded.Kept(), std::vector<uint8_t>{});
        EXPECT_STREQ(loaded.host->GetLibraryName(), kTestAddInLibraryName);
        IUnknown* document = nullptr;
        IUnknown* hostObject = nullptr;
        loaded.Box()->GetLinks(&document, &hostObject);
        EXPECT_NE(document, nullptr);
        // The cast picks the interface whose address is compared. An object with several
        // interfaces can have a different address for each, so comparing with another one could
        // fail for the same host.
        EXPECT_EQ(hostObject, static_cast<IObjComponent*>(loaded.host.Get()));
    }
    // The hosts of the loop are already released here, and the library is still expected to be
    // loaded.
    EXPECT_TRUE(LibraryLoaded(folder.Library()));

    // Stored again, the add-in writes its own record under the count.
    LoadedHost loaded(exact);
    EXPECT_EQ(loaded.Store(), exact);
}

TEST(ExternalObject, MissingAddInKeepsItsBytesAndSavesTheRecordByteForByte)
{
    const std::vector<uint8_t> record = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, BoxBytes(1, 2, 3, 4));
    LoadedHost loaded(record);
    EXPECT_EQ(loaded.host->AddIn(), nullptr);
    EXPECT_EQ(loaded.end, record.size());
    EXPECT_EQ(loaded.Kept(), BoxBytes(1, 2, 3, 4));
    EXPECT_EQ(loaded.Store(), record);
    // Counted after Store, so the single entry also shows that saving did not report the add-in a
    // second time.
    ASSERT_EQ(loaded.document->missing.size(), 1u);
    EXPECT_EQ(loaded.document->missing[0].first, CLSID_TestBoxAddIn);
    EXPECT_EQ(loaded.document->missing[0].second, kTestAddInLibraryName);
    EXPECT_EQ(loaded.host->CreateAddIn(), E_FAIL);

    // A copy keeps the data and writes it back unchanged; its type name is its own.
    auto copy = NewObject<CVlxExternalObjCo>();
    loaded.host->SetAddInName("Box");
    ASSERT_EQ(static_cast<IDrawObject*>(copy.Get())->CopyFrom(static_cast<IDrawObject*>(loaded.host.Get()), TRUE),
              S_OK);
    // The source was renamed to "Box" just before the copy, so the default name here shows that
    // CopyFrom leaves the type name out, although it takes over everything that goes into the
    // record.
    EXPECT_EQ(copy->AddInName(), "Add-In Object");
    EXPECT_EQ(StoreRecord(static_cast<IDrawObject*>(copy.Get())), record);
}

TEST(ExternalObject, OnlyLibrariesInsideTheAddInFolderAreLoaded)
{
    const std::vector<uint8_t> box = BoxBytes(1, 2, 3, 4);
    const std::string outside = VLX_TEST_ADDIN_LIBRARY;
    vlxtest::ScopedEmptyClassKeys keys;
    RegisterLibrary(outside); // registered where it was built, not in the folder
    const std::string folder = vlxtest::MakeTempDir() + "/Objects";
    QDir().mkpath(QString::fromStdString(folder));
    const ScopedAddInFolderSetting setting(folder);

    // Each case changes the class keys before its host is loaded. The cases run in order and share
    // the keys, so the link set up by the second is still registered during the third, which
    // avoids it by using another class id.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        GUID server;
    };
    const std::vector<Case> cases = {
        {"outside the folder", [] {}, CLSID_TestBoxAddIn},
        {"a link in the folder to a library outside it",
         [&] {
             // The path of the link lies inside the folder while its target does not. A check of
             // the path's text alone would accept it, so the host has to look at where the link
             // leads.
             QFile::link(QString::fromStdString(outside), QString::fromStdString(folder + "/Linked.so"));
             plat::RegistryKey::Create(plat::Hive::Classes,
                                       "CLSID\\" + CLSID_TestBoxAddIn.ToString() + "\\InprocServer32")
                 ->SetString("", folder + "/Linked.so");
             plat::com::ClassKeysChanged();
         },
         CLSID_TestBoxAddIn},
        {"a class with no class keys", [] {}, kUnknownServer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const std::vector<uint8_t> record = HostRecord(c.server, IID_ITestBoxAddIn, box);
        LoadedHost loaded(record);
        EXPECT_EQ(loaded.host->AddIn(), nullptr);
        EXPECT_EQ(loaded.Kept(), box);
        EXPECT_EQ(loaded.Store(), record);
        // Checks the process and not just the host: a library that was loaded first and turned
        // down afterwards would already have run its start-up code, and would fail here.
        EXPECT_FALSE(LibraryLoaded(outside));
    }
}

TEST(ExternalObject, AnotherComponentsClassLoadsNoLibraryAndKeepsItsBytes)
{
    // The build's class keys name the PDF export's library; it is not an add-in. No other
    // test of this program loads that library, so its absence afterwards shows nothing loaded it.
    const std::string exporter = plat::com::ClassLibraryFile(CLSID_ExportPDF);
    // Both preconditions are needed for the last check to mean anything: the class keys must lead
    // to a library, and that library must not be in the process yet.
    ASSERT_FALSE(exporter.empty());
    ASSERT_FALSE(LibraryLoaded(exporter));
    const std::string folder = vlxtest::MakeTempDir();
    // A folder is set, but an empty one, so the refusal comes from the exporter's library lying
    // elsewhere and not from the lack of a folder.
    const ScopedAddInFolderSetting setting(folder);

    const std::vector<uint8_t> box = BoxBytes(5, 6, 7, 8);
    const std::vector<uint8_t> record = HostRecord(CLSID_ExportPDF, IID_IExportPDF, box);
    LoadedHost loaded(record);
    EXPECT_EQ(loaded.host->AddIn(), nullptr);
    EXPECT_EQ(loaded.Kept(), box);
    EXPECT_EQ(loaded.Store(), record);
    EXPECT_FALSE(LibraryLoaded(exporter));
}

TEST(ExternalObject, AddInThatFailsWhileReadingLeavesItsBytesAsIfMissing)
{
    const std::vector<uint8_t> damaged = BoxBytes(1, 2, 3, 4, 0xDEADBEEF);
    std::vector<uint8_t> truncated = BoxBytes(1, 2, 3, 4);
    // Ten bytes hold the tag and the left edge but end inside the top edge, so the add-in runs out
    // of data partway through. The damaged case has the full length and only a wrong tag.
    truncated.resize(10);
    const std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> cases = {
        {damaged, HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, damaged)},
        {truncated, HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, truncated)},
    };
    const TestAddInFolder folder;
    for (const auto& [addInBytes, record] : cases) {
        const std::vector<uint8_t>* bytes = &addInBytes;
        LoadedHost loaded(record);
        EXPECT_EQ(loaded.host->AddIn(), nullptr);
        EXPECT_EQ(loaded.end, record.size());
        EXPECT_EQ(loaded.Kept(), *bytes);
        EXPECT_EQ(loaded.document->missing.size(), 1u);
        char* message = nullptr;
        int64_t offset = 0;
        loaded.host->GetLastErrorInfo(&message, &offset);
        EXPECT_NE(std::string(message).find("The add-in object could not read its data"), std::string::npos);
        // The offset counts from the start of the host's record, not of the add-in's own archive.
        // The add-in's data begins at the record's size less the data's size, so for the truncated
        // case the error lies no earlier than ten bytes before the end.
        EXPECT_GE(offset, static_cast<int64_t>(record.size() - bytes->size()));
        // The message belongs to the caller and is freed only after its last use.
        plat::TaskMemFree(message);
        // The folder is still set, so the library is within reach while saving, and the bytes the
        // add-in refused must still come back unchanged.
        EXPECT_EQ(loaded.Store(), record);
    }
}

TEST(ExternalObject, CountBeyondWhatIsLeftFailsTheLoadAtItsOffset)
{
    std::vector<uint8_t> record = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, {});
    // With no add-in data the record ends in its count, so the last four bytes are the ones to
    // overwrite. The new count asks for about two billion bytes where none follow, and it stays
    // positive even when read as a signed 32-bit number.
    const size_t countAt = record.size() - 4;
    const uint32_t huge = 0x7FFFFFF0;
    std::memcpy(record.data() + countAt, &huge, 4);

    auto host = NewObject<CVlxExternalObjCo>();
    host->SetLibraryName("before");
    EXPECT_THROW(LoadRecord(static_cast<IDrawObject*>(host.Get()), record), plat::ArchiveException);
    // A load that throws must leave the host as it was, so the library name from the record may
    // not replace the old one before the whole record has been read.
    EXPECT_STREQ(host->GetLibraryName(), "before");
    char* message = nullptr;
    int64_t offset = 0;
    host->GetLastErrorInfo(&message, &offset);
    // The error is placed just after the four bytes of the count, where the data would have begun.
    EXPECT_EQ(offset, static_cast<int64_t>(countAt + 4));
    EXPECT_NE(std::string(message), "");
    plat::TaskMemFree(message);
}

TEST(ExternalObject, MovesWhileMissingFollowTheUserAndReachTheAddInWhenItIsBack)
{
    const std::vector<uint8_t> record = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, BoxBytes(100, 200, 300, 260));
    std::vector<uint8_t> moved;
    {
        // The block releases the first host before the folder is set, so everything the second one
        // knows about the moves comes from the stored record.
        LoadedHost loaded(record);
        loaded.host->MoveBy(10, 20);
        loaded.host->MoveBy(5, 5);
        LONG dx = 0, dy = 0;
        loaded.host->GetPendingOffset(&dx, &dy);
        // Moves add up: 10 + 5 gives 15 and 20 + 5 gives 25. The same sums shift the host's
        // rectangle from (100, 200, 300, 260) to (115, 225, 315, 285).
        EXPECT_EQ(dx, 15);
        EXPECT_EQ(dy, 25);
        plat::Rect position;
        loaded.host->GetObjectRect(&position);
        EXPECT_EQ(position, (plat::Rect{115, 225, 315, 285}));
        // The kept bytes still hold the old box. The host doesn't alter data whose layout only the
        // add-in knows, and so stores the offset beside it.
        EXPECT_EQ(loaded.Kept(), BoxBytes(100, 200, 300, 260));
        moved = loaded.Store();
    }
    const TestAddInFolder folder;
    LoadedHost loaded(moved);
    ASSERT_NE(loaded.Box(), nullptr);
    EXPECT_EQ(BoxOf(loaded.Box()), (plat::Rect{115, 225, 315, 285}));
    // Starting at -1 shows that the zeros are written by the call. The offset must be cleared once
    // the add-in has moved, or it would be applied again at the next load.
    LONG dx = -1, dy = -1;
    loaded.host->GetPendingOffset(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(loaded.host->GetPendingOffset(&dx, nullptr), E_FAIL);
}

TEST(ExternalObject, DataKeptWhileMissingReachesAnAddInCreatedBeforeSaving)
{
    const std::vector<uint8_t> record = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, BoxBytes(1, 2, 3, 4), 7, 9);
    LoadedHost loaded(record);
    ASSERT_EQ(loaded.host->AddIn(), nullptr);
    // The folder appears only after the load, so the host already holds the bytes and the offset
    // (7, 9) when Store gets its chance to create the add-in.
    const TestAddInFolder folder;
    const std::vector<uint8_t> saved = loaded.Store();
    ASSERT_NE(loaded.Box(), nullptr);
    EXPECT_EQ(BoxOf(loaded.Box()), (plat::Rect{8, 11, 10, 13}));
    LONG dx = -1, dy = -1;
    loaded.host->GetPendingOffset(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    LoadedHost reloaded(saved);
    ASSERT_NE(reloaded.Box(), nullptr);
    // The box (1, 2, 3, 4) was moved once, to (8, 11, 10, 13). Had the saved record still carried
    // the offset, this load would give (15, 20, 17, 22).
    EXPECT_EQ(BoxOf(reloaded.Box()), (plat::Rect{8, 11, 10, 13}));
}

TEST(ExternalObject, MissingAddInsAreReportedOnceUnderTheLibraryName)
{
    plat::ComPtr<IFileComponent> document;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, document.PutVoid()), S_OK);
    const std::vector<uint8_t> record = HostRecord(CLSID_TestBoxAddIn, IID_ITestBoxAddIn, BoxBytes(1, 2, 3, 4));
    // Two hosts naming the same server report to one document, which must list the library once.
    // Each host is detached from the document before it is released, so the report has to rest on
    // what the document noted itself.
    for (int i = 0; i < 2; ++i) {
        auto host = NewObject<CVlxExternalObjCo>();
        host->SetDocument(document.Get());
        LoadRecord(static_cast<IDrawObject*>(host.Get()), record);
        host->SetDocument(nullptr);
    }
    // Drops messages left from earlier, so that the one counted below comes from this report.
    vlxtest::TakeShownMessages();
    EXPECT_EQ(document->ReportMissingAddIns(nullptr), S_OK);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "You need the following Add-in component(s)\n< Test Boxes >\nfor this Vellumix file");
    EXPECT_EQ(shown[0].caption, "Warning");
    document->ClearDocument();
}

TEST(ExternalObject, PlaceholderDrawsGreyAndAnswersFromItsPosition)
{
    auto host = NewObject<CVlxExternalObjCo>();
    auto document = plat::ComPtr<RecordingDocument>::Attach(new RecordingDocument);
    host->SetDocument(document.Get());
    host->SetPosition(20, 30, 80, 70);
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());

    ShapeCanvas canvas;
    EXPECT_EQ(draw->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    // The placeholder is an outline: the point on its left edge is grey, while the centre stays
    // white.
    EXPECT_EQ(canvas.Pixel(20, 50), 0xC0C0C0u);
    EXPECT_EQ(canvas.Pixel(50, 50), 0xFFFFFFu);
    canvas.Clear(true);
    // On the canvas cleared with true, Draw refuses and Print does the work, in a darker grey.
    EXPECT_EQ(draw->Draw(canvas.dc.get(), nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(draw->Print(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_EQ(canvas.Pixel(20, 50), 0x808080u);

    plat::Rect bounds;
    draw->GetBoundingRect(&bounds);
    // The bounds reach 80 units beyond the position on each side: 20 - 80 is -60 and 70 + 80 is
    // 150. The point tested below is 39 units right of the edge at 80, so it counts as a hit only
    // because of a margin.
    EXPECT_EQ(bounds, (plat::Rect{-60, -50, 160, 150}));
    EXPECT_EQ(draw->AddToRegion(nullptr), E_FAIL);
    const plat::Point nearby{119, 50};
    EXPECT_TRUE(host->HitTest(&nearby));
    document->workingMode = 1;
    EXPECT_FALSE(host->HitTest(&nearby));
    // Starts as a pointer that is not null and must not be used, to show that the failing call
    // sets it to null rather than leaving it alone.
    IUnknown* addIn = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(host->GetAddIn(&addIn), E_FAIL);
    EXPECT_EQ(addIn, nullptr);
    EXPECT_EQ(host->GetRotateHandle(0, nullptr, nullptr, nullptr, nullptr), E_FAIL);
    EXPECT_FALSE(host->IsLineShape());
}

TEST(ExternalObject, NewAddInTakesItsCreationRectangleAndGivesTheHostItsExtent)
{
    const TestAddInFolder folder;
    auto host = NewObject<CVlxExternalObjCo>();
    const AddInIdentityBlock identity = Identity(CLSID_TestBoxAddIn, IID_ITestBoxAddIn);
    host->SetAddInIdentity(&identity);
    host->SetAddInName("Box");
    ASSERT_EQ(host->CreateAddIn(), S_OK);
    // The drag runs from right to left without any height, so the rectangle has to be put in order
    // and has an extent of zero to deal with.
    const plat::Point start{300, 200}, end{100, 200};
    host->InitNew(&start, &end, nullptr);
    EXPECT_STREQ(host->GetTitle(), "Box");
    host->GetBoundingRect();
    plat::Rect position;
    host->GetObjectRect(&position);
    EXPECT_EQ(position, (plat::Rect{100, 200, 300, 201})); // a flat add-in still gets one unit
    EXPECT_TRUE(host->IsLineShape());
    host->MoveBy(5, 5);
    // The extra unit exists only in the host's rectangle. The add-in's own box stays flat, with
    // top and bottom both moving from 200 to 205.
    EXPECT_EQ(BoxOf(static_cast<ITestBoxAddIn*>(static_cast<IAddInObject*>(host->AddIn()))),
              (plat::Rect{105, 205, 305, 205}));
}
