/*
 * Checks that an object can be stored with its class name and rebuilt from that name through the
 * class registry. The test classes form a base, a derived class and an unrelated one, so that kind
 * checks have both a positive and a negative case.
 */
#include "platform/archive/Archive.h"
#include "platform/core/SerialObject.h"

#include <gtest/gtest.h>

namespace {

class CTestShape : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CTestShape)
public:
    int32_t width = 0;
    void Serialize(plat::Archive& ar) override
    {
        if (ar.IsStoring()) ar << width;
        else ar >> width;
    }
};

class CTestBox : public CTestShape {
    // Serialize is inherited, so a box stores and loads the width of its base.
    VLX_DECLARE_SERIAL(CTestBox)
};

class CTestOther : public plat::SerialObject {
    VLX_DECLARE_SERIAL(CTestOther)
};

} // namespace

VLX_IMPLEMENT_SERIAL(CTestShape, nullptr, 1)
VLX_IMPLEMENT_SERIAL(CTestBox, &CTestShape::ClassRecord(), 0x80000001)
VLX_IMPLEMENT_SERIAL(CTestOther, nullptr, 1)

TEST(SerialObject, CreatesByStoredNameAndKnowsItsKind)
{
    plat::MemoryStream stream;
    {
        plat::Archive out(stream, plat::Archive::Mode::Store);
        CTestBox box;
        box.width = 42;
        // The name goes first because the loading side must read it to create the object before
        // Serialize can fill it.
        out << box.GetRuntimeClass()->name;
        box.Serialize(out);
    }
    stream.Seek(0);
    plat::Archive in(stream, plat::Archive::Mode::Load);
    auto object = plat::RuntimeClasses().Create(in.ReadString());
    ASSERT_NE(object, nullptr);
    object->Serialize(in);

    EXPECT_EQ(object->GetRuntimeClass(), &CTestBox::ClassRecord());
    EXPECT_EQ(object->GetRuntimeClass()->schema, 0x80000001u);
    EXPECT_TRUE(object->IsKindOf(CTestShape::ClassRecord()));
    EXPECT_FALSE(object->IsKindOf(CTestOther::ClassRecord()));
    EXPECT_EQ(static_cast<CTestShape*>(object.get())->width, 42);

    EXPECT_EQ(plat::RuntimeClasses().Create("CNoSuchClass"), nullptr);
    EXPECT_EQ(plat::RuntimeClasses().Find("CTestOther"), &CTestOther::ClassRecord());
}

TEST(SerialObject, RecordsWithoutFactoryAreNotCreatable)
{
    // Static, because the registry hands out the address of the record itself and outlives this
    // test body.
    static const plat::RuntimeClass abstractRecord{"CTestAbstract", 1, nullptr, nullptr};
    static const plat::RuntimeClassRegistration registration(abstractRecord);
    EXPECT_NE(plat::RuntimeClasses().Find("CTestAbstract"), nullptr);
    EXPECT_EQ(plat::RuntimeClasses().Create("CTestAbstract"), nullptr);
}
