#pragma once
// What the three export filters share: the kind codes only the table sends the RTF filter
// and the phases that select which part of an object a filter writes. Every drawing object
// passes its own kind code (objects/api/ShapewellClasses.h) otherwise.

#include <cstdint>

// Kind codes between the table object and the RTF filter.
constexpr int32_t kExportKindTableRowStart = 100;
constexpr int32_t kExportKindTableCell = 101;
constexpr int32_t kExportKindTableRowEnd = 102;

// Phases: the RTF filter writes an object only at phase 0.
constexpr int32_t kExportPhaseWhole = 0; // frame and content
constexpr int32_t kExportPhaseShadow = 1;
constexpr int32_t kExportPhaseFill = 2;
constexpr int32_t kExportPhaseBorder = 3;
constexpr int32_t kExportPhaseFillAndBorder = 4;
constexpr int32_t kExportPhaseFrame = 5;   // shadow, fill and border
constexpr int32_t kExportPhaseContent = 6; // text, picture, mark or control only
