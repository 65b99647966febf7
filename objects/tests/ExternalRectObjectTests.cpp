// The external rectangle and text objects: their records (the inner object's blocks, the
// library name once), creation, moves while the add-in is missing, drawing around the
// add-in, bounds and regions.
#include "objects/CInnerInterfaceCo.h"
#include "objects/tests/ExternalRectTestSupport.h"

#include "common/ArchiveBlocks.h"
#include "common/RoundingAndAngles.h"
#include "document/api/IFileComponent.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/Region.h"

#include <QFile>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

// The tag comes first, then the id narrowed to 32 bits whatever the width of LONG. A loaded add-in
// has to store these same bytes back, so the order and widths here must match what the add-in
// itself reads and writes.
std::vector<uint8_t> FrameBytes(LONG exportId)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    ar << kTestFrameTag << static_cast<int32_t>(exportId);
    return stream.Bytes();
}

// A record of Kind naming the frame server and kind, with the add-in's counted bytes,
// made while no add-in folder is set. prepare sets the host up before it is stored.
template <class Kind>
std::vector<uint8_t> FrameRecord(const IID& kind, const std::vector<uint8_t>& addInBytes,
                                 const std::function<void(Kind&)>& prepare = {})
{
    auto host = NewObject<Kind>();
    const AddInIdentityBlock identity = FrameIdentity(kind);
    host->SetAddInIdentity(&identity);
    host->SetLibraryName(kTestAddInLibraryName);
    // Runs after the identity and library name are set and before the record is stored, so
    // whatever it changes on the host ends up in the record. An empty function tests false and is
    // skipped.
    if (prepare) prepare(*host.Get());
    std::vector<uint8_t> record = StoreRecord(static_cast<IDrawObject*>(host.Get()));
    // The count is the last thing in the record, so cutting four bytes and appending a new count
    // with its data turns the record of an empty host into one that carries add-in bytes. This
    // holds only while the host stores an empty count, which is why no add-in is created here.
    record.resize(record.size() - 4); // the empty count of a host without data
    const uint32_t count = static_cast<uint32_t>(addInBytes.size());
    record.insert(record.end(), reinterpret_cast<const uint8_t*>(&count), reinterpret_cast<const uint8_t*>(&count) + 4);
    record.insert(record.end(), addInBytes.begin(), addInBytes.end());
    return record;
}

// A host loaded from a record together with the document it reports to. The end member keeps what
// LoadRecord returned, and tests compare it with the record's size to see that nothing was left
// unread or read too far.
template <class Kind>
struct Loaded {
    plat::ComPtr<Kind> host = NewObject<Kind>();
    plat::ComPtr<ExternalRectDocument> document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    uint64_t end = 0;

    explicit Loaded(const std::vector<uint8_t>& record)
    {
        // The document has to be set before loading, because a host that cannot create its add-in
        // reports it to the document during the load. Set later, the missing list would stay
        // empty.
        host->SetDocument(static_cast<IFileComponent*>(document.Get()));
        end = LoadRecord(static_cast<IDrawObject*>(host.Get()), record);
    }
    std::vector<uint8_t> Store() { return StoreRecord(static_cast<IDrawObject*>(host.Get())); }
};

// The rectangle is 60 by 40 with its centre at (50, 50), which is the point the drawing and region
// tests probe as the inside.
const plat::Rect kPlaced{20, 30, 80, 70};

// The drawn rectangle and the object's position are separate values. SetRect alone leaves the
// position for GetBoundingRect to bring up to date, so both are set here and agree from the start.
void Place(CVlxExternalRectObjCo& host)
{
    host.SetRect(&kPlaced);
    host.SetPosition(kPlaced.left, kPlaced.top, kPlaced.right, kPlaced.bottom);
}

} // namespace

