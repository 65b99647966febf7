/*
 * Converts text between UTF-8, Windows code pages and UTF-16, and cuts UTF-8 to byte limits
 * without splitting a character. Code page 1252 is handled by a built-in table, which also stands
 * in when Qt has no converter for the requested page; other pages go through Qt. The UTF-8 reading
 * done here by hand passes through nextCodePoint, so the 1252 encoder, the UTF-16 conversion and
 * the validity check agree on what is malformed. The Ansi functions are the same conversions with
 * the system locale's code page filled in.
 */
#include "platform/core/CodePage.h"

#include "platform/core/Locale.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <cstring>

namespace plat {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80-0x9F; the five bytes it leaves undefined map to the C1 controls
// of the same value, as Windows converts them, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Expects a valid code point, neither a surrogate nor above 0x10FFFF; it does not check. U+20AC,
// for example, takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the character at pos and advances pos; an invalid sequence gives U+FFFD and
// advances by one byte.
char32_t nextCodePoint(std::string_view s, size_t& pos)
{
    // Plain char may be signed, so bytes are widened through uint8_t before any comparison or
    // shift.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
    const uint8_t lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t extra;
    char32_t cp;
    // The smallest code point that needs this sequence length; anything lower is an overlong form
    // and is rejected at the end.
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // The sequence's last byte would lie past the end. Only the lead byte is consumed, so a text
    // ending in E2 82 gives two replacement characters, one for each byte.
    if (pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Catches what the bit patterns let through: overlong forms such as C0 80, values beyond
    // Unicode, and surrogates, which UTF-8 may not encode.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

std::string decode1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        // Outside 0x80-0x9F a 1252 byte equals its code point, so only that range needs the table.
        appendUtf8(out, b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char32_t(b));
    }
    return out;
}

// Returns the byte for cp, or -1 when 1252 has none. The table search also finds the C1 controls
// kept for undefined bytes, so U+0081 gives 0x81, but U+0080 gives -1 because byte 0x80 is the
// euro sign.
int encode1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

std::string encode1252(std::string_view utf8, bool* lossy)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const int b = encode1252(nextCodePoint(utf8, pos));
        // Only ever sets the flag; the caller has to clear it first. Malformed input arrives as
        // U+FFFD, which 1252 lacks, so it too becomes '?' and counts as lossy.
        if (b < 0 && lossy) *lossy = true;
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

// The converter name of a Windows code page (Qt's converters come from ICU).
QByteArray converterName(uint32_t codePage)
{
    switch (codePage) {
    case 932: return "windows-31j";
    case 65001: return "UTF-8";
    case 20127: return "US-ASCII";
    case 28591: return "ISO-8859-1";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

uint32_t SystemCodePage() { return AnsiCodePageOfLocale(SystemLocale()); }

uint32_t AnsiCodePageOfLocale(uint32_t lcid)
{
    // A locale identifier keeps the language in its low 10 bits and the sublanguage in the next 6:
    // 0x0804 splits into language 0x04 and sublanguage 2, giving 936, while 0x0404 has sublanguage
    // 1 and gives 950.
    const uint32_t language = lcid & 0x3FF;
    const uint32_t sublanguage = (lcid >> 10) & 0x3F;
    switch (language) {
    case 0x04: // Chinese: Simplified for the PRC and Singapore, Traditional elsewhere
        return sublanguage == 0x02 || sublanguage == 0x04 ? 936 : 950;
    case 0x11: return 932;
    case 0x12: return 949;
    case 0x1E: return 874;
    case 0x08: return 1253;
    case 0x0D: return 1255;
    case 0x1F: return 1254;
    case 0x2C: return sublanguage == 0x02 ? 1251 : 1254; // Azerbaijani: Cyrillic or Latin
    case 0x2A: return 1258;
    case 0x25:
    case 0x26:
    case 0x27: return 1257;
    case 0x01:
    case 0x20:
    case 0x29: return 1256;
    case 0x02:
    case 0x19:
    case 0x22:
    case 0x23:
    case 0x2F:
    case 0x3F:
    case 0x44:
    case 0x50: return 1251;
    case 0x05:
    case 0x0E:
    case 0x15:
    case 0x18:
    case 0x1B:
    case 0x1C:
    case 0x24: return 1250;
    case 0x1A: // Croatian, Serbian and Bosnian: the Cyrillic forms use 1251
        switch (sublanguage) {
        case 0x03:
        case 0x07:
        case 0x08:
        case 0x0A:
        case 0x0C: return 1251;
        default: return 1250;
        }
    // Languages not listed use the Western page, for example 0x0409.
    default: return 1252;
    }
}

bool IsDoubleByteCodePage(uint32_t codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

std::string CodePageToUtf8(std::string_view bytes, uint32_t codePage)
{
    if (codePage == 1252 || codePage == 28591) return decode1252(bytes);
    // Stateless because each call gets a complete text: an incomplete sequence at the end is an
    // error, not something to hold for a next call.
    QStringDecoder decoder(converterName(codePage).constData(), QStringConverter::Flag::Stateless);
    // Without a converter for the code page (a Qt built without ICU) 1252 is the best guess.
    if (!decoder.isValid()) return decode1252(bytes);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return text.toStdString();
}

std::string Utf8ToCodePage(std::string_view utf8, uint32_t codePage, bool* lossy)
{
    // Cleared up front, since the paths below only ever set it to true.
    if (lossy) *lossy = false;
    if (codePage == 1252) return encode1252(utf8, lossy);
    QStringEncoder encoder(converterName(codePage).constData(), QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) return encode1252(utf8, lossy);
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    QByteArray whole = encoder.encode(text);
    if (!encoder.hasError()) return whole.toStdString();
    // Some character has no form in the code page: encode character by character so that
    // each of those becomes '?' and the others keep their bytes.
    if (lossy) *lossy = true;
    std::string out;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair goes to the encoder as a whole; split, its halves could never be
        // encoded and would give two question marks.
        const qsizetype units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // A new encoder for each character, so that one character's error does not mark those
        // after it as failed.
        QStringEncoder single(converterName(codePage).constData(), QStringConverter::Flag::Stateless);
        const QByteArray bytes = single.encode(QStringView(text).mid(i, units));
        out += single.hasError() || bytes.isEmpty() ? std::string("?") : bytes.toStdString();
        i += units;
    }
    return out;
}

std::string AnsiToUtf8(std::string_view bytes) { return CodePageToUtf8(bytes, SystemCodePage()); }

std::string Utf8ToAnsi(std::string_view utf8, bool* lossy) { return Utf8ToCodePage(utf8, SystemCodePage(), lossy); }

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair: D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = U+1F600. The
            // extra increment skips the low half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            // A surrogate without its partner has no valid UTF-8 form, so it is replaced to keep
            // the output well formed.
            cp = kReplacement;
        }
        appendUtf8(out, cp);
    }
    return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input: a character never takes more UTF-16 units than it has UTF-8 bytes.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t cp = nextCodePoint(utf8, pos);
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            // One unit suffices, as nextCodePoint never returns a surrogate.
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    for (size_t pos = 0; pos < bytes.size();) {
        const size_t start = pos;
        if (nextCodePoint(bytes, pos) == kReplacement && pos == start + 1) {
            // U+FFFD itself is three bytes long, so a one-byte step means an invalid sequence.
            return false;
        }
    }
    return true;
}

