/*
 * Evaluates the string functions. One-argument functions share an Evaluate that calls the class's
 * Apply for each value and passes on its Growth, the bound on how much longer a result can be.
 * LEFT, RIGHT, MID and REPLACE instead give EvaluateCombined a lambda that receives the first
 * argument's text and pointers to the later arguments' values. Those pointers can be missing or
 * null, so the lambdas read them through small helpers that supply a default.
 */
#include "formula/FunctionsString.h"

#include "formula/CaseMapping.h"
#include "formula/FormulaText.h"

#include <algorithm>

namespace formula {

namespace {

// The integer of an optional argument value; fallback when the value is missing.
int32_t IntOr(const std::string* value, int32_t fallback) { return value ? TextToInt(*value) : fallback; }

// Gives null for an index past the end, so callers handle an argument that is absent and one that
// is null in the same way.
const std::string* Later(const std::vector<const std::string*>& later, size_t index)
{
    return index < later.size() ? later[index] : nullptr;
}

} // namespace

int CFormulaFunctionStrUnary::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateElementwise(
        status, record, [this](const std::string& value) { return Apply(value); }, Growth());
}

CFormulaFunctionStrLength::CFormulaFunctionStrLength() : CFormulaFunctionStrUnary(0x80001, "LENGTH(string)") {}
std::string CFormulaFunctionStrLength::Apply(const std::string& value) const
{
    // The count is capped while still a size_t, because narrowing first could turn a huge count
    // negative.
    return FormatInt(int32_t(std::min<size_t>(CharCount(value), INT32_MAX)));
}

CFormulaFunctionStrTrim::CFormulaFunctionStrTrim() : CFormulaFunctionStrUnary(0x80004, "TRIM(string)") {}
std::string CFormulaFunctionStrTrim::Apply(const std::string& value) const { return TrimWhite(value); }

CFormulaFunctionStrLtrim::CFormulaFunctionStrLtrim() : CFormulaFunctionStrUnary(0x80003, "LTRIM(string)") {}
std::string CFormulaFunctionStrLtrim::Apply(const std::string& value) const { return TrimWhiteLeft(value); }

CFormulaFunctionStrRtrim::CFormulaFunctionStrRtrim() : CFormulaFunctionStrUnary(0x80002, "RTRIM(string)") {}
std::string CFormulaFunctionStrRtrim::Apply(const std::string& value) const { return TrimWhiteRight(value); }

CFormulaFunctionStrUpper::CFormulaFunctionStrUpper() : CFormulaFunctionStrUnary(0x80005, "UPPER(string)") {}
std::string CFormulaFunctionStrUpper::Apply(const std::string& value) const
{
    return MapLetterCase(value, LetterCase::Upper);
}

CFormulaFunctionStrLower::CFormulaFunctionStrLower() : CFormulaFunctionStrUnary(0x80006, "LOWER(string)") {}
std::string CFormulaFunctionStrLower::Apply(const std::string& value) const
{
    return MapLetterCase(value, LetterCase::Lower);
}

CFormulaFunctionStrReverse::CFormulaFunctionStrReverse() : CFormulaFunctionStrUnary(0x80007, "REVERSE(string)") {}
std::string CFormulaFunctionStrReverse::Apply(const std::string& value) const
{
    std::string result;
    result.reserve(value.size());
    size_t end = value.size();
    // Walks from the end and copies one character at a time. For "a" followed by a two-byte
    // character, end is 3 and start moves from 2 to 1, so both bytes are copied together, then
    // "a". The limit of 4 bytes per step splits a longer run of continuation bytes, and since
    // start is below end the loop always advances.
    while (end > 0) {
        size_t start = end - 1;
        // Continuation bytes stay with the byte that leads their character.
        while (start > 0 && (static_cast<unsigned char>(value[start]) & 0xC0) == 0x80 && end - start < 4) --start;
        result.append(value, start, end - start);
        end = start;
    }
    return result;
}