TEST(ExternalRectObject, RecordHoldsTheRectangleBlocksAndTheLibraryNameOnce)
{
    auto plain = NewObject<CVlxExternalObjCo>();
    auto rect = NewObject<CVlxExternalRectObjCo>();
    const AddInIdentityBlock identity = FrameIdentity(IID_ITestFrameAddIn);
    // Both hosts get the same identity and library name, so a difference between their records can
    // only come from the rectangle part.
    for (CVlxExternalObjCo* host : {plain.Get(), static_cast<CVlxExternalObjCo*>(rect.Get())}) {
        host->SetAddInIdentity(&identity);
        host->SetLibraryName("Lib");
    }
    const plat::Rect r{1, 2, 3, 4};
    rect->SetRect(&r);
    const std::vector<uint8_t> plainRecord = StoreRecord(static_cast<IDrawObject*>(plain.Get()));
    const std::vector<uint8_t> rectRecord = StoreRecord(static_cast<IDrawObject*>(rect.Get()));

    // Core, identity and pending offset as the plain host has them (its two names and count follow).
    const size_t nameRecord = 1 + 3;
    // A name is stored as one length byte and its characters, so "Lib" takes 1 + 3 = 4 bytes. The
    // plain record ends with two names and a four-byte count, so the shared part is its size less
    // 2 * 4 + 4 = 12 bytes.
    const size_t prefix = plainRecord.size() - 2 * nameRecord - 4;
    // Must stop the test when it fails: the comparison below reads prefix bytes from rectRecord,
    // and the streams after it start at that offset.
    ASSERT_GT(rectRecord.size(), prefix);
    EXPECT_TRUE(std::equal(plainRecord.begin(), plainRecord.begin() + prefix, rectRecord.begin()));

    // Starts the stream right behind the shared part, so the reads below have to follow the stored
    // order: rectangle, line, fill, name, count.
    plat::MemoryStream stream(std::vector<uint8_t>(rectRecord.begin() + prefix, rectRecord.end()));
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    RectData data;
    EXPECT_EQ(ReadArchiveBlock(&ar, &data.rect, sizeof data.rect), sizeof data.rect);
    EXPECT_EQ(ReadArchiveBlock(&ar, &data.line, sizeof data.line), sizeof data.line);
    EXPECT_EQ(ReadArchiveBlock(&ar, &data.fill, sizeof data.fill), sizeof data.fill);
    EXPECT_EQ((plat::Rect{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom}), r);
    EXPECT_EQ(ar.ReadString(), "Lib");
    EXPECT_EQ(ar.ReadUInt32(), 0u);
    // Reaching the end here is what shows the name is stored once. A second "Lib" would leave
    // another four bytes unread or be taken for the count.
    EXPECT_EQ(ar.Position(), rectRecord.size() - prefix);
}

// Without an add-in the host cannot interpret the counted bytes, so it has to carry them along
// unchanged. Each record is loaded and stored again, and the result is compared with the input as
// a whole.
TEST(ExternalRectObject, MissingAddInKeepsTheRecordByteForByte)
{
    const std::vector<uint8_t> rectRecord =
        FrameRecord<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, FrameBytes(6), [](CVlxExternalRectObjCo& host) {
            const LONG fill[3] = {0x112233, 0x445566, 3};
            host.SetFill(fill);
            Place(host);
        });
    const std::vector<uint8_t> textRecord =
        FrameRecord<CVlxExternalTextObjCo>(IID_ITestCaptionAddIn, FrameBytes(7), [](CVlxExternalTextObjCo& host) {
            TextFormat format;
            // The format is read first so that only the margin and weight differ from the
            // defaults. Both values are looked for again after loading.
            host.GetTextFormat(&format);
            format.marginLeft = 77;
            format.font.lfWeight = 600;
            host.SetTextFormat(&format);
            Place(host);
        });
    {
        Loaded<CVlxExternalRectObjCo> loaded(rectRecord);
        EXPECT_EQ(loaded.host->AddIn(), nullptr);
        EXPECT_EQ(loaded.end, rectRecord.size());
        EXPECT_EQ(RectOf(loaded.host.Get()), kPlaced);
        LONG fill[3] = {};
        loaded.host->GetFill(fill);
        EXPECT_EQ(fill[1], 0x445566);
        // One load reports the missing add-in once, although the record holds both its identity
        // and its data.
        EXPECT_EQ(loaded.document->missing.size(), 1u);
        EXPECT_EQ(loaded.Store(), rectRecord);
    }
    {
        Loaded<CVlxExternalTextObjCo> loaded(textRecord);
        EXPECT_EQ(loaded.end, textRecord.size());
        TextFormat format;
        loaded.host->GetTextFormat(&format);
        EXPECT_EQ(format.marginLeft, 77);
        EXPECT_EQ(format.font.lfWeight, 600);
        EXPECT_EQ(loaded.Store(), textRecord);
    }
}

