#pragma once
// The one memory budget for decoded pictures. Every decoder of picture bytes (bitmap
// blocks of forms and scraps, picture files and embedded pictures through the image
// component, backgrounds, export filters) asks here before it allocates pixels, so a few
// bytes of a received file cannot ask for gigabytes, and every decoder refuses with the
// same message.
//
// A decoded picture is counted as what it holds in memory: its rows at the depth it is
// stored in, and the 32-bit image that painting, scaling and export work on.
//
// The budget is 256 MB; the DWORD value "PictureMemoryLimit" (megabytes) under
// "SOFTWARE\Karvatek Inc\Vellumix\Options" replaces it, for users who open larger pictures.

#include <cstdint>
#include <string>

namespace plat {

inline constexpr uint64_t kDefaultPictureMemoryLimitMB = 256;

// The budget in bytes, as the settings give it now.
uint64_t PictureMemoryLimit();

// The bytes a width x height picture stored at bitCount bits per pixel takes once decoded.
uint64_t DecodedPictureBytes(int64_t width, int64_t height, int bitCount);

// Empty when the picture fits the budget, else the message that refuses it.
std::string PictureOverBudget(int64_t width, int64_t height, int bitCount);

} // namespace plat
