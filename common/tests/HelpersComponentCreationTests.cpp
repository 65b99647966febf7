/*
 * Checks the functions that create components by program ID: the status they return, what they
 * leave in the out pointer and who holds references. A test registers a fake class under the
 * program ID it needs, calls the creation function and releases the result. Both fakes count their
 * live objects in one shared counter, and the fixture's TearDown unregisters the class and expects
 * that counter to be back at zero.
 */
#include "common/ComponentCreation.h"

#include "services/image/api/IQorImage.h"
#include "services/utility/api/IQorPatternPopup.h"

#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"

#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// {A52985A2-ACBB-11D3-908D-0080C84791BE}
constexpr IID kQueryIid{0xA52985A2, 0xACBB, 0x11D3, {0x90, 0x8D, 0x00, 0x80, 0xC8, 0x47, 0x91, 0xBE}};
// Both fakes are registered under this one class ID, so a test can use one of them at a time and
// TearDown needs to remove just this ID.
constexpr CLSID kFakeClsid{0x5EC0FFEE, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};

// Derives from IUnknown alone, so a pointer handed out as IUnknown can be cast down to it to call
// Probe.
struct IFakeQuery : IUnknown {
    virtual int Probe() = 0;
};

// Raised by the constructors and lowered by the destructors of both fakes, so a leaked reference
// shows as a count above zero.
int g_liveObjects = 0;

// A component answering IUnknown and the query interface.
class FakeComponent : public plat::com::ObjectBase, public IFakeQuery {
public:
    FakeComponent() { ++g_liveObjects; }
    ~FakeComponent() override { --g_liveObjects; }
    VLX_IUNKNOWN_METHODS
    int Probe() override { return 42; }

protected:
    void* FindInterface(REFIID iid) override
    {
        // The object has two bases, so the cast is needed: it gives the address of the IFakeQuery
        // part, which callers then use through a void pointer. Any other interface is refused with
        // null.
        if (iid == IID_IUnknown || iid == kQueryIid) return static_cast<IFakeQuery*>(this);
        return nullptr;
    }
};

// Not reset by the fixture; the test that reads it sets it to zero first.
int g_brushLoads = 0;

// A utility component whose pattern interface counts the brush loads.
class FakeUtility : public plat::com::ObjectBase, public IQorPatternPopup {
public:
    FakeUtility() { ++g_liveObjects; }
    ~FakeUtility() override { --g_liveObjects; }
    VLX_IUNKNOWN_METHODS
    HRESULT ShowPatternPopup(long, const char*, const plat::Rect*, plat::HWND, plat::HWND) override { return E_FAIL; }
    HRESULT FillRectWithPattern(long, plat::DeviceContext*, const plat::Rect*, COLORREF, COLORREF) override
    {
        return E_FAIL;
    }
    HRESULT GetPatternName(long, char*, long) override { return E_FAIL; }
    // The one pattern method that succeeds. The others return E_FAIL, as creating the component
    // has no need of them.
    HRESULT LoadPatternBrushes() override
    {
        ++g_brushLoads;
        return S_OK;
    }
    HRESULT FillRgnWithPattern(plat::DeviceContext*, plat::Region*, long, COLORREF, COLORREF, long, long) override
    {
        return E_FAIL;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == IID_IQorPatternPopup) return static_cast<IQorPatternPopup*>(this);
        return nullptr;
    }
};

class HelpersComponentCreation : public ::testing::Test {
protected:
    // Registers FakeComponent under whichever program ID the creation function under test looks
    // for. FakeUtility has to be registered directly.
    void Register(const char* progId)
    {
        plat::com::RegisterInProcessClass(kFakeClsid, progId, &plat::com::CreateObject<FakeComponent>);
    }
    // Google Test runs this after a failed ASSERT as well, so the class does not stay registered
    // for the next test.
    void TearDown() override
    {
        plat::com::UnregisterInProcessClass(kFakeClsid);
        EXPECT_EQ(g_liveObjects, 0) << "a created component was not released";
    }
    // A non-null address that is never dereferenced. An out pointer starting with it ends as null
    // only if the creation function writes null itself.
    IUnknown* const sentinel = reinterpret_cast<IUnknown*>(0x1);
};

} // namespace

