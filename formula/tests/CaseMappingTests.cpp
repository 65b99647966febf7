// UPPER and LOWER map letter case with the full mappings, in linear time (the benchmark
// bench_formula compares texts that grow when mapped with ASCII ones).
#include "formula/CaseMapping.h"
#include "formula/FormulaFunction.h"
#include "formula/tests/FormulaFixture.h"
#include "formula/tests/OperationCodes.h"

#include <algorithm>

namespace formula::testing {
namespace {

class CaseMappingTest : public FormulaFixture {};

TEST_F(CaseMappingTest, UpperAndLowerUseTheFullMappings)
{
    struct Case {
        uint32_t subkind;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {kUpper, "straße", "STRASSE"},
        {kUpper, "ßßß", "SSSSSS"},
        // Iota with dialytika and tonos has no capital of its own: three characters.
        {kUpper, "\u0390", "\u0399\u0308\u0301"},
        {kLower, "\u0130", "i\u0307"},
        {kUpper, "\u0130stanbul", "\u0130STANBUL"},
        // A capital sigma that ends a word becomes the final sigma.
        {kLower, "ΟΔΟΣ ΣΟΦΟΣ.", "οδος σοφος."},
        {kLower, "Σ", "σ"},
        {kUpper, "ς", "Σ"},
        {kUpper, "Ça coûte 5 € — straße", "ÇA COÛTE 5 € — STRASSE"},
        {kLower, "ÄbC 日本語 ÉCOLE", "äbc 日本語 école"},
        {kUpper, "", ""},
        // Bytes that are not UTF-8 stay as they are.
        {kUpper,
         "a\xFF"
         "b\xC3",
         "A\xFF"
         "B\xC3"},
    };
    for (const Case& c : cases) {
        Node node = CreateFunctionNode(c.subkind);
        node->ReplaceChild(Text(c.text), node->Child(0));
        SCOPED_TRACE(static_cast<CFormulaFunction&>(*node).DisplayText() + " of " + c.text);
        EXPECT_EQ(Scalar(node), c.expected);
    }
}

// The memory an evaluation asks for before it maps a text relies on this bound.
TEST(CaseMapping, NoCharacterGrowsPastTheBoundWhenMapped)
{
    uint64_t most = 0;
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::string text;
        if (c < 0x80) {
            text = char(c);
        } else if (c < 0x800) {
            text = {char(0xC0 | (c >> 6)), char(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            text = {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
        } else {
            text = {char(0xF0 | (c >> 18)), char(0x80 | ((c >> 12) & 0x3F)), char(0x80 | ((c >> 6) & 0x3F)),
                    char(0x80 | (c & 0x3F))};
        }
        for (const LetterCase letterCase : {LetterCase::Upper, LetterCase::Lower})
            most = std::max<uint64_t>(most, MapLetterCase(text, letterCase).size() * 100 / text.size());
    }
    EXPECT_LE(most, kCaseGrowth * 100);
}

TEST(CaseMapping, ATextMappedInPiecesEndsItsWordsAsAWholeOne)
{
    std::string text;
    for (int i = 0; i < 40; ++i) text += "ΟΔΟΣ straße ΐ\u0130 ";
    for (const LetterCase letterCase : {LetterCase::Upper, LetterCase::Lower}) {
        const std::string whole = MapLetterCase(text, letterCase);
        for (const size_t piece : {size_t(20), size_t(33), size_t(61)})
            EXPECT_EQ(MapLetterCase(text, letterCase, piece), whole) << piece;
    }
}

} // namespace
} // namespace formula::testing
