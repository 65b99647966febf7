#pragma once
// The zoom factors the view allows.

inline constexpr double kSmallestZoom = 0.1;
inline constexpr double kLargestZoom = 8.0;
