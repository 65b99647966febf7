/*
 * Drives the probe component through its dispatch interface and checks results, error codes and
 * type information. Every test starts with a driver that has just created the probe by ProgID, so
 * it works on a new object. Ordinary calls go through the driver's helpers, while tests that need
 * raw flags, the index of a bad argument or an exception record use the fixture's Invoke, which
 * calls the interface directly. Expected texts are built from the value stored earlier in the same
 * test, so statement order matters.
 */
#include "platform/com/Dispatch.h"
#include "platform/com/TaskMemory.h"
#include "platform/com/tests/component/IProbe.h"

#include <gtest/gtest.h>

using plat::DispatchDriver;
using plat::Variant;

namespace {

class DispatchTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
    // driver's pointer without a null check.
    void SetUp() override { ASSERT_EQ(driver.CreateDispatch(kProbeProgId), S_OK); }

    // Arguments are listed in the order the member declares them. Without a result or argErr from
    // the caller, locals take those outputs, but a null excep is passed on as it is, so the object
    // has to cope with having no record to fill.
    HRESULT Invoke(DISPID id, uint16_t flags, std::vector<Variant> args, Variant* result = nullptr,
                   UINT* argErr = nullptr, ExcepInfo* excep = nullptr)
    {
        DispParams params{std::move(args)};
        Variant ignored;
        UINT ignoredErr = 0;
        return driver.Get()->Invoke(id, GUID_NULL, 0, flags, &params, result ? result : &ignored, excep,
                                    argErr ? argErr : &ignoredErr);
    }

    DispatchDriver driver;
};

} // namespace

TEST_F(DispatchTest, PropertiesAndMethodsByIdentifier)
{
    EXPECT_EQ(driver.SetProperty(PROBE_VALUE, Variant::I4(7)), S_OK);
    Variant value;
    EXPECT_EQ(driver.GetProperty(PROBE_VALUE, &value), S_OK);
    EXPECT_EQ(value, Variant::I4(7));

    // Arguments are coerced to the declared types; optional ones may be left out.
    EXPECT_EQ(driver.SetProperty(PROBE_VALUE, Variant::Str("12")), S_OK);
    Variant text;
    // The value is now 12 and the repeat count is left out, so the prefix and value appear once:
    // "n" then "12".
    EXPECT_EQ(driver.Call(PROBE_DESCRIBE, {Variant::Str("n")}, &text), S_OK);
    EXPECT_EQ(text, Variant::Str("n12"));
    // Both arguments change type: 5 becomes the prefix "5" and "2" the count 2, so "5" followed by
    // 12 is written twice.
    EXPECT_EQ(driver.Call(PROBE_DESCRIBE, {Variant::I4(5), Variant::Str("2")}, &text), S_OK);
    EXPECT_EQ(text, Variant::Str("512512"));
    EXPECT_EQ(driver.Call(PROBE_DESCRIBE, {Variant::Str("x"), Variant::Missing()}, &text), S_OK);
    EXPECT_EQ(text, Variant::Str("x12"));

    // A method without a result leaves the result empty.
    Variant none = Variant::I4(99);
    // The result starts as 99, so a call that left it untouched would fail the next check.
    EXPECT_EQ(driver.Call(PROBE_PING, {Variant::I4(1)}, &none), S_OK);
    EXPECT_TRUE(none.IsEmpty());
}

