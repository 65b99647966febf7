/*
 * Exercises Variant through its public calls: formatting and parsing text, converting between
 * numeric types, counting interface references, and reading or writing through by-reference forms.
 * Most checks go through ChangeType or Assign and compare both the returned HRESULT and the value
 * left behind. The two big conversion tests run over tables, while the others are step-by-step
 * sequences in which one variant or counter carries over from line to line, so reordering their
 * statements changes what they expect.
 */
#include "platform/com/Variant.h"
#include "platform/com/tests/TestObjects.h"

#include <gtest/gtest.h>

using plat::Variant;

namespace {

std::string AsText(const Variant& v)
{
    // The expectation is non-fatal, so after a failed conversion AsText still returns whatever
    // text holds and the caller's comparison reports a second failure.
    Variant text;
    EXPECT_EQ(v.ChangeType(plat::VT_BSTR, &text), S_OK);
    return text.AsStr();
}

} // namespace

TEST(Variant, NumbersFormatAsAutomationDoes)
{
    // The R8 rows expect at most 15 significant digits and the R4 rows seven, which is why 0.1
    // stays short although binary cannot hold it exactly. Dates count days, with the time of day
    // as the fraction: 36526.75 is 18 hours into 1 January 2000. A whole number prints no time,
    // and a value with day zero, such as 0.25, prints only the time.
    const std::pair<Variant, const char*> cases[] = {
        {Variant::R8(0.1), "0.1"},
        {Variant::R8(1.0 / 3), "0.333333333333333"},
        {Variant::R8(2.0 / 3), "0.666666666666667"},
        {Variant::R8(-2.5), "-2.5"},
        {Variant::R8(-0.0), "0"},
        {Variant::R8(100000), "100000"},
        {Variant::R8(1e15), "1E+15"},
        {Variant::R8(1e20), "1E+20"},
        {Variant::R8(123456789012345678.0), "1.23456789012346E+17"},
        {Variant::R8(1.5e-7), "1.5E-07"},
        {Variant::R4(0.1f), "0.1"},
        {Variant::R4(3.14159274f), "3.141593"},
        {Variant::I2(-32768), "-32768"},
        {Variant::I4(2147483647), "2147483647"},
        {Variant::UI1(255), "255"},
        {Variant::IntPtr(-5), "-5"},
        {Variant::Bool(true), "True"},
        {Variant::Bool(false), "False"},
        {Variant(), ""},
        {Variant::Date(36526), "1/1/2000"},
        {Variant::Date(36526.75), "1/1/2000 6:00:00 PM"},
        {Variant::Date(0.25), "6:00:00 AM"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(AsText(value), text) << text;
}

TEST(Variant, TextConvertsToNumbersBooleansAndDates)
{
    // A row whose hr is a failure leaves expected empty, since the loop then ignores it.
    struct Case {
        const char* text;
        uint16_t type;
        HRESULT hr;
        Variant expected;
    };
    const Case cases[] = {
        {"42", plat::VT_I4, S_OK, Variant::I4(42)},
        {"  -7 ", plat::VT_I2, S_OK, Variant::I2(-7)},
        {"+3", plat::VT_I4, S_OK, Variant::I4(3)},
        {"4.5", plat::VT_I4, S_OK, Variant::I4(4)}, // halves round to even
        {"5.5", plat::VT_I4, S_OK, Variant::I4(6)},
        {"1E+20", plat::VT_R8, S_OK, Variant::R8(1e20)},
        {"0.1", plat::VT_R8, S_OK, Variant::R8(0.1)},
        {"70000", plat::VT_I2, DISP_E_OVERFLOW, {}},
        {"256", plat::VT_UI1, DISP_E_OVERFLOW, {}},
        {"abc", plat::VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"", plat::VT_R8, DISP_E_TYPEMISMATCH, {}},
        {"12abc", plat::VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"True", plat::VT_BOOL, S_OK, Variant::Bool(true)},
        {"false", plat::VT_BOOL, S_OK, Variant::Bool(false)},
        {"2", plat::VT_BOOL, S_OK, Variant::Bool(true)},
        {"0", plat::VT_BOOL, S_OK, Variant::Bool(false)},
        {"maybe", plat::VT_BOOL, DISP_E_TYPEMISMATCH, {}},
        {"True", plat::VT_I4, DISP_E_TYPEMISMATCH, {}},
        {"1/1/2000", plat::VT_DATE, S_OK, Variant::Date(36526)},
        {"2000-01-01", plat::VT_DATE, S_OK, Variant::Date(36526)},
        {"1/1/2000 6:00:00 PM", plat::VT_DATE, S_OK, Variant::Date(36526.75)},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh, empty target; otherwise the IsEmpty check after a failure would
        // see the previous row's result.
        Variant out;
        EXPECT_EQ(Variant::Str(c.text).ChangeType(c.type, &out), c.hr) << c.text;
        if (c.hr == S_OK) EXPECT_EQ(out, c.expected) << c.text;
        else EXPECT_TRUE(out.IsEmpty()) << c.text; // a failed conversion leaves the target alone
    }
}

TEST(Variant, NumbersConvertBetweenTypes)
{
    Variant out;
    // Automation's true is -1, all bits set, so converting it to a number gives -1 and not 1.
    EXPECT_EQ(Variant::Bool(true).ChangeType(plat::VT_I4, &out), S_OK);
    EXPECT_EQ(out, Variant::I4(-1));
    EXPECT_EQ(Variant::I4(5).ChangeType(plat::VT_BOOL, &out), S_OK);
    EXPECT_EQ(out, Variant::Bool(true));
    EXPECT_EQ(Variant::R8(0).ChangeType(plat::VT_BOOL, &out), S_OK);
    EXPECT_EQ(out, Variant::Bool(false));
    // Halves round to even for negative values too: -2.5 becomes -2, not -3.
    EXPECT_EQ(Variant::R8(-2.5).ChangeType(plat::VT_I2, &out), S_OK);
    EXPECT_EQ(out, Variant::I2(-2));
    // Values outside the target's range must be reported rather than wrapped; cut to a byte, 300
    // would become 44 and -1 would become 255.
    EXPECT_EQ(Variant::I4(300).ChangeType(plat::VT_UI1, &out), DISP_E_OVERFLOW);
    EXPECT_EQ(Variant::I4(-1).ChangeType(plat::VT_UI1, &out), DISP_E_OVERFLOW);
    // 2^40 needs more than 32 bits, so it overflows VT_I4 but survives VT_INT_PTR unchanged.
    EXPECT_EQ(Variant::IntPtr(intptr_t{1} << 40).ChangeType(plat::VT_I4, &out), DISP_E_OVERFLOW);
    EXPECT_EQ(Variant::IntPtr(intptr_t{1} << 40).ChangeType(plat::VT_INT_PTR, &out), S_OK);
    EXPECT_EQ(out.AsIntPtr(), intptr_t{1} << 40);
    EXPECT_EQ(Variant::R8(1e300).ChangeType(plat::VT_R4, &out), DISP_E_OVERFLOW);
    // An empty variant counts as zero, while Null below is refused as text and converts only to
    // VT_EMPTY here.
    EXPECT_EQ(Variant().ChangeType(plat::VT_I4, &out), S_OK);
    EXPECT_EQ(out, Variant::I4(0));
    EXPECT_EQ(Variant::Error(E_FAIL).ChangeType(plat::VT_I4, &out), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::Null().ChangeType(plat::VT_BSTR, &out), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::Null().ChangeType(plat::VT_EMPTY, &out), S_OK);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(Variant::I4(1).ChangeType(plat::VT_DISPATCH, &out), DISP_E_TYPEMISMATCH);
    // Converting a variant into itself works.
    Variant self = Variant::Str("12");
    // Source and target are the same object, so ChangeType has to finish reading the text before
    // it overwrites it.
    EXPECT_EQ(self.ChangeType(plat::VT_I4, &self), S_OK);
    EXPECT_EQ(self, Variant::I4(12));
}

TEST(Variant, InterfacesAreReferenceCounted)
{
    CountingUnknown object;
    {
        // The object starts with one reference of its own, and the variant adds a second.
        Variant a = Variant::Unknown(&object);
        EXPECT_EQ(object.refs, 2u);
        Variant b = a;
        EXPECT_EQ(object.refs, 3u);
        // A move hands over b's reference, so the count stays at 3 and b ends up empty.
        Variant c = std::move(b);
        EXPECT_EQ(object.refs, 3u);
        EXPECT_TRUE(b.IsEmpty());
        c = Variant::I4(1); // releases on overwrite
        EXPECT_EQ(object.refs, 2u);
        // The first assignment adds a reference, giving 3; the second swaps a's reference for
        // another to the same object, so the total must not drift.
        c = a;
        a = c; // self-consistent assignment between holders
        EXPECT_EQ(object.refs, 3u);
        a.Clear();
        EXPECT_EQ(object.refs, 2u);
        EXPECT_EQ(c.AsUnknown(), &object);
        // Converting to the type already held still gives d a reference of its own, separate from
        // c's.
        Variant d;
        EXPECT_EQ(c.ChangeType(plat::VT_UNKNOWN, &d), S_OK);
        EXPECT_EQ(object.refs, 3u);
    }
    // Leaving the block destroys c and d, the last two holders, so only the object's initial
    // reference remains.
    EXPECT_EQ(object.refs, 1u);
}

TEST(Variant, ByReferenceFormsReadAndWriteCallerStorage)
{
    int32_t number = 3;
    // The variant refers to number itself, so number has to outlive it and later writes show up in
    // both.
    Variant ref = Variant::RefI4(&number);
    EXPECT_TRUE(ref.IsByRef());
    EXPECT_EQ(ref.AsI4(), 3);
    // Assign converts the source to the type of the storage before writing, so "12" arrives as the
    // integer 12; a failed conversion below leaves the 12 in place.
    EXPECT_EQ(ref.Assign(Variant::Str("12")), S_OK);
    EXPECT_EQ(number, 12);
    EXPECT_EQ(ref.Assign(Variant::Str("abc")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(number, 12);
    // Comparison looks through the reference: a by-reference I4 equals a plain I4 of the same
    // value.
    EXPECT_EQ(ref, Variant::I4(12));

    std::string text;
    EXPECT_EQ(Variant::RefStr(&text).Assign(Variant::R8(2.5)), S_OK);
    EXPECT_EQ(text, "2.5");

    int16_t flag = 0;
    EXPECT_EQ(Variant::RefBool(&flag).Assign(Variant::I4(9)), S_OK);
    // Any nonzero number becomes the canonical true, so 9 is stored as -1.
    EXPECT_EQ(flag, -1);

    double real = 0;
    // Both sides are references here: the 12 is read through one and stored as a double through
    // the other.
    EXPECT_EQ(Variant::RefR8(&real).Assign(Variant::RefI4(&number)), S_OK);
    EXPECT_EQ(real, 12.0);

    Variant target;
    // A reference to a Variant imposes no type, so the target takes on the source's type as well
    // as its value.
    Variant refVariant = Variant::RefVariant(&target);
    EXPECT_EQ(refVariant.Assign(Variant::Str("any type")), S_OK);
    EXPECT_EQ(target, Variant::Str("any type"));
    EXPECT_EQ(refVariant.AsStr(), "any type");
    EXPECT_EQ(refVariant.RefTarget(), &target);

    Variant converted;
    EXPECT_EQ(Variant::RefI4(&number).ChangeType(plat::VT_BSTR, &converted), S_OK);
    EXPECT_EQ(converted.AsStr(), "12");
    // A variant that is not a reference has no caller storage to write to, so Assign refuses it.
    EXPECT_EQ(Variant::I4(1).Assign(Variant::I4(2)), E_INVALIDARG);
}

TEST(Variant, ReadsOfAnotherTypeAnswerNeutrally)
{
    const Variant text = Variant::Str("5");
    // The typed getters do not convert: text "5" reads as 0 and not 5, and ChangeType is the way
    // to get the number.
    EXPECT_EQ(text.AsI4(), 0);
    EXPECT_EQ(text.AsDispatch(), nullptr);
    EXPECT_EQ(Variant::I4(5).AsStr(), "");
    EXPECT_TRUE(Variant::Missing().IsMissing());
    EXPECT_EQ(Variant::Missing().AsError(), DISP_E_PARAMNOTFOUND);
    // Equality includes the type, so equal numbers of different widths are different variants.
    EXPECT_FALSE(Variant::I4(1) == Variant::I2(1));
}