TEST_F(HelpersComponentCreation, MissingProgIdsLeaveTheOutPointerNull)
{
    vlxtest::ScopedEmptyClassKeys noClasses;
    IUnknown* db = sentinel;
    EXPECT_TRUE(FAILED(CreateInternalDBComponent(&db)));
    EXPECT_EQ(db, nullptr);
    IUnknown* query = sentinel;
    EXPECT_TRUE(FAILED(CreateQueryComponent(&query)));
    EXPECT_EQ(query, nullptr);
    IQorImage* image = reinterpret_cast<IQorImage*>(sentinel);
    EXPECT_TRUE(FAILED(CreateImageComponent(&image)));
    EXPECT_EQ(image, nullptr);
    IUnknown* utility = sentinel;
    EXPECT_TRUE(FAILED(CreateUtilityComponent(&utility)));
    EXPECT_EQ(utility, nullptr);
    void* file = sentinel;
    EXPECT_TRUE(FAILED(CreateFileComponent(IID_IUnknown, &file)));
    EXPECT_EQ(file, nullptr);
    // With no place for the result, the call must return before it writes through the pointer.
    EXPECT_EQ(CreateFileComponent(IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(HelpersComponentCreation, CallerHoldsTheOnlyReference)
{
    Register("Karvatek.InternalDBComponent");
    IUnknown* db = nullptr;
    ASSERT_EQ(CreateInternalDBComponent(&db), S_OK);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(g_liveObjects, 1);
    // Release returns the references that remain, so 0 shows that the creation function kept none
    // of its own.
    EXPECT_EQ(db->Release(), 0u);
}

TEST_F(HelpersComponentCreation, QueryComponentHandsOutItsQueryInterface)
{
    Register("Karvatek.QueryComponent");
    IUnknown* query = nullptr;
    ASSERT_EQ(CreateQueryComponent(&query), S_OK);
    ASSERT_NE(query, nullptr);
    // The downcast holds because FakeComponent hands out its IFakeQuery part for both interfaces
    // it answers.
    EXPECT_EQ(static_cast<IFakeQuery*>(query)->Probe(), 42);
    EXPECT_EQ(query->Release(), 0u);
}

TEST_F(HelpersComponentCreation, UnansweredInterfaceReleasesTheObject)
{
    Register("Binderly.VlxFileComponent");
    constexpr IID kOther{0x12345678, 0x1, 0x2, {3, 4, 5, 6, 7, 8, 9, 10}};
    void* file = sentinel;
    // The class is found here, so the call fails at the interface. The object made on the way must
    // be released again and the out pointer cleared.
    EXPECT_EQ(CreateFileComponent(kOther, &file), E_NOINTERFACE);
    EXPECT_EQ(file, nullptr);
    // TearDown checks that nothing is left alive.

    ASSERT_EQ(CreateFileComponent(kQueryIid, &file), S_OK);
    // The void pointer holds the IFakeQuery part, so it has to be cast back to exactly that type
    // before the call.
    EXPECT_EQ(static_cast<IFakeQuery*>(file)->Release(), 0u);
}

TEST_F(HelpersComponentCreation, ImageComponentWithoutItsInterfaceGivesNull)
{
    Register("Karvatek.ImageComponent");
    IQorImage* image = reinterpret_cast<IQorImage*>(sentinel);
    // FakeComponent does not answer the image interface, so this fails although the program ID is
    // registered.
    EXPECT_EQ(CreateImageComponent(&image), E_NOINTERFACE);
    EXPECT_EQ(image, nullptr);
}

TEST_F(HelpersComponentCreation, UtilityComponentComesWithItsBrushesLoaded)
{
    plat::com::RegisterInProcessClass(kFakeClsid, "Karvatek.UtilityComponent", &plat::com::CreateObject<FakeUtility>);
    g_brushLoads = 0;
    IUnknown* utility = nullptr;
    ASSERT_EQ(CreateUtilityComponent(&utility), S_OK);
    ASSERT_NE(utility, nullptr);
    // The caller never asks for the brushes; the single load happens during creation.
    EXPECT_EQ(g_brushLoads, 1);
    EXPECT_EQ(utility->Release(), 0u);
}

TEST_F(HelpersComponentCreation, UtilityComponentWithoutPatternsIsStillHandedOut)
{
    // FakeComponent has no pattern interface, so no brushes can be loaded, yet creation must still
    // succeed.
    Register("Karvatek.UtilityComponent");
    IUnknown* utility = nullptr;
    ASSERT_EQ(CreateUtilityComponent(&utility), S_OK);
    ASSERT_NE(utility, nullptr);
    EXPECT_EQ(utility->Release(), 0u);
}
