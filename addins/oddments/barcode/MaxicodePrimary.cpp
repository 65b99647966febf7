/*
 * Splits a MaxiCode message into the primary and secondary parts libzint expects. Data that opens
 * with the carrier header, a year and three GS-ended fields gets a primary message; other data
 * passes through unchanged in mode 4. Once the three fields are found, a bad one is an error and
 * no longer a fallback.
 */
#include "addins/oddments/barcode/BarCodePreparation.h"

#include <zint.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr char kRS = '\x1e';
constexpr char kGS = '\x1d';
const std::string kCarrierHeader = std::string("[)>") + kRS + "01" + kGS;

bool MaxicodeDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

std::optional<PreparedBarCode> PrepareMaxicode(const std::string& data, std::string* error)
{
    PreparedBarCode prepared;
    prepared.zint = BARCODE_MAXICODE;
    prepared.data = data;
    // In libzint option1 selects the MaxiCode mode; 4 has no structured primary message.
    prepared.option1 = 4;
    // Header, two-digit year, then postal code, country and class of service.
    const size_t yearAt = kCarrierHeader.size();
    if (data.compare(0, yearAt, kCarrierHeader) != 0 || data.size() < yearAt + 2) return prepared;
    std::vector<std::string> fields;
    size_t at = yearAt + 2;
    for (int i = 0; i < 3; ++i) {
        const size_t end = data.find(kGS, at);
        if (end == std::string::npos) return prepared;
        fields.push_back(data.substr(at, end - at));
        at = end + 1;
    }
    const std::string& postal = fields[0];
    const std::string& country = fields[1];
    const std::string& service = fields[2];
    if (!MaxicodeDigits(country) || country.size() != 3 || !MaxicodeDigits(service) || service.size() != 3) {
        if (error) *error = "MaxiCode needs a three-digit country code and class of service";
        return std::nullopt;
    }
    const bool numeric = MaxicodeDigits(postal);
    if (postal.empty() || postal.size() > (numeric ? 9u : 6u)) {
        if (error) *error = "MaxiCode needs a postal code of up to nine digits or six characters";
        return std::nullopt;
    }
    // Mode 2 carries a numeric postal code and mode 3 an alphanumeric one. Postal 547017051,
    // country 840 and service 003 give the primary 547017051840003.
    prepared.option1 = numeric ? 2 : 3;
    prepared.primary = postal + country + service;
    // libzint puts the header and year back in front of the secondary message.
    prepared.data = data.substr(0, yearAt + 2) + data.substr(at);
    return prepared;
}
