/*
 * Checks the fields of a shipping label and joins them into one carrier message. Checking stops at
 * the first bad field, whose negative code MaxicodeShippingError turns into text. The field
 * checks, the codes and the message table share one order, so a change to one must be carried
 * through the others.
 */
#include "addins/oddments/barcode/MaxicodeShippingData.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char kShipRS = '\x1e';
constexpr char kShipGS = '\x1d';
constexpr char kShipEOT = '\x04';

bool Digits(const std::string& text, size_t least, size_t most)
{
    return text.size() >= least && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool Alphanumeric(const std::string& text, size_t least, size_t most)
{
    return text.size() >= least && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Printable text that cannot end its field early.
bool FieldText(const std::string& text, size_t least, size_t most)
{
    return text.size() >= least && text.size() <= most &&
           std::none_of(text.begin(), text.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

// Callers check the text with Digits first; its limit of three digits keeps stol from throwing.
long NumberOf(const std::string& digits) { return digits.empty() ? 0 : std::stol(digits); }

// No check returns -80, the code for address validation, because that field is a bool and cannot
// be invalid.
long FirstInvalidField(const MaxicodeShippingFields& f)
{
    if (!Alphanumeric(f.postalCode, 1, 9)) return -71;
    if (!Digits(f.countryCode, 3, 3)) return -72;
    if (!Digits(f.classOfService, 3, 3)) return -73;
    if (!Alphanumeric(f.trackingNumber, 1, 11)) return -74;
    if (!Alphanumeric(f.shipperNumber, 1, 6)) return -75;
    if (!Digits(f.julianDay, 1, 3) || NumberOf(f.julianDay) < 1 || NumberOf(f.julianDay) > 366) return -76;
    if (!FieldText(f.shipmentId, 0, 30)) return -77;
    // The package number must lie between 1 and the total, so 2 of 3 passes and 3 of 2 does not.
    // This also rules out a total of 0.
    if (!Digits(f.packageNumber, 1, 3) || !Digits(f.totalPackages, 1, 3) || NumberOf(f.packageNumber) < 1 ||
        NumberOf(f.packageNumber) > NumberOf(f.totalPackages))
        return -78;
    if (!Digits(f.weight, 1, 3) || NumberOf(f.weight) < 1) return -79;
    if (!FieldText(f.shipToAddress, 0, 35)) return -81;
    if (!FieldText(f.shipToCity, 1, 20)) return -82;
    if (f.shipToState.size() != 2 ||
        !std::all_of(f.shipToState.begin(), f.shipToState.end(), [](unsigned char c) { return std::isalpha(c); }))
        return -83;
    return 0;
}

// Pads with leading zeros, so "1" becomes "001". The min keeps the unsigned subtraction from
// wrapping when the text is longer than three.
std::string ThreeDigits(const std::string& digits)
{
    return std::string(3 - std::min<size_t>(3, digits.size()), '0') + digits;
}

} // namespace

long BuildMaxicodeShippingData(const MaxicodeShippingFields& f, std::string* out)
{
    if (!out) return -70;
    if (const long code = FirstInvalidField(f)) return code;
    // PrepareMaxicode takes this message apart again: it skips the two characters after the
    // header, here 96, and reads postal code, country and class as the next three GS-ended fields.
    const std::string gs(1, kShipGS);
    *out = std::string("[)>") + kShipRS + "01" + gs + "96" + f.postalCode + gs + f.countryCode + gs + f.classOfService +
           gs + f.trackingNumber + gs + "UPSN" + gs + f.shipperNumber + gs + ThreeDigits(f.julianDay) + gs +
           f.shipmentId + gs + f.packageNumber + "/" + f.totalPackages + gs + f.weight + gs +
           (f.addressValidation ? "Y" : "N") + gs + f.shipToAddress + gs + f.shipToCity + gs + f.shipToState + kShipRS +
           kShipEOT;
    return 0;
}

std::string MaxicodeShippingError(long code)
{
    static const char* const kMessages[] = {
        "Invalid Ship To Postal Code", "Invalid Ship To Country Code", "Invalid Class of Service",
        "Invalid Tracking Number",     "Invalid Shipper Number",       "Invalid Julian Day of Pickup",
        "Invalid Shipment Id Number",  "Invalid Package in Shipment",  "Invalid Weight",
        "Invalid Address Validation",  "Invalid Ship To Address",      "Invalid Ship To City",
        "Invalid Ship To State"};
    // Codes count down while the index counts up: -71 gives entry 0, -75 entry 4 and -83 entry 12.
    // The unused -80 still needs its entry, or the later messages would shift.
    if (code > -71 || code < -83) return {};
    return kMessages[-71 - code];
}