TEST_F(DispatchTest, IndexedAndByReferenceMembers)
{
    // An indexed put takes the index first and the new value last.
    EXPECT_EQ(Invoke(PROBE_ITEM, DISPATCH_PROPERTYPUT, {Variant::I4(3), Variant::Str("three")}), S_OK);
    Variant item;
    // The index is coerced too: the text "3" finds the item stored under the integer 3.
    EXPECT_EQ(Invoke(PROBE_ITEM, DISPATCH_PROPERTYGET, {Variant::Str("3")}, &item), S_OK);
    EXPECT_EQ(item, Variant::Str("three"));
    // An index never written is no error; it reads as empty text.
    EXPECT_EQ(Invoke(PROBE_ITEM, DISPATCH_PROPERTYGET, {Variant::I4(4)}, &item), S_OK);
    EXPECT_EQ(item, Variant::Str(""));
    EXPECT_EQ(Invoke(PROBE_ITEM, DISPATCH_PROPERTYGET, {}, &item), DISP_E_BADPARAMCOUNT);

    ASSERT_EQ(driver.SetProperty(PROBE_VALUE, Variant::I4(10)), S_OK);
    int32_t counter = 5;
    // The member adds the stored value to the caller's variable in place: 5 + 10 = 15.
    EXPECT_EQ(driver.Call(PROBE_INCREMENT, {Variant::RefI4(&counter)}), S_OK);
    EXPECT_EQ(counter, 15);
    Variant anyType = Variant::Str("1");
    // The text "1" is read as a number and 10 is added, so the slot changes from a string to the
    // integer 11.
    EXPECT_EQ(driver.Call(PROBE_INCREMENT, {Variant::RefVariant(&anyType)}), S_OK);
    EXPECT_EQ(anyType, Variant::I4(11)); // a variant slot takes the value the member writes
    UINT argErr = 99;
    // A plain integer gives the member nowhere to write, so it is refused, and index 0 names the
    // first argument.
    EXPECT_EQ(Invoke(PROBE_INCREMENT, DISPATCH_METHOD, {Variant::I4(5)}, nullptr, &argErr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u);
}

TEST_F(DispatchTest, BadCallsAnswerWithErrorCodes)
{
    // The argErr field holds the expected index of the offending argument, or 99 where the call
    // must leave the caller's variable alone.
    struct Case {
        DISPID id;
        uint16_t flags;
        std::vector<Variant> args;
        HRESULT expected;
        UINT argErr;
    };
    // Only failures tied to one argument report an index, counted from zero on the left: in {"a",
    // "many"} the second cannot become a number, giving 1. A wrong argument count or unknown
    // member reports none. The number 1e12 is convertible in kind but too large for a 32-bit
    // integer, so it overflows rather than mismatches.
    const Case cases[] = {
        {PROBE_DESCRIBE, DISPATCH_METHOD, {}, DISP_E_BADPARAMCOUNT, 99},
        {PROBE_DESCRIBE,
         DISPATCH_METHOD,
         {Variant::Str("a"), Variant::I4(1), Variant::I4(2)},
         DISP_E_BADPARAMCOUNT,
         99},
        {PROBE_DESCRIBE, DISPATCH_METHOD, {Variant::Str("a"), Variant::Str("many")}, DISP_E_TYPEMISMATCH, 1},
        {PROBE_DESCRIBE, DISPATCH_METHOD, {Variant::Missing()}, DISP_E_PARAMNOTFOUND, 0},
        {PROBE_DESCRIBE, DISPATCH_METHOD, {Variant::Error(E_FAIL)}, DISP_E_TYPEMISMATCH, 0},
        {PROBE_PING, DISPATCH_METHOD, {Variant::R8(1e12)}, DISP_E_OVERFLOW, 0},
        {PROBE_VALUE, DISPATCH_PROPERTYPUT, {Variant::Str("seven")}, DISP_E_TYPEMISMATCH, 0},
        {PROBE_VALUE, DISPATCH_PROPERTYPUT, {}, DISP_E_BADPARAMCOUNT, 99},
        {PROBE_VALUE, DISPATCH_PROPERTYGET, {Variant::I4(1)}, DISP_E_BADPARAMCOUNT, 99},
        {PROBE_DESCRIBE, DISPATCH_PROPERTYPUT, {Variant::I4(1)}, DISP_E_MEMBERNOTFOUND, 99},
        {999, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 99},
    };
    for (const Case& c : cases) {
        // Reset for each case, so an index from the previous call cannot pass for this one's.
        UINT argErr = 99;
        EXPECT_EQ(Invoke(c.id, c.flags, c.args, nullptr, &argErr), c.expected) << c.id << " " << c.args.size();
        EXPECT_EQ(argErr, c.argErr) << c.id << " " << c.args.size();
    }
    // Nothing changed by the failed put.
    Variant value;
    EXPECT_EQ(driver.GetProperty(PROBE_VALUE, &value), S_OK);
    EXPECT_EQ(value, Variant::I4(0));
}

TEST_F(DispatchTest, AnExceptionInAMemberBecomesExceptionInformation)
{
    ExcepInfo excep;
    EXPECT_EQ(Invoke(PROBE_FAIL, DISPATCH_METHOD, {}, nullptr, nullptr, &excep), DISP_E_EXCEPTION);
    EXPECT_EQ(excep.description, "The probe failed on purpose");
    // The source is the interface's name, not the ProgID.
    EXPECT_EQ(excep.source, "IProbe");
    EXPECT_EQ(excep.scode, E_ABORT);
    EXPECT_EQ(excep.code, 7);
    EXPECT_EQ(Invoke(PROBE_FAIL, DISPATCH_METHOD, {}), DISP_E_EXCEPTION); // without a record to fill
}

TEST_F(DispatchTest, MembersByName)
{
    DISPID id = 0;
    EXPECT_EQ(driver.IdOfName("describe", &id), S_OK);
    EXPECT_EQ(id, PROBE_DESCRIBE);
    // A failed lookup overwrites the identifier, so the one found just before does not survive.
    EXPECT_EQ(driver.IdOfName("Nonesuch", &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, DISPID_UNKNOWN);

    const char* names[] = {"Describe", "REPEAT", "prefix", "colour"};
    DISPID ids[4] = {};
    // The first name is the member and the rest are its parameters, whose identifiers are their
    // positions: "REPEAT" gives 1 and "prefix" 0, whatever order they are asked in. One unknown
    // name fails the whole call, yet the names that were found are still filled in.
    EXPECT_EQ(driver.Get()->GetIDsOfNames(GUID_NULL, names, 4, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], PROBE_DESCRIBE);
    EXPECT_EQ(ids[1], 1);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], DISPID_UNKNOWN);

    ASSERT_EQ(driver.InvokeByName("Value", DISPATCH_PROPERTYPUT, {Variant::I2(3)}), S_OK);
    Variant text;
    EXPECT_EQ(driver.InvokeByName("DESCRIBE", DISPATCH_METHOD, {Variant::Str("#"), Variant::I4(2)}, &text), S_OK);
    EXPECT_EQ(text, Variant::Str("#3#3"));
    EXPECT_EQ(driver.InvokeByName("Describe", DISPATCH_METHOD, {}), DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(driver.InvokeByName("Nonesuch", DISPATCH_METHOD, {}), DISP_E_UNKNOWNNAME);
}

TEST_F(DispatchTest, DualInterfaceSharesItsStateWithDispatch)
{
    plat::ComPtr<IProbe> dual;
    ASSERT_EQ(driver.Get()->QueryInterface(IID_IProbe, dual.PutVoid()), S_OK);
    // The dual interface derives from IDispatch, so its pointer converts to the very one the
    // driver holds.
    EXPECT_EQ(static_cast<IDispatch*>(dual.Get()), driver.Get());
    ASSERT_EQ(dual->SetValue(21), S_OK);
    Variant value;
    EXPECT_EQ(driver.GetProperty(PROBE_VALUE, &value), S_OK);
    EXPECT_EQ(value, Variant::I4(21));
    ASSERT_EQ(driver.SetProperty(PROBE_VALUE, Variant::I4(22)), S_OK);
    LONG fromVtable = 0;
    EXPECT_EQ(dual->GetValue(&fromVtable), S_OK);
    EXPECT_EQ(fromVtable, 22);
}

TEST_F(DispatchTest, TypeInformationDescribesTheMembers)
{
    UINT count = 0;
    EXPECT_EQ(driver.Get()->GetTypeInfoCount(&count), S_OK);
    EXPECT_EQ(count, 1u);
    plat::ComPtr<ITypeInfo> info;
    ASSERT_EQ(driver.Get()->GetTypeInfo(0, 0, info.Put()), S_OK);
    // There is one description, at index 0. This failing call reuses the same pointer, so the
    // description is fetched again before it is used.
    EXPECT_EQ(driver.Get()->GetTypeInfo(1, 0, info.Put()), DISP_E_BADINDEX);
    ASSERT_EQ(driver.Get()->GetTypeInfo(0, 0, info.Put()), S_OK);

    GUID guid;
    EXPECT_EQ(info->GetGuid(&guid), S_OK);
    EXPECT_EQ(guid, IID_IProbe);
    char* name = nullptr;
    ASSERT_EQ(info->GetName(&name), S_OK);
    EXPECT_STREQ(name, "IProbe");
    // The name is handed over as task memory, which the caller must free.
    plat::TaskMemFree(name);

    UINT members = 0;
    ASSERT_EQ(info->GetMemberCount(&members), S_OK);
    EXPECT_EQ(members, 6u);
    DispMemberInfo member;
    ASSERT_EQ(info->GetMember(0, &member), S_OK);
    EXPECT_EQ(member.name, "Value");
    // A property that can be read and written is one member carrying both flags, not two members.
    EXPECT_EQ(member.kind, DISPATCH_PROPERTYGET | DISPATCH_PROPERTYPUT);
    EXPECT_EQ(member.resultType, plat::VT_I4);
    ASSERT_EQ(info->GetMember(1, &member), S_OK);
    EXPECT_EQ(member.kind, DISPATCH_METHOD);
    EXPECT_EQ(member.paramTypes, (std::vector<uint16_t>{plat::VT_BSTR, plat::VT_I4}));
    // Indexes run from 0 to count - 1, so the count itself is the first bad one.
    EXPECT_EQ(info->GetMember(members, &member), DISP_E_BADINDEX);

    const char* lookup = "ping";
    DISPID id = 0;
    EXPECT_EQ(info->GetIDsOfNames(&lookup, 1, &id), S_OK);
    EXPECT_EQ(id, PROBE_PING);
}
