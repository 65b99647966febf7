/*
 * Checks a rectangle object through its own interface: the styles it starts with, the bounds it
 * reports, what a copy takes over and when it adds to a region. Each test gets a new rectangle
 * attached to a new TestDocument, so a style or mode changed in one test doesn't reach the next.
 * The document matters because the bounds depend on its working mode as well as on the rectangle's
 * own settings.
 */
#include "objects/CVlxRectObjCo.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/tests/TestDocument.h"
#include "platform/gdi/Region.h"

#include <gtest/gtest.h>

namespace {

class RectangleStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<TestDocument>::Attach(new TestDocument());
        rect = NewObject<CVlxRectObjCo>();
        rect->SetDocument(static_cast<IFileComponent*>(document.Get()));
        const plat::Rect area{1000, 2000, 3000, 2500};
        rect->SetRect(&area);
    }

    // EXPECT_EQ is used because ASSERT_EQ needs a function returning void; a failed call is
    // recorded and the test goes on.
    plat::Rect Bounds()
    {
        plat::Rect bounds;
        EXPECT_EQ(rect->GetBoundingRect(&bounds), S_OK);
        return bounds;
    }

    // Declared before rect, so it is destroyed after it: the rectangle releases its references
    // while the fixture still holds the document.
    plat::ComPtr<TestDocument> document;
    plat::ComPtr<CVlxRectObjCo> rect;
};

TEST_F(RectangleStyle, NewRectangleStyles)
{
    RectData data;
    ASSERT_EQ(rect->GetRectData(&data), S_OK);
    EXPECT_EQ(data.rect.sides, 15u);
    EXPECT_EQ(data.rect.frameFlag, 1);
    EXPECT_EQ(data.rect.corners, 0u);
    EXPECT_EQ(data.rect.radiusX, 254);
    EXPECT_EQ(data.rect.radiusY, 254);
    EXPECT_EQ(data.rect.rounding, 0);
    LONG line[4];
    ASSERT_EQ(rect->GetLineStyle(line), S_OK);
    EXPECT_EQ(line[0], 13);
    EXPECT_EQ(line[1], 0);
    EXPECT_EQ(line[2], 0);
    EXPECT_EQ(line[3], 3);
    LONG fill[3];
    ASSERT_EQ(rect->GetFill(fill), S_OK);
    EXPECT_EQ(fill[0], 0x808080);
    EXPECT_EQ(fill[1], -2);
    EXPECT_EQ(fill[2], 16);
    EXPECT_EQ(rect->GetFrameFlag(), 1);

    // ILineFill and ILineStyle reach the same border style.
    plat::ComPtr<ILineStyle> style;
    ASSERT_EQ(rect->QueryInterface(IID_ILineStyle, style.PutVoid()), S_OK);
    const LONG thick[4] = {35, 1, 0xFF, 5};
    style->SetLineStyle(thick);
    rect->GetLineStyle(line);
    EXPECT_EQ(line[0], 35);
    EXPECT_EQ(line[3], 5);

    // The braced list makes all eleven calls before the loop checks the first result.
    for (HRESULT hr :
         {rect->GetRectData(nullptr), rect->SetRectData(nullptr), rect->GetRectBlock(nullptr),
          rect->SetRectBlock(nullptr), rect->GetRect(nullptr), rect->SetRect(nullptr), rect->GetLineStyle(nullptr),
          rect->SetLineStyle(nullptr), rect->GetFill(nullptr), rect->SetFill(nullptr), rect->GetBoundingRect(nullptr)})
        EXPECT_EQ(hr, E_FAIL);
}

TEST_F(RectangleStyle, BoundingRectByModeTableAndShadow)
{
    EXPECT_EQ(Bounds(), (plat::Rect{920, 1920, 3080, 2580})); // design mode: 80 units
    document->workingMode = 1;
    // With the initial border width of 13, half is 6 in whole units, plus 1 gives 7: 1000 becomes
    // 993 and 3000 becomes 3007.
    EXPECT_EQ(Bounds(), (plat::Rect{993, 1993, 3007, 2507})); // fill-in: half the border + 1
    // Back to design mode, so that only the table id can account for the missing margin.
    document->workingMode = 0;
    rect->SetParentTableId(4);
    EXPECT_EQ(Bounds(), (plat::Rect{1000, 2000, 3000, 2500})); // inside a table: as stored
    rect->SetParentTableId(0);
    rect->SetShadowStyle(kShadowLowerRight);
    rect->SetShadowOffset(4);
    // The shadow moves only the right and bottom edges, each 18 units beyond the design-mode
    // bounds; left and top stay at 920 and 1920.
    EXPECT_EQ(Bounds(), (plat::Rect{920, 1920, 3098, 2598}));
}

TEST_F(RectangleStyle, CopyFromTakesTheRectangleData)
{
    auto source = NewObject<CVlxRectObjCo>();
    RectData data;
    data.rect = {5, 6, 7, 8, 3, 1, 2, 10, 11, {}, 1};
    data.fill.pattern = 21;
    source->SetRectData(&data);
    source->SetTitle("Box");
    ASSERT_EQ(rect->CopyFrom(static_cast<IObjComponent*>(source.Get()), FALSE), S_OK);
    RectData copied;
    rect->GetRectData(&copied);
    // Compares the whole block byte for byte, so the fill pattern 21 must arrive along with the
    // rectangle's values.
    EXPECT_EQ(std::memcmp(&copied, &data, sizeof(data)), 0);
    EXPECT_STREQ(rect->GetTitle(), "Box");
}

TEST_F(RectangleStyle, AddToRegionOnlyForFilledAreas)
{
    plat::Region region;
    // Starts with an empty region, so IsEmpty below shows that the failed call added nothing.
    region.CreateRectRgn(0, 0, 0, 0);
    LONG fill[3] = {0, -2, 3};
    rect->SetFill(fill);
    EXPECT_EQ(rect->AddToRegion(&region), E_FAIL);
    EXPECT_TRUE(region.IsEmpty());
}

} // namespace
