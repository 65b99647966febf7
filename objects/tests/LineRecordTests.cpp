/*
 * Checks what a line object keeps and how it stores it: the base record, then a points block and a
 * style block, each behind its own length. Tests write a line to bytes, look at single words or
 * load the bytes into a second line, and compare both the LineShapeData and the bytes. Others set
 * the same data through the separate interfaces, or ask for the bounds, which depend on the
 * document's working mode and the shadow.
 */
#include "objects/CVlxLineObjCo.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/archive/Exceptions.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Core block and binding block with their lengths, no texts.
constexpr size_t kLineRecordSize = kBaseRecordSize + 4 + 16 + 4 + 16;

// The cast through IObjComponent names one base to reach IUnknown by, which StoreRecord and
// LoadRecord take.
IUnknown* Unknown(CVlxLineObjCo* line) { return static_cast<IObjComponent*>(line); }

// Compares raw bytes, so a padded member added to LineShapeData could make equal values differ.
bool Same(const LineShapeData& a, const LineShapeData& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

class LineRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
        line = Attached();
    }
    plat::ComPtr<CVlxLineObjCo> Attached()
    {
        auto object = NewObject<CVlxLineObjCo>();
        object->SetDocument(static_cast<IFileComponent*>(document.Get()));
        object->SetKind(kKindLine);
        return object;
    }
    LineShapeData DataOf(CVlxLineObjCo* object)
    {
        LineShapeData data;
        object->GetLineData(&data);
        return data;
    }

    // Declared before the line, so the line is released first and its document is still there.
    plat::ComPtr<TestDocument> document;
    plat::ComPtr<CVlxLineObjCo> line;
};

TEST_F(LineRecord, NewLineWritesZeroPointsAndItsDefaultStyle)
{
    const std::vector<uint8_t> bytes = StoreRecord(Unknown(line.Get()));
    ASSERT_EQ(bytes.size(), kLineRecordSize);
    EXPECT_EQ(WordAt(bytes, kBaseRecordSize), 16);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(WordAt(bytes, kBaseRecordSize + 4 + 4 * i), 0);
    // The style block follows the points' 4-byte length and 16 bytes, hence 20.
    const size_t style = kBaseRecordSize + 20;
    EXPECT_EQ(WordAt(bytes, style), 16);
    EXPECT_EQ(WordAt(bytes, style + 4), 13); // width
    EXPECT_EQ(WordAt(bytes, style + 8), 0);  // solid
    EXPECT_EQ(WordAt(bytes, style + 12), 0); // black
    EXPECT_EQ(WordAt(bytes, style + 16), 3); // width index
}

TEST_F(LineRecord, RoundTripsByteForByte)
{
    // No style value equals its default (13, 0, 0, 3), so a field that is not loaded shows up in
    // the comparison.
    const LineShapeData data{{100, -200, 900, 350}, {35, 2, 0x123456, 7}};
    line->SetLineData(&data);
    line->SetShadowStyle(kShadowUpperLeft);
    line->SetTitle("Rule");
    const std::vector<uint8_t> bytes = StoreRecord(Unknown(line.Get()));

    auto copy = Attached();
    // LoadRecord gives the number of bytes read; a full count means nothing is left over. Storing
    // the copy again also covers the shadow and the title, which Same does not see.
    EXPECT_EQ(LoadRecord(Unknown(copy.Get()), bytes), bytes.size());
    EXPECT_TRUE(Same(data, DataOf(copy.Get())));
    EXPECT_EQ(StoreRecord(Unknown(copy.Get())), bytes);
}