// The longest prefix within maxBytes that does not cut a character. For "aé" (61 C3 A9) and a
// limit of 2, the byte at 2 is a continuation, so the length drops to 1 and the whole é is left
// out.
size_t Utf8PrefixLength(std::string_view utf8, size_t maxBytes)
{
    if (utf8.size() <= maxBytes) return utf8.size();
    size_t length = maxBytes;
    // Back up over the continuation bytes (at most three) of the character that would be cut.
    for (int step = 0; step < 3 && length > 0 && (static_cast<uint8_t>(utf8[length]) & 0xC0) == 0x80; ++step) --length;
    return length;
}

void CopyUtf8(char* field, size_t fieldSize, std::string_view utf8)
{
    // Without this check fieldSize - 1 would wrap around to a huge limit.
    if (fieldSize == 0) return;
    const size_t length = Utf8PrefixLength(utf8, fieldSize - 1);
    std::memcpy(field, utf8.data(), length);
    // Clears the whole rest of the field; at least one byte is left for it, so the text is always
    // terminated, even when shortened.
    std::memset(field + length, 0, fieldSize - length);
}

std::string TruncateUtf8(std::string_view utf8, size_t maxBytes)
{
    return std::string(utf8.substr(0, Utf8PrefixLength(utf8, maxBytes)));
}

} // namespace plat
