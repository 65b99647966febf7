#pragma once
// The add-in server Oddments: its one class, which answers IAddInLibrary and the kind
// interface of every kind it offers.

#include "platform/com/ComBase.h"

#include <cstdint>

// {C109E32E-B15A-11D3-A43F-0080C8472923}
inline const CLSID CLSID_ZavuAddIns = {0xC109E32E, 0xB15A, 0x11D3, {0xA4, 0x3F, 0x00, 0x80, 0xC8, 0x47, 0x29, 0x23}};
inline constexpr const char* ProgId_ZavuAddIns = "Oddments.1";
// The automation part of the class; its dispatch map is empty.
// {B58768B1-7299-11D4-923B-0080C846FE20}
inline const IID IID_ZavuAddInsDispatch = {
    0xB58768B1, 0x7299, 0x11D4, {0x92, 0x3B, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};
