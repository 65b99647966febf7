#pragma once
// Window handles and message parameters as the components pass them to each other.
// A handle is an opaque pointer-sized token from the process's handle table; it never
// points at a widget, so a stale handle can be tested (IsWindow) and is never reused.

#include <cstdint>

namespace plat {

using HWND = void*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using UINT_PTR = uintptr_t;

constexpr uint16_t LOWORD(uintptr_t value) { return static_cast<uint16_t>(value & 0xFFFF); }
constexpr uint16_t HIWORD(uintptr_t value) { return static_cast<uint16_t>((value >> 16) & 0xFFFF); }
constexpr WPARAM MAKEWPARAM(uint16_t low, uint16_t high)
{
    return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16);
}
constexpr LPARAM MAKELPARAM(uint16_t low, uint16_t high)
{
    return static_cast<LPARAM>(static_cast<uint32_t>(low) | (static_cast<uint32_t>(high) << 16));
}
// The signed coordinates packed into a mouse message's lParam.
constexpr int GET_X_LPARAM(LPARAM lp) { return static_cast<int16_t>(LOWORD(static_cast<uintptr_t>(lp))); }
constexpr int GET_Y_LPARAM(LPARAM lp) { return static_cast<int16_t>(HIWORD(static_cast<uintptr_t>(lp))); }

// Handles travel through integer parameters (message arguments, dispatch values).
inline LPARAM HandleToParam(HWND hwnd) { return static_cast<LPARAM>(reinterpret_cast<intptr_t>(hwnd)); }
inline HWND HandleFromParam(intptr_t value) { return reinterpret_cast<HWND>(value); }

} // namespace plat
