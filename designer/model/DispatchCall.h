#pragma once
// Results of one late-bound call, converted to the wrapper's type: on failure (or a result
// that does not convert) the caller gets the type's default and the failure code. Nothing
// throws.

#include "platform/com/Dispatch.h"

#include <string>
#include <type_traits>

namespace dispcall {

template <class T>
T Default()
{
    return T{};
}

// value converted to vt, read as T; false when it does not convert.
template <class T>
bool Read(const plat::Variant& value, uint16_t vt, T* out)
{
    plat::Variant converted;
    if (FAILED(value.ChangeType(vt, &converted))) return false;
    if constexpr (std::is_same_v<T, std::string>) *out = converted.AsStr();
    else if constexpr (std::is_same_v<T, double>) *out = converted.AsR8();
    else if constexpr (std::is_same_v<T, int16_t>) *out = converted.AsI2();
    else if constexpr (std::is_same_v<T, IDispatch*>) *out = converted.AsDispatch();
    else if (vt == plat::VT_BOOL) *out = converted.AsBool() ? 1 : 0;
    else *out = converted.AsI4();
    return true;
}

// Finishes a call that gives a result: *out is the result or T's default.
template <class T>
HRESULT Finish(HRESULT hr, const plat::Variant& result, uint16_t vt, T* out)
{
    if (!out) return E_POINTER;
    *out = Default<T>();
    if (FAILED(hr)) return hr;
    return Read(result, vt, out) ? S_OK : DISP_E_TYPEMISMATCH;
}

// The variant of an argument of automation type vt.
inline plat::Variant Arg(int32_t value, uint16_t vt)
{
    return vt == plat::VT_BOOL ? plat::Variant::Bool(value != 0)
           : vt == plat::VT_I2 ? plat::Variant::I2(static_cast<int16_t>(value))
                               : plat::Variant::I4(value);
}
inline plat::Variant Arg(double value, uint16_t) { return plat::Variant::R8(value); }
inline plat::Variant Arg(const std::string& value, uint16_t) { return plat::Variant::Str(value); }

} // namespace dispcall
