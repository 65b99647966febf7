/*
 * Answers both directions between RTF charset numbers and code pages from one table, scanned from
 * the top, so its order decides ties.
 */
#include "platform/richtext/RtfCharset.h"

#include <array>
#include <utility>

namespace plat {

namespace {

constexpr std::array<std::pair<int, uint32_t>, 18> kCharsets{{
    {0, 1252},
    {77, 10000},
    {128, 932},
    {129, 949},
    {130, 1361},
    {134, 936},
    {136, 950},
    {161, 1253},
    {162, 1254},
    {163, 1258},
    {177, 1255},
    {178, 1256},
    {186, 1257},
    {204, 1251},
    {222, 874},
    {238, 1250},
    {254, 437},
    {255, 437},
}};

} // namespace

uint32_t CodePageOfRtfCharset(int charset, uint32_t fallback)
{
    for (const auto& [set, codePage] : kCharsets)
        if (set == charset) return codePage;
    return fallback;
}

int RtfCharsetOfCodePage(uint32_t codePage)
{
    // Takes the first match: 437 is listed under both 254 and 255 and gives 254.
    for (const auto& [set, page] : kCharsets)
        if (page == codePage) return set;
    return 0;
}

} // namespace plat
