#pragma once
// The structured carrier message of a MaxiCode shipping label, built from its fields:
//   "[)>" RS "01" GS "96" postal GS country GS class GS tracking GS "UPSN" GS shipper GS
//   julian day GS shipment id GS package "/" total GS weight GS validation GS address GS
//   city GS state RS EOT

#include <string>

struct MaxicodeShippingFields {
    std::string postalCode = "547017051";
    std::string countryCode = "840";
    std::string classOfService = "003";
    std::string trackingNumber = "1Z34567890";
    std::string shipperNumber = "123456";
    std::string julianDay = "1";
    std::string shipmentId = "123456";
    std::string packageNumber = "1";
    std::string totalPackages = "1";
    std::string weight = "1";
    bool addressValidation = false;
    std::string shipToAddress;
    std::string shipToCity = "Eau Claire";
    std::string shipToState = "WI";
};

// 0 with the message in *out, or the code of the first field that is not valid (-71 postal
// code ... -83 ship-to state), leaving *out unchanged; -70 for a null out.
long BuildMaxicodeShippingData(const MaxicodeShippingFields& fields, std::string* out);

// The message shown for a result code; empty for 0 and codes without one.
std::string MaxicodeShippingError(long code);
