// The MaxiCode shipping message and the code of each field it refuses.
#include "addins/oddments/barcode/MaxicodeShippingData.h"

#include <gtest/gtest.h>

#include <functional>

// Checks that the shipping message is built whole or not at all: BuildMaxicodeShippingData returns
// 0 and fills the string, or returns a negative code and leaves the string as it was. The initial
// fields form a valid message, and the refusals are provoked by spoiling one field of them at a
// time. MaxicodeShippingError turns a code into its text.
TEST(MaxicodeShippingData, TheInitialFieldsMakeAStructuredCarrierMessage)
{
    std::string data;
    ASSERT_EQ(BuildMaxicodeShippingData(MaxicodeShippingFields{}, &data), 0);
    // The literal is cut after a separator wherever a hex digit follows, since \x takes in all hex
    // digits after it. An empty field keeps its separator, which gives the two \x1d in a row.
    EXPECT_EQ(data, std::string("[)>\x1e"
                                "01\x1d"
                                "96547017051\x1d"
                                "840\x1d"
                                "003\x1d"
                                "1Z34567890\x1dUPSN\x1d"
                                "123456\x1d"
                                "001\x1d"
                                "123456\x1d"
                                "1/1\x1d"
                                "1\x1dN\x1d\x1d"
                                "Eau Claire\x1dWI\x1e\x04"));
    // A null output is refused with a code of its own, even though the fields are valid.
    EXPECT_EQ(BuildMaxicodeShippingData(MaxicodeShippingFields{}, nullptr), -70);
}

TEST(MaxicodeShippingData, EachInvalidFieldHasItsCodeAndMessage)
{
    using Change = std::function<void(MaxicodeShippingFields&)>;
    const std::tuple<long, const char*, Change> cases[] = {
        {-71, "Invalid Ship To Postal Code", [](auto& f) { f.postalCode = ""; }},
        {-72, "Invalid Ship To Country Code", [](auto& f) { f.countryCode = "84"; }},
        {-73, "Invalid Class of Service", [](auto& f) { f.classOfService = "x03"; }},
        {-74, "Invalid Tracking Number", [](auto& f) { f.trackingNumber = "1Z-3"; }},
        {-75, "Invalid Shipper Number", [](auto& f) { f.shipperNumber = "1234567"; }},
        {-76, "Invalid Julian Day of Pickup", [](auto& f) { f.julianDay = "367"; }},
        {-77, "Invalid Shipment Id Number",
         [](auto& f) {
             // The separator inside the value would split the field in the message. The literal is
             // cut because "\x1db" would be read as a single escape.
             f.shipmentId =
                 "a\x1d"
                 "b";
         }},
        {-78, "Invalid Package in Shipment", [](auto& f) { f.packageNumber = "3"; }},
        {-79, "Invalid Weight", [](auto& f) { f.weight = "0"; }},
        {-81, "Invalid Ship To Address", [](auto& f) { f.shipToAddress = std::string(36, 'a'); }},
        {-82, "Invalid Ship To City", [](auto& f) { f.shipToCity = ""; }},
        {-83, "Invalid Ship To State", [](auto& f) { f.shipToState = "9"; }},
    };
    for (const auto& [code, message, change] : cases) {
        // Fresh fields for each case, so exactly one is wrong and the code can only come from that
        // one.
        MaxicodeShippingFields fields;
        change(fields);
        // A marker text shows that a refused build does not clear or partly fill the output.
        std::string data = "untouched";
        EXPECT_EQ(BuildMaxicodeShippingData(fields, &data), code);
        EXPECT_EQ(data, "untouched");
        EXPECT_EQ(MaxicodeShippingError(code), message);
    }
    // This code has a text but no case in the table above, so only its lookup is checked.
    EXPECT_EQ(MaxicodeShippingError(-80), "Invalid Address Validation");
    EXPECT_EQ(MaxicodeShippingError(0), "");
    // Codes outside the known ones, like success, give an empty text.
    EXPECT_EQ(MaxicodeShippingError(-84), "");
}
