// The bar code record's rules: old records, heights, field values.
#include "addins/oddments/barcode/BarCodeRecord.h"

#include <gtest/gtest.h>

#include <cstring>

// The words of the old record hold 1000 plus their own offset, so the expected list reads as a
// map: the word at offset 12 lands in the third field, and the words at 8 and from 24 to 60 are
// dropped.
TEST(BarCodeRecord, OldRecordFieldsMoveToTheirNewPlaces)
{
    uint8_t old[kOldBarCodeRecordSize];
    for (int i = 0; i < kOldBarCodeRecordSize / 4; ++i) {
        const int32_t value = 1000 + i * 4; // each word holds its own offset
        std::memcpy(old + i * 4, &value, 4);
    }
    const BarCodeParams params = BarCodeParamsFromOldRecord(old);
    const int32_t expected[10] = {1000, 1004, 1012, 1016, 1020, 1064, 1068, 1072, 1076, 1080};
    // Compares the first 40 bytes as raw memory, so the order of the leading fields in
    // BarCodeParams is part of what is checked.
    EXPECT_EQ(std::memcmp(&params, expected, sizeof(expected)), 0);
}

TEST(BarCodeRecord, BarHeightsFollowTheArea)
{
    // Area height, text height, bar height: the bars leave at least 350 units, and the text's
    // height when it is taller, so that a new symbol fits its frame with its text.
    const struct {
        // The rows fit the area minus the larger of 350 and the text height, held between 1 and
        // 1250: 1400 - 600 = 800, 2000 - 350 = 1650 is cut to 1250, and 300 - 350 is raised to 1.
        int32_t area;
        int32_t text;
        int32_t bars;
    } newAreas[] = {{1000, 176, 650},  {2000, 176, 1250}, {1250, 176, 900}, {1400, 176, 1050}, {1587, 176, 1237},
                    {1600, 176, 1250}, {1400, 600, 800},  {1400, 0, 1050},  {300, 176, 1}};
    for (const auto& [area, text, bars] : newAreas)
        EXPECT_EQ(BarHeightForNewArea(area, text), bars) << area << " with text " << text;
    // Below 300 the height stays as it is; from 300 to 400 it loses 200 and above that 300, so 400
    // gives 200 but 401 gives 101.
    const std::pair<int32_t, int32_t> sources[] = {{350, 150}, {250, 250}, {500, 200}, {400, 200},
                                                   {300, 100}, {401, 101}, {299, 299}};
    for (const auto& [source, height] : sources) EXPECT_EQ(BarHeightForReplacedObject(source), height) << source;
}

TEST(BarCodeRecord, DrawableRecordsStayInRange)
{
    EXPECT_TRUE(BarCodeParamsDrawable(BarCodeParams{}));
    // Starts from a default record, which is drawable, so the changed field alone decides a
    // refusal.
    const auto with = [](auto change) {
        BarCodeParams params;
        change(params);
        return BarCodeParamsDrawable(params);
    };
    EXPECT_FALSE(with([](BarCodeParams& p) { p.symbology = 0; }));
    EXPECT_FALSE(with([](BarCodeParams& p) { p.symbology = 28; }));
    EXPECT_FALSE(with([](BarCodeParams& p) { p.rotation = 4; }));
    EXPECT_FALSE(with([](BarCodeParams& p) { p.rotation = -1; }));
    EXPECT_FALSE(with([](BarCodeParams& p) { p.barWidth = 0; }));
    EXPECT_FALSE(with([](BarCodeParams& p) { p.barHeight = -5; }));
    EXPECT_TRUE(with([](BarCodeParams& p) {
        p.symbology = 27;
        p.rotation = 3;
        p.barWidth = 1;
        p.barHeight = 1;
    }));
}

TEST(BarCodeRecord, FieldValuesSplitAtTheFirstSemicolonAfterTrimming)
{
    // Outer white space goes first, then the first semicolon splits; spaces beside that semicolon
    // stay. Without a semicolon the whole value serves as both data and text.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {" 12;ab;c ", "12", "ab;c"}, {"x", "x", "x"},       {"  ", "", ""},
        {"1 ; 2", "1 ", " 2"},       {";only", "", "only"}, {"\t98;\n", "98", ""}};
    for (const auto& [value, data, text] : cases) {
        const BarCodeTexts texts = SplitBarCodeFieldValue(value);
        EXPECT_EQ(texts.data, data) << value;
        EXPECT_EQ(texts.humanReadable, text) << value;
    }
    EXPECT_EQ(JoinBarCodeFieldValue({"12", "ab"}), "12;ab");
}
