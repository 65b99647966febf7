/*
 * Checks how polygons and polylines are stored, loaded and copied, and how their bounds and
 * regions follow from points, frame, line and shadow. A record is the common base, a style part
 * that differs by kind, a counted point array and a frame of four corners. Most checks compare
 * whole stored records, so a field that is lost or changed anywhere shows up as a byte difference.
 * The fixture's document takes part as well: its version decides whether a loaded record must have
 * a frame, and its working mode decides whether the bounds include it.
 */
#include "objects/CVlxPolyGonObjCo.h"
#include "objects/CVlxPolyLineObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/ShapeTestCanvas.h"
#include "platform/archive/Exceptions.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// In bytes: a length word and one reserved word, a length word and four line words, a length word
// and three fill words, 44 in all.
constexpr size_t kPolygonStyleSize = 4 + 4 + 4 + 16 + 4 + 12;
// The same without the fill block, 28 bytes, so the point count of a polyline comes 16 bytes
// earlier.
constexpr size_t kPolylineStyleSize = 4 + 4 + 4 + 16;
// Four corners of two 4-byte coordinates, written without a length word in front.
constexpr size_t kFrameSize = 32;

// Copies the points out, so the result stays valid when the object later changes its list. The
// handle is only lent by GetPoints and is therefore not freed here; an empty list is returned
// without locking anything.
std::vector<ShapePoint> PointsOf(IPointList* list)
{
    PointListBlock block;
    list->GetPoints(&block);
    std::vector<ShapePoint> points(static_cast<size_t>(block.count));
    if (block.count > 0) {
        std::memcpy(points.data(), plat::GlobalLock(block.points), points.size() * sizeof(ShapePoint));
        plat::GlobalUnlock(block.points);
    }
    return points;
}

// Reaches beyond the triangle on all four sides, so bounds taken from the frame differ from bounds
// taken from the points.
const FrameBlock kFrame{{{-50, 0}, {500, 10}, {510, 400}, {0, 390}}};

// Both kinds, each with a triangle and a frame, in a document of the current version.
class PolygonRecord : public ::testing::Test {
protected:
    void SetUp() override { document = plat::ComPtr<ShapeTestDocument>::Attach(new ShapeTestDocument()); }

    template <class Kind>
    plat::ComPtr<Kind> Shape(int32_t kind, const FrameBlock& frame = kFrame)
    {
        auto shape = NewObject<Kind>();
        shape->SetDocument(static_cast<IFileComponent*>(document.Get()));
        shape->SetKind(kind);
        const PointListBlock block{3, PointsBlock({{10, 20}, {300, 40}, {150, 380}}), frame};
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_EQ(shape->SetPoints(&block), S_OK);
        shape->SetPosition(10, 20, 300, 380);
        return shape;
    }
    // The class reaches IUnknown through several interfaces, so a direct conversion would be
    // ambiguous; going through IObjComponent picks one path.
    static IUnknown* Unknown(CVlxPointShapeObjCo* shape) { return static_cast<IObjComponent*>(shape); }

    // A record of a document of version 0x20000 ends after its points: it loads with a
    // zero frame and is saved with the frame. From a newer document it is cut short.
    template <class Kind>
    void ExpectFrameOnlyInNewerDocuments(int32_t kind)
    {
        SCOPED_TRACE(kind);
        auto source = Shape<Kind>(kind, FrameBlock{});
        // Starts with the non-zero kFrame, so the zero corners checked below must come from the
        // load and cannot be left-over defaults.
        auto old = Shape<Kind>(kind);
        const std::vector<uint8_t> current = StoreRecord(Unknown(source.Get()));
        const std::vector<uint8_t> withoutFrame(current.begin(), current.end() - kFrameSize);

        document->docVersion = 0x20000;
        EXPECT_EQ(LoadRecord(Unknown(old.Get()), withoutFrame), withoutFrame.size());
        PointListBlock block;
        old->GetPoints(&block);
        for (const ShapePoint& corner : block.frame.corners) EXPECT_EQ(corner, ShapePoint{});
        EXPECT_EQ(PointsOf(old.Get()), PointsOf(source.Get()));
        // The version is still 0x20000 here, so storing writes the frame whatever the document's
        // version is.
        EXPECT_EQ(StoreRecord(Unknown(old.Get())), current);

        // 0x20001 is the first version whose records must have a frame, so the bytes accepted a
        // moment ago now end too early.
        document->docVersion = 0x20001;
        EXPECT_THROW(LoadRecord(Unknown(old.Get()), withoutFrame), plat::ArchiveException);
        document->docVersion = 0x25000;

        // Without a document a record is of the current format, as storing writes it.
        auto loose = NewObject<Kind>();
        EXPECT_EQ(LoadRecord(Unknown(loose.Get()), current), current.size());
        EXPECT_EQ(StoreRecord(Unknown(loose.Get())), current);
    }

