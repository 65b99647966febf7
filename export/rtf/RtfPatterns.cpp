/*
 * Lookup tables that turn a fill pattern code into a shading value, a background pattern name or a
 * blip tag. Each function checks the range before indexing, so any code may be passed in.
 */
#include "export/rtf/RtfPatterns.h"

namespace richlet {

int32_t ShadingOf(int32_t pattern)
{
    // Indexed from code 20: code 25 is entry 5, 2500, or 25 percent.
    static constexpr int32_t kShading[] = {500,  1000, 1250, 1500, 2000, 2500, 3000, 3500, 3750, 4000, 4500, 5000,
                                           5500, 6000, 6250, 6500, 7000, 7500, 8000, 8500, 8750, 9000, 9500};
    if (pattern == 0) return 10000;
    if (pattern >= 20 && pattern <= 42) return kShading[pattern - 20];
    return -1;
}

const char* PatternNameOf(int32_t pattern)
{
    // Indexed from code 43, so 48 gives "dkdcross".
    static constexpr const char* kNames[] = {"dkhoriz", "dkvert", "dkfdiag", "dkbdiag", "dkcross", "dkdcross",
                                             "horiz",   "vert",   "fdiag",   "bdiag",   "cross",   "dcross"};
    if (pattern >= 43 && pattern <= 54) return kNames[pattern - 43];
    return nullptr;
}

int32_t BlipTagOf(int32_t pattern)
{
    static constexpr int32_t kTags[] = {
        237,                                                                                           // 0
        204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, 204, // 1-19
        196, 204, 204, 212, 212, 220, 228, 236, 236, 236, 236,                                         // 20-30
        197, 205, 205, 205, 205, 213, 213, 213, 213,                                                   // 31-39
        237, 237, 237, 239, 231, 230, 238, 219, 234, 207, 199, 198, 206, 203, 219,                     // 40-54
    };
    // Keeps the table in step with the range test below, which indexes it directly by code.
    static_assert(sizeof kTags / sizeof kTags[0] == 55);
    if (pattern >= 0 && pattern <= 54) return kTags[pattern];
    // Codes outside the table get the same tag as codes 1-19.
    return 204;
}

} // namespace richlet