TEST(ExternalRectObject, AddInFromTheFolderReadsExactlyItsBytesAfterTheRectangle)
{
    // The record is made before the folder below exists, since FrameRecord relies on a host that
    // stores an empty count. Swapping the two lines would break that condition.
    const std::vector<uint8_t> record = FrameRecord<CVlxExternalTextObjCo>(IID_ITestCaptionAddIn, FrameBytes(6), Place);
    const TestAddInFolder folder;
    Loaded<CVlxExternalTextObjCo> loaded(record);
    ASSERT_NE(loaded.host->AddIn(), nullptr);
    // The add-in reads from the same archive as the host, so an end equal to the record's size
    // shows that it took its counted bytes and no more.
    EXPECT_EQ(loaded.end, record.size());
    EXPECT_TRUE(loaded.document->missing.empty());
    // This is the rectangle as the add-in gets it from its host, which shows that the rectangle
    // blocks were applied to the host and are visible from the add-in's side.
    plat::Rect borrowed;
    ASSERT_EQ(FrameOf(loaded.host.Get())->GetBorrowedRect(&borrowed), S_OK);
    EXPECT_EQ(borrowed, kPlaced);
    EXPECT_EQ(loaded.Store(), record);
}

TEST(ExternalRectObject, CreationTakesTheNormalisedRectangleAndTheAddInsExtent)
{
    auto placeholder = NewObject<CVlxExternalRectObjCo>();
    placeholder->SetAddInName("Bar code");
    // The start lies right of and below the end, so the corners must be swapped on both axes: left
    // is 100 from (300, 100) and top is 50 from (200, 50).
    const plat::Point start{300, 200}, end{100, 50};
    placeholder->InitNew(&start, &end, nullptr);
    EXPECT_EQ(RectOf(placeholder.Get()), (plat::Rect{100, 50, 300, 200}));
    EXPECT_STREQ(placeholder->GetTitle(), "Bar code");
    // Called for its effect, not its result: it brings the object's position in line with the
    // rectangle, which the next check reads.
    placeholder->GetBoundingRect();
    EXPECT_EQ(PositionOf(placeholder.Get()), (plat::Rect{100, 50, 300, 200}));

    const TestAddInFolder folder;
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewFrameHost<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, document.Get());
    ASSERT_NE(host->AddIn(), nullptr);
    // Both points have y = 200, so the rectangle has no height. It stays that way, and only the
    // position gets a bottom of 201.
    const plat::Point flatStart{300, 200}, flatEnd{100, 200};
    host->InitNew(&flatStart, &flatEnd, nullptr);
    host->GetBoundingRect();
    EXPECT_EQ(PositionOf(host.Get()), (plat::Rect{100, 200, 300, 201})); // a flat rectangle still gets one unit
    // With its add-in the rectangle moves as the add-in moves it, without a pending offset.
    host->MoveBy(10, 20);
    // The rectangle's bottom is 200 + 20 = 220, equal to its top, so the extra unit of the
    // position has not leaked into the rectangle itself.
    EXPECT_EQ(RectOf(host.Get()), (plat::Rect{110, 220, 310, 220}));
    // Starting from -1 makes the zeros below prove that the call wrote them.
    LONG dx = -1, dy = -1;
    host->GetPendingOffset(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST(ExternalRectObject, MovesWhileMissingMoveTheRectangleAndReachTheAddInOnce)
{
    const std::vector<uint8_t> record = FrameRecord<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, FrameBytes(0), Place);
    std::vector<uint8_t> moved;
    {
        Loaded<CVlxExternalRectObjCo> loaded(record);
        // Each move shifts the rectangle and the position at once and is also added to the pending
        // offset, because the add-in cannot be told yet. The two moves sum to 10 + 5 = 15 and 20 +
        // 5 = 25.
        loaded.host->MoveBy(10, 20);
        loaded.host->MoveBy(5, 5);
        const plat::Rect expected = kPlaced.Offsetted(15, 25);
        EXPECT_EQ(RectOf(loaded.host.Get()), expected);
        EXPECT_EQ(PositionOf(loaded.host.Get()), expected);
        LONG dx = 0, dy = 0;
        loaded.host->GetPendingOffset(&dx, &dy);
        EXPECT_EQ(dx, 15);
        EXPECT_EQ(dy, 25);
        // The stored record now holds both the moved rectangle and the offset still owed to the
        // add-in.
        moved = loaded.Store();
    }
    const TestAddInFolder folder;
    Loaded<CVlxExternalRectObjCo> loaded(moved);
    ASSERT_NE(loaded.host->AddIn(), nullptr);
    // The offset must go to the add-in without moving the host's rectangle again. The right result
    // is {35, 55, 95, 95}; applying the offset twice would give {50, 80, 110, 120}.
    EXPECT_EQ(RectOf(loaded.host.Get()), kPlaced.Offsetted(15, 25));
    LONG dx = -1, dy = -1;
    loaded.host->GetPendingOffset(&dx, &dy);
    // Once delivered, the offset is cleared. Otherwise the next store and load would move the
    // add-in a second time.
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

TEST(ExternalRectObject, PlaceholderWithoutBorderShowsAGreyFrameOnScreenOnly)
{
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    // No add-in folder is set in this test, so the creation inside NewFrameHost leaves the host
    // without an add-in and it draws as a placeholder.
    auto host = NewFrameHost<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, document.Get());
    Place(*host.Get());
    RectBlock block;
    // The block is read, changed and written back so that only the sides differ. With no sides the
    // rectangle draws no border of its own that could hide the grey frame.
    host->GetRectBlock(&block);
    block.sides = 0;
    host->SetRectBlock(&block);
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());

    ShapeCanvas canvas;
    EXPECT_EQ(draw->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    // The probes at (20, 50) and (50, 30) lie on the left and top edges, and the centre must stay
    // white, so this is a frame and not a fill.
    EXPECT_EQ(canvas.Pixel(kPlaced.left, 50), 0xC0C0C0u);
    EXPECT_EQ(canvas.Pixel(50, kPlaced.top), 0xC0C0C0u);
    EXPECT_EQ(canvas.Pixel(50, 50), 0xFFFFFFu);
    canvas.Clear(true);
    EXPECT_EQ(draw->Print(canvas.dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_TRUE(canvas.Blank());
    EXPECT_EQ(host->DrawHandles(canvas.dc.get(), 0), 0);
}

TEST(ExternalRectObject, AddInDrawsInsideTheRectangleOnScreenAndPrinter)
{
    const TestAddInFolder folder;
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    // The folder object must already exist here, because NewFrameHost creates the add-in once and
    // at the end of its setup.
    auto host = NewFrameHost<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, document.Get());
    ASSERT_NE(host->AddIn(), nullptr);
    Place(*host.Get());
    const LONG thin[4] = {0, 0, 0, 0};
    host->SetLineStyle(thin);
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());

    ShapeCanvas canvas;
    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing ? "printer" : "screen");
        canvas.Clear(printing);
        const HRESULT result =
            printing ? draw->Print(canvas.dc.get(), nullptr, 0, 0) : draw->Draw(canvas.dc.get(), nullptr, 0, 0);
        EXPECT_EQ(result, S_OK);
        // The add-in paints 50 units beyond the rectangle; the host clips it.
        EXPECT_EQ(canvas.Pixel(50, 50), 0xFF0000u);
        // The probes at (15, 50) and (50, 75) are five units outside the rectangle but well within
        // the 50 the add-in paints beyond it, so white there means the clip took effect.
        EXPECT_EQ(canvas.Pixel(kPlaced.left - 5, 50), 0xFFFFFFu);
        EXPECT_EQ(canvas.Pixel(50, kPlaced.bottom + 5), 0xFFFFFFu);
    }
}

