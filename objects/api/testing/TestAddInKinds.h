#pragma once
// The test add-in server's library class: what the add-in library component is shown when
// it loads the test add-in. Three kinds with names, defaults and icons; the second has three
// variants; the tool list offers page sets 5, 0 (none) and 7.

#include "platform/com/ComBase.h"

#include <cstdint>

// {5A1D0B10-3C2E-4F6A-9B7D-1E2F3A4B5C6D}
inline const CLSID CLSID_TestKindsLibrary = {
    0x5A1D0B10, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
inline constexpr const char* ProgId_TestKindsLibrary = "VlxTestAddIn.Kinds";
inline constexpr const char* kTestKindsLibraryName = "Test Kinds";

// {5A1D0B11-3C2E-4F6A-9B7D-1E2F3A4B5C6D}: a stamp, made by dragging a rectangle.
inline const IID IID_TestStampKind = {0x5A1D0B11, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
// {5A1D0B12-3C2E-4F6A-9B7D-1E2F3A4B5C6D}: a marker in three variants.
inline const IID IID_TestMarkerKind = {0x5A1D0B12, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};
// {5A1D0B13-3C2E-4F6A-9B7D-1E2F3A4B5C6D}: a ribbon, a line shape made by two clicks.
inline const IID IID_TestRibbonKind = {0x5A1D0B13, 0x3C2E, 0x4F6A, {0x9B, 0x7D, 0x1E, 0x2F, 0x3A, 0x4B, 0x5C, 0x6D}};

inline constexpr int kTestKindCount = 3;
inline constexpr int32_t kTestToolNumbers[kTestKindCount] = {5, 0, 7};
inline constexpr int kTestMarkerVariants = 3;

// Icons: the cell is filled with the background (light grey 0xC0C0C0 when none is given)
// and carries a square of the kind's colour (the marker's by variant) from (3, 3) to (13, 12).
inline constexpr uint32_t kTestIconFace = 0xC0C0C0;
inline constexpr uint32_t kTestStampColor = 0x0000FF;
inline constexpr uint32_t kTestMarkerColors[kTestMarkerVariants] = {0x00FF00, 0xFF0000, 0x00FFFF};
inline constexpr uint32_t kTestRibbonColor = 0xFF00FF;