    plat::ComPtr<ShapeTestDocument> document;
};

TEST_F(PolygonRecord, PolygonRecordLayoutAndByteForByteRoundTrip)
{
    auto polygon = Shape<CVlxPolyGonObjCo>(kKindPolygon);
    const std::vector<uint8_t> bytes = StoreRecord(Unknown(polygon.Get()));
    ASSERT_EQ(bytes.size(), kBaseRecordSize + kPolygonStyleSize + 4 + 3 * 8 + kFrameSize);
    // A new polygon: reserved 0, black 13-unit solid outline, filled white.
    const std::vector<int32_t> style = {4, 0, 16, 13, 0, 0, 3, 12, 0x808080, 0xFFFFFF, 16};
    // These eleven words cover the 44 bytes of the style part, the length words 4, 16 and 12
    // included.
    for (size_t i = 0; i < style.size(); ++i) EXPECT_EQ(WordAt(bytes, kBaseRecordSize + 4 * i), style[i]) << i;
    const size_t points = kBaseRecordSize + kPolygonStyleSize;
    EXPECT_EQ(WordAt(bytes, points), 3);
    // Skips the 4-byte count and the 8 bytes of the first point, which leads to the x of the
    // second point, 300.
    EXPECT_EQ(WordAt(bytes, points + 4 + 8), 300);
    EXPECT_EQ(WordAt(bytes, points + 4 + 24), -50); // the frame follows the points

    // The copy begins with a zero frame, so equal bytes at the end prove that the frame was loaded
    // too.
    auto copy = Shape<CVlxPolyGonObjCo>(kKindPolygon, FrameBlock{});
    EXPECT_EQ(LoadRecord(Unknown(copy.Get()), bytes), bytes.size());
    EXPECT_EQ(StoreRecord(Unknown(copy.Get())), bytes);
}

TEST_F(PolygonRecord, PolylineRecordHasNoFillBlock)
{
    auto polyline = Shape<CVlxPolyLineObjCo>(kKindPolyline);
    const LONG line[4] = {35, 1, 0xFF, 6};
    polyline->SetLineStyle(line);
    const std::vector<uint8_t> bytes = StoreRecord(Unknown(polyline.Get()));
    ASSERT_EQ(bytes.size(), kBaseRecordSize + kPolylineStyleSize + 4 + 3 * 8 + kFrameSize);
    // After the length word and the reserved word comes the length of the line block, then the
    // line width.
    EXPECT_EQ(WordAt(bytes, kBaseRecordSize + 8), 16);
    EXPECT_EQ(WordAt(bytes, kBaseRecordSize + 12), 35);
    EXPECT_EQ(WordAt(bytes, kBaseRecordSize + kPolylineStyleSize), 3);

    auto copy = Shape<CVlxPolyLineObjCo>(kKindPolyline, FrameBlock{});
    EXPECT_EQ(LoadRecord(Unknown(copy.Get()), bytes), bytes.size());
    EXPECT_EQ(StoreRecord(Unknown(copy.Get())), bytes);
}

TEST_F(PolygonRecord, OldDocumentsHaveNoFrameAndSavingAddsIt)
{
    ExpectFrameOnlyInNewerDocuments<CVlxPolyGonObjCo>(kKindPolygon);
    ExpectFrameOnlyInNewerDocuments<CVlxPolyLineObjCo>(kKindPolyline);
}