TEST_F(LineRecord, CutRecordFailsAndChangesNothing)
{
    auto source = Attached();
    const LineShapeData stored{{1, 2, 3, 4}, {9, 1, 0xFF, 2}};
    source->SetLineData(&stored);
    const std::vector<uint8_t> bytes = StoreRecord(Unknown(source.Get()));

    const LineShapeData before{{10, 20, 30, 40}, {13, 0, 0x00FF00, 3}};
    line->SetLineData(&before);
    line->SetPosition(5, 6, 7, 8);
    // Cuts inside the base record, in each block's length and in each block's bytes.
    for (size_t cut :
         {size_t{50}, kBaseRecordSize + 2, kBaseRecordSize + 10, kBaseRecordSize + 22, kLineRecordSize - 1}) {
        // For the four cuts past kBaseRecordSize the base record itself is whole, yet nothing of
        // it may be applied either. The same line serves all cuts, so a change made by one would
        // also show in the next.
        SCOPED_TRACE(cut);
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(LoadRecord(Unknown(line.Get()), part), plat::ArchiveException);
        EXPECT_TRUE(Same(before, DataOf(line.Get())));
        LONG l = 0, t = 0, r = 0, b = 0;
        line->GetPosition(&l, &t, &r, &b);
        EXPECT_EQ(plat::Rect(l, t, r, b), plat::Rect(5, 6, 7, 8));
    }
}

TEST_F(LineRecord, InterfacesExchangePointsAndStyle)
{
    const LONG arrow[4] = {7, 8, -9, 10};
    ASSERT_EQ(line->SetArrow(arrow), S_OK);
    LONG points[4] = {};
    ASSERT_EQ(line->GetArrow(points), S_OK);
    EXPECT_EQ(std::memcmp(arrow, points, sizeof(arrow)), 0);

    // Setting the style through ILineStyle must leave the points alone: x2 is still the -9 that
    // SetArrow gave.
    const LONG style[4] = {22, 3, 0x0000FF, 5};
    plat::ComPtr<ILineStyle> lineStyle;
    ASSERT_EQ(line->QueryInterface(IID_ILineStyle, lineStyle.PutVoid()), S_OK);
    ASSERT_EQ(lineStyle->SetLineStyle(style), S_OK);
    EXPECT_EQ(DataOf(line.Get()).style.width, 22);
    EXPECT_EQ(DataOf(line.Get()).points.x2, -9);

    EXPECT_EQ(line->GetLineData(nullptr), E_FAIL);
    EXPECT_EQ(line->SetLineData(nullptr), E_FAIL);
    EXPECT_EQ(line->GetArrow(nullptr), E_FAIL);
    EXPECT_EQ(line->SetArrow(nullptr), E_FAIL);
    EXPECT_EQ(lineStyle->GetLineStyle(nullptr), E_FAIL);

    auto copy = Attached();
    ASSERT_EQ(copy->CopyFrom(static_cast<ILineShape*>(line.Get()), FALSE), S_OK);
    EXPECT_TRUE(Same(DataOf(line.Get()), DataOf(copy.Get())));
}

TEST_F(LineRecord, BoundsGrowByTheWidthAndInDesignByAtLeastFortyUnits)
{
    // The arrow runs right to left, but the bounds come out ordered: 100 - 40 = 60 and 900 + 40 =
    // 940.
    const LONG arrow[4] = {900, 200, 100, 200};
    line->SetArrow(arrow);
    plat::Rect bounds;
    ASSERT_EQ(line->GetBoundingRect(&bounds), S_OK);
    EXPECT_EQ(bounds, plat::Rect(60, 160, 940, 240));

    // Outside design mode the margin is the default width 13, in full on each side: 100 - 13 = 87,
    // 900 + 13 = 913.
    document->workingMode = 1;
    line->GetBoundingRect(&bounds);
    EXPECT_EQ(bounds, plat::Rect(87, 187, 913, 213));

    // A lower-right shadow only extends the right and bottom edges.
    line->SetShadowStyle(kShadowLowerRight);
    line->SetShadowOffset(4); // 18 units
    line->GetBoundingRect(&bounds);
    EXPECT_EQ(bounds, plat::Rect(87, 187, 913 + 18, 213 + 18));
}

TEST_F(LineRecord, AddToRegionFailsAndAddsNothing)
{
    plat::Region region;
    region.CreateRectRgn(0, 0, 5, 5);
    const plat::Region before = region;
    // The arrow leaves the 5 by 5 rectangle, so an added line would change the region.
    const LONG arrow[4] = {0, 0, 100, 100};
    line->SetArrow(arrow);
    EXPECT_EQ(line->AddToRegion(&region), E_FAIL);
    EXPECT_TRUE(region.EqualRgn(&before));
}

} // namespace
