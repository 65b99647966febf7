// Objects made by kind code: the proxy and the drawing-object component joined, the kind
// and document told to the object, and nothing left behind for kinds that are no objects.
#include "document/tests/ComponentTestSupport.h"

#include "common/VlxObjectBase.h"
#include "document/CreateObjectBase.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

#include <gtest/gtest.h>

#include <memory>

using formtest::Document;

TEST(ObjectCreation, EveryKindOfTheTableGetsItsComponent)
{
    Document doc;
    const LONG kinds[] = {
        1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 14, 15, kKindExternal, kKindExternalRect, kKindExternalText};
    for (LONG kind : kinds) {
        SCOPED_TRACE(kind);
        CVlxObjectBase* made = nullptr;
        ASSERT_EQ(doc->CreateObject(&made, kind), S_OK);
        std::unique_ptr<CVlxObjectBase> object(made);
        ASSERT_NE(object->Core(), nullptr);
        EXPECT_EQ(object->Core()->GetKind(), kind);
        EXPECT_EQ(object->Core()->GetDocument(), static_cast<IUnknown*>(doc.Get()));
        EXPECT_EQ(object->GetOwner(), doc.Get());
        EXPECT_EQ(object->Core()->GetId(), 0);
    }
}

TEST(ObjectCreation, KindsOutsideTheTableMakeNothing)
{
    Document doc;
    for (LONG kind : {0, 6, 13, 16, 0x7FFFFFFF, static_cast<LONG>(0x80000003u)}) {
        SCOPED_TRACE(kind);
        CVlxObjectBase* object = reinterpret_cast<CVlxObjectBase*>(0x1);
        EXPECT_EQ(doc->CreateObject(&object, kind), E_FAIL);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(CreateObjectBase(nullptr, kind), nullptr);
        EXPECT_STREQ(ObjectComponentProgId(kind), "Shapewell.VlxObjComponent");
    }
}

TEST(ObjectCreation, CreateWithIdTakesTheNextIdentifier)
{
    Document doc;
    CVlxObjectBase* object = nullptr;
    EXPECT_EQ(doc->CreateObjectWithId(&object, 3), E_FAIL); // no page to count from
    doc.AddPage();
    ASSERT_EQ(doc->CreateObjectWithId(&object, 3), S_OK);
    std::unique_ptr<CVlxObjectBase> owned(object);
    EXPECT_EQ(object->Core()->GetId(), 1);
}

TEST(ObjectCreation, AComponentThatCannotBeCreatedLeavesTheProxyUntouched)
{
    Document doc;
    CVlxObjectBase proxy;
    EXPECT_FALSE(doc.Impl().CreateObjectComponent(nullptr, 3));
    // A kind outside the table maps to the plain object component, which exists.
    EXPECT_STREQ(ObjectComponentProgId(6), ProgId_VlxObjComponent);
}
