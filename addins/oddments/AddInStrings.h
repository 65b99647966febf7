#pragma once
// The server's string ids; the texts are registered with the module state at load.

#include <cstdint>

inline constexpr uint32_t kStrLibraryName = 40000;
inline constexpr uint32_t kStrBarCode = 40001;
inline constexpr uint32_t kStrComb = 40002;
inline constexpr uint32_t kStrRotateText = 40003;
inline constexpr uint32_t kStrArrowLine = 40004;
inline constexpr uint32_t kStrAnnotationLine = 40005;
inline constexpr uint32_t kStrCircle = 40006;
inline constexpr uint32_t kStrCurve = 40007;
inline constexpr uint32_t kStrNoFill = 40008;
inline constexpr uint32_t kStrArc = 40009;
inline constexpr uint32_t kStrPie = 40010;
inline constexpr uint32_t kStrChord = 40011;
inline constexpr uint32_t kStrCircleText = 40012;
inline constexpr uint32_t kStrNull = 40013;
inline constexpr uint32_t kStrFormInfo = 40014;
inline constexpr uint32_t kStrDate = 40015;

// The names of the circle's four sub-types, by sub-type.
inline constexpr uint32_t kCircleSubTypeNames[4] = {kStrCircle, kStrArc, kStrPie, kStrChord};

#include <string>

// The server's text of id (empty when it has none); registers the table on first use.
std::string AddInString(uint32_t id);
