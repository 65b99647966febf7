// Every symbology through libzint, and what is done before and after it.
#include "addins/oddments/barcode/BarCodeEncoding.h"
#include "addins/oddments/barcode/BarCodePreparation.h"

#include <gtest/gtest.h>
#include <zint.h>

namespace {

// Pairs the symbology number a bar code record carries with the zint constant ZintSymbologyOf must
// give for it, and with data that symbology accepts.
struct SymbologyRow {
    int code;
    int zint;
    const char* data;
};

// A carrier message with its fields parted by \x1d and its header and end marked by \x1e. The
// literal is cut after many of the escapes because a C++ hex escape swallows the hex digits that
// follow it: "\x1e01" in one piece would be a single escape, not \x1e and then 01.
const char kCarrierMessage[] =
    "[)>\x1e"
    "01\x1d"
    "96547017051\x1d"
    "840\x1d"
    "003\x1d"
    "1Z34567890\x1dUPSN\x1d"
    "123456\x1d"
    "001\x1d\x1d"
    "1/1\x1d"
    "1\x1dN\x1d\x1d"
    "Eau Claire\x1dWI\x1e\x04";

// Several numbers share one zint constant, so the constant alone does not tell them apart: 17 and
// 18 are both UPC-E with the same data here and differ in the leading digit that preparation puts
// before it.
const SymbologyRow kRows[] = {
    {1, BARCODE_UPCA, "12345678901"},
    {2, BARCODE_UPCE, "01200000345"},
    {3, BARCODE_EANX, "123456789012"},
    {4, BARCODE_EANX, "1234567"},
    {5, BARCODE_CODE39, "CODE39"},
    {6, BARCODE_EXCODE39, "Ab+c"},
    {7, BARCODE_C25INTER, "123456"},
    {8, BARCODE_CODE128, "Hello 128"},
    {9, BARCODE_CODABAR, "A123456B"},
    {10, BARCODE_POSTNET, "12345"},
    {11, BARCODE_MSI_PLESSEY, "123456"},
    {12, BARCODE_CODE93, "CODE93"},
    {13, BARCODE_CODE93, "code93!"},
    {14, BARCODE_GS1_128, "[01]12345678901231"},
    {15, BARCODE_HIBC_39, "A123BJC5D6E71"},
    {16, BARCODE_PDF417, "PDF417 data"},
    {17, BARCODE_UPCE, "123456"},
    {18, BARCODE_UPCE, "123456"},
    {19, BARCODE_CODE128, "ABC123"},
    {20, BARCODE_CODE128B, "abc123"},
    {21, BARCODE_CODE128, "123456"},
    {22, BARCODE_CODE49, "CODE49"},
    {23, BARCODE_CODE16K, "16K DATA"},
    {24, BARCODE_CODE16K, "16K DATA"},
    {25, BARCODE_CODE16K, "16k data"},
    {26, BARCODE_CODE16K, "123456"},
    {27, BARCODE_MAXICODE, kCarrierMessage},
};

// Hands EncodeBarCode a throw-away string when the test does not ask for the reason, so the
// encoder has somewhere to write it in either case. The supplement keeps its default; tests of
// supplements go through PrepareBarCodeData instead.
std::optional<BarCodeShapes> Encode(int code, const std::string& data, int checksum = 0, int ratio = 0,
                                    std::string* error = nullptr)
{
    BarCodeEncodeInput input;
    input.symbology = code;
    input.checksum = checksum;
    input.ratio = ratio;
    input.data = data;
    std::string ignored;
    return EncodeBarCode(input, error ? error : &ignored);
}

} // namespace

TEST(BarCodeEncoding, EverySymbologyHasItsLibraryCodeAndEncodes)
{
    for (const SymbologyRow& row : kRows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(ZintSymbologyOf(row.code), row.zint);
        std::string error;
        const auto shapes = Encode(row.code, row.data, 0, 0, &error);
        ASSERT_TRUE(shapes) << error;
        EXPECT_GT(shapes->width, 0);
        EXPECT_GT(shapes->height, 0);
        // MaxiCode is made of hexagons and the bar symbologies of bars, so a symbol passes with
        // either list filled and fails when both are empty.
        EXPECT_FALSE(shapes->bars.empty() && shapes->hexagons.empty());
    }
    // The numbers just outside 1 to 27 give 0, which stands for no symbology.
    EXPECT_EQ(ZintSymbologyOf(0), 0);
    EXPECT_EQ(ZintSymbologyOf(28), 0);
}

TEST(BarCodeEncoding, DataTheSymbologyCannotTakeIsRefusedWithTheReason)
{
    // Letters in EAN data, an odd number of digits and letters for 21, lower case for 19, a UPC-A
    // number without zeros to suppress for 2, five digits where 17 takes six, and the two numbers
    // just outside the range.
    const std::pair<int, const char*> refused[] = {{3, "12345ABCDEFG"}, {21, "12345"}, {21, "12ab"}, {19, "abc"},
                                                   {2, "12345678901"},  {17, "12345"}, {0, "1"},     {28, "1"}};
    for (const auto& [code, data] : refused) {
        std::string error;
        EXPECT_FALSE(Encode(code, data, 0, 0, &error)) << code << " " << data;
        EXPECT_FALSE(error.empty()) << code;
    }
}