TEST(ExternalRectObject, BoundsGrowByTheDesignMarginOutsideTablesOnly)
{
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewObject<CVlxExternalRectObjCo>();
    host->SetDocument(static_cast<IFileComponent*>(document.Get()));
    const plat::Rect r{100, 100, 200, 200};
    host->SetRect(&r);
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());
    plat::Rect bounds;
    // Half the line width for index 3 is what a rectangle with unchanged line settings grows by on
    // each side when the design margin does not apply.
    const LONG half = LineWidthFromIndex(3) / 2;

    EXPECT_EQ(draw->GetBoundingRect(&bounds), S_OK);
    // In working mode 0 the margin is 80 on each side: 100 - 80 = 20 and 200 + 80 = 280.
    EXPECT_EQ(bounds, (plat::Rect{20, 20, 280, 280}));
    document->workingMode = 1;
    draw->GetBoundingRect(&bounds);
    EXPECT_EQ(bounds, (plat::Rect{100 - half, 100 - half, 200 + half, 200 + half}));
    document->workingMode = 0;
    // A parent table switches off both the design margin and the line's half width, even in
    // working mode 0, so the bounds are exactly the rectangle.
    host->SetParentTableId(9);
    draw->GetBoundingRect(&bounds);
    EXPECT_EQ(bounds, r);
    EXPECT_EQ(draw->GetBoundingRect(nullptr), E_FAIL);
}

