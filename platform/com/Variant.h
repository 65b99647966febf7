#pragma once
// The automation value: the types the components exchange through dispatch interfaces.
// Strings are UTF-8. A by-reference variant points at a caller-owned value.

#include "platform/com/ComBase.h"

#include <cstdint>
#include <string>

struct IDispatch;

namespace plat {

enum VarType : uint16_t {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_DATE = 7, // days since 30 December 1899, as a double
    VT_BSTR = 8, // UTF-8 string
    VT_DISPATCH = 9,
    VT_ERROR = 10,   // an SCODE; DISP_E_PARAMNOTFOUND marks an omitted optional argument
    VT_BOOL = 11,    // -1 true, 0 false
    VT_VARIANT = 12, // only with VT_BYREF
    VT_UNKNOWN = 13,
    VT_UI1 = 17,
    VT_INT_PTR = 37, // pointer-sized integer (archive addresses, window handles)
    VT_BYREF = 0x4000,
};

class Variant {
public:
    Variant() = default;
    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    static Variant Null();
    static Variant I2(int16_t v);
    static Variant I4(int32_t v);
    static Variant R4(float v);
    static Variant R8(double v);
    static Variant Bool(bool v);
    static Variant Date(double v);
    static Variant Str(std::string v);
    static Variant Error(HRESULT code);
    static Variant Missing() { return Error(DISP_E_PARAMNOTFOUND); }
    static Variant IntPtr(intptr_t v);
    static Variant UI1(uint8_t v);
    // Adds a reference to the interface it holds.
    static Variant Dispatch(IDispatch* v);
    static Variant Unknown(IUnknown* v);
    // By-reference forms: the variant points at the caller's storage.
    static Variant RefI2(int16_t* p);
    static Variant RefI4(int32_t* p);
    static Variant RefR4(float* p);
    static Variant RefR8(double* p);
    static Variant RefBool(int16_t* p);
    static Variant RefStr(std::string* p);
    static Variant RefVariant(Variant* p);

    uint16_t Type() const { return m_type; }
    bool IsByRef() const { return (m_type & VT_BYREF) != 0; }
    bool IsEmpty() const { return m_type == VT_EMPTY; }
    bool IsMissing() const { return m_type == VT_ERROR && m_error == DISP_E_PARAMNOTFOUND; }

    // Direct reads of a value of exactly that type (by-reference forms are followed).
    int16_t AsI2() const;
    int32_t AsI4() const;
    float AsR4() const;
    double AsR8() const;
    bool AsBool() const;
    double AsDate() const;
    const std::string& AsStr() const;
    HRESULT AsError() const;
    intptr_t AsIntPtr() const;
    IDispatch* AsDispatch() const; // no added reference
    IUnknown* AsUnknown() const;   // no added reference (also answers for a dispatch value)
    // The variant a VT_VARIANT|VT_BYREF form points at; null for any other form.
    Variant* RefTarget() const;

    // Converts to another type as automation coercion does (numbers and strings both ways,
    // booleans as -1/0). DISP_E_TYPEMISMATCH when it cannot.
    HRESULT ChangeType(uint16_t type, Variant* out) const;
    // Writes through a by-reference variant; E_INVALIDARG when this is not one.
    HRESULT Assign(const Variant& value);

    void Clear();

    friend bool operator==(const Variant& a, const Variant& b);

private:
    void CopyFrom(const Variant& other);
    static Variant MakeRef(uint16_t type, void* p);

    uint16_t m_type = VT_EMPTY;
    union {
        intptr_t m_raw = 0;
        int16_t m_i2;
        int32_t m_i4;
        float m_r4;
        double m_r8;
        HRESULT m_error;
        intptr_t m_intPtr;
        uint8_t m_ui1;
        IUnknown* m_unknown;
        IDispatch* m_dispatch;
        void* m_ref;
    };
    std::string m_str;
};

} // namespace plat
