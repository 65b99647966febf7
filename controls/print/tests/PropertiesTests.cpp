// The control's properties and identity as a host sees them through dispatch.
#include "controls/print/tests/PressboxHost.h"

#include "platform/com/ComPtr.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/Runtime.h"
#include "platform/core/GlobalMemory.h"

#include <cstring>

using namespace plat;
using namespace pressboxtest;

class PropertiesTest : public PressboxHostTest {};

namespace {

// Makes a movable, zeroed global block holding a copy of the bytes. Such a handle is not a
// pointer, so the block must be locked to be written. The caller owns the result and frees it with
// GlobalFree.
HGLOBAL BlockOf(const char* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GHND, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

} // namespace

// Whichever limit is being set gives way to the other, which keeps MinPage at or below MaxPage
// after every call. A host that moves both limits therefore has to mind the order: to go from 4-10
// to 12-20, MaxPage must be set first.
TEST_F(PropertiesTest, PageLimitsCorrectOnlyTheValueBeingSet)
{
    Put(DISPID_PRESSBOX_MAXPAGE, Variant::I4(10));
    Put(DISPID_PRESSBOX_MINPAGE, Variant::I4(12)); // lowered to MaxPage
    EXPECT_EQ(Get(DISPID_PRESSBOX_MINPAGE).AsI4(), 10);
    Put(DISPID_PRESSBOX_MINPAGE, Variant::I4(4));
    Put(DISPID_PRESSBOX_MAXPAGE, Variant::I4(2)); // raised to MinPage
    EXPECT_EQ(Get(DISPID_PRESSBOX_MAXPAGE).AsI4(), 4);
    EXPECT_EQ(Get(DISPID_PRESSBOX_MINPAGE).AsI4(), 4);
}

TEST_F(PropertiesTest, ZoomRateIsClampedAndAnUnchangedValueIsSilent)
{
    struct Case {
        int put, stored;
        size_t zoomEvents;
    };
    // The order of the cases matters, as each starts from the value the last one stored. 900 is
    // stored as 500, so putting 500 next changes nothing and sends no event; the second 120 is
    // silent for the same reason.
    for (const Case& c : {Case{5, 10, 1}, Case{900, 500, 1}, Case{500, 500, 0}, Case{120, 120, 1}, Case{120, 120, 0}}) {
        SCOPED_TRACE(c.put);
        // Events from the previous case are dropped here, so the count below covers this put and
        // the read after it.
        TakeEvents();
        Put(DISPID_PRESSBOX_ZOOMRATE, Variant::I4(c.put));
        EXPECT_EQ(Get(DISPID_PRESSBOX_ZOOMRATE).AsI4(), c.stored);
        EXPECT_EQ(TakeEvents().size(), c.zoomEvents);
    }
}

TEST_F(PropertiesTest, DevModeIsCopiedByItsSizeIntoANewBlockEachTime)
{
    HGLOBAL mine = BlockOf("\x01\x02\x03\x04\x05", 5);
    ASSERT_EQ(Put(DISPID_PRESSBOX_DEVMODE, Variant::IntPtr(reinterpret_cast<intptr_t>(mine))), S_OK);
    // The handle read back is the control's own copy and stays its property, so the test looks
    // into it but does not free it.
    auto* first = reinterpret_cast<HGLOBAL>(Get(DISPID_PRESSBOX_DEVMODE).AsIntPtr());
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, mine);
    EXPECT_EQ(GlobalSize(first), 5u);
    EXPECT_EQ(std::memcmp(GlobalLock(first), "\x01\x02\x03\x04\x05", 5), 0);
    GlobalUnlock(first);

    // Putting the same block again still makes a fresh copy, so a host must not hold on to a
    // handle it read before the put.
    Put(DISPID_PRESSBOX_DEVMODE, Variant::IntPtr(reinterpret_cast<intptr_t>(mine)));
    auto* second = reinterpret_cast<HGLOBAL>(Get(DISPID_PRESSBOX_DEVMODE).AsIntPtr());
    EXPECT_NE(second, first);
    EXPECT_FALSE(IsGlobalBlock(first)); // the control freed its previous copy
    GlobalFree(mine);
    EXPECT_TRUE(IsGlobalBlock(second)); // the caller's block was its own
}

