// The symbologies offered and the preparation of their data for libzint.
#include "addins/oddments/barcode/BarCodePreparation.h"

#include <zint.h>

#include <algorithm>
#include <cctype>

namespace {

// Index: the symbology code 1-27.
constexpr int kZintOfSymbology[28] = {
    0,
    BARCODE_UPCA,        // 1 UPCA
    BARCODE_UPCE,        // 2 UPCE 11 Digit (from the UPC-A number)
    BARCODE_EANX,        // 3 EAN/JAN-13
    BARCODE_EANX,        // 4 EAN/JAN-8
    BARCODE_CODE39,      // 5
    BARCODE_EXCODE39,    // 6
    BARCODE_C25INTER,    // 7
    BARCODE_CODE128,     // 8 Code 128 Auto
    BARCODE_CODABAR,     // 9
    BARCODE_POSTNET,     // 10
    BARCODE_MSI_PLESSEY, // 11
    BARCODE_CODE93,      // 12
    BARCODE_CODE93,      // 13 Extended Code 93: libzint's Code 93 takes full ASCII
    BARCODE_GS1_128,     // 14 UCC128
    BARCODE_HIBC_39,     // 15
    BARCODE_PDF417,      // 16
    BARCODE_UPCE,        // 17 UPCE - 0 System 6 Digit
    BARCODE_UPCE,        // 18 UPCE - 1 System 6 Digit
    BARCODE_CODE128,     // 19 Code 128 A
    BARCODE_CODE128B,    // 20
    BARCODE_CODE128,     // 21 Code 128 C
    BARCODE_CODE49,      // 22
    BARCODE_CODE16K,     // 23-26: libzint picks the start mode
    BARCODE_CODE16K,
    BARCODE_CODE16K,
    BARCODE_CODE16K,
    BARCODE_MAXICODE, // 27
};

// Empty text counts as not all digits, so callers need no separate test for it.
bool AllDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Mod 10 with weights 3 and 1 from the right (UPC, EAN, UCC).
char WeightedMod10(const std::string& digits)
{
    int sum = 0;
    int weight = 3;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Characters other than digits are skipped without using up a weight. For "12" the sum is
        // 2 * 3 + 1 * 1 = 7, which gives the check digit 3.
        if (std::isdigit(static_cast<unsigned char>(*it))) {
            sum += (*it - '0') * weight;
            weight = 4 - weight;
        }
    }
    // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

// Mod 10 with weights 2 and 1 from the right, digit sums added (Luhn).
char LuhnMod10(const std::string& digits)
{
    int sum = 0;
    bool twice = true;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (!std::isdigit(static_cast<unsigned char>(*it))) continue;
        int value = (*it - '0') * (twice ? 2 : 1);
        // Adding tens and units gives the digit sum of a doubled value. For "18", 8 doubles to 16
        // and adds 7, 1 adds 1, and the sum of 8 gives the check digit 2.
        sum += value / 10 + value % 10;
        twice = !twice;
    }
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool IsCodabarGuard(char c)
{
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper >= 'A' && upper <= 'D';
}

// Supplement digits after a "+", else the last 2 or 5 digits.
std::string WithSupplement(const std::string& data, int supplement)
{
    if (supplement != 2 && supplement != 5) return data;
    if (data.find('+') != std::string::npos) return data;
    // At least one character must remain in front of the supplement; shorter data goes on
    // unchanged.
    if (data.size() <= static_cast<size_t>(supplement)) return data;
    // With supplement 2, "12345678901" becomes "123456789+01".
    return data.substr(0, data.size() - supplement) + "+" + data.substr(data.size() - supplement);
}

} // namespace

int ZintSymbologyOf(int symbology) { return symbology >= 1 && symbology <= 27 ? kZintOfSymbology[symbology] : 0; }

// The four rules are tried in order, and the last digit of the result tells a reader which one to
// undo. The order matters: a number that fits an earlier rule never reaches a later one.
std::string UpcEFromUpcA(const std::string& upcA)
{
    if (upcA.size() != 11 || !AllDigits(upcA) || (upcA[0] != '0' && upcA[0] != '1')) return {};
    const std::string m = upcA.substr(1, 5); // manufacturer
    const std::string p = upcA.substr(6, 5); // product
    const std::string system = upcA.substr(0, 1);
    // The third manufacturer digit, 0 to 2, moves to the end: "01200000345" has manufacturer 12000
    // and product 00345 and gives "0123450".
    if ((m.substr(2) == "000" || m.substr(2) == "100" || m.substr(2) == "200") && p.substr(0, 2) == "00")
        return system + m.substr(0, 2) + p.substr(2, 3) + m.substr(2, 1);
    // Reached with a third digit of 3 to 9, as 0 to 2 were taken above: "01230000045" gives
    // "0123453".
    if (m.substr(3) == "00" && p.substr(0, 3) == "000") return system + m.substr(0, 3) + p.substr(3, 2) + "3";
    if (m.substr(4) == "0" && p.substr(0, 4) == "0000") return system + m.substr(0, 4) + p.substr(4, 1) + "4";
    // The fifth manufacturer digit is not 0 here, so just a product number of 5 to 9 fits, and it
    // serves as the last digit itself: "01234500006" gives "0123456".
    if (p.substr(0, 4) == "0000" && p[4] >= '5') return system + m + p.substr(4, 1);
    return {};
}

