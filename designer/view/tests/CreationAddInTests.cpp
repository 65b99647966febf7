// Add-in objects: the host kind the add-in library component asks for, the identity and
// names handed to the host, the creation points freed on every path, and a library without
// a name refusing the object.
#include "addins/annexlib/api/testing/AnnexlibDouble.h"
#include "designer/view/tests/UndoTestFixture.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"

#include <cstring>

namespace {

// Allocates size() + 1 bytes so the terminating null travels with the text: "Gauge" takes 6 bytes.
// The block comes from the task allocator, so whoever receives the name has to release it there.
char* TaskCopy(const std::string& text)
{
    auto* copy = static_cast<char*>(plat::TaskMemAlloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Answers for one library and kind; names come in task memory as the component gives them.
class AddInLibraryDouble : public AnnexlibDouble {
public:
    // Both identifiers are ignored, so a test decides the answer just by setting defaults before
    // it creates an object.
    HRESULT GetObjectDefaults(GUID, GUID, AddInObjectDefaults* out) override
    {
        *out = defaults;
        return S_OK;
    }
    HRESULT GetObjectTypeName(GUID, GUID, char** name) override
    {
        *name = TaskCopy("Gauge");
        return S_OK;
    }
    HRESULT GetLibraryName(GUID, char** name) override
    {
        // The failure is returned before *name is written, so no block has been allocated that the
        // caller would have to free.
        if (!named) return E_FAIL;
        *name = TaskCopy("Instruments");
        return S_OK;
    }

    // hostKind picks the kind of the host object: 1 leads to kKindExternalRect and 0 to
    // kKindExternal. A reserved value of 1 makes creation open the property page.
    AddInObjectDefaults defaults;
    bool named = true;
};

class CreationAddInTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        target.addIns = &library;
    }
    AddInCreateRecord Record(plat::Rect r)
    {
        // Each record gets a fresh 64-byte zeroed global block. CreateTypedObject takes it over
        // and frees it, so a record is good for one call. The two Data1 values differ so that
        // swapping library and kind would fail a test.
        AddInCreateRecord record{plat::GlobalAlloc(plat::GHND, 64), r.left, r.top, r.right, r.bottom, {}, {}};
        record.library.Data1 = 0x11;
        record.kind.Data1 = 0x22;
        return record;
    }

    AddInLibraryDouble library;
};

TEST_F(CreationAddInTest, TheHostKindIdentityAndNamesComeFromTheLibrary)
{
    library.defaults.hostKind = 1;
    const AddInCreateRecord record = Record({500, 600, 520, 2600});
    view.CreateTypedObject(record);
    // The record is passed by value, so this local copy still holds the old handle and can be used
    // to ask whether the block is gone.
    EXPECT_FALSE(plat::IsGlobalBlock(record.points));
    CVlxObjectBase* object = Last();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Core()->GetKind(), kKindExternalRect);
    const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    AddInIdentityBlock identity;
    // Filling the bytes with 0xCD first means the eight zeros checked below must have been written
    // by GetAddInIdentity, not left over from before.
    std::fill(std::begin(identity.extra), std::end(identity.extra), uint8_t{0xCD});
    external->GetAddInIdentity(&identity);
    EXPECT_EQ(identity.server.Data1, 0x11u);
    EXPECT_EQ(identity.kind.Data1, 0x22u);
    EXPECT_EQ(std::vector<uint8_t>(identity.extra, identity.extra + 8), std::vector<uint8_t>(8, 0));
    EXPECT_STREQ(external->GetLibraryName(), "Instruments");
    EXPECT_EQ(target.toolsFinished, 1);
    EXPECT_EQ(target.toolsSelected, std::vector<LONG>{0});
    EXPECT_EQ(Buffer().UndoList().size(), 1u);
    EXPECT_TRUE(target.propertyPages.empty());

    // A kind that asks for its properties is selected alone and shown.
    library.defaults.hostKind = 0;
    library.defaults.reserved = 1;
    view.CreateTypedObject(Record({0, 0, 0, 0}));
    EXPECT_EQ(Last()->Core()->GetKind(), kKindExternal);
    EXPECT_EQ(target.selection, VlxObjectList{Last()});
    EXPECT_EQ(target.propertyPages, std::vector<LONG>{0});
}

TEST_F(CreationAddInTest, ALibraryWithoutANameMakesNothingAndStillFreesThePoints)
{
    library.named = false;
    const AddInCreateRecord record = Record({0, 0, 1000, 1000});
    view.CreateTypedObject(record);
    // The block must be freed although creation stops early, while the checks below show that the
    // refused object left no undo step, frame message or modified mark.
    EXPECT_FALSE(plat::IsGlobalBlock(record.points));
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Buffer().UndoList().empty());
    EXPECT_EQ(target.Of(OBM_ADDITEM).size(), 0u);
    EXPECT_EQ(target.modified, 0);
}

} // namespace