CFormulaFunctionStrLeft::CFormulaFunctionStrLeft() : CFormulaFunction(0x80008, "LEFT(string, length)", 2) {}
int CFormulaFunctionStrLeft::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateCombined(status, record, [](const std::string& text, const std::vector<const std::string*>& later) {
        // A negative length becomes 0 before the conversion to size_t, which would otherwise make
        // it enormous; a missing length also counts as 0.
        const size_t n = size_t(std::max(IntOr(Later(later, 0), 0), 0));
        return std::string(CharSlice(text, 0, n));
    });
}

CFormulaFunctionStrRight::CFormulaFunctionStrRight() : CFormulaFunction(0x80009, "RIGHT(string, length)", 2) {}
int CFormulaFunctionStrRight::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateCombined(status, record, [](const std::string& text, const std::vector<const std::string*>& later) {
        const size_t count = CharCount(text);
        // Capped at the character count so that count - n below cannot wrap around. RIGHT of
        // "abcd" with 2 gives count 4 and n 2, and the text from character 2 on is "cd".
        const size_t n = std::min(size_t(std::max(IntOr(Later(later, 0), 0), 0)), count);
        return text.substr(CharOffset(text, count - n));
    });
}

CFormulaFunctionStrMid::CFormulaFunctionStrMid() : CFormulaFunction(0x8000A, "MID(string, start, length)", 3) {}
int CFormulaFunctionStrMid::Evaluate(int32_t* status, int32_t record)
{
    return EvaluateCombined(status, record, [](const std::string& text, const std::vector<const std::string*>& later) {
        // A missing start becomes -1, which the range test below turns into an empty result.
        const int32_t start = IntOr(Later(later, 0), -1);
        const int32_t length = std::max(IntOr(Later(later, 1), 0), 0);
        if (start < 1 || size_t(start) > CharCount(text)) return std::string();
        // Start counts from 1 and CharSlice from 0: MID of "abcd" with 2 and 2 slices from 1 and
        // gives "bc".
        return std::string(CharSlice(text, size_t(start) - 1, size_t(length)));
    });
}

CFormulaFunctionStrReplace::CFormulaFunctionStrReplace()
    : CFormulaFunction(0x8000B, "REPLACE(string, old string, new string)", 3)
{
}
int CFormulaFunctionStrReplace::Evaluate(int32_t* status, int32_t record)
{
    // Calls each with the byte offset of every match, left to right and without overlap: "aa" in
    // "aaa" matches at 0 only. The empty old text must return early, since find would match it
    // without moving forward and the loop would not end.
    auto occurrences = [](const std::string& text, const std::string& oldText, auto&& each) {
        if (oldText.empty()) return;
        for (size_t at = text.find(oldText); at != std::string::npos; at = text.find(oldText, at + oldText.size()))
            each(at);
    };
    // Works out the size of the replaced text without building it, using the same walk as replace;
    // the two must stay in step. Replacing "aa" by "b" in "aaa" keeps 3 - 2 = 1 byte and adds 1,
    // giving 2, the size of "ba".
    auto length = [&](const std::string& text, const std::vector<const std::string*>& later) -> uint64_t {
        const std::string& oldText = ValueOrEmpty(Later(later, 0));
        const std::string& newText = ValueOrEmpty(Later(later, 1));
        uint64_t count = 0;
        occurrences(text, oldText, [&](size_t) { ++count; });
        const uint64_t kept = text.size() - count * oldText.size();
        // Tests by division, as the product itself could overflow; a size that does not fit is
        // reported as UINT64_MAX.
        if (newText.size() && count > (UINT64_MAX - kept) / newText.size()) return UINT64_MAX;
        return kept + count * newText.size();
    };
    auto replace = [&](const std::string& text, const std::vector<const std::string*>& later) {
        const std::string& oldText = ValueOrEmpty(Later(later, 0));
        const std::string& newText = ValueOrEmpty(Later(later, 1));
        std::string result;
        size_t from = 0;
        occurrences(text, oldText, [&](size_t at) {
            result.append(text, from, at - from);
            result += newText;
            from = at + oldText.size();
        });
        // Adds what follows the last match, or the whole text when nothing matched. Inserted text
        // is never searched again, because the walk runs over the original.
        result.append(text, from, std::string::npos);
        return result;
    };
    return EvaluateCombined(status, record, replace, length);
}

} // namespace formula
