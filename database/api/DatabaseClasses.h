#pragma once
// The class of the internal database component.

#include "platform/com/ComBase.h"

// {9367F692-8AC9-11D3-908D-0080C84791BE}
inline const CLSID CLSID_VlxDB = {0x9367F692, 0x8AC9, 0x11D3, {0x90, 0x8D, 0x00, 0x80, 0xC8, 0x47, 0x91, 0xBE}};
inline constexpr const char* kVlxDBProgId = "Karvatek.InternalDBComponent";
