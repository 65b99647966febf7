#pragma once
// Arithmetic the measuring and layout share (not part of the model's interface).

#include "objects/text/TextModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace textmodel {

// Half up; values beyond what lengths can be (damaged sizes or scales) are capped, and a
// value that is not a number counts 0.
inline int32_t RoundHalfUp(double value)
{
    constexpr double kLimit = 1e9;
    if (!(value > -kLimit && value < kLimit))
        return value > 0 ? static_cast<int32_t>(kLimit) : value < 0 ? -static_cast<int32_t>(kLimit) : 0;
    return static_cast<int32_t>(std::floor(value + 0.5));
}

inline int32_t SaturateInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Plain advances of one run's characters.
struct AdvanceScale {
    const CharWidthRatios* widths = nullptr;
    double overhang = 0;
    double factor = 0; // character scale x average-width ratio x size in length units

    static AdvanceScale Of(const TextLayoutSettings& settings, const TextRun& run);
    // A character the run was not measured for counts one average width.
    int32_t Advance(char32_t c) const;
};

int32_t JustificationShare(const TextLayoutSettings& settings, const TextParagraph& paragraph);

// Calls visit(offset, byteLength, advance) for each character of the paragraph in order,
// the justification share included, until visit returns false.
template <class Visit>
void WalkAdvances(const TextLayoutSettings& settings, const TextParagraph& paragraph, Visit visit)
{
    const int32_t length = static_cast<int32_t>(paragraph.text.size());
    const int32_t lastStart = length - CharLengthBackward(paragraph.text, length);
    const int32_t share = JustificationShare(settings, paragraph);
    for (const TextRun* run = paragraph.firstRun; run; run = run->next) {
        const AdvanceScale scale = AdvanceScale::Of(settings, *run);
        for (int32_t at = std::max(0, run->start), end = std::min(run->end, length); at < end;) {
            int n = 1;
            const int32_t advance = scale.Advance(CharAt(paragraph.text, at, &n)) + (at < lastStart ? share : 0);
            if (!visit(at, n, advance)) return;
            at += n;
        }
    }
}

} // namespace textmodel