TEST_F(PropertiesTest, StaleOrForeignHandlesAreRefused)
{
    // A valid block goes in first, so that the refusals below have a stored value they must leave
    // alone.
    const std::vector<uint8_t> bytes = PdfPrinter().names.ToBytes();
    HGLOBAL names = BlockOf(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_EQ(Put(DISPID_PRESSBOX_DEVNAMES, Variant::IntPtr(reinterpret_cast<intptr_t>(names))), S_OK);
    const intptr_t stored = Get(DISPID_PRESSBOX_DEVNAMES).AsIntPtr();
    // Freeing the block turns the handle into a stale one, the first case below. The address of a
    // local integer, which never was a global block, is the second.
    GlobalFree(names);
    int notABlock = 0;
    // Names whose device offset points past the block's end.
    HGLOBAL damaged = BlockOf("\x08\x00\x40\x00\x0C\x00\x00\x00pdf\0", 12);
    // The control reports only a general exception code from the put; the wording has to be
    // fetched through its error interface after each failure.
    const auto errors = m_site->GetControlUnknown();
    ComPtr<IErrorSource> source;
    ASSERT_EQ(errors->QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
    struct Case {
        intptr_t handle;
        const char* message;
    };
    for (const Case& c :
         {Case{reinterpret_cast<intptr_t>(names), "DevNames is not a live global memory block"},
          Case{reinterpret_cast<intptr_t>(&notABlock), "DevNames is not a live global memory block"},
          Case{reinterpret_cast<intptr_t>(damaged), "DevNames block of 12 bytes is damaged: a name lies outside it"}}) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Put(DISPID_PRESSBOX_DEVNAMES, Variant::IntPtr(c.handle)), DISP_E_EXCEPTION);
        // The check comes before the replacement: a refused handle leaves the earlier copy in
        // place, under the same handle.
        EXPECT_EQ(Get(DISPID_PRESSBOX_DEVNAMES).AsIntPtr(), stored);
        char* message = nullptr;
        ASSERT_EQ(source->GetLastErrorInfo(&message, nullptr), S_OK);
        EXPECT_STREQ(message, c.message);
        // The message is allocated for the caller, who must release it with the task allocator.
        TaskMemFree(message);
    }
    GlobalFree(damaged);
}

TEST_F(PropertiesTest, PreviewOnlyValuesAreNeutralWithoutAPreview)
{
    // Without a preview the put has no effect, and reading back gives false. The page range reads
    // as 0 to 0, while CurPage still gives 1, a usable page number.
    Put(DISPID_PRESSBOX_CONTINUEPRINTING, Variant::Bool(true));
    EXPECT_FALSE(Get(DISPID_PRESSBOX_CONTINUEPRINTING).AsBool());
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETFROMPAGE).AsI4(), 0);
    EXPECT_EQ(Call(DISPID_PRESSBOX_GETTOPAGE).AsI4(), 0);
    EXPECT_FALSE(Call(DISPID_PRESSBOX_ISPREVIEW).AsBool());
    EXPECT_FALSE(Call(DISPID_PRESSBOX_ISPRINTDIRECT).AsBool());
    EXPECT_EQ(Get(DISPID_PRESSBOX_CURPAGE).AsI4(), 1);
}

// The control made by the registered library itself, as the designer does at start-up.
TEST(PressboxLibrary, CreatedByProgIdFromItsLibrary)
{
    ComPtr<IDispatch> control;
    ASSERT_EQ(com::CreateInstanceByProgId(ProgId_PrintXCtrl, IID_IDispatch, control.PutVoid()), S_OK);
    const char* name = "ZoomRate";
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(control->GetIDsOfNames(GUID_NULL, &name, 1, 0, &id), S_OK);
    // The number is written out here and not taken from the constant, so renumbering the property
    // makes this fail. Hosts that keep the number would break in the same way.
    EXPECT_EQ(id, 9);
    void* other = nullptr;
    const IID unknownInterface = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_EQ(control->QueryInterface(unknownInterface, &other), E_NOINTERFACE);
    // COM requires the out pointer to be null when an interface is refused, so callers can test
    // the pointer as well as the result.
    EXPECT_EQ(other, nullptr);
    // The last reference has to go before the unload request, as a library with a live object is
    // still in use.
    control.Reset();
    com::FreeUnusedLibraries();
}
