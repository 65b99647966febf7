// The object proxy and its kind wrappers: attaching the object component, shadows, hit
// tests and the questions hosts ask of every object.
#include "document/tests/FormFileTestSupport.h"

#include "objects/api/IDrawObject.h"
#include "objects/api/RectBlocks.h"

#include <gtest/gtest.h>

using formtest::FileDocument;

// The object is created directly and put on no layer, so the test deletes it itself.
TEST(ObjectBase, CreatedProxiesHoldTheirKindsInterfaces)
{
    const FileDocument doc;
    CVlxObjectBase* object = nullptr;
    ASSERT_EQ(doc->CreateObject(&object, 3), S_OK);
    auto* rectangle = static_cast<CRectObject_Base*>(object);
    EXPECT_TRUE(rectangle->IsKindOf(CRectObject_Base::ClassRecord()));
    EXPECT_NE(rectangle->Core(), nullptr);
    EXPECT_NE(rectangle->DrawObject(), nullptr);
    EXPECT_NE(rectangle->RectStyle(), nullptr);
    EXPECT_NE(rectangle->LineFill(), nullptr);
    // The proxy points back to the document that created it.
    EXPECT_EQ(rectangle->GetOwner(), doc.Get());

    // Attaching nothing drops what was held.
    rectangle->AttachComObject(nullptr);
    EXPECT_EQ(rectangle->Core(), nullptr);
    EXPECT_EQ(rectangle->RectStyle(), nullptr);
    delete object;
}

TEST(ObjectBase, ShadowWidensTheRectangleTowardsItsSide)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    CVlxObjectBase* object = doc.AddRect((*page->GetLayerList())[0], {0, 0, 100, 100});
    // Styles 1 to 4 each push out two sides: left and bottom, right and bottom, left and top,
    // right and top. Style 5 moves no side but still returns the width.
    const struct {
        int16_t style;
        plat::Rect expected;
    } cases[] = {
        {1, {-18, 0, 100, 118}}, {2, {0, 0, 118, 118}}, {3, {-18, -18, 100, 100}},
        {4, {0, -18, 118, 100}}, {5, {0, 0, 100, 100}},
    };
    // With 1270 units to the inch, a point is 1270 / 72 = 17.6, rounded to the 18 expected below.
    object->Core()->SetShadowOffset(4); // one point
    for (const auto& c : cases) {
        object->Core()->SetShadowStyle(c.style);
        plat::Rect r{0, 0, 100, 100};
        EXPECT_EQ(object->InflateByShadow(&r), 18) << c.style;
        EXPECT_EQ(r, c.expected) << c.style;
    }
    object->Core()->SetShadowStyle(0);
    plat::Rect r{0, 0, 100, 100};
    // With style 0 the offset comes back as it was set, 4, not converted to units, and the
    // rectangle stays as it is.
    EXPECT_EQ(object->InflateByShadow(&r), 4);
    EXPECT_EQ(r, (plat::Rect{0, 0, 100, 100}));
}

TEST(ObjectBase, RectangleHitsReachFurtherInDesignMode)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    auto* rectangle = doc.AddRect((*page->GetLayerList())[0], {1000, 1000, 2000, 2000});
    LineStyleBlock border;
    border.width = 18;
    rectangle->LineFill()->SetLineStyle(reinterpret_cast<const LONG*>(&border));

    // Mode 0 reaches 40 units beyond the rectangle; mode 1 reaches 9, half of the border width 18.
    // The left limit is included and the right one is not, so mode 1 hits from 991 to 2008. Y
    // stays at mid-height, leaving x to decide.
    const struct {
        int16_t mode;
        LONG x;
        BOOL hit;
    } cases[] = {
        {0, 1000 - 40, TRUE}, {0, 1000 - 41, FALSE}, {0, 2000 + 39, TRUE}, {0, 2000 + 40, FALSE},
        {1, 1000 - 9, TRUE},  {1, 1000 - 10, FALSE}, {1, 2000 + 8, TRUE},  {1, 2000 + 9, FALSE},
    };
    for (const auto& c : cases) {
        doc->SetWorkingMode(c.mode);
        EXPECT_EQ(rectangle->HitTest(c.x, 1500), c.hit) << c.mode << " at " << c.x;
        // A hit is code 0 and a miss is -1, so the code must not be read as a truth value.
        EXPECT_EQ(rectangle->HitTestCode(c.x, 1500), c.hit ? 0 : -1);
    }
    EXPECT_EQ(rectangle->OnFillClick(1500, 1500), 1);
}

TEST(ObjectBase, KindAndTableQuestionsFollowTheCore)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    CVlxObjectBase* object = doc.AddRect((*page->GetLayerList())[0], {0, 0, 10, 10});
    EXPECT_FALSE(object->IsExternalType());
    EXPECT_FALSE(object->IsTableCellField());
    EXPECT_FALSE(object->IsRepeated());
    EXPECT_FALSE(object->IsPointShape());
    // A parent table identifier alone makes the object both a cell field and a repeated one.
    object->Core()->SetParentTableId(12);
    EXPECT_TRUE(object->IsTableCellField());
    EXPECT_TRUE(object->IsRepeated());
    // A kind with just the top bit set counts as external; the cast is needed because LONG is
    // signed.
    object->Core()->SetKind(static_cast<LONG>(0x80000000u));
    EXPECT_TRUE(object->IsExternalType());

    plat::Rect area;
    object->GetInvalidateRect(&area);
    EXPECT_FALSE(object->IsOutsideRect(area, 0, 0));
    // The last two arguments are a shift; the object's own area overlaps it unshifted, but not
    // when moved by more than its width.
    EXPECT_TRUE(object->IsOutsideRect(area, area.Width() + 1000, 0));
}

TEST(ObjectBase, CopyFromTakesTheSourcesDataAndKeepsTheIdentifierWhenAsked)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    auto* source = doc.AddRect((*page->GetLayerList())[0], {5, 6, 70, 80});
    auto* target = doc.AddRect((*page->GetLayerList())[0], {0, 0, 1, 1});
    // AddRect gave the two rectangles different identifiers, without which the checks below would
    // prove nothing.
    const LONG targetId = target->Core()->GetId();
    target->CopyFrom(source, FALSE);
    plat::Rect copied;
    target->RectStyle()->GetRect(&copied);
    EXPECT_EQ(copied, (plat::Rect{5, 6, 70, 80}));
    EXPECT_EQ(target->Core()->GetId(), targetId);
    // TRUE asks for the source's identifier as well, so both objects now carry the same one; FALSE
    // above copied the data and left the target's own.
    target->CopyFrom(source, TRUE);
    EXPECT_EQ(target->Core()->GetId(), source->Core()->GetId());
}