TEST_F(PolygonRecord, DamagedRecordsFailAndChangeNothing)
{
    auto polygon = Shape<CVlxPolyGonObjCo>(kKindPolygon);
    const std::vector<uint8_t> bytes = StoreRecord(Unknown(polygon.Get()));
    std::vector<uint8_t> negative = bytes;
    const int32_t minusOne = -1;
    std::memcpy(negative.data() + kBaseRecordSize + kPolygonStyleSize, &minusOne, 4);
    std::vector<uint8_t> huge = bytes;
    // At 8 bytes a point this count needs far more data than the record holds, and the size no
    // longer fits in 32 bits.
    const int32_t tooMany = 0x7FFFFFFF;
    std::memcpy(huge.data() + kBaseRecordSize + kPolygonStyleSize, &tooMany, 4);

    auto target = Shape<CVlxPolyGonObjCo>(kKindPolygon, FrameBlock{});
    // The target differs from the damaged records in points, frame and fill, so any part taken
    // over before the failure would show in the comparison.
    const PointListBlock own{2, PointsBlock({{1, 2}, {3, 4}}), FrameBlock{}};
    target->SetPoints(&own);
    const LONG fill[3] = {0x112233, 0x445566, 7};
    target->SetFill(fill);
    const std::vector<uint8_t> before = StoreRecord(Unknown(target.Get()));

    std::vector<std::vector<uint8_t>> damaged = {negative, huge};
    // The cuts fall inside the first style length word, the last fill word, the point count, the
    // second point (after its x) and the last byte of the frame.
    for (size_t cut :
         {kBaseRecordSize + 2, kBaseRecordSize + kPolygonStyleSize - 3, kBaseRecordSize + kPolygonStyleSize + 2,
          kBaseRecordSize + kPolygonStyleSize + 4 + 12, bytes.size() - 1})
        damaged.emplace_back(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
    for (size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_THROW(LoadRecord(Unknown(target.Get()), damaged[i]), plat::ArchiveException);
        // The same target goes through all the cases, so it must be intact after each failure, not
        // just after the last.
        EXPECT_EQ(StoreRecord(Unknown(target.Get())), before);
    }
}

TEST_F(PolygonRecord, PointListsAreTakenOverAndCopiesOwnTheirArrays)
{
    auto second = Shape<CVlxPolyGonObjCo>(kKindPolygon);
    // The object takes the caller's block as it is and lends that very block.
    plat::HGLOBAL given = PointsBlock({{10, 20}, {300, 40}, {150, 380}});
    // After a successful SetPoints the block belongs to the object, so the test must not free it.
    const PointListBlock handed{3, given, kFrame};
    ASSERT_EQ(second->SetPoints(&handed), S_OK);
    PointListBlock lent;
    ASSERT_EQ(second->GetPoints(&lent), S_OK);
    EXPECT_EQ(lent.points, given);
    EXPECT_EQ(lent.count, 3);
    EXPECT_EQ(lent.frame.corners[2], (ShapePoint{510, 400}));

    // Setting the block an object already owns keeps it.
    PointListBlock same;
    second->GetPoints(&same);
    // The object must not release its old block before noticing that the new one is the same, or
    // it would be left holding a freed handle.
    ASSERT_EQ(second->SetPoints(&same), S_OK);
    EXPECT_EQ(PointsOf(second.Get()).size(), 3u);

    // A copy duplicates the array.
    auto copy = Shape<CVlxPolyGonObjCo>(kKindPolygon, FrameBlock{});
    const LONG style[4] = {20, 2, 0xFF00FF, 5};
    second->SetLineStyle(style);
    ASSERT_EQ(copy->CopyFrom(static_cast<IPointList*>(second.Get()), FALSE), S_OK);
    PointListBlock original;
    PointListBlock copied;
    second->GetPoints(&original);
    copy->GetPoints(&copied);
    EXPECT_NE(original.points, copied.points);
    EXPECT_EQ(PointsOf(copy.Get()), PointsOf(second.Get()));
    EXPECT_EQ(StoreRecord(Unknown(copy.Get())), StoreRecord(Unknown(second.Get())));

    // A count the block cannot hold is refused.
    plat::HGLOBAL small = PointsBlock({{1, 1}});
    const PointListBlock tooMany{5, small, FrameBlock{}};
    EXPECT_EQ(copy->SetPoints(&tooMany), E_FAIL);
    // A refused block stays with the caller, which has to free it.
    plat::GlobalFree(small);
    EXPECT_EQ(copy->SetPoints(nullptr), E_FAIL);
    EXPECT_EQ(copy->GetPoints(nullptr), E_FAIL);
    EXPECT_EQ(copy->GetPolygonData(nullptr), E_FAIL);
}

TEST_F(PolygonRecord, PolylineCopyKeepsItsReservedWord)
{
    auto polyline = Shape<CVlxPolyLineObjCo>(kKindPolyline);
    std::vector<uint8_t> bytes = StoreRecord(Unknown(polyline.Get()));
    const int32_t reserved = 0x5A5A;
    std::memcpy(bytes.data() + kBaseRecordSize + 4, &reserved, 4);
    LoadRecord(Unknown(polyline.Get()), bytes);
    EXPECT_EQ(StoreRecord(Unknown(polyline.Get())), bytes);

    auto copy = Shape<CVlxPolyLineObjCo>(kKindPolyline);
    ASSERT_EQ(copy->CopyFrom(static_cast<IPointList*>(polyline.Get()), TRUE), S_OK);
    // CopyFrom does not carry the reserved word over: the source stores 0x5A5A, while the copy
    // still writes its own 0.
    EXPECT_EQ(WordAt(StoreRecord(Unknown(copy.Get())), kBaseRecordSize + 4), 0);
}

TEST_F(PolygonRecord, BoundsIncludeTheFrameInDesignOnly)
{
    auto polygon = Shape<CVlxPolyGonObjCo>(kKindPolygon);
    plat::Rect bounds;
    ASSERT_EQ(polygon->GetBoundingRect(&bounds), S_OK);
    // In design the extent of the frame, x -50 to 510 and y 0 to 400, encloses the triangle and is
    // widened by 40 units on each side.
    EXPECT_EQ(bounds, plat::Rect(-50 - 40, 0 - 40, 510 + 40, 400 + 40));

    document->workingMode = 1;
    polygon->GetBoundingRect(&bounds);
    // Outside design the extent of the points counts, widened by 13, the width of a new polygon's
    // outline.
    EXPECT_EQ(bounds, plat::Rect(10 - 13, 20 - 13, 300 + 13, 380 + 13));

    polygon->SetShadowStyle(kShadowUpperLeft);
    polygon->SetShadowOffset(4); // 18 units
    polygon->GetBoundingRect(&bounds);
    // An upper left shadow moves only the left and top edges, here to 10 - 13 - 18 = -21 and 20 -
    // 13 - 18 = -11.
    EXPECT_EQ(bounds, plat::Rect(10 - 13 - 18, 20 - 13 - 18, 300 + 13, 380 + 13));
}

TEST_F(PolygonRecord, RegionsOfPolygonsAndPolylines)
{
    auto polygon = Shape<CVlxPolyGonObjCo>(kKindPolygon);
    plat::Region region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_EQ(polygon->AddToRegion(&region), S_OK);
    EXPECT_TRUE(region.PtInRegion(150, 150));
    // (20,300) is inside the bounding rectangle but outside the triangle, whose left edge is near
    // x 119 at that height. The region therefore follows the points.
    EXPECT_FALSE(region.PtInRegion(20, 300));

    // A see-through pattern covers nothing, and that is no failure.
    plat::Region untouched;
    untouched.CreateRectRgn(0, 0, 0, 0);
    const LONG clear[3] = {0, kNoBackground, kPlainPattern};
    polygon->SetFill(clear);
    EXPECT_EQ(polygon->AddToRegion(&untouched), S_OK);
    EXPECT_TRUE(untouched.IsEmpty());

    auto polyline = Shape<CVlxPolyLineObjCo>(kKindPolyline);
    // Unlike the see-through polygon, a polyline reports failure, though the region stays empty in
    // both cases.
    EXPECT_EQ(polyline->AddToRegion(&untouched), E_FAIL);
    EXPECT_TRUE(untouched.IsEmpty());
}

} // namespace
