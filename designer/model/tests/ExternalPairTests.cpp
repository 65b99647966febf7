// Add-in objects in the designer, with and without their add-in.
#include "designer/model/AddInPageBits.h"
#include "designer/model/VlxExternalObjEx.h"
#include "designer/model/VlxPropertySheet.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/IExternalObject.h"
#include "platform/com/TaskMemory.h"

// Installs a source that reports a single page bit, then asks about the nine listed pages, so one
// page must be offered and the other eight refused. With 0x10, for example, page 7 answers TRUE
// and page 4 answers FALSE.
TEST_F(ModelTest, AddInPageBitsOfferTheirPages)
{
    CVlxObjectBase* object = document->Make(kKindExternalRect);
    const std::pair<uint32_t, LONG> bits[] = {{0x80, 4},  {0x100, 3}, {0x10, 7}, {0x20, 8}, {0x40, 6},
                                              {0x01, 11}, {0x02, 10}, {0x04, 9}, {0x08, 12}};
    for (const auto& [bit, page] : bits) {
        // The lambda keeps its own copy of the bit, so the installed source does not refer back to
        // the loop.
        SetAddInPageBitsSource([bit = bit](const GUID&, const GUID&) { return bit; });
        for (const auto& [otherBit, otherPage] : bits) {
            const VlxPageEntry entry{0, otherPage, {}};
            EXPECT_EQ(Ex(object)->UsesPageSet(&entry, TRUE), otherPage == page ? TRUE : FALSE)
                << "bit " << bit << " page " << otherPage;
        }
    }
    // The source is set through a free function and not on the object, so it is cleared here
    // rather than left in place after the test.
    SetAddInPageBitsSource({});
    const VlxPageEntry common{0, 1, {}};
    EXPECT_TRUE(Ex(object)->UsesPageSet(&common, FALSE));
}

TEST_F(ModelTest, ExternalObjectWithoutItsAddInShowsAGreyOutlineAndTheMissingPage)
{
    plat::DeviceContext* canvas = Canvas();
    CVlxObjectBase* object = document->Make(kKindExternal);
    object->Core()->SetPosition(100, 100, 300, 200);
    const VlxPageEntry missing{0, 17, {}};
    EXPECT_TRUE(Ex(object)->UsesPageSet(&missing, TRUE));
    // The outline is shifted by 50 to the right, so the rectangle 100..300 by 100..200 appears at
    // 150..350. Its corner (150, 100) must be grey, while (250, 150) and (200, 150) lie inside and
    // stay white. The mask drops the alpha byte before the colours are compared.
    Ex(object)->DrawMoveOutline(canvas, 50, 0, nullptr, FALSE, nullptr);
    const QImage drawn = Snapshot();
    EXPECT_EQ(drawn.pixel(250, 150) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(drawn.pixel(150, 100) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(drawn.pixel(200, 150) & 0xFFFFFF, 0xFFFFFFu);
    // It still moves with the track.
    Ex(object)->BeginTrack(dc.get(), 0);
    Ex(object)->TrackTo(dc.get(), 0, 40, 30);
    Ex(object)->EndTrack(dc.get(), 0, 40, 30, TRUE);
    plat::Rect r;
    object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    EXPECT_EQ(r.TopLeft(), plat::Point(140, 130));
}

TEST(RulerMarks, AreAlwaysFreedAndOnlySensibleCountsKept)
{
    auto marks = [](int n) {
        auto* array = static_cast<RulerMark*>(plat::TaskMemAlloc(sizeof(RulerMark) * n));
        for (int i = 0; i < n; ++i) array[i] = {i % 2, i, i};
        return array;
    };
    VlxMeasureLineList lines;
    TakeRulerMarks(marks(2), 2, &lines);
    EXPECT_EQ(lines.items.size(), 2u);
    // The array holds three marks but the count claims 5000, so the count has to be refused before
    // anything is read by it. The two marks taken earlier must survive this call and the three
    // after it.
    TakeRulerMarks(marks(3), 5000, &lines);
    TakeRulerMarks(marks(3), 0, &lines);
    // The caller hands the array over even when there is no list to fill, and the test does not
    // free it itself.
    TakeRulerMarks(marks(3), 3, nullptr);
    TakeRulerMarks(nullptr, 3, &lines);
    EXPECT_EQ(lines.items.size(), 2u);
}

TEST(PropertySheets, AnAddInIsHandedTheDialogsOwnPlatformSheet)
{
    // The designer's sheet derives from both, the platform sheet first: the add-in must get
    // the dialog's platform part, not the designer part's address read as one.
    struct Dialog : plat::CPropertySheet, CVlxPropertySheet {};
    Dialog dialog;
    CVlxPropertySheet* designerPart = &dialog;
    EXPECT_EQ(PlatformSheetOf(designerPart), static_cast<plat::CPropertySheet*>(&dialog));
    CVlxPropertySheet alone;
    // A designer sheet that is not part of a platform sheet has nothing to hand over, so the
    // answer is null.
    EXPECT_EQ(PlatformSheetOf(&alone), nullptr);
}