// Checks the data against the rules of its symbology and rewrites it where libzint needs another
// form. A refusal returns nothing and puts the reason in *error if given; on success *error is
// left alone, and EncodeBarCode clears it.
std::optional<PreparedBarCode> PrepareBarCodeData(const BarCodeEncodeInput& input, std::string* error)
{
    auto refuse = [&](const char* why) -> std::optional<PreparedBarCode> {
        if (error) *error = why;
        return std::nullopt;
    };
    PreparedBarCode prepared;
    prepared.zint = ZintSymbologyOf(input.symbology);
    if (prepared.zint == 0) return refuse("Unknown bar code type");
    std::string data = input.data;
    switch (input.symbology) {
    case 1:
    case 3:
    case 4: data = WithSupplement(data, input.supplement); break;
    case 2: {
        // Without a "+" the find gives npos and main is the whole text. A supplement typed after
        // "+" thus does not count towards the eleven digits.
        const std::string main = data.substr(0, data.find('+'));
        std::string upcE = UpcEFromUpcA(main);
        if (upcE.empty()) return refuse("UPC-E needs an 11-digit UPC-A number with suppressible zeros");
        data = WithSupplement(upcE + data.substr(main.size()), input.supplement);
        break;
    }
    case 17:
    case 18: {
        const std::string main = data.substr(0, data.find('+'));
        if (main.size() != 6 || !AllDigits(main)) return refuse("UPC-E needs six digits");
        data = WithSupplement((input.symbology == 17 ? "0" : "1") + data, input.supplement);
        break;
    }
    case 5:
    case 6:
    case 15: prepared.option2 = input.checksum == 1 ? 1 : 0; break;
    case 7: prepared.option2 = input.checksum == 1 ? 1 : 0; break;
    case 9: {
        // Codabar needs a start and a stop character from A to D. Adding them here also ensures at
        // least two characters, which the substr calls below rely on.
        if (data.size() < 2 || !IsCodabarGuard(data.front()) || !IsCodabarGuard(data.back())) data = "A" + data + "A";
        if (input.checksum == 1) prepared.option2 = 1;
        if (input.checksum == 2) {
            const std::string body = data.substr(1, data.size() - 2);
            // The check digit goes inside the stop character: "A12B" has body "12", whose check
            // digit is 5, and becomes "A125B".
            data = data.substr(0, 1) + body + LuhnMod10(body) + data.substr(data.size() - 1);
        }
        break;
    }
    // The caller's checksum 2 is libzint's option 3, so the number cannot be handed over as it is.
    case 11: prepared.option2 = input.checksum == 1 ? 1 : input.checksum == 2 ? 3 : 0; break;
    case 14:
        if (input.checksum == 1) {
            // Just the part after the last bracketed application identifier is summed: "[01]12"
            // gets the check digit of "12" and becomes "[01]123".
            const size_t last = data.rfind(']');
            data += WeightedMod10(last == std::string::npos ? data : data.substr(last + 1));
        }
        break;
    // Values outside 1 to 8, 0 included, become -1, which leaves the error correction level to
    // libzint.
    case 16: prepared.option1 = input.pdfSecurity >= 1 && input.pdfSecurity <= 8 ? input.pdfSecurity : -1; break;
    case 19:
        // Taking the characters as unsigned matters: bytes from 128 up could be negative as plain
        // char and slip past the comparison.
        if (std::any_of(data.begin(), data.end(), [](unsigned char c) { return c > 95; }))
            return refuse("Code 128 A takes upper-case letters, digits, punctuation and control characters only");
        break;
    case 21:
        // Subset C packs two digits into each symbol character, hence the even count; empty data
        // is refused too, by AllDigits.
        if (!AllDigits(data) || data.size() % 2 != 0) return refuse("Code 128 C takes an even number of digits");
        break;
    // Returns a complete result of its own, with the primary message, so the assignment after the
    // switch is not reached.
    case 27: return PrepareMaxicode(data, error);
    default: break;
    }
    prepared.data = data;
    return prepared;
}
