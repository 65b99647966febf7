#pragma once
// Length conversions of the RTF filter. Lengths arrive in units (1/1270 inch); every
// conversion truncates toward zero, with the factors the written files have always used.

#include <cstdint>

namespace richlet {

// Twips as units x 1.134 (slightly more than 1440/1270, kept so page sizes stay as before).
inline int32_t Twips(double units) { return static_cast<int32_t>(units * 1.134); }
// Twips as the polygon and table code compute them: an integer product with 567, then 0.002.
inline int32_t TwipsByProduct(int64_t units) { return static_cast<int32_t>(static_cast<double>(units * 567) * 0.002); }
// English Metric Units of line widths and shadow offsets.
inline int32_t LineEmu(int64_t units) { return static_cast<int32_t>(static_cast<double>(units) * 720.09); }
// English Metric Units of text-box inner margins.
inline int32_t MarginEmu(int64_t units) { return static_cast<int32_t>(static_cast<double>(units) * 720.0); }

} // namespace richlet
