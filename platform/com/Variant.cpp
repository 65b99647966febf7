/*
 * Holds one automation value as a type tag, a union for numbers and pointers, and a separate
 * string, and converts it between types. An interface value owns one reference, which copying adds
 * and Clear releases; a by-reference value owns nothing. ChangeType first follows references to a
 * plain copy, then reads that as a number or as text and builds the result through FromNumber or
 * FromText, with varianttext supplying the text forms. Assign runs the same conversion before it
 * writes to the caller's storage, and equality compares dereferenced copies without converting.
 */
#include "platform/com/Variant.h"

#include "platform/com/Dispatch.h"
#include "platform/com/VariantText.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

namespace plat {
namespace {

// Strips the reference flag: 0x4003, a reference to VT_I4, becomes 3.
constexpr uint16_t kTypeMask = static_cast<uint16_t>(~VT_BYREF);

// Tests the exact type, so a by-reference form does not count and no interface reference is taken
// or released for it.
bool HoldsInterface(uint16_t type) { return type == VT_DISPATCH || type == VT_UNKNOWN; }

// A numeric reading of a value: integers stay exact, the rest go through double.
struct Number {
    bool isInteger = true;
    int64_t integer = 0;
    double real = 0;

    double AsDouble() const { return isInteger ? static_cast<double>(integer) : real; }
    bool IsZero() const { return isInteger ? integer == 0 : real == 0; }
};

// An empty value reads as integer 0 and True as -1. Null, errors, strings and interfaces have no
// numeric reading. A byte goes through AsIntPtr, which widens it.
std::optional<Number> NumberOf(const Variant& v)
{
    switch (v.Type() & kTypeMask) {
    case VT_EMPTY: return Number{};
    case VT_I2: return Number{true, v.AsI2(), 0};
    case VT_I4: return Number{true, v.AsI4(), 0};
    case VT_UI1: return Number{true, v.AsIntPtr(), 0};
    case VT_INT_PTR: return Number{true, v.AsIntPtr(), 0};
    case VT_BOOL: return Number{true, v.AsBool() ? -1 : 0, 0};
    case VT_R4: return Number{false, 0, v.AsR4()};
    case VT_R8: return Number{false, 0, v.AsR8()};
    case VT_DATE: return Number{false, 0, v.AsDate()};
    default: return std::nullopt;
    }
}

// Rounds to an integer in [low, high] the way automation does (half to even).
std::optional<int64_t> ToInteger(const Number& n, int64_t low, int64_t high)
{
    int64_t value = n.integer;
    if (!n.isInteger) {
        const double rounded = std::nearbyint(n.real);
        // The bounds lie just inside the int64_t range, about 9.22e18, so the cast below is
        // defined; NaN and infinity are refused here too. In the default rounding mode nearbyint
        // takes 2.5 to 2 and 3.5 to 4.
        if (!std::isfinite(rounded) || rounded < -9.2e18 || rounded > 9.2e18) return std::nullopt;
        value = static_cast<int64_t>(rounded);
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Writes out on success and leaves it alone on overflow or an unsupported type. 32767.4 fits VT_I2
// as 32767, while 32767.5 rounds to 32768 and overflows.
HRESULT FromNumber(const Number& n, uint16_t type, Variant* out)
{
    switch (type) {
    case VT_I2: {
        const auto v = ToInteger(n, INT16_MIN, INT16_MAX);
        if (!v) return DISP_E_OVERFLOW;
        *out = Variant::I2(static_cast<int16_t>(*v));
        return S_OK;
    }
    case VT_I4: {
        const auto v = ToInteger(n, INT32_MIN, INT32_MAX);
        if (!v) return DISP_E_OVERFLOW;
        *out = Variant::I4(static_cast<int32_t>(*v));
        return S_OK;
    }
    case VT_UI1: {
        const auto v = ToInteger(n, 0, UINT8_MAX);
        if (!v) return DISP_E_OVERFLOW;
        *out = Variant::UI1(static_cast<uint8_t>(*v));
        return S_OK;
    }
    case VT_INT_PTR: {
        const auto v = ToInteger(n, std::numeric_limits<intptr_t>::min(), std::numeric_limits<intptr_t>::max());
        if (!v) return DISP_E_OVERFLOW;
        *out = Variant::IntPtr(static_cast<intptr_t>(*v));
        return S_OK;
    }
    case VT_R4: {
        const double d = n.AsDouble();
        // Infinity and NaN pass through as floats; a finite value too large for a float is an
        // overflow.
        if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return DISP_E_OVERFLOW;
        *out = Variant::R4(static_cast<float>(d));
        return S_OK;
    }
    case VT_R8: *out = Variant::R8(n.AsDouble()); return S_OK;
    case VT_DATE: *out = Variant::Date(n.AsDouble()); return S_OK;
    case VT_BOOL: *out = Variant::Bool(!n.IsZero()); return S_OK;
    default: return DISP_E_TYPEMISMATCH;
    }
}

std::string TextOf(const Variant& v)
{
    switch (v.Type() & kTypeMask) {
    case VT_BOOL: return v.AsBool() ? "True" : "False";
    // Seven digits suit a float: 0.1f prints as 0.1, where fifteen digits would show the error of
    // its binary form.
    case VT_R4: return varianttext::FormatDouble(v.AsR4(), 7);
    case VT_R8: return varianttext::FormatDouble(v.AsR8(), 15);
    case VT_DATE: return varianttext::FormatDate(v.AsDate());
    default: {
        const std::optional<Number> n = NumberOf(v);
        return n ? std::to_string(n->integer) : std::string();
    }
    }
}

// Dates and boolean words are tried first, with plain numbers as the fallback: for VT_BOOL, "True"
// matches a word, while "2" parses as a number and becomes true because it is nonzero. For VT_I4,
// "2.5" rounds to 2; empty text is a type mismatch.
HRESULT FromText(const std::string& text, uint16_t type, Variant* out)
{
    if (type == VT_BSTR) {
        *out = Variant::Str(text);
        return S_OK;
    }
    if (type == VT_DATE) {
        if (const std::optional<double> date = varianttext::ParseDate(text)) {
            *out = Variant::Date(*date);
            return S_OK;
        }
    }
    if (type == VT_BOOL) {
        if (const std::optional<bool> word = varianttext::ParseBoolWord(text)) {
            *out = Variant::Bool(*word);
            return S_OK;
        }
    }
    const std::optional<double> number = varianttext::ParseDouble(text);
    if (!number) return DISP_E_TYPEMISMATCH;
    return FromNumber(Number{false, 0, *number}, type, out);
}

// A reference-free copy of v: what a by-reference variant points at.
Variant Dereferenced(const Variant& v)
{
    if (!v.IsByRef()) return v;
    switch (v.Type() & kTypeMask) {
    case VT_I2: return Variant::I2(v.AsI2());
    case VT_I4: return Variant::I4(v.AsI4());
    case VT_R4: return Variant::R4(v.AsR4());
    case VT_R8: return Variant::R8(v.AsR8());
    case VT_BOOL: return Variant::Bool(v.AsBool());
    case VT_BSTR: return Variant::Str(v.AsStr());
    // Follows nested variant references to the end; a null one gives an empty value, whereas a
    // null typed reference above reads as zero or empty text.
    case VT_VARIANT: return v.RefTarget() ? Dereferenced(*v.RefTarget()) : Variant();
    default: return Variant();
    }
}

} // namespace

Variant::Variant(const Variant& other) { CopyFrom(other); }

// Takes over the interface reference without AddRef; resetting the source's type keeps its
// destructor from releasing it.
Variant::Variant(Variant&& other) noexcept : m_type(other.m_type), m_raw(other.m_raw), m_str(std::move(other.m_str))
{
    other.m_type = VT_EMPTY;
    other.m_raw = 0;
}

Variant& Variant::operator=(const Variant& other)
{
    if (this != &other) {
        Variant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_type = std::exchange(other.m_type, VT_EMPTY);
        m_raw = std::exchange(other.m_raw, 0);
        m_str = std::move(other.m_str);
        // A moved-from string has unspecified contents, so it is emptied explicitly.
        other.m_str.clear();
    }
    return *this;
}

Variant::~Variant() { Clear(); }

// Overwrites without releasing, so this variant must hold no interface yet. m_unknown also serves
// a dispatch pointer, which shares its place in the union.
void Variant::CopyFrom(const Variant& other)
{
    m_type = other.m_type;
    m_raw = other.m_raw;
    m_str = other.m_str;
    if (HoldsInterface(m_type) && m_unknown) m_unknown->AddRef();
}

void Variant::Clear()
{
    // Must come before the type is reset, since the type tells whether a reference is held.
    // By-reference targets are left untouched.
    if (HoldsInterface(m_type) && m_unknown) m_unknown->Release();
    m_type = VT_EMPTY;
    m_raw = 0;
    m_str.clear();
}

Variant Variant::Null()
{
    Variant r;
    r.m_type = VT_NULL;
    return r;
}
Variant Variant::I2(int16_t v)
{
    Variant r;
    r.m_type = VT_I2;
    r.m_i2 = v;
    return r;
}
Variant Variant::I4(int32_t v)
{
    Variant r;
    r.m_type = VT_I4;
    r.m_i4 = v;
    return r;
}
Variant Variant::R4(float v)
{
    Variant r;
    r.m_type = VT_R4;
    r.m_r4 = v;
    return r;
}
Variant Variant::R8(double v)
{
    Variant r;
    r.m_type = VT_R8;
    r.m_r8 = v;
    return r;
}
Variant Variant::Bool(bool v)
{
    Variant r;
    r.m_type = VT_BOOL;
    r.m_i2 = v ? -1 : 0;
    return r;
}
Variant Variant::Date(double v)
{
    Variant r;
    r.m_type = VT_DATE;
    r.m_r8 = v;
    return r;
}
Variant Variant::Str(std::string v)
{
    Variant r;
    r.m_type = VT_BSTR;
    r.m_str = std::move(v);
    return r;
}
Variant Variant::Error(HRESULT code)
{
    Variant r;
    r.m_type = VT_ERROR;
    r.m_error = code;
    return r;
}
Variant Variant::IntPtr(intptr_t v)
{
    Variant r;
    r.m_type = VT_INT_PTR;
    r.m_intPtr = v;
    return r;
}
Variant Variant::UI1(uint8_t v)
{
    Variant r;
    r.m_type = VT_UI1;
    r.m_ui1 = v;
    return r;
}

Variant Variant::Dispatch(IDispatch* v)
{
    Variant r;
    r.m_type = VT_DISPATCH;
    r.m_dispatch = v;
    if (v) v->AddRef();
    return r;
}

Variant Variant::Unknown(IUnknown* v)
{
    Variant r;
    r.m_type = VT_UNKNOWN;
    r.m_unknown = v;
    if (v) v->AddRef();
    return r;
}

// Stores the bare address, so the target must outlive the variant and its copies.
Variant Variant::MakeRef(uint16_t type, void* p)
{
    Variant r;
    r.m_type = type | VT_BYREF;
    r.m_ref = p;
    return r;
}

Variant Variant::RefI2(int16_t* p) { return MakeRef(VT_I2, p); }
Variant Variant::RefI4(int32_t* p) { return MakeRef(VT_I4, p); }
Variant Variant::RefR4(float* p) { return MakeRef(VT_R4, p); }
Variant Variant::RefR8(double* p) { return MakeRef(VT_R8, p); }
Variant Variant::RefBool(int16_t* p) { return MakeRef(VT_BOOL, p); }
Variant Variant::RefStr(std::string* p) { return MakeRef(VT_BSTR, p); }

Variant Variant::RefVariant(Variant* p) { return MakeRef(VT_VARIANT, p); }

Variant* Variant::RefTarget() const
{
    return m_type == (VT_VARIANT | VT_BYREF) ? static_cast<Variant*>(m_ref) : nullptr;
}

// Reads a value of exactly `want`, directly or through a by-reference form; `fallback`
// for any other type or a null reference.
#define VLX_VARIANT_READ(want, member, ctype, fallback, reader)                               \
    if (m_type == (want)) return member;                                                      \
    if (m_type == ((want) | VT_BYREF)) return m_ref ? *static_cast<ctype*>(m_ref) : fallback; \
    if (const Variant* target = RefTarget()) return target->reader();                         \
    return fallback;

// These readers do not convert: AsI2 on a VT_I4 value gives the fallback 0. ChangeType is the
// converting path.
int16_t Variant::AsI2() const {VLX_VARIANT_READ(VT_I2, m_i2, int16_t, int16_t{0}, AsI2)} int32_t Variant::AsI4() const
{
    VLX_VARIANT_READ(VT_I4, m_i4, int32_t, 0, AsI4)
}
float Variant::AsR4() const { VLX_VARIANT_READ(VT_R4, m_r4, float, 0.0f, AsR4) }
double Variant::AsR8() const { VLX_VARIANT_READ(VT_R8, m_r8, double, 0.0, AsR8) }
double Variant::AsDate() const { VLX_VARIANT_READ(VT_DATE, m_r8, double, 0.0, AsDate) }
bool Variant::AsBool() const { VLX_VARIANT_READ(VT_BOOL, m_i2 != 0, int16_t, false, AsBool) }

#undef VLX_VARIANT_READ

const std::string& Variant::AsStr() const
{
    // Static because the result is a reference, which must stay valid after the call.
    static const std::string empty;
    if (m_type == VT_BSTR) return m_str;
    if (m_type == (VT_BSTR | VT_BYREF)) return m_ref ? *static_cast<const std::string*>(m_ref) : empty;
    if (const Variant* target = RefTarget()) return target->AsStr();
    return empty;
}

HRESULT Variant::AsError() const
{
    if (m_type == VT_ERROR) return m_error;
    if (const Variant* target = RefTarget()) return target->AsError();
    return S_OK;
}

intptr_t Variant::AsIntPtr() const
{
    if (m_type == VT_INT_PTR) return m_intPtr;
    if (m_type == VT_UI1) return m_ui1;
    if (const Variant* target = RefTarget()) return target->AsIntPtr();
    return 0;
}

IDispatch* Variant::AsDispatch() const
{
    if (m_type == VT_DISPATCH) return m_dispatch;
    if (const Variant* target = RefTarget()) return target->AsDispatch();
    return nullptr;
}

IUnknown* Variant::AsUnknown() const
{
    if (m_type == VT_UNKNOWN) return m_unknown;
    if (m_type == VT_DISPATCH) return m_dispatch;
    if (const Variant* target = RefTarget()) return target->AsUnknown();
    return nullptr;
}

// The order of the branches matters: equal types come first, so null to null succeeds, and
// emptying comes before the refusal of null and errors.
HRESULT Variant::ChangeType(uint16_t type, Variant* out) const
{
    if (!out) return E_POINTER;
    // Working from a copy lets out be this very variant, or the one it refers to. Failures found
    // here return before out is written.
    const Variant source = Dereferenced(*this);
    const uint16_t from = source.m_type;
    Variant result;
    HRESULT hr = S_OK;

    if (type & VT_BYREF) {
        hr = DISP_E_TYPEMISMATCH;
    } else if (from == type) {
        result = source;
    } else if (type == VT_EMPTY) {
        // Clearing always works.
    } else if (from == VT_NULL || type == VT_NULL || from == VT_ERROR || type == VT_ERROR) {
        // Without this refusal, null to VT_BSTR would reach TextOf and come out as an empty
        // string.
        hr = DISP_E_TYPEMISMATCH;
    } else if (type == VT_UNKNOWN || type == VT_DISPATCH) {
        IUnknown* held = source.AsUnknown();
        if (!held) {
            hr = DISP_E_TYPEMISMATCH;
        } else {
            void* asked = nullptr;
            if (FAILED(held->QueryInterface(type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &asked)))
                return DISP_E_TYPEMISMATCH;
            result.m_type = type;
            result.m_unknown = static_cast<IUnknown*>(asked); // QueryInterface added the reference
        }
    } else if (from == VT_DISPATCH) {
        // An object converts through its value property, as automation clients expect.
        Variant value;
        DispParams none;
        if (!source.m_dispatch ||
            FAILED(source.m_dispatch->Invoke(DISPID_VALUE, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr,
                                             nullptr)) ||
            value.m_type == VT_DISPATCH)
            return DISP_E_TYPEMISMATCH;
        // The property's value goes through the same rules: an object whose value is the text "12"
        // converts to VT_I4 as 12. A value that is itself a VT_DISPATCH was refused above.
        return value.ChangeType(type, out);
    } else if (from == VT_UNKNOWN) {
        hr = DISP_E_TYPEMISMATCH;
    } else if (from == VT_BSTR) {
        hr = FromText(source.m_str, type, &result);
    } else if (type == VT_BSTR) {
        // Empty is singled out because as a number it reads 0: it becomes "" here but 0 for VT_I4.
        result = Str(from == VT_EMPTY ? std::string() : TextOf(source));
    } else if (const std::optional<Number> n = NumberOf(source)) {
        hr = FromNumber(*n, type, &result);
    } else {
        hr = DISP_E_TYPEMISMATCH;
    }
    if (FAILED(hr)) return hr;
    *out = std::move(result);
    return S_OK;
}

HRESULT Variant::Assign(const Variant& value)
{
    if (!IsByRef() || !m_ref) return E_INVALIDARG;
    const uint16_t target = m_type & kTypeMask;
    // A variant slot takes the value in whatever type it has, with references followed, so it does
    // not depend on the storage that value pointed at.
    if (target == VT_VARIANT) {
        *static_cast<Variant*>(m_ref) = Dereferenced(value);
        return S_OK;
    }
    Variant converted;
    // Converting first keeps the target intact on failure: 70000 into a VT_I2 reference gives
    // DISP_E_OVERFLOW and the short keeps its old value.
    const HRESULT hr = value.ChangeType(target, &converted);
    if (FAILED(hr)) return hr;
    switch (target) {
    case VT_I2: *static_cast<int16_t*>(m_ref) = converted.m_i2; break;
    case VT_I4: *static_cast<int32_t*>(m_ref) = converted.m_i4; break;
    case VT_R4: *static_cast<float*>(m_ref) = converted.m_r4; break;
    case VT_R8: *static_cast<double*>(m_ref) = converted.m_r8; break;
    case VT_BOOL: *static_cast<int16_t*>(m_ref) = converted.m_i2; break;
    case VT_BSTR: *static_cast<std::string*>(m_ref) = std::move(converted.m_str); break;
    default: return DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

bool operator==(const Variant& a, const Variant& b)
{
    const Variant x = Dereferenced(a);
    const Variant y = Dereferenced(b);
    // No coercion takes place: I2(1) and I4(1) differ, while a reference to a short holding 1
    // equals I2(1).
    if (x.m_type != y.m_type) return false;
    switch (x.m_type) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2:
    case VT_BOOL: return x.m_i2 == y.m_i2;
    case VT_I4: return x.m_i4 == y.m_i4;
    case VT_R4: return x.m_r4 == y.m_r4;
    case VT_R8:
    case VT_DATE: return x.m_r8 == y.m_r8;
    case VT_BSTR: return x.m_str == y.m_str;
    case VT_ERROR: return x.m_error == y.m_error;
    case VT_UI1: return x.m_ui1 == y.m_ui1;
    case VT_INT_PTR: return x.m_intPtr == y.m_intPtr;
    // Interfaces are equal when the stored pointers match; the objects are not asked for their
    // identity, so two interfaces of one object can differ.
    default: return x.m_unknown == y.m_unknown;
    }
}

} // namespace plat