TEST(ExternalRectObject, OnlyAFilledRectangleAddsToARegion)
{
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewObject<CVlxExternalRectObjCo>();
    host->SetDocument(static_cast<IFileComponent*>(document.Get()));
    Place(*host.Get());
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());
    plat::Region region;
    // The region has to exist before anything can be added to it, and an empty rectangle gives one
    // that contains no point.
    region.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(draw->AddToRegion(&region), E_FAIL); // background none, plain pattern
    EXPECT_FALSE(region.PtInRegion(50, 50));
    const LONG patterned[3] = {0x808080, -2, 0};
    // Only the fill changes between the two calls, so the fill alone decides whether the rectangle
    // adds its area or returns E_FAIL and leaves the region as it was.
    host->SetFill(patterned);
    EXPECT_EQ(draw->AddToRegion(&region), S_OK);
    EXPECT_TRUE(region.PtInRegion(50, 50));
}

// The form seeds with add-ins that are missing load and store again.
TEST(ExternalRectObject, FormsWithMissingAddInsLoadAndStore)
{
    // VLX_TEST_DATA has to be set, and the corpus is found three levels above the folder it names.
    const std::string corpus = std::string(std::getenv("VLX_TEST_DATA")) + "/../../../fuzz/corpus/form_document/";
    for (const char* name :
         {"object-missing-addin.vlx", "object-missing-addin-rect.vlx", "object-missing-addin-text.vlx"}) {
        SCOPED_TRACE(name);
        QFile file(QString::fromStdString(corpus + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const std::vector<uint8_t> seed(bytes.begin(), bytes.end());

        plat::ComPtr<IFileComponent> document;
        ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, document.PutVoid()),
                  S_OK);
        // The database and the formula component are created before the load, so that the document
        // is complete when Serialize fills it.
        ASSERT_EQ(document->CreateDatabase(), S_OK);
        ASSERT_EQ(document->CreateFormulaComponent(), S_OK);
        plat::MemoryStream input(seed);
        plat::Archive load(input, plat::Archive::Mode::Load);
        ASSERT_NO_THROW(document->Serialize(&load));
        plat::MemoryStream output;
        plat::Archive store(output, plat::Archive::Mode::Store);
        // Storing only has to finish without an exception; the output is not compared with the
        // seed.
        EXPECT_NO_THROW(document->Serialize(&store));
        document->ClearDocument();
    }
}