TEST(BarCodeEncoding, UpcEFromUpcASuppressesZeros)
{
    // The last digit tells how the zeros were dropped. 0 12000 00345 keeps 12, 345 and the 0 after
    // the 12, giving 0123450; 0 12345 00007 keeps all five digits and the 7. An empty result means
    // no short form: product number 4 after 12345 is too low, number system 2 has none, and ten
    // digits are one short.
    const std::pair<const char*, const char*> cases[] = {
        {"01200000345", "0123450"}, {"01230000045", "0123453"}, {"01234000005", "0123454"}, {"01234500007", "0123457"},
        {"11200000345", "1123450"}, {"01234500004", ""},        {"21200000345", ""},        {"0120000034", ""}};
    for (const auto& [upcA, upcE] : cases) EXPECT_EQ(UpcEFromUpcA(upcA), upcE) << upcA;
}

TEST(BarCodeEncoding, CheckDigitsSupplementsAndSubsetsAreAddedBeforeTheLibrary)
{
    // A refusal comes back as text too, so a failed expectation prints the reason instead of
    // stopping on an empty optional.
    auto prepared = [](int code, const char* data, int checksum, int supplement = 0) {
        BarCodeEncodeInput input;
        input.symbology = code;
        input.checksum = checksum;
        input.supplement = supplement;
        input.data = data;
        std::string error;
        const auto result = PrepareBarCodeData(input, &error);
        return result ? result->data : "refused: " + error;
    };
    // For 1234 the Luhn sum is 8 + 3 + 4 + 1 = 16, so the digit that fills it up to 20 is 4.
    EXPECT_EQ(prepared(9, "A1234B", 2), "A12344B"); // Luhn digit before the stop character
    EXPECT_EQ(prepared(9, "1234", 0), "A1234A");    // guards added when missing
    // Weights 3 and 1 in turn over the 13 digits sum to 109, so the check digit is 1.
    EXPECT_EQ(prepared(14, "[01]1234567890123", 1), "[01]12345678901231");
    // Thirteen digits with a two-digit supplement are split after the eleventh; the next line has
    // its plus sign already and must not get a second one.
    EXPECT_EQ(prepared(1, "1234567890112", 0, 2), "12345678901+12");
    EXPECT_EQ(prepared(3, "123456789012+54321", 0, 5), "123456789012+54321");
    EXPECT_EQ(prepared(17, "123456", 0), "0123456");
    EXPECT_EQ(prepared(18, "123456", 0), "1123456");
    EXPECT_TRUE(Encode(14, "[01]1234567890123", 1));
    EXPECT_FALSE(Encode(14, "[01]1234567890123", 0)); // the library insists on the check digit
}

TEST(BarCodeEncoding, RatioWidensOnlyTheWideElementsOfTwoWidthSymbologies)
{
    const auto standard = Encode(5, "CODE39", 0, 0);
    // The ratio is given in tenths: 20 is two to one and 30 three to one. The widths checked below
    // are in modules, narrow bars staying at 1.
    const auto twoToOne = Encode(5, "CODE39", 0, 20);
    const auto threeToOne = Encode(5, "CODE39", 0, 30);
    ASSERT_TRUE(standard && twoToOne && threeToOne);
    EXPECT_LT(twoToOne->width, threeToOne->width);
    for (const auto& bar : twoToOne->bars) EXPECT_TRUE(bar.width == 1.0 || bar.width == 2.0) << bar.width;
    for (const auto& bar : threeToOne->bars) EXPECT_TRUE(bar.width == 1.0 || bar.width == 3.0) << bar.width;
    // Not a two-width symbology: the ratio changes nothing.
    const auto code128 = Encode(8, "ABC", 0, 30);
    const auto plain128 = Encode(8, "ABC", 0, 0);
    EXPECT_EQ(code128->width, plain128->width);
}

TEST(BarCodeEncoding, MaxicodeTakesItsPrimaryMessageFromTheCarrierMessage)
{
    std::string error;
    const auto prepared = PrepareMaxicode(kCarrierMessage, &error);
    ASSERT_TRUE(prepared) << error;
    EXPECT_EQ(prepared->option1, 2);
    // The postal code 547017051, the country 840 and the service class 003 run together; the data
    // that remains goes from the 96 straight on to 1Z.
    EXPECT_EQ(prepared->primary, "547017051840003");
    EXPECT_EQ(prepared->data.substr(0, 11), std::string("[)>\x1e"
                                                        "01\x1d"
                                                        "96"
                                                        "1Z",
                                                        11));
    const auto plain = PrepareMaxicode("free text", &error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->option1, 4);
    EXPECT_TRUE(plain->primary.empty());
    // A carrier header followed by a country of two digits must be refused with a reason, not
    // quietly encoded as free text the way the message above is.
    EXPECT_FALSE(
        PrepareMaxicode("[)>\x1e"
                        "01\x1d"
                        "96123\x1d"
                        "84\x1d"
                        "003\x1d",
                        &error));
    EXPECT_FALSE(error.empty());
}

TEST(BarCodeEncoding, StackedSymbolsKeepTheirRows)
{
    const auto code49 = Encode(22, "CODE49 HAS ROWS");
    const auto code16k = Encode(23, "CODE 16K HAS ROWS TOO");
    ASSERT_TRUE(code49 && code16k);
    EXPECT_GE(code49->rows, 2);
    EXPECT_GE(code16k->rows, 2);
    // Stacked symbols take their height from the record's bar height, while PDF417 does not,
    // although it has rows as well.
    EXPECT_TRUE(code49->heightFollowsBarHeight);
    EXPECT_FALSE(Encode(16, "PDF")->heightFollowsBarHeight);
}
